#pragma once
// Transform > Graph Theoretic > Linegraph, Multigraph and Incidence: a
// network turned into its line graph, a valued network into a stack of 0/1
// levels (one per distinct value), and a network into its node-by-tie
// incidence matrix.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class tmat;
class tsmat;
class tsmat3;

// ---- line graph --------------------------------------------------------------

struct linegraphsettings {
  bool selfloops = false;
  std::string outputfn = "LineGraph";
};
linegraphsettings& linegraphcommandsettings();

// A cell is a tie when its value rounds to a positive integer (above 0.5);
// missing cells are none.
bool linegraphtie(extended x);
// The ties as (tail, head) in discovery order. Symmetric: the edges (i, j),
// j <= i, tied either way; otherwise every arc (i, j). The diagonal only with
// selfloops.
std::vector<std::pair<std::int32_t, std::int32_t>> linegraphties(const tmat& x, bool symmetric, bool selfloops);
// L over the ties, labelled "i-j" on both sides. Edges are adjacent when they
// share an endpoint (L has a zero diagonal); arc k is tied to arc l (k = l
// included) when k ends where l begins. False when there is no tie.
bool linegraph(const tmat& x, bool symmetric, bool selfloops, tsmat& l);
// One run of the command on input; true when it saved its output.
bool linegraphdataset(const std::string& input, const linegraphsettings& s);

// ---- multigraph ---------------------------------------------------------------

struct multigraphsettings {
  std::int32_t op = 3;  // 1 GT, 2 GE, 3 EQ, 4 LE, 5 LT
  bool selfloops = false;
  bool countzeros = false;
  std::string outputfn = "Multigraph";
};
multigraphsettings& multigraphcommandsettings();

extern const char* const multigraphkeywords[5];
extern const char* const multigraphitems[5];
// 1..5 for a text starting with a keyword (any letter case), else 0.
std::int32_t multigraphoperator(const std::string& text);
// The distinct values of the allowed cells, ascending; missing cells never,
// 0 only when countzeros.
std::vector<extended> multigraphvalues(const tmat& x, bool selfloops, bool countzeros);
// Level k of out marks the allowed cells whose value stands in op to the k-th
// value; a missing cell stays missing on every level (it is no value to
// compare). Levels labelled with the value, 3 decimals. False when no value
// counts.
bool multigraph(const tmat& x, std::int32_t op, bool selfloops, bool countzeros, tsmat3& out);
bool multigraphdataset(const std::string& input, const multigraphsettings& s);

// ---- incidence -----------------------------------------------------------------

struct incidencesettings {
  bool selfloops = false;
  bool directed = false;
  std::string outputfn = "Incidence";
  std::int32_t sourcevalue = 1;
  std::int32_t targetvalue = 1;
};
incidencesettings& incidencecommandsettings();

// n x ties: column t holds the source value at the tie's source and then the
// target value at its target (a self-loop keeps the target value). Directed:
// one column per arc x[j][k] > 0; undirected one per pair k <= j tied either
// way, labelled "j-k". Values are read as reals, so large ones stay ties.
// What incidence came to: failed is Cancel or an allocation failure.
enum class incidenceresult { made, noties, failed };
incidenceresult incidence(const tmat& x, bool directed, bool selfloops, std::int32_t sourcevalue,
                          std::int32_t targetvalue, tsmat& out);
bool incidencedataset(const std::string& input, const incidencesettings& s);

}  // namespace vt
