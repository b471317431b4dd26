#pragma once
// Network autocorrelation of actor attributes: the join counts of a
// two-category attribute over an undirected network, and the pair statistic
// behind Moran's I and Geary's C (the sum of W(p(i), p(j)) M(i, j) over the
// cells, M the pair matrix of the attribute, p a permutation of the actors)
// with its permutation test. A permutation is applied by index (no copy of
// W or M, nothing allocated per permutation), or, where W is dense, to the
// attribute: a block of permuted attribute columns z at a time, the sums
// z' W z of the block from one matrix product.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/system/parallel.h"

namespace vt {

namespace sys {
class progressmonitor;
}

// The ties i > j of a symmetric network, as pairs of 0-based actors.
using tiepairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct joincountvalues {
  std::int64_t c11 = 0, c12 = 0, c22 = 0;
};
// codes[a] (0-based) is 1 or 2; a tie adds to c11, c12 or c22 by its ends' codes.
joincountvalues countjoins(const tiepairs& ties, const std::int32_t* codes);

// The expectations under random placement of m1 and m2 actors (n = m1 + m2
// actors, t ties): T m1 (m1 - 1) / (n (n - 1)), 2 T m1 m2 / (n (n - 1)) and
// T m2 (m2 - 1) / (n (n - 1)); zeros when n < 2.
struct joincountexpected {
  double e11 = 0, e12 = 0, e22 = 0;
};
joincountexpected expectedjoins(std::int64_t t, std::int64_t m1, std::int64_t m2);

// W and M, n x n row-major. Products of 1E37 or more are left out; the
// diagonal counts only when diagonal is set.
struct pairstatistic {
  std::int32_t n = 0;
  sys::workvector<double> w, m;
  bool diagonal = false;
  // p: 0-based actor numbers, p[i] the actor whose W row and column stand in
  // place i. The sum over every cell, row by row in place order.
  double value(const std::int32_t* p) const;

  // Sets m from x (n rows of the same number of values): Geary ((x_i - x_j)^2
  // summed over the columns, 0 on the diagonal) or Moran (x_i x_j summed,
  // the diagonal included). x is kept, so that sparsevalue forms each pair
  // value again from it (the same double) instead of reading m at random.
  void setpairs(const std::vector<std::vector<double>>& x, bool geary);
  std::vector<double> x;  // n rows of xcolumns, row-major; empty unless set by setpairs
  std::int32_t xcolumns = 0;
  bool geary = false;

  // The nonzero weights of each W column (the diagonal only when it
  // counts), from index(): colstart has n + 1 entries, colrows and
  // colweights one per weight in row order; rowcount the weights of each
  // row. Empty when W is too dense for them to pay.
  std::vector<std::int64_t> colstart;
  std::vector<std::int32_t> colrows, rowcount;
  std::vector<double> colweights;
  // Chooses how permutationtest sums, after w, n, diagonal and the pairs
  // are set: the blocked products (block()) for a network of at least 64
  // actors with more than 1/64 of its cells nonzero, when they are exact;
  // else the columns of nonzero weights unless more than a quarter of the
  // cells are nonzero; else every cell.
  void index();
  bool indexed() const { return !colstart.empty(); }
  // value(p) over the indexed weights only, their terms summed in the same
  // order: the same double bit for bit (see the .cpp). scratch: the inverse
  // permutation and the weights sorted into place order; one per thread.
  struct scratch {
    std::vector<std::int32_t> place, places;
    std::vector<std::int64_t> start;
    std::vector<double> weights;
  };
  double sparsevalue(const std::int32_t* p, scratch& work) const;

  // The blocked form of the sum, from x (set by setpairs): with y the
  // attribute moved by p (y(p(i)) = x(i)), Moran's sum is y' W y over every
  // column and Geary's y^2 (W + W') 1 - 2 y' W y, the cells that do not
  // count (missing weights, the diagonal unless it counts and for Geary
  // always) set to 0 (column-major), y' W y formed as y' L y with L in
  // wdense the lower triangle of W + W' less the diagonal of W once, one
  // triangular product a block. An actor with a missing
  // value counts as 0 in y and in the 1: its pairs are left out, as in
  // value(). The terms are summed in another order than value()'s, so the
  // sums agree with it to rounding, not bit for bit.
  sys::workvector<double> wdense;
  // Geary only: rowcol the row plus the column sums of W (the cells that
  // count) when no actor
  // has a missing value; else wboth = W + W' for (W + W') v, v the
  // moved indicator of the actors with every value present (valid).
  std::vector<double> rowcol;
  sys::workvector<double> wboth;
  std::vector<unsigned char> valid;
  // Builds them when x is set, n is at least 1 and no product can come near
  // 1E37 (so that none is left out); else leaves them empty and says false.
  bool block();
  bool blocked() const { return !wdense.empty(); }
  // Permutations a block takes, a multiple of 8: the product's columns stay
  // few enough that a block's buffers fit the caches, and the sums a test
  // makes (0: any number) give at least 16 blocks where they can. Never a
  // matter of the thread count.
  std::int32_t blockwidth(std::int64_t sums = 0) const;
  struct blockscratch {
    std::vector<double> z, wz, v, wv;
  };
  // The sums of count permutations, n values apart in perms, into out. A
  // permutation gives the same double wherever it stands, however many
  // stand with it, whatever the CPU: the products add each cell's terms in
  // one fixed order of their own, not the dense library's.
  void blockvalues(const std::int32_t* perms, std::int32_t count, double* out, blockscratch& work) const;

  // A bound of the sum of the terms' magnitudes that every permutation and
  // every path shares, the scale of the ties (kernels/stats/permutationties.h).
  // With R the largest row or column sum of |W| over the cells that count
  // and S the sum of the squared values of the actors with every value
  // present: Moran's |w_ij| |x_i| |x_j| sum to at most R S (|W| has norm at
  // most R); Geary's |w_ij| (x_i - x_j)^2, and the blocked path's squares
  // and cross products, to at most 4 R S. Pair values set without x: the
  // largest |M(i, j)| times the sum of |W|.
  double termbound() const;
};

struct permutationresult {
  std::int64_t iterations = 0, large = 0, small = 0, abslarge = 0;
  double observed = 0, mean = 0, sd = 0;
  bool stopped = false;
};
// The observed value is stat(identity); each of count iterations permutes p
// further with randompermute (the global generator) and counts
// s >= observed, s <= observed and |s| >= |observed|, a value within
// rounding of the observed one counting as equal (permutationties.h, scale
// the sum of both sides' term magnitudes or a bound of it), with Welford's
// running mean and sum of squares; sd is
// the root of that sum over the iterations. A stop request of the monitor
// ends the loop; the counts refer to the iterations run. The permutations
// are drawn in order and stat runs on several threads at once (the QAP
// tests' loop, kernels/qap/uqapcells.h), so it may only read what it
// shares; the results are those of one pass in order.
permutationresult permutationtest(const std::function<double(const std::int32_t*)>& stat, std::int32_t n,
                                  std::int64_t count, double scale, sys::progressmonitor* progress);
// The same with stat(p, worker), worker below sys::threadcount() (0 for the
// observed value), for scratch space of its own.
permutationresult permutationtest(const std::function<double(const std::int32_t*, int)>& stat, std::int32_t n,
                                  std::int64_t count, double scale, sys::progressmonitor* progress);
// The test of the pair statistic: by blocks of permutations when block()
// built the dense weights (the observed value in the first block, by the
// same arithmetic as the permuted ones), else over its indexed weights when
// index() built them, else over every cell, ties within twice termbound().
// The indexed weights and the cells give the same results bit for bit; the
// blocks the same draws and counts, their sums to rounding. Any number of
// threads gives the same results as one.
permutationresult permutationtest(const pairstatistic& s, std::int64_t count, sys::progressmonitor* progress);

}  // namespace vt
