#include "kernels/scaling/unodestress.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/system/parallel.h"

namespace vt {

namespace {

std::int32_t widest = 4;          // the lanes allowed, so the tests reach every path
constexpr double nearest = 3e-4;  // the squared distance below which two points count as this far apart

// One term, as the vector lanes compute it.
template <nodestressform F>
inline void nodestressterm(double s2, double t, double w, double& num, double& den) {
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
  } else if constexpr (F == nodestressform::relayoutrepulsion) {
    const double e = std::sqrt(s2) - t;
    num += e * e + 1 / std::max(s2, nearest);
    den += s2;
  } else if constexpr (F == nodestressform::relayoutequaledges) {
    const double b = std::max(s2, nearest), e = std::sqrt(b) - t;
    num += e * e / (t * t) + 1 / b;
    den += s2;
  } else {
    if (w != 0) {
      const double e = std::sqrt(std::max(s2, nearest)) - t;
      num += e * e * w;
    }
    den += s2;
  }
}

// The squared distance from (cx, cy, cz) to other j; Z: the others have a
// third coordinate.
template <bool Z>
inline double nodestresssquare(const double* ox, const double* oy, const double* oz, std::size_t j, double cx,
                               double cy, double cz) {
  const double ex = cx - ox[j], ey = cy - oy[j];
  if constexpr (Z) {
    const double ez = cz - oz[j];
    return ex * ex + ey * ey + ez * ez;
  } else {
    return ex * ex + ey * ey;
  }
}

#if defined(__x86_64__)
// Terms j..j + 3 as four lanes of n (numerator) and d (denominator); a term
// the scalar form skips is +0 here, which leaves a sum of non-negative
// terms as it was.
template <nodestressform F, bool Z>
__attribute__((target("avx"), always_inline)) inline void nodestressavxterms(const double* ox, const double* oy,
                                                                             const double* oz, const double* ot,
                                                                             const double* ow, std::size_t j,
                                                                             __m256d vx, __m256d vy, __m256d vz,
                                                                             __m256d& n, __m256d& d) {
  const __m256d low = _mm256_set1_pd(nearest), half = _mm256_set1_pd(0.5), zero = _mm256_setzero_pd();
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d ex = _mm256_sub_pd(vx, _mm256_loadu_pd(ox + j)), ey = _mm256_sub_pd(vy, _mm256_loadu_pd(oy + j));
  __m256d s2 = _mm256_add_pd(_mm256_mul_pd(ex, ex), _mm256_mul_pd(ey, ey));
  if constexpr (Z) {
    const __m256d ez = _mm256_sub_pd(vz, _mm256_loadu_pd(oz + j));
    s2 = _mm256_add_pd(s2, _mm256_mul_pd(ez, ez));
  }
  const __m256d t = _mm256_loadu_pd(ot + j);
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
  } else if constexpr (F == nodestressform::relayoutrepulsion) {
    const __m256d e = _mm256_sub_pd(_mm256_sqrt_pd(s2), t);
    n = _mm256_add_pd(_mm256_mul_pd(e, e), _mm256_div_pd(one, _mm256_max_pd(low, s2)));
    d = s2;
  } else if constexpr (F == nodestressform::relayoutequaledges) {
    const __m256d b = _mm256_max_pd(low, s2), e = _mm256_sub_pd(_mm256_sqrt_pd(b), t);
    n = _mm256_add_pd(_mm256_div_pd(_mm256_mul_pd(e, e), _mm256_mul_pd(t, t)), _mm256_div_pd(one, b));
    d = s2;
  } else {
    const __m256d w = _mm256_loadu_pd(ow + j), e = _mm256_sub_pd(_mm256_sqrt_pd(_mm256_max_pd(low, s2)), t);
    n = _mm256_and_pd(_mm256_cmp_pd(w, zero, _CMP_NEQ_UQ), _mm256_mul_pd(_mm256_mul_pd(e, e), w));
    d = s2;
  }
}
#endif

template <nodestressform F, bool Z>
nodestresssums nodestresssweep(const double* ox, const double* oy, const double* oz, const double* ot, const double* ow,
                               std::size_t m, double cx, double cy, double cz) {
  double num = 0, den = 0;
  std::size_t j = 0;
  for (; j < m; ++j) nodestressterm<F>(nodestresssquare<Z>(ox, oy, oz, j, cx, cy, cz), ot[j], ow[j], num, den);
  return {num, den};
}

#if defined(__x86_64__)
template <nodestressform F, bool Z>
__attribute__((target("avx"))) nodestresssums nodestresssweepavx(const double* ox, const double* oy, const double* oz,
                                                                 const double* ot, const double* ow, std::size_t m,
                                                                 double cx, double cy, double cz) {
  double num = 0, den = 0;
  std::size_t j = 0;
  // Four terms a step.
  const __m256d vx = _mm256_set1_pd(cx), vy = _mm256_set1_pd(cy), vz = _mm256_set1_pd(cz);
  alignas(32) double tn[4], td[4];
  for (; j + 4 <= m; j += 4) {
    __m256d n, d;
    nodestressavxterms<F, Z>(ox, oy, oz, ot, ow, j, vx, vy, vz, n, d);
    _mm256_store_pd(tn, n);
    _mm256_store_pd(td, d);
    for (int k = 0; k < 4; ++k) {
      num += tn[k];
      den += td[k];
    }
  }
  for (; j < m; ++j) nodestressterm<F>(nodestresssquare<Z>(ox, oy, oz, j, cx, cy, cz), ot[j], ow[j], num, den);
  return {num, den};
}
#endif

// The terms first..last - 1 into four lanes, term k of the stretch into
// lane k mod 4.
template <nodestressform F, bool Z>
nodestresssums nodestresslanesweep(const double* ox, const double* oy, const double* oz, const double* ot,
                                   const double* ow, std::size_t first, std::size_t last, double cx, double cy,
                                   double cz) {
  double num[4] = {0, 0, 0, 0}, den[4] = {0, 0, 0, 0};
  for (std::size_t j = first; j < last; ++j) {
    const std::size_t k = (j - first) & 3;
    nodestressterm<F>(nodestresssquare<Z>(ox, oy, oz, j, cx, cy, cz), ot[j], ow[j], num[k], den[k]);
  }
  return {(num[0] + num[1]) + (num[2] + num[3]), (den[0] + den[1]) + (den[2] + den[3])};
}

#if defined(__x86_64__)
template <nodestressform F, bool Z>
__attribute__((target("avx"))) nodestresssums nodestresslanesweepavx(const double* ox, const double* oy,
                                                                     const double* oz, const double* ot,
                                                                     const double* ow, std::size_t first,
                                                                     std::size_t last, double cx, double cy,
                                                                     double cz) {
  // The lanes of the scalar form, four terms a step: lane k of the
  // accumulators adds the same terms in the same order.
  const __m256d vx = _mm256_set1_pd(cx), vy = _mm256_set1_pd(cy), vz = _mm256_set1_pd(cz);
  __m256d an = _mm256_setzero_pd(), ad = _mm256_setzero_pd();
  std::size_t j = first;
  for (; j + 4 <= last; j += 4) {
    __m256d n, d;
    nodestressavxterms<F, Z>(ox, oy, oz, ot, ow, j, vx, vy, vz, n, d);
    an = _mm256_add_pd(an, n);
    ad = _mm256_add_pd(ad, d);
  }
  alignas(32) double num[4], den[4];
  _mm256_store_pd(num, an);
  _mm256_store_pd(den, ad);
  for (; j < last; ++j) {
    const std::size_t k = (j - first) & 3;
    nodestressterm<F>(nodestresssquare<Z>(ox, oy, oz, j, cx, cy, cz), ot[j], ow[j], num[k], den[k]);
  }
  return {(num[0] + num[1]) + (num[2] + num[3]), (den[0] + den[1]) + (den[2] + den[3])};
}
#endif

// sweep(std::integral_constant<nodestressform, F>) for the form F of form.
template <class S>
auto nodestressbyform(nodestressform form, S&& sweep) {
  using f = nodestressform;
  switch (form) {
    case f::distances:
      return sweep(std::integral_constant<f, f::distances>{});
    case f::repulsion:
      return sweep(std::integral_constant<f, f::repulsion>{});
    case f::equaledges:
      return sweep(std::integral_constant<f, f::equaledges>{});
    case f::relayoutrepulsion:
      return sweep(std::integral_constant<f, f::relayoutrepulsion>{});
    case f::relayoutequaledges:
      return sweep(std::integral_constant<f, f::relayoutequaledges>{});
    case f::weighted:
      break;
  }
  return sweep(std::integral_constant<f, f::weighted>{});
}

inline void nodestresspause() {
#if defined(__x86_64__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

void nodestresslanes(std::int32_t lanes) { widest = lanes; }

void nodestress::clear() {
  ox_.clear();
  oy_.clear();
  oz_.clear();
  ot_.clear();
  ow_.clear();
  targets_ = 0;
}

// sweep(form, third) for the form F of form and whether the others have a
// third coordinate.
template <class S>
auto nodestressbyshape(nodestressform form, bool threed, S&& sweep) {
  return nodestressbyform(form,
                          [&](auto f) { return threed ? sweep(f, std::true_type{}) : sweep(f, std::false_type{}); });
}

extended nodestress::value(nodestressform form, double cx, double cy, double cz) const {
  const double *x = ox_.data(), *y = oy_.data(), *z = oz_.data(), *t = ot_.data(), *w = ow_.data();
  const std::size_t m = ox_.size();
#if defined(__x86_64__)
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx && widest >= 4)
    return fromsums(nodestressbyshape(form, threed(), [&](auto f, auto third) {
      return nodestresssweepavx<decltype(f)::value, decltype(third)::value>(x, y, z, t, w, m, cx, cy, cz);
    }));
#endif
  return fromsums(nodestressbyshape(form, threed(), [&](auto f, auto third) {
    return nodestresssweep<decltype(f)::value, decltype(third)::value>(x, y, z, t, w, m, cx, cy, cz);
  }));
}

nodestresssums nodestress::blocksums(nodestressform form, double cx, double cy, std::size_t b, double cz) const {
  const double *x = ox_.data(), *y = oy_.data(), *z = oz_.data(), *t = ot_.data(), *w = ow_.data();
  const std::size_t first = b * nodestressblock, last = std::min(size(), first + nodestressblock);
#if defined(__x86_64__)
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx && widest >= 4)
    return nodestressbyshape(form, threed(), [&](auto f, auto third) {
      return nodestresslanesweepavx<decltype(f)::value, decltype(third)::value>(x, y, z, t, w, first, last, cx, cy, cz);
    });
#endif
  return nodestressbyshape(form, threed(), [&](auto f, auto third) {
    return nodestresslanesweep<decltype(f)::value, decltype(third)::value>(x, y, z, t, w, first, last, cx, cy, cz);
  });
}

extended nodestress::fromsums(const nodestresssums& s) const {
  const double den = bytargets_ ? targets_ : s.den;
  return !(den > 0) ? 0.0L : static_cast<extended>(std::sqrt(s.num / den));
}

// One line of the cache a block's sums, so the threads do not write into
// each other's lines.
struct alignas(64) nodestressslot {
  nodestresssums sums;
};

// A stretch's flag holds the last round it was claimed in (or, for a
// stretch a round leaves out, the round itself): a claim in round q turns
// q - 1 into q, so a helper late for a round claims nothing of it or of the
// next one.
struct alignas(64) nodestressclaim {
  std::atomic<std::uint64_t> round{0};
};

struct nodestressteam::state {
  int threads = 1;
  std::vector<std::thread> helpers;
  // The value asked for: written by the calling thread before it moves the
  // round on, read by a thread once it has claimed a stretch of it.
  const nodestress* s = nullptr;
  nodestressform form = nodestressform::distances;
  double cx = 0, cy = 0, cz = 0;
  std::size_t blocks = 0;
  std::size_t working = 0;  // the stretches of the round
  std::vector<nodestressslot> slots;
  std::vector<nodestressclaim> claims;
  alignas(64) std::atomic<std::uint64_t> round{0};
  alignas(64) std::atomic<std::size_t> done{0};
  alignas(64) std::atomic<int> sleepers{0};
  std::atomic<bool> quit{false};

  bool claim(std::size_t k, std::uint64_t q) {
    std::uint64_t expected = q - 1;
    return claims[k].round.compare_exchange_strong(expected, q, std::memory_order_acq_rel);
  }
  // Stretch k of the round's blocks, once claimed.
  void sweep(std::size_t k) {
    for (std::size_t b = blocks * k / working, e = blocks * (k + 1) / working; b < e; ++b)
      slots[b].sums = s->blocksums(form, cx, cy, b, cz);
    done.fetch_add(1, std::memory_order_release);
  }

  void helper(std::size_t k) {
    std::uint64_t seen = 0;
    for (;;) {
      std::uint64_t now = 0;
      // About a tenth of a millisecond of spinning, then asleep until the next value.
      for (int spins = 0; (now = round.load(std::memory_order_acquire)) == seen;) {
        if (++spins < 2048) {
          nodestresspause();
          continue;
        }
        sleepers.fetch_add(1);
        round.wait(seen);
        sleepers.fetch_sub(1);
        spins = 0;
      }
      seen = now;
      if (quit.load(std::memory_order_acquire)) return;
      if (claim(k, now)) sweep(k);
    }
  }
};

nodestressteam::nodestressteam(int threads) : st_(std::make_unique<state>()) {
  threads = std::max(threads, 1);
  st_->claims = std::vector<nodestressclaim>(static_cast<std::size_t>(threads));
  // Fewer threads than asked for: the ones started share the blocks.
  sys::starthelpers(st_->helpers, 1, threads, [st = st_.get()](int t) { st->helper(static_cast<std::size_t>(t)); });
  st_->threads = 1 + static_cast<int>(st_->helpers.size());
}

nodestressteam::~nodestressteam() {
  st_->quit.store(true, std::memory_order_release);
  st_->round.fetch_add(1);
  st_->round.notify_all();
  for (auto& h : st_->helpers) h.join();
}

int nodestressteam::threads() const { return st_->threads; }

std::unique_ptr<nodestressteam> nodestressteamfor(std::int32_t n) {
  if (n <= 400) return nullptr;
  const auto blocks = sys::blockcount(n, static_cast<std::int64_t>(nodestressblock));
  return std::make_unique<nodestressteam>(
      static_cast<int>(std::clamp<std::int64_t>(blocks / 8, 1, sys::threadcount())));
}

extended nodestressteam::value(const nodestress& s, nodestressform form, double cx, double cy, double cz) {
  state& st = *st_;
  const std::size_t blocks = s.blocks();
  if (st.slots.size() < blocks) st.slots.resize(blocks);
  if (!st.helpers.empty() && blocks > 1) {
    st.s = &s;
    st.form = form;
    st.cx = cx;
    st.cy = cy;
    st.cz = cz;
    st.blocks = blocks;
    st.working = std::min<std::size_t>(blocks, static_cast<std::size_t>(st.threads));
    const std::uint64_t q = st.round.load(std::memory_order_relaxed) + 1;
    for (std::size_t k = st.working; k < st.claims.size(); ++k) st.claims[k].round.store(q, std::memory_order_relaxed);
    st.done.store(0, std::memory_order_relaxed);
    st.round.store(q);
    if (st.sleepers.load() > 0) st.round.notify_all();
    // Its own stretch first, then those of helpers that have not begun.
    for (std::size_t k = 0, j = 0; j < st.working; ++j, k = st.working - j)
      if (st.claim(k, q)) st.sweep(k);
    while (st.done.load(std::memory_order_acquire) < st.working) nodestresspause();
  } else {
    for (std::size_t b = 0; b < blocks; ++b) st.slots[b].sums = s.blocksums(form, cx, cy, b, cz);
  }
  // The blocks in order, whoever summed them.
  nodestresssums total;
  for (std::size_t b = 0; b < blocks; ++b) {
    total.num += st.slots[b].sums.num;
    total.den += st.slots[b].sums.den;
  }
  return s.fromsums(total);
}

}  // namespace vt
