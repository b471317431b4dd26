#include "kernels/linalg/udensecore.h"

#include <algorithm>
#include <cmath>

#include "core/general/ugeneral.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

void densecoretext(sys::progressmonitor* progress, const std::string& s) {
  if (progress) progress->settext(s);
}

// Rows l and r of the first cols cells rotated the same way.
inline void densecorerotaterows(floatcells t, std::int32_t cols, std::int32_t l, std::int32_t r, extended c,
                                extended s) {
  float* pl = t.row(l);
  float* pr = t.row(r);
  for (std::int32_t jj = 0; jj < cols; ++jj) {
    const extended y = pl[jj], z = pr[jj];
    pl[jj] = static_cast<float>(y * c + z * s);
    pr[jj] = static_cast<float>(z * c - y * s);
  }
}

// The transpose of the rows x cols cells of a into t (cols x rows), or back.
void densecoretranspose(floatcells a, std::int32_t rows, std::int32_t cols, std::vector<float>& t, bool back) {
  constexpr std::int32_t tile = 64;
  for (std::int32_t i0 = 1; i0 <= rows; i0 += tile)
    for (std::int32_t j0 = 1; j0 <= cols; j0 += tile)
      for (std::int32_t i = i0; i < std::min(i0 + tile, rows + 1); ++i) {
        float* r = a.row(i);
        for (std::int32_t j = j0; j < std::min(j0 + tile, cols + 1); ++j) {
          float& cell = t[static_cast<std::size_t>(j - 1) * rows + (i - 1)];
          if (back) r[j - 1] = cell;
          else cell = r[j - 1];
        }
      }
}

}  // namespace

extended svdthreshold(extended wmax) {
  extended t = 1e-7L * wmax;
  if (t > 0.1L) t = 0.1L;
  if (t < 1e-7L) t = 1e-7L;
  return t;
}

// The column transformations below are written row by row (all the column
// sums of a step gathered in one pass over the rows, then applied in a
// second pass); each sum still runs over the rows in ascending order, so
// the values are those of the column-by-column form.
template <class W>
int golubreinsch(floatcells a, std::int32_t m, std::int32_t n, floatcells v, std::vector<W>& w,
                 sys::progressmonitor* progress) {
  std::vector<W> rv1(static_cast<std::size_t>(m) + 1, W(0));
  w.assign(static_cast<std::size_t>(m) + 1, W(0));
  std::vector<extended> acc(static_cast<std::size_t>(std::max(m, n)) + 1, 0.0L);
  densecoretext(progress, "SVD-0");
  extended g = 0, scale = 0, anorm = 0;
  std::int32_t l = 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (progress && i % 100 == 0) densecoretext(progress, std::to_string(i));
    l = i + 1;
    rv1[i] = static_cast<W>(scale * g);
    g = 0;
    extended s = 0;
    scale = 0;
    if (i <= m) {
      for (std::int32_t k = i; k <= m; ++k) scale += std::fabs(static_cast<extended>(a(k, i)));
      if (scale != 0) {
        for (std::int32_t k = i; k <= m; ++k) {
          float& x = a(k, i);
          x = static_cast<float>(x / scale);
          s += static_cast<extended>(x) * x;
        }
        const extended f = a(i, i);
        g = -transfersign(std::sqrt(s), f);
        const extended h = f * g - s;
        a(i, i) = static_cast<float>(f - g);
        if (l <= n) {
          std::fill(acc.begin() + l, acc.begin() + n + 1, 0.0L);
          for (std::int32_t k = i; k <= m; ++k) {
            const float* r = a.row(k);
            const extended aki = r[i - 1];
            for (std::int32_t j = l; j <= n; ++j) acc[j] += aki * r[j - 1];
          }
          for (std::int32_t j = l; j <= n; ++j) acc[j] /= h;
          for (std::int32_t k = i; k <= m; ++k) {
            float* r = a.row(k);
            const extended aki = r[i - 1];
            for (std::int32_t j = l; j <= n; ++j) r[j - 1] = static_cast<float>(r[j - 1] + acc[j] * aki);
          }
        }
        for (std::int32_t k = i; k <= m; ++k) a(k, i) = static_cast<float>(a(k, i) * scale);
      }
    }
    w[i] = static_cast<W>(scale * g);
    g = 0;
    s = 0;
    scale = 0;
    if (i <= m && i != n) {
      float* ri = a.row(i);
      for (std::int32_t k = l; k <= n; ++k) scale += std::fabs(static_cast<extended>(ri[k - 1]));
      if (scale != 0) {
        for (std::int32_t k = l; k <= n; ++k) {
          ri[k - 1] = static_cast<float>(ri[k - 1] / scale);
          s += static_cast<extended>(ri[k - 1]) * ri[k - 1];
        }
        const extended f = ri[l - 1];
        g = -transfersign(std::sqrt(s), f);
        const extended h = f * g - s;
        ri[l - 1] = static_cast<float>(f - g);
        for (std::int32_t k = l; k <= n; ++k) rv1[k] = static_cast<W>(ri[k - 1] / h);
        for (std::int32_t j = l; j <= m; ++j) {
          float* rj = a.row(j);
          extended t = 0;
          for (std::int32_t k = l; k <= n; ++k) t += static_cast<extended>(rj[k - 1]) * ri[k - 1];
          for (std::int32_t k = l; k <= n; ++k) rj[k - 1] = static_cast<float>(rj[k - 1] + t * rv1[k]);
        }
        for (std::int32_t k = l; k <= n; ++k) ri[k - 1] = static_cast<float>(ri[k - 1] * scale);
      }
    }
    anorm = std::max(anorm, std::fabs(static_cast<extended>(w[i])) + std::fabs(static_cast<extended>(rv1[i])));
  }
  densecoretext(progress, "SVD-1");

  // Right-hand transformations.
  for (std::int32_t i = n; i >= 1; --i) {
    if (i < n) {
      if (std::fabs(g) > 1e-20L) {
        const float* ri = a.row(i);
        for (std::int32_t j = l; j <= n; ++j)
          v(j, i) = static_cast<float>((static_cast<extended>(ri[j - 1]) / ri[l - 1]) / g);
        std::fill(acc.begin() + l, acc.begin() + n + 1, 0.0L);
        for (std::int32_t k = l; k <= n; ++k) {
          const float* vk = v.row(k);
          const extended aik = ri[k - 1];
          for (std::int32_t j = l; j <= n; ++j) acc[j] += aik * vk[j - 1];
        }
        for (std::int32_t k = l; k <= n; ++k) {
          float* vk = v.row(k);
          const extended vki = vk[i - 1];
          for (std::int32_t j = l; j <= n; ++j) vk[j - 1] = static_cast<float>(vk[j - 1] + acc[j] * vki);
        }
      }
      for (std::int32_t j = l; j <= n; ++j) v(i, j) = v(j, i) = 0.0f;
    }
    v(i, i) = 1.0f;
    g = rv1[i];
    l = i;
  }
  densecoretext(progress, "SVD-2");

  // Left-hand transformations (m >= n).
  for (std::int32_t i = n; i >= 1; --i) {
    l = i + 1;
    g = w[i];
    float* ri = a.row(i);
    for (std::int32_t j = l; j <= n; ++j) ri[j - 1] = 0.0f;
    if (g != 0) {
      g = 1 / g;
      if (l <= n) {
        std::fill(acc.begin() + l, acc.begin() + n + 1, 0.0L);
        for (std::int32_t k = l; k <= m; ++k) {
          const float* rk = a.row(k);
          const extended aki = rk[i - 1];
          for (std::int32_t j = l; j <= n; ++j) acc[j] += aki * rk[j - 1];
        }
        for (std::int32_t j = l; j <= n; ++j) acc[j] = (acc[j] / ri[i - 1]) * g;
        for (std::int32_t k = i; k <= m; ++k) {
          float* rk = a.row(k);
          const extended aki = rk[i - 1];
          for (std::int32_t j = l; j <= n; ++j) rk[j - 1] = static_cast<float>(rk[j - 1] + acc[j] * aki);
        }
      }
      for (std::int32_t j = i; j <= m; ++j) a(j, i) = static_cast<float>(a(j, i) * g);
    } else {
      for (std::int32_t j = i; j <= m; ++j) a(j, i) = 0.0f;
    }
    ri[i - 1] = static_cast<float>(ri[i - 1] + 1.0L);
  }
  densecoretext(progress, "SVD-3");

  // Diagonalisation of the bidiagonal form. Its rotations work on pairs of
  // columns of U and V, so they run on transposed copies, where a column is
  // a contiguous row; the cells and the arithmetic are the same.
  std::vector<float> ucols(static_cast<std::size_t>(m) * n), vcols(static_cast<std::size_t>(n) * n);
  densecoretranspose(a, m, n, ucols, false);
  densecoretranspose(v, n, n, vcols, false);
  const floatcells ut{ucols.data(), static_cast<std::size_t>(m)}, vt{vcols.data(), static_cast<std::size_t>(n)};
  auto restore = [&] {
    densecoretranspose(a, m, n, ucols, true);
    densecoretranspose(v, n, n, vcols, true);
  };
  for (std::int32_t k = n; k >= 1; --k) {
    for (std::int32_t its = 1; its <= 30; ++its) {
      bool flag = true;
      for (l = k; l >= 1; --l) {
        if (std::fabs(static_cast<extended>(rv1[l])) + anorm == anorm) {
          flag = false;
          break;
        }
        if (l > 1 && std::fabs(static_cast<extended>(w[l - 1])) + anorm == anorm) break;
      }
      // rv1[1] is 0, so the search stops there; only values that are not
      // numbers get past it, and then there is nothing to cancel.
      if (l < 1) {
        l = 1;
        flag = false;
      }
      const std::int32_t nm = l - 1;
      if (flag) {
        extended c = 0, s = 1;
        for (std::int32_t i = l; i <= k; ++i) {
          const extended f = s * rv1[i];
          rv1[i] = static_cast<W>(c * rv1[i]);
          if (std::fabs(f) + anorm == anorm) break;
          const extended gg = w[i];
          extended h = pythag(f, gg);
          w[i] = static_cast<W>(h);
          h = 1 / h;
          c = gg * h;
          s = -f * h;
          densecorerotaterows(ut, m, nm, i, c, s);
        }
      }
      extended z = w[k];
      if (l == k) {
        if (z < 0) {
          w[k] = static_cast<W>(-z);
          float* vk = vt.row(k);
          for (std::int32_t j = 0; j < n; ++j) vk[j] = -vk[j];
        }
        break;
      }
      if (its == 30) {
        restore();
        return 30;
      }
      extended x = w[l];
      extended y = w[k - 1];
      g = rv1[k - 1];
      extended h = rv1[k];
      extended f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
      g = pythag(f, 1);
      f = ((x - z) * (x + z) + h * ((y / (f + transfersign(g, f))) - h)) / x;
      extended c = 1, s = 1;
      for (std::int32_t j = l; j <= k - 1; ++j) {
        const std::int32_t i = j + 1;
        g = rv1[i];
        y = w[i];
        h = s * g;
        g = c * g;
        z = pythag(f, h);
        rv1[j] = static_cast<W>(z);
        c = f / z;
        s = h / z;
        f = x * c + g * s;
        g = g * c - x * s;
        h = y * s;
        y *= c;
        densecorerotaterows(vt, n, j, i, c, s);
        z = pythag(f, h);
        w[j] = static_cast<W>(z);
        if (z != 0) {
          z = 1 / z;
          c = f * z;
          s = h * z;
        }
        f = c * g + s * y;
        x = c * y - s * g;
        densecorerotaterows(ut, m, j, i, c, s);
      }
      rv1[l] = 0;
      rv1[k] = static_cast<W>(f);
      w[k] = static_cast<W>(x);
    }
  }
  restore();
  return 0;
}

template int golubreinsch<extended>(floatcells, std::int32_t, std::int32_t, floatcells, std::vector<extended>&,
                                    sys::progressmonitor*);
template int golubreinsch<double>(floatcells, std::int32_t, std::int32_t, floatcells, std::vector<double>&,
                                  sys::progressmonitor*);

void tridiagonalizecells(floatcells a, std::int32_t n, std::vector<extended>& d, std::vector<extended>& e,
                         bool vectors) {
  d.assign(static_cast<std::size_t>(n) + 1, 0.0L);
  e.assign(static_cast<std::size_t>(n) + 1, 0.0L);
  if (n < 1) return;
  for (std::int32_t i = n; i >= 2; --i) {
    const std::int32_t l = i - 1;
    extended h = 0;
    float* ri = a.row(i);
    if (l > 1) {
      extended scale = 0;
      for (std::int32_t k = 1; k <= l; ++k) scale += std::fabs(static_cast<extended>(ri[k - 1]));
      if (scale == 0) {
        e[i] = ri[l - 1];
      } else {
        for (std::int32_t k = 1; k <= l; ++k) {
          ri[k - 1] = static_cast<float>(ri[k - 1] / scale);
          h += static_cast<extended>(ri[k - 1]) * ri[k - 1];
        }
        extended f = ri[l - 1];
        extended g = -transfersign(std::sqrt(h), f);
        e[i] = scale * g;
        h -= f * g;
        ri[l - 1] = static_cast<float>(f - g);
        f = 0;
        for (std::int32_t j = 1; j <= l; ++j) {
          if (vectors) a(j, i) = static_cast<float>(ri[j - 1] / h);
          g = 0;
          const float* rj = a.row(j);
          for (std::int32_t k = 1; k <= j; ++k) g += static_cast<extended>(rj[k - 1]) * ri[k - 1];
          for (std::int32_t k = j + 1; k <= l; ++k) g += static_cast<extended>(a(k, j)) * ri[k - 1];
          e[j] = g / h;
          f += e[j] * ri[j - 1];
        }
        const extended hh = f / (h + h);
        for (std::int32_t j = 1; j <= l; ++j) {
          f = ri[j - 1];
          e[j] = g = e[j] - hh * f;
          float* rj = a.row(j);
          for (std::int32_t k = 1; k <= j; ++k) rj[k - 1] = static_cast<float>(rj[k - 1] - (f * e[k] + g * ri[k - 1]));
        }
      }
    } else {
      e[i] = ri[l - 1];
    }
    d[i] = h;
  }
  d[1] = 0;
  e[1] = 0;
  if (!vectors) {
    for (std::int32_t i = 1; i <= n; ++i) d[i] = a(i, i);
    return;
  }
  std::vector<extended> gs(static_cast<std::size_t>(n) + 1, 0.0L);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t l = i - 1;
    if (d[i] != 0 && l >= 1) {
      // g_j = sum_k A[i][k] A[k][j], then column j less g_j times column i;
      // column i is not among the updated ones, so the sums come first.
      const float* ri = a.row(i);
      std::fill(gs.begin() + 1, gs.begin() + l + 1, 0.0L);
      for (std::int32_t k = 1; k <= l; ++k) {
        const float* rk = a.row(k);
        const extended aik = ri[k - 1];
        for (std::int32_t j = 1; j <= l; ++j) gs[j] += aik * rk[j - 1];
      }
      for (std::int32_t k = 1; k <= l; ++k) {
        float* rk = a.row(k);
        const extended aki = rk[i - 1];
        for (std::int32_t j = 1; j <= l; ++j) rk[j - 1] = static_cast<float>(rk[j - 1] - gs[j] * aki);
      }
    }
    d[i] = a(i, i);
    a(i, i) = 1.0f;
    for (std::int32_t j = 1; j <= l; ++j) a(j, i) = a(i, j) = 0.0f;
  }
}

bool tridiagonalqlcells(floatcells a, std::int32_t n, std::vector<extended>& d, std::vector<extended>& e,
                        bool vectors) {
  if (n < 1) return true;
  // The rotations work on pairs of columns: on a transposed copy they are
  // contiguous rows (the same cells, the same arithmetic).
  std::vector<float> cols;
  if (vectors) {
    cols.resize(static_cast<std::size_t>(n) * n);
    densecoretranspose(a, n, n, cols, false);
  }
  const floatcells at{cols.data(), static_cast<std::size_t>(n)};
  auto restore = [&] {
    if (vectors) densecoretranspose(a, n, n, cols, true);
  };
  for (std::int32_t i = 2; i <= n; ++i) e[i - 1] = e[i];
  e[n] = 0;
  for (std::int32_t l = 1; l <= n; ++l) {
    std::int32_t iter = 0;
    std::int32_t m;
    do {
      for (m = l; m <= n - 1; ++m) {
        const extended dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m != l) {
        if (iter == 30) {
          restore();
          return false;
        }
        ++iter;
        extended g = (d[l + 1] - d[l]) / (2 * e[l]);
        extended r = std::sqrt(g * g + 1);
        g = d[m] - d[l] + e[l] / (g + transfersign(r, g));
        extended s = 1, c = 1, p = 0;
        for (std::int32_t i = m - 1; i >= l; --i) {
          extended f = s * e[i];
          const extended b = c * e[i];
          if (std::fabs(f) < std::fabs(g)) {
            s = f / g;
            r = std::sqrt(s * s + 1);
            e[i + 1] = g * r;
            c = 1 / r;
            s *= c;
          } else {
            c = g / f;
            r = std::sqrt(c * c + 1);
            e[i + 1] = f * r;
            s = 1 / r;
            c *= s;
          }
          g = d[i + 1] - p;
          r = (d[i] - g) * s + 2 * c * b;
          p = s * r;
          d[i + 1] = g + p;
          g = c * r - b;
          if (vectors) {
            float* ci = at.row(i);
            float* cn = at.row(i + 1);
            for (std::int32_t k = 0; k < n; ++k) {
              f = cn[k];
              cn[k] = static_cast<float>(s * ci[k] + c * f);
              ci[k] = static_cast<float>(c * ci[k] - s * f);
            }
          }
        }
        d[l] -= p;
        e[l] = g;
        e[m] = 0;
      }
    } while (m != l);
  }
  restore();
  return true;
}

}  // namespace vt
