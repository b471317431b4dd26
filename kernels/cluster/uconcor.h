#pragma once
// CONCOR's split of one block: the rows of a square correlation matrix are
// correlated with each other again and again until every correlation is
// near +1 or -1, then the rows are divided by the sign of their converged
// correlation with the first row.
//
// Each pass correlates all pairs of rows over all columns: every row is
// centred and scaled to unit length once (sums in double), and a pair costs
// one dot product, so a pass is a matrix product of O(m^3), run in blocks of
// rows on every core (each cell is computed alone, so the result does not
// depend on the number of threads). Results are rounded to single
// precision as the work matrix holds them.
#include <cstdint>
#include <vector>

namespace vt {

class tsmat;

// How a split iterates; the two CONCOR commands differ in these details.
struct concorrule {
  // Passes at most; the standard command treats a cap below 1 as 1, the
  // interactive one runs no pass at 0 (all but the first row then go to 2).
  std::int32_t maxiterations = 25;
  bool atleastonepass = true;
  // A pass has converged when every |C(k, l)| (k != l) is at least this.
  double threshold = 0.8;
  // A row is constant when its sum of squared deviations is rounding
  // against its mean (kernels/stats/ustats.h, nospread), whatever the unit
  // of the data. Two constant rows correlate 1 (standard) or 0
  // (interactive); one constant row gives 0.
  float bothconstant = 1;
};

// The correlations of the rows of w (m x m, row after row) into c (m x m),
// the diagonal 1.
void concorrowcorrelations(const std::vector<float>& w, std::int32_t m, std::vector<float>& c, const concorrule& r);

// Splits the rows of w (m x m, row after row; used as work space) into
// group[i] = 1 or 2 (i = 0..m-1); row 0 is always in group 1, row i in group
// 1 when its correlation with row 0 after the last pass is above 0. passes
// gets the number of passes run.
void concorsplitrows(std::vector<float>& w, std::int32_t m, const concorrule& r, std::vector<std::int8_t>& group,
                     std::int32_t& passes);

// The block of the given actors (numbers into the square corr) split by
// concorsplitrows on their rows and columns of corr: g1 and g2 get the
// actors of groups 1 and 2 in the order given.
void concorsplitblock(const tsmat& corr, const std::vector<std::int32_t>& members, const concorrule& r,
                      std::vector<std::int32_t>& g1, std::vector<std::int32_t>& g2);

}  // namespace vt
