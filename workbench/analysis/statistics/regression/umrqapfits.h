#pragma once
// The inner loops of the MRQAP permutation tests. Each gives the normal
// equations of one permuted regression as sums (olsnormalsums), read
// straight from the cells with nothing allocated, so that a caller can
// evaluate permutations on every core and solve them in the order drawn.
//
// mrqapydesign: the Y permutation. The dependent dyad (a, b) meets the
// independents' dyad (p(a), p(b)); a dyad drops out when an independent is
// missing at (p(a), p(b)) (the valid-cell matrix) or the dependent at
// (a, b). When nothing can drop out X'X and the sums of y are the same for
// every p and only X'y is summed again: O(n^2 K) a permutation.
//
// mrqapresidualtest: the double semi-partialling test of one coefficient.
// The cases are fixed cells (i, j); column k takes the residual at
// (p(i), p(j)), and a case drops out for that p when (p(i), p(j)) is a
// flagged cell. Without flagged cells only row and column k of X'X and
// X'y[k] change, summed again in case order, so the sums are the bits a
// full accumulation would give.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/vectors/utivec.h"
#include "foundation/utunivariate.h"
#include "kernels/stats/uolsregression.h"
#include "platform/system/progress.h"

namespace vt {

class mrqapydesign {
 public:
  // n nodes, k independents; x[l] (l = 0..k-1) and y are n x n, row-major,
  // 0-based; valid[i * n + j] != 0 where no independent is missing (and the
  // cell may be used). The intercept is the last regressor.
  void prepare(std::int32_t n, std::int32_t k, const std::vector<const float*>& x, const float* y,
               const std::vector<std::uint8_t>& valid, bool diagonal);
  std::int32_t regressors() const { return k1_; }
  std::int32_t nodes() const { return n_; }
  bool complete() const { return complete_; }
  // The sums under p (1-based p[1..n]); s.n is the number of dyads used.
  void sums(const std::int32_t* p, olsnormalsums& s) const;
  // The regressors of cell (i, j), 0-based, k + 1 of them.
  const float* cell(std::int32_t i, std::int32_t j) const {
    return x_.data() + (static_cast<std::size_t>(i) * n_ + j) * k1_;
  }

 private:
  std::int32_t n_ = 0, k1_ = 0;
  bool diagonal_ = false, complete_ = false;
  std::vector<float> x_;  // cells interleaved: k + 1 regressors per cell
  std::vector<float> y_;
  std::vector<std::uint8_t> valid_;
  olsnormalsums fixed_;  // complete: the sums with X'y left to each p
  // The origin of every fit's sums: the first usable cell's regressors (0
  // at the intercept) and y; empty when no cell is usable.
  std::vector<double> origin_;
  double yorigin_ = 0;
  void about(olsnormalsums& s) const;
};

class mrqapresidualtest {
 public:
  // n nodes; cases[c] the 0-based cell i * n + j of case c, row-major;
  // rows: k1 regressors per case, column k (0-based) the one tested; y per
  // case; residual n x n row-major; flagged[cell] != 0 for cells left out.
  void prepare(std::int32_t n, std::int32_t k1, std::int32_t k, const std::vector<std::int32_t>& cases,
               const std::vector<float>& rows, const std::vector<double>& y, const std::vector<float>& residual,
               const std::vector<std::uint8_t>& flagged);
  // The sums under p (1-based p[1..n]); scratch holds k1 floats.
  void sums(const std::int32_t* p, olsnormalsums& s, float* scratch) const;
  std::int32_t regressors() const { return k1_; }

 private:
  std::int32_t n_ = 0, k1_ = 0, k_ = 0;
  bool complete_ = false;
  const std::vector<std::int32_t>* cases_ = nullptr;
  const std::vector<float>* rows_ = nullptr;
  const std::vector<double>* y_ = nullptr;
  const std::vector<float>* residual_ = nullptr;
  const std::vector<std::uint8_t>* flagged_ = nullptr;
  olsnormalsums fixed_;         // complete: the entries that do not involve column k
  std::vector<double> origin_;  // of every fit's sums; empty without cases
  double yorigin_ = 0;
  void about(olsnormalsums& s) const;
};

// The tallies of a Y-permutation test against the observed fit. Counts are
// 64-bit; ties, on the scales of olstiescales for both fits, count in both
// directions.
struct mrqapytally {
  std::int64_t completed = 0, skipped = 0;  // skipped: fewer than 3 dyads
  std::int64_t rsqge = 0;                   // permuted R-square >= observed
  std::vector<std::int64_t> ge, le;         // per coefficient, 0-based
  std::vector<tunivariate> coef;            // permuted coefficients
};
// count permutations, each drawn afresh: the identity, then a uniform
// shuffle from the global generator.
// The sums are formed on every core, the fits solved in the order drawn.
// False when the monitor asked to stop (the tally holds what was done).
bool mrqapypermutations(const mrqapydesign& d, std::int64_t count, const evector& observed, extended rsquare,
                        mrqapytally& t, sys::progressmonitor* monitor);

// The tallies of one coefficient's residual test.
struct mrqapresidualtally {
  std::int64_t ge = 0, le = 0;
  tunivariate coef;  // the permuted coefficients
};
// The statistic of coefficient k (0-based) from sums: the coefficient, or
// with tstat its t-statistic (b / sqrt(v), undefined when v <= 0: then
// undefined, 1E38, for the observed fit and 0 for a permuted one). With
// scale, the scale of its ties (olstiescales; over sqrt(v) for t, with the
// coefficient's own size; 0 when undefined).
double mrqapresidualstatistic(const olsnormalsums& s, std::int32_t k, bool tstat, bool observed, double& coef,
                              double* scale = nullptr);
// count permutations of p, each made by next(p); the statistic of each is
// compared with observed, ties on observedscale plus the permuted one's
// own scale (kernels/stats/permutationties.h).
bool mrqapresidualpermutations(const mrqapresidualtest& test, std::int32_t k, bool tstat, double observed,
                               double observedscale, tivec& p, const std::function<void(tivec&)>& next,
                               std::int64_t count, mrqapresidualtally& t, sys::progressmonitor* monitor);

}  // namespace vt
