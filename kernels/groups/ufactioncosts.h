#pragma once
// The costs and fitnesses that the faction and blockmodel searches minimise
// or maximise, as plain functions of a partition (groups 1..k in part[1..n])
// over a square single-precision matrix x. The diagonal never takes part
// unless a function says so.
//
// factionfit keeps the counts of a partition (within-group cells equal to 0
// and to 1, group tie counts), so a move of one item is priced in O(n) with
// the very value a full count gives: every cost is a function of whole
// counts, never of sums of reals.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class sivector;

enum class factionmeasure { hamming = 0, phi = 1, modularity = 2 };

// Hamming: ordered pairs i <> j with x = 0 inside a group or x = 1 between
// groups (other values are never errors). Phi: 1 - the phi coefficient of
// the table (same group, x = 1), (same, x <> 1), (different, x <> 0),
// (different, x = 0); an empty margin counts as phi 0 (cost 1).
// Modularity: 1 - Q, Q over the tie counts e(g, h) of ordered pairs with
// x > 0; cost 1 when there are no ties or k < 1.
class factionfit {
 public:
  factionfit(const smatrix& x, std::int32_t k, factionmeasure measure);
  extended cost(const sivector& part);
  // The cost after moving item to group, part unchanged.
  extended movecost(const sivector& part, std::int32_t item, std::int32_t group);
  std::int64_t ties() const { return m_; }  // positive off-diagonal cells

 private:
  struct counts {
    std::int64_t same0 = 0, same1 = 0, same = 0;  // within-group pairs: x = 0, x = 1, all
    std::vector<std::int64_t> within, rows;       // per group: e(g, g) and the row totals of e
  };
  counts countsof(const sivector& part) const;
  extended costof(const counts& c) const;
  std::int32_t n_ = 0, k_ = 0;
  factionmeasure measure_;
  std::vector<unsigned char> kind_;  // per cell: bit 0 x = 0, bit 1 x = 1, bit 2 x > 0
  std::vector<std::int64_t> outties_;
  std::int64_t all0_ = 0, all1_ = 0, m_ = 0;
  std::vector<smallint> cached_;
  counts cache_;
};

// Structural blockmodels. T(I, J) the off-diagonal ties (cells above 0, not
// missing) from block I to block J, N(I, J) all off-diagonal cells; errors =
// sum of min(T, N - T).
// errors fills perblock (k x k, row-major) when given.
extended sbmerrors(const smatrix& x, const sivector& part, std::int32_t k,
                   std::vector<std::int64_t>* perblock = nullptr);
// The squared correlation between every counted cell (i <> j, the diagonal
// too when diag; cells of 1E37 or more skipped) and its block's image value:
// T / N of the binary tables (binary) or the mean of the block's counted
// cells (valued). r is the correlation itself, 1E38 when undefined; the
// result is 0 then.
extended sbmrsquare(const smatrix& x, const sivector& part, std::int32_t k, bool diag, bool binary, extended& r);
// The start distance of the structural blockmodels: D(i, j) = sum over m
// (other than i and j unless diag) of (x(i, m) - x(j, m))^2 + (x(m, i) -
// x(m, j))^2, into d (n x n, diagonal 0); a difference with a missing cell
// is left out.
smallint sbmdistances(const smatrix& x, smatrix& d, bool diag);

// The swap improvement of the structural blockmodels: a sweep visits every
// pair j = 2..n, i < j in different blocks, exchanges their blocks and keeps
// the exchange only when the cost falls below the best; sweeps repeat until
// one changes nothing or maxsweeps have run. The final (best) cost.
// swapcost, when given, prices the exchange of i and j without making it
// and must return what cost would.
using sbmswapcost = std::function<double(const sivector& part, std::int32_t i, std::int32_t j)>;
double sbmswaps(sivector& part, std::int32_t n, std::int32_t maxsweeps,
                const std::function<double(const sivector&)>& cost, const sbmswapcost& swapcost = {});

// The binary errors kept in the tables T and N of the last partition
// counted, so a move or a swap is priced in O(n + k^2) with the value
// sbmerrors gives.
class sbmbinaryfit {
 public:
  sbmbinaryfit(const smatrix& x, std::int32_t k);
  extended cost(const sivector& part);
  extended movecost(const sivector& part, std::int32_t item, std::int32_t group);
  extended swapcost(const sivector& part, std::int32_t i, std::int32_t j);

 private:
  void ensure(const sivector& part);
  template <class Blockof>
  void shift(std::vector<std::int64_t>& t, std::vector<std::int64_t>& all, std::int32_t item, std::int32_t from,
             std::int32_t to, Blockof blockof) const;
  extended errorsof(const std::vector<std::int64_t>& t, const std::vector<std::int64_t>& all) const;
  std::int32_t n_ = 0, k_ = 0;
  std::vector<unsigned char> tie_;  // x(i, j) > 0, off the diagonal
  std::vector<smallint> cached_;
  std::vector<std::int64_t> t_, all_;
};

// 2-mode factions: genes 1..nr the rows' factions, nr + 1..nr + nc the
// columns'. 0 unless each faction holds at least three rows and three
// columns; otherwise the larger of 0 and the correlation of the cells with
// the ideal (1 for a row and column of the same faction, else 0), and 0
// when that correlation is undefined.
extended twomodefactionfitness(const smatrix& x, const sivector& genes);
// The same fitness for many gene strings over one matrix: the cells' own
// share of the running correlation (their deviations from the running mean)
// is worked out once, so a string costs one pass of the ideal's share, with
// the very value twomodefactionfitness gives.
class twomodefactionfit {
 public:
  explicit twomodefactionfit(const smatrix& x);
  extended fitness(const sivector& genes) const;

 private:
  std::int32_t nr_ = 0, nc_ = 0;
  std::vector<std::int32_t> cell_;  // the counted cells, row-major: (i - 1) nc + j - 1
  std::vector<extended> dx_;        // each counted cell less the mean of those before it
  extended mx_ = 0;                 // mean of the counted cells
  extended vx_ = 0;                 // sum of squared deviations of the counted cells
};
// The start: faction 2 for all, then the nr div 2 rows and the nc div 2
// columns of largest total faction 1 (equal totals in their order).
void twomodefactionstart(const smatrix& x, sivector& genes);

}  // namespace vt
