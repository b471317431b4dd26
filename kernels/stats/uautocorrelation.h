#pragma once
// Network autocorrelation of actor attributes: the join counts of a
// two-category attribute over an undirected network, and the pair statistic
// behind Moran's I and Geary's C (the sum of W(p(i), p(j)) M(i, j) over the
// cells, M the pair matrix of the attribute, p a permutation of the actors)
// with its permutation test. A permutation is applied by index: no copy of
// W or M is made and nothing is allocated per permutation.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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
  std::vector<double> w, m;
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
  // Builds the columns of nonzero weights from w unless more than a quarter
  // of the cells are nonzero; call after setting w, n and diagonal.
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
};

struct permutationresult {
  std::int64_t iterations = 0, large = 0, small = 0, abslarge = 0;
  double observed = 0, mean = 0, sd = 0;
  bool stopped = false;
};
// The observed value is stat(identity); each of count iterations permutes p
// further with randompermute (the global generator) and counts
// s >= observed, s <= observed and
// |s| >= |observed|, with Welford's running mean and sum of squares; sd is
// the root of that sum over the iterations. A stop request of the monitor
// ends the loop; the counts refer to the iterations run. The permutations
// are drawn in order and stat runs on several threads at once (the QAP
// tests' loop, kernels/qap/uqapcells.h), so it may only read what it
// shares; the results are those of one pass in order.
permutationresult permutationtest(const std::function<double(const std::int32_t*)>& stat, std::int32_t n,
                                  std::int64_t count, sys::progressmonitor* progress);
// The same with stat(p, worker), worker below sys::threadcount() (0 for the
// observed value), for scratch space of its own.
permutationresult permutationtest(const std::function<double(const std::int32_t*, int)>& stat, std::int32_t n,
                                  std::int64_t count, sys::progressmonitor* progress);
// The test of the pair statistic: over its indexed weights when index() built
// them, else over every cell; the results are the same either way.
permutationresult permutationtest(const pairstatistic& s, std::int64_t count, sys::progressmonitor* progress);

}  // namespace vt
