#pragma once
// Density models of a square network over one categorical actor attribute:
// every ordered pair (i, j), i != j unless the diagonal is valid, is an
// observation whose response is the cell (p(i), p(j)) under the actor
// permutation p, and whose regressors are 0/1 indicators of the categories
// of i and j (homophily, blockmodel, core/periphery). Least squares fit by
// the normal equations, R-square and the coefficients tested by permuting
// the actors while the design stays fixed.
//
// Every design column is a function of the block (cat(i), cat(j)), so X'X
// and X'y are sums over the k x k blocks: the cells are read once per
// permutation into block counts and sums (O(n^2), long double), and the
// m x m system is solved from them (Crout LU of kernels/linalg/ulu.h).
// Missing cells (1E37 and above) are no observation: N shrinks, and when the
// network has any, each permutation refactors X'X from its block counts.
//
// A design whose normal equations are singular (a column without
// observations, or columns that add up to the intercept) is reported, not
// fitted: fitanova returns false and names the block or column.
#include <cstdint>
#include <string>
#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"

namespace vt {

class smatrix;

// The model codes of the dialog; 4, 5 and 9 are named but have no design.
enum anovamodelcodes : smallint {
  anovaunknown = 0,
  anovaconstanthomophily = 1,
  anovavariablehomophily = 2,
  anovastructuralblockmodel = 3,
  anovasymmetricdiagonal = 4,
  anovanonsymmetricdiagonal = 5,
  anovacoreperiphery1 = 6,
  anovacoreperiphery2 = 7,
  anovabaseline = 9
};

std::string anovamodelname(smallint code);
// The first keyword list (ignoring case, a text beginning with an entry)
// that matches; 0 when none does.
smallint anovamodelcode(const std::string& text);

// The design at block level: for block (a, b) (index (a - 1) k + b - 1) the
// 0-based columns that are 1 there; the intercept is column m - 1.
struct anovadesign {
  smallint code = 0;
  std::int32_t k = 0, m = 0;
  std::vector<std::string> labels;  // m labels; the intercept's may be empty
  std::vector<std::vector<std::int32_t>> blockcols;
};
// False for a code without a design.
bool anovadesignfor(smallint code, std::int32_t k, anovadesign& d);

// The observations of one permutation summed by block.
struct anovablocksums {
  std::vector<std::int64_t> count;  // k * k
  std::vector<long double> sum;     // k * k
  long double total = 0, ssq = 0;
  std::int64_t n = 0;
};
// cat: 0-based actor -> code 1..k; p: actor i (1-based) reads the network
// row and column p[i] (p[1..n], as the QAP permutations hold them), nullptr
// for the identity; q is scratch space.
// The cells are taken less origin: sums about a central value keep the
// spread of data far from 0, and move only the intercept.
void anovasums(const smatrix& net, const std::vector<std::int32_t>& cat, const std::int32_t* p, std::int32_t k,
               bool diagonal, anovablocksums& s, std::vector<std::int32_t>& q, long double origin = 0);

struct anovafitresult {
  std::vector<long double> b;  // m coefficients, the intercept last
  long double r2 = 0, sst = 0, sse = 0;
  std::int64_t n = 0;
};

// The normal equations of one design, factorised once and reused for every
// set of block sums with the same block counts.
class anovafitter {
 public:
  explicit anovafitter(const anovadesign& d) : d_(d) {}
  // Factorises X'X from the block counts; false when it is singular, with
  // why naming the empty block or column.
  bool factor(const std::vector<std::int64_t>& count, std::string& why);
  // b and R-square from the sums (of the counts last factorised).
  void fit(const anovablocksums& s, anovafitresult& r) const;
  // The population standard deviation of each design column (intercept 0).
  std::vector<long double> columnsds(const std::vector<std::int64_t>& count) const;
  // The fitted value of block index bl.
  long double fitted(const anovafitresult& r, std::int32_t bl) const;

 private:
  const anovadesign& d_;
  ematrix lu_;  // X'X replaced by its LU decomposition (ludecomposeext)
  sivector piv_;
};

}  // namespace vt
