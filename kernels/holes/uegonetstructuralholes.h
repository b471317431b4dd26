#pragma once
// Burt's structural-hole measures of one ego, from the matrix z of its ego
// network (ego at a known position, every other member an alter). Pairs are
// undirected and valued: s(i, j) = z(i, j) + z(j, i); the diagonal is never
// read. P(i, j) = s(i, j) / sum_k s(i, k) is the proportional strength, M(i,
// j) = s(i, j) / max_k s(i, k) the marginal strength (Structural Holes,
// Harvard University Press, 1992, ch. 2).
//
// Two computations stand side by side and differ on purpose, because the
// Structural Holes command takes some columns from each:
// - tegonetstructuralholes: dyadic redundancy pm[j] = sum_q P(e, q) M(j, q)
//   and dyadic constraint dc[j] = (P(e, j) + sum_q P(e, q) P(q, j))^2 of ego
//   with every member, effective size sum (1 - pm[j]), constraint sum dc[j]
//   and a hierarchy over the squared contributions r_j = degree dc[j] /
//   constraint, sum r ln r / (degree ln degree), ratios at or below 0.0003
//   left out; also the alters' density and the sum of indirect investments.
// - egonetholemeasures: the same totals as one record, with a hierarchy over
//   the unsquared contributions c_j against their mean, without cut-off.
// No Qt: the ego program links these kernels too.
#include <cstdint>
#include <vector>

namespace vt {

class tsmat;

class tegonetstructuralholes {
 public:
  std::int32_t n = 0;       // min(rows, columns) of the ego-network matrix
  std::int32_t allocn = 0;  // not used by the computation
  std::int32_t ego = 0;
  double efficiency = 0;  // effective size / degree
  double constraint = 0;  // aggregate constraint on ego
  double effectivesize = 0;
  double hierarchy = 0;
  double degree = 0;        // members j with s(ego, j) > 0
  double valueddegree = 0;  // sum of s(ego, j)
  double lnconstraint = 0;  // not set here
  double maxtie = 0;        // ego's largest pair value
  double avgaltertie = 0;   // not set here
  double density = 0;       // ties among the alters over A(A - 1); missing below two alters
  double indirect = 0;      // sum of ego's indirect investments
  double indirectsqrd = 0;  // not set here
  std::vector<double> pm;   // 0..n: dyadic redundancy of ego with each member
  std::vector<double> dc;   // 0..n: dyadic constraint of ego by each member
  std::vector<double> p;    // (n + 1) x (n + 1), row-major: P

  void clear();
  // getpm, getdensity, getconstraint on z with ego at position ego1. Every
  // array and scalar starts afresh, so nothing of the previous ego remains.
  void run(const tsmat& z, std::int32_t ego1);
  int getpm(const tsmat& z);
  int getdensity(const tsmat& z);
  int getconstraint();

  double P(std::int32_t i, std::int32_t j) const {
    return p[static_cast<std::size_t>(i) * static_cast<std::size_t>(n + 1) + static_cast<std::size_t>(j)];
  }

 private:
  std::vector<double> m_;  // M, as p
};

struct egoholerecord {
  double alters = 0;      // N
  double total = 0;       // sum of c_j
  double constraint = 0;  // sum of c_j^2
  double effsize = 0;     // N - redundancy
  double efficiency = 0;  // effsize / N
  double redundancy = 0;
  double hierarchy = 0;
  double sumproportions = 0;  // sum of P(ego, j)
  double sumindirect = 0;     // sum of the products P(ego, h) P(h, j)
};

// rec := the measures of the ego at position ego of z (N = n - 1 alters).
// N = 0: alters 0, every other field missing. N = 1: (1, 1, 1, 1, 1,
// missing, missing, 1, missing). Otherwise the record of the header comment;
// the hierarchy is missing when the total is 0.
void egonetholemeasures(const tsmat& z, std::int32_t ego, egoholerecord& rec);

}  // namespace vt
