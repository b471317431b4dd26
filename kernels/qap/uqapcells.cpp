#include "kernels/qap/uqapcells.h"

#include <algorithm>
#include <cmath>

#include "core/matrices/utsmat.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

inline bool missingcell(float v) { return static_cast<double>(v) >= 1E37; }

}  // namespace

void qapcells::prepare(const tsmat& a, const tsmat& b, std::int32_t n, bool sym, bool hasna) {
  n_ = std::max<std::int32_t>(0, std::min({n, a.nr, a.nc, b.nr, b.nc, a.allocnr, a.allocnc, b.allocnr, b.allocnc}));
  a_ = a.cell.data();
  b_ = b.cell.data();
  sa_ = a.allocnc;
  sb_ = b.allocnc;
  sym_ = sym;
  auto av = [&](std::int32_t i, std::int32_t j) { return a_[(i - 1) * sa_ + (j - 1)]; };
  auto bv = [&](std::int32_t i, std::int32_t j) { return b_[(i - 1) * sb_ + (j - 1)]; };
  auto inset = [&](std::int32_t i, std::int32_t j) { return sym ? j < i : j != i; };

  // Shifts: the rounded means of the usable cells.
  double ta = 0, tb = 0, ca = 0, cb = 0;
  bool bsym = true;
  masked_ = false;
  for (std::int32_t i = 1; i <= n_; ++i)
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (i == j) continue;
      const float x = av(i, j), y = bv(i, j);
      if (inset(i, j)) {
        if (!missingcell(x)) {
          ta += x;
          ca += 1;
        } else if (hasna) {
          masked_ = true;
        }
      }
      if (!missingcell(y)) {
        tb += y;
        cb += 1;
      } else if (hasna) {
        masked_ = true;
      }
      if (j < i && y != bv(j, i)) bsym = false;
    }
  ra_ = ca > 0 ? std::nearbyint(ta / ca) : 0;
  rb_ = cb > 0 ? std::nearbyint(tb / cb) : 0;
  if (!std::isfinite(ra_)) ra_ = 0;
  if (!std::isfinite(rb_)) rb_ = 0;

  fixedy_ = !masked_ && (!sym || bsym);
  fixed_ = sums{};
  if (masked_) return;
  for (std::int32_t i = 1; i <= n_; ++i)
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (!inset(i, j)) continue;
      const double x = static_cast<double>(av(i, j)) - ra_;
      fixed_.n += 1;
      fixed_.x += x;
      fixed_.xx += x * x;
      if (fixedy_) {
        const double y = static_cast<double>(bv(i, j)) - rb_;
        fixed_.y += y;
        fixed_.yy += y * y;
      }
    }
}

double qapcells::crossproduct(const std::int32_t* p) const {
  const std::int32_t* q = p + 1;  // 0-based view
  double total = 0;
  for (std::int32_t i = 1; i <= n_; ++i) {
    const float* ar = a_ + (i - 1) * sa_;     // ar[j]: a(i, j + 1)
    const float* br = b_ + (p[i] - 1) * sb_;  // br[q[j] - 1]: b(p(i), p(j + 1))
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    auto run = [&](std::int32_t lo, std::int32_t hi) {  // 0-based j in lo..hi - 1
      std::int32_t j = lo;
      if (!masked_) {
        for (; j + 3 < hi; j += 4) {
          s0 += static_cast<double>(ar[j]) * br[q[j] - 1];
          s1 += static_cast<double>(ar[j + 1]) * br[q[j + 1] - 1];
          s2 += static_cast<double>(ar[j + 2]) * br[q[j + 2] - 1];
          s3 += static_cast<double>(ar[j + 3]) * br[q[j + 3] - 1];
        }
        for (; j < hi; ++j) s0 += static_cast<double>(ar[j]) * br[q[j] - 1];
      } else {
        for (; j < hi; ++j) {
          const float x = ar[j], y = br[q[j] - 1];
          if (!missingcell(x) && !missingcell(y)) s0 += static_cast<double>(x) * y;
        }
      }
    };
    run(0, i - 1);
    if (!sym_) run(i, n_);
    total += (s0 + s1) + (s2 + s3);
  }
  return total;
}

double qapcells::crossproductbound() const {
  double aa = 0, bb = 0;
  for (std::int32_t i = 1; i <= n_; ++i)
    for (std::int32_t j = 1; j <= n_; ++j) {
      if (i == j) continue;
      const float x = a_[(i - 1) * sa_ + (j - 1)], y = b_[(i - 1) * sb_ + (j - 1)];
      if ((!sym_ || j < i) && !missingcell(x)) aa += static_cast<double>(x) * x;
      if (!missingcell(y)) bb += static_cast<double>(y) * y;
    }
  return std::sqrt(aa * bb);
}

void qapcells::correlation(const std::int32_t* p, tcorrrec& r) const {
  const std::int32_t* q = p + 1;
  sums s = fixed_;
  if (fixedy_) {
    s.xy = 0;
    for (std::int32_t i = 1; i <= n_; ++i) {
      const float* ar = a_ + (i - 1) * sa_;
      const float* br = b_ + (p[i] - 1) * sb_;
      double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
      auto run = [&](std::int32_t lo, std::int32_t hi) {
        std::int32_t j = lo;
        for (; j + 3 < hi; j += 4) {
          s0 += (ar[j] - ra_) * (br[q[j] - 1] - rb_);
          s1 += (ar[j + 1] - ra_) * (br[q[j + 1] - 1] - rb_);
          s2 += (ar[j + 2] - ra_) * (br[q[j + 2] - 1] - rb_);
          s3 += (ar[j + 3] - ra_) * (br[q[j + 3] - 1] - rb_);
        }
        for (; j < hi; ++j) s0 += (ar[j] - ra_) * (br[q[j] - 1] - rb_);
      };
      run(0, i - 1);
      if (!sym_) run(i, n_);
      s.xy += (s0 + s1) + (s2 + s3);
    }
  } else if (!masked_) {
    // Lower triangle of an asymmetric b: the partners' sums vary too.
    s.y = s.yy = s.xy = 0;
    for (std::int32_t i = 2; i <= n_; ++i) {
      const float* ar = a_ + (i - 1) * sa_;
      const float* br = b_ + (p[i] - 1) * sb_;
      double y = 0, yy = 0, xy = 0;
      for (std::int32_t j = 0; j < i - 1; ++j) {
        const double v = br[q[j] - 1] - rb_;
        y += v;
        yy += v * v;
        xy += (ar[j] - ra_) * v;
      }
      s.y += y;
      s.yy += yy;
      s.xy += xy;
    }
  } else {
    s = sums{};
    for (std::int32_t i = 1; i <= n_; ++i) {
      const float* ar = a_ + (i - 1) * sa_;
      const float* br = b_ + (p[i] - 1) * sb_;
      auto run = [&](std::int32_t lo, std::int32_t hi) {
        for (std::int32_t j = lo; j < hi; ++j) {
          const float xf = ar[j], yf = br[q[j] - 1];
          if (missingcell(xf) || missingcell(yf)) continue;
          const double x = xf - ra_, y = yf - rb_;
          s.n += 1;
          s.x += x;
          s.xx += x * x;
          s.y += y;
          s.yy += y * y;
          s.xy += x * y;
        }
      };
      run(0, i - 1);
      if (!sym_) run(i, n_);
    }
  }
  finish(s, r);
}

void qapcells::finish(const sums& s, tcorrrec& r) const {
  r = tcorrrec{};
  r.n = s.n;
  if (s.n < 1) {
    r.corr = 1E38;
    return;
  }
  const double mx = s.x / s.n, my = s.y / s.n;
  r.mx = mx + ra_;
  r.my = my + rb_;
  r.vx = s.xx / s.n - mx * mx;
  r.vy = s.yy / s.n - my * my;
  r.cov = s.xy / s.n - mx * my;
  r.sx = std::sqrt(std::max(r.vx, 0.0));
  r.sy = std::sqrt(std::max(r.vy, 0.0));
  // sqrt(vx vy) rather than sx sy: identical data give exactly 1.
  r.corr = nospread(r.vx, r.mx) || nospread(r.vy, r.my) ? 1E38 : r.cov / std::sqrt(r.vx * r.vy);
}

}  // namespace vt
