#pragma once
// Transform > Graph Theoretic > Bipartite and Semigroup: a 2-mode matrix as
// the adjacency matrix of its bipartite graph, and the semigroup that the
// relations of a dataset generate under the Boolean product.
#include <cstdint>
#include <string>

namespace vt {

class tmat;

// ---- bipartite -----------------------------------------------------------

struct bipartitesettings {
  std::string inputfn, outputfn = "bi";
  float fill = 0;  // within-mode cells; the missing value allowed
  bool symmetric = true;
  std::string rowprefix, colprefix;
};
bipartitesettings& bipartitecommandsettings();

std::string bipartiteoutputname(const std::string& input);  // input without extension + "-Bip"
// b := the (n + m) square matrix of the n x m matrix x: x in rows 1..n,
// columns n+1..n+m; its transpose (symmetric) or the fill in the lower left
// block; the fill within each mode. Labels: the row prefix on x's row labels,
// then the column prefix on its column labels, on both dimensions.
bool bipartitematrix(const tmat& x, tmat& b, const bipartitesettings& s);
// One run: load, convert, save, log; true on success.
bool bipartiteconversion(const bipartitesettings& s);
// Dialog and run until Cancel or a conversion; the output name (empty after
// Cancel).
std::string runbipartite(const std::string& name);

// ---- semigroup -----------------------------------------------------------

struct semigroupsettings {
  std::string inputfn;
  std::int32_t maxlen = 9;
  bool save = false;
  std::string semigroupfn = "SEMIGROUP", multablefn = "MULTABLE";
};
semigroupsettings& semigroupcommandsettings();

// One run; true when the table (and the elements when asked) were saved.
bool semigroupanalysis(const semigroupsettings& s);
// Dialog and run until Cancel or a run; the input dataset name (empty after
// Cancel).
std::string runsemigroup(const std::string& name);

}  // namespace vt
