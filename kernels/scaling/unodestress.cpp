#include "kernels/scaling/unodestress.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vt {

namespace {

std::int32_t widest = 4;          // the lanes allowed, so the tests reach every path
constexpr double nearest = 3e-4;  // the squared distance below which two points count as this far apart

// One term, as the vector lanes compute it.
template <nodestressform F>
inline void nodestressterm(double ex, double ey, double t, double w, double& num, double& den) {
  const double s2 = ex * ex + ey * ey;
  if constexpr (F == nodestressform::distances) {
    const double e = std::sqrt(s2) - t;
    num += e * e;
    den += s2;
  } else if constexpr (F == nodestressform::repulsion) {
    const double b = std::max(s2, nearest), e = std::sqrt(b) - t;
    num += 0.5 / b + e * e;
    den += b;
  } else if constexpr (F == nodestressform::equaledges) {
    const double e = std::sqrt(std::max(s2, nearest)) - t;
    if (t != 0) num += e * e / (t * t);
    den += s2;
  } else {
    if (w != 0) {
      const double e = std::sqrt(std::max(s2, nearest)) - t;
      num += e * e * w;
    }
    den += s2;
  }
}

template <nodestressform F>
extended nodestresssweep(const double* ox, const double* oy, const double* ot, const double* ow, std::size_t m,
                         double cx, double cy) {
  double num = 0, den = 0;
  std::size_t j = 0;
  for (; j < m; ++j) nodestressterm<F>(cx - ox[j], cy - oy[j], ot[j], ow[j], num, den);
  return den < 1e-7 ? 0.0L : static_cast<extended>(std::sqrt(num / den));
}

#if defined(__x86_64__)
#pragma GCC push_options
#pragma GCC target("avx")
// The attribute too: clang ignores the pragma.
template <nodestressform F>
__attribute__((target("avx"))) extended nodestresssweepavx(const double* ox, const double* oy, const double* ot,
                                                           const double* ow, std::size_t m, double cx, double cy) {
  double num = 0, den = 0;
  std::size_t j = 0;
  // Four terms a step; a term the scalar form skips adds +0 here, which
  // leaves a sum of non-negative terms as it was.
  const __m256d vx = _mm256_set1_pd(cx), vy = _mm256_set1_pd(cy), low = _mm256_set1_pd(nearest),
                half = _mm256_set1_pd(0.5), zero = _mm256_setzero_pd();
  alignas(32) double tn[4], td[4];
  for (; j + 4 <= m; j += 4) {
    const __m256d ex = _mm256_sub_pd(vx, _mm256_loadu_pd(ox + j)), ey = _mm256_sub_pd(vy, _mm256_loadu_pd(oy + j));
    const __m256d s2 = _mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey)), t = _mm256_loadu_pd(ot + j);
    __m256d n, d;
    if constexpr (F == nodestressform::distances) {
      const __m256d e = _mm256_sub_pd(_mm256_sqrt_pd(s2), t);
      n = _mm256_mul_pd(e, e);
      d = s2;
    } else if constexpr (F == nodestressform::repulsion) {
      // max(low, s2) keeps s2 when it is not below low, as std::max(s2, low) does.
      const __m256d b = _mm256_max_pd(low, s2), e = _mm256_sub_pd(_mm256_sqrt_pd(b), t);
      n = _mm256_add_pd(_mm256_div_pd(half, b), _mm256_mul_pd(e, e));
      d = b;
    } else if constexpr (F == nodestressform::equaledges) {
      const __m256d e = _mm256_sub_pd(_mm256_sqrt_pd(_mm256_max_pd(low, s2)), t);
      n = _mm256_and_pd(_mm256_cmp_pd(t, zero, _CMP_NEQ_UQ), _mm256_div_pd(_mm256_mul_pd(e, e), _mm256_mul_pd(t, t)));
      d = s2;
    } else {
      const __m256d w = _mm256_loadu_pd(ow + j), e = _mm256_sub_pd(_mm256_sqrt_pd(_mm256_max_pd(low, s2)), t);
      n = _mm256_and_pd(_mm256_cmp_pd(w, zero, _CMP_NEQ_UQ), _mm256_mul_pd(_mm256_mul_pd(e, e), w));
      d = s2;
    }
    _mm256_store_pd(tn, n);
    _mm256_store_pd(td, d);
    for (int k = 0; k < 4; ++k) {
      num += tn[k];
      den += td[k];
    }
  }
  for (; j < m; ++j) nodestressterm<F>(cx - ox[j], cy - oy[j], ot[j], ow[j], num, den);
  return den < 1e-7 ? 0.0L : static_cast<extended>(std::sqrt(num / den));
}

#pragma GCC pop_options
#endif

}  // namespace

void nodestresslanes(std::int32_t lanes) { widest = lanes; }

void nodestress::clear() {
  ox_.clear();
  oy_.clear();
  ot_.clear();
  ow_.clear();
}

extended nodestress::value(nodestressform form, double cx, double cy) const {
  const double *x = ox_.data(), *y = oy_.data(), *t = ot_.data(), *w = ow_.data();
  const std::size_t m = ox_.size();
#if defined(__x86_64__)
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx && widest >= 4) {
    switch (form) {
      case nodestressform::distances:
        return nodestresssweepavx<nodestressform::distances>(x, y, t, w, m, cx, cy);
      case nodestressform::repulsion:
        return nodestresssweepavx<nodestressform::repulsion>(x, y, t, w, m, cx, cy);
      case nodestressform::equaledges:
        return nodestresssweepavx<nodestressform::equaledges>(x, y, t, w, m, cx, cy);
      case nodestressform::weighted:
        break;
    }
    return nodestresssweepavx<nodestressform::weighted>(x, y, t, w, m, cx, cy);
  }
#endif
  switch (form) {
    case nodestressform::distances:
      return nodestresssweep<nodestressform::distances>(x, y, t, w, m, cx, cy);
    case nodestressform::repulsion:
      return nodestresssweep<nodestressform::repulsion>(x, y, t, w, m, cx, cy);
    case nodestressform::equaledges:
      return nodestresssweep<nodestressform::equaledges>(x, y, t, w, m, cx, cy);
    case nodestressform::weighted:
      break;
  }
  return nodestresssweep<nodestressform::weighted>(x, y, t, w, m, cx, cy);
}

}  // namespace vt
