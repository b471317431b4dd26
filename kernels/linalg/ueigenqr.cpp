#include "kernels/linalg/ueigenqr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/general/ugeneral.h"

namespace vt {

namespace {

template <class M>
void qrbalance(M& a) {
  using T = typename M::celltype;
  const std::int32_t n = a.nr;
  bool done = false;
  while (!done) {
    done = true;
    for (std::int32_t i = 1; i <= n; ++i) {
      double c = 0, r = 0;
      T* ri = a.row(i);
      for (std::int32_t j = 1; j <= n; ++j) {
        if (j == i) continue;
        c += std::fabs(static_cast<double>(a.getvalue(j, i)));
        r += std::fabs(static_cast<double>(ri[j - 1]));
      }
      if (c == 0 || r == 0) continue;
      double g = r / 2, f = 1;
      const double s = c + r;
      while (c < g) {
        f *= 2;
        c *= 4;
      }
      g = r * 2;
      while (c > g) {
        f /= 2;
        c /= 4;
      }
      if ((c + r) / f < 0.95 * s) {
        done = false;
        g = 1 / f;
        for (std::int32_t j = 1; j <= n; ++j) ri[j - 1] = static_cast<T>(ri[j - 1] * g);
        for (std::int32_t j = 1; j <= n; ++j) a.row(j)[i - 1] = static_cast<T>(a.row(j)[i - 1] * f);
      }
    }
  }
}

template <class M>
void qrhessenberg(M& a) {
  using T = typename M::celltype;
  const std::int32_t n = a.nr;
  for (std::int32_t m = 2; m < n; ++m) {
    extended x = 0;
    std::int32_t i = m;
    for (std::int32_t j = m; j <= n; ++j) {
      if (std::fabs(static_cast<extended>(a.getvalue(j, m - 1))) > std::fabs(x)) {
        x = a.getvalue(j, m - 1);
        i = j;
      }
    }
    if (i != m) {
      std::swap_ranges(a.row(i) + (m - 2), a.row(i) + n, a.row(m) + (m - 2));
      for (std::int32_t j = 1; j <= n; ++j) std::swap(a.row(j)[i - 1], a.row(j)[m - 1]);
    }
    if (x == 0) continue;
    const T* rm = a.row(m);
    for (i = m + 1; i <= n; ++i) {
      T* ri = a.row(i);
      extended y = ri[m - 2];
      if (y == 0) continue;
      y /= x;
      ri[m - 2] = static_cast<T>(y);
      for (std::int32_t j = m; j <= n; ++j) ri[j - 1] = static_cast<T>(ri[j - 1] - y * rm[j - 1]);
      for (std::int32_t j = 1; j <= n; ++j) {
        T* rj = a.row(j);
        rj[m - 1] = static_cast<T>(rj[m - 1] + y * rj[i - 1]);
      }
    }
  }
}

template <class M>
std::int32_t qrhqr(M& a, evector& wr, evector& wi) {
  using T = typename M::celltype;
  const std::int32_t n = a.nr;
  auto A = [&a](std::int32_t i, std::int32_t j) -> T& { return a.row(i)[j - 1]; };
  auto get = [&a](std::int32_t i, std::int32_t j) -> extended { return a.row(i)[j - 1]; };
  extended anorm = n >= 1 ? std::fabs(get(1, 1)) : 0;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = i - 1; j <= n; ++j) anorm += std::fabs(get(i, j));
  std::int32_t nn = n, its = 0;
  extended t = 0;
  while (nn >= 1) {
    std::int32_t l;
    for (l = nn; l >= 2; --l) {
      extended s = std::fabs(get(l - 1, l - 1)) + std::fabs(get(l, l));
      if (s == 0) s = anorm;
      if (std::fabs(get(l, l - 1)) + s == s) break;
    }
    if (l < 1) l = 1;
    extended x = get(nn, nn);
    if (l == nn) {
      wr[nn] = x + t;
      wi[nn] = 0;
      --nn;
      its = 0;
      continue;
    }
    extended y = get(nn - 1, nn - 1);
    extended w = get(nn, nn - 1) * get(nn - 1, nn);
    if (l == nn - 1) {
      const extended p = 0.5L * (y - x);
      const extended q = p * p + w;
      extended z = std::sqrt(std::fabs(q));
      x += t;
      if (q < 0) {
        wr[nn - 1] = wr[nn] = x + p;
        wi[nn - 1] = -z;
        wi[nn] = z;
      } else {
        z = p + transfersign(z, p);
        wr[nn - 1] = wr[nn] = x + z;
        if (z != 0) wr[nn] = x - w / z;
        wi[nn - 1] = wi[nn] = 0;
      }
      nn -= 2;
      its = 0;
      continue;
    }
    if (its == 30) return qrnotconverged;
    if (its == 10 || its == 20) {
      t += x;
      for (std::int32_t i = 1; i <= nn; ++i) A(i, i) = static_cast<T>(get(i, i) - x);
      const extended s = std::fabs(get(nn, nn - 1)) + std::fabs(get(nn - 1, nn - 2));
      x = y = 0.75L * s;
      w = -0.4375L * s * s;
    }
    ++its;
    std::int32_t m;
    extended p = 0, q = 0, r = 0, z = 0;
    for (m = nn - 2; m >= l; --m) {
      z = get(m, m);
      r = x - z;
      extended s = y - z;
      p = (r * s - w) / get(m + 1, m) + get(m, m + 1);
      q = get(m + 1, m + 1) - z - r - s;
      r = get(m + 2, m + 1);
      s = std::fabs(p) + std::fabs(q) + std::fabs(r);
      p /= s;
      q /= s;
      r /= s;
      if (m == l) break;
      const extended u = std::fabs(get(m, m - 1)) * (std::fabs(q) + std::fabs(r));
      const extended v = std::fabs(p) * (std::fabs(get(m - 1, m - 1)) + std::fabs(z) + std::fabs(get(m + 1, m + 1)));
      if (u + v == v) break;
    }
    for (std::int32_t i = m + 2; i <= nn; ++i) {
      A(i, i - 2) = 0;
      if (i != m + 2) A(i, i - 3) = 0;
    }
    for (std::int32_t k = m; k <= nn - 1; ++k) {
      if (k != m) {
        p = get(k, k - 1);
        q = get(k + 1, k - 1);
        r = k != nn - 1 ? get(k + 2, k - 1) : 0;
        x = std::fabs(p) + std::fabs(q) + std::fabs(r);
        if (x != 0) {
          p /= x;
          q /= x;
          r /= x;
        }
      }
      const extended s = transfersign(std::sqrt(p * p + q * q + r * r), p);
      if (s == 0) continue;
      if (k == m) {
        if (l != m) A(k, k - 1) = static_cast<T>(-get(k, k - 1));
      } else {
        A(k, k - 1) = static_cast<T>(-s * x);
      }
      p += s;
      x = p / s;
      y = q / s;
      z = r / s;
      q /= p;
      r /= p;
      T* rk = a.row(k);
      T* rk1 = a.row(k + 1);
      T* rk2 = k != nn - 1 ? a.row(k + 2) : nullptr;
      for (std::int32_t j = k; j <= nn; ++j) {
        extended pp = rk[j - 1] + q * rk1[j - 1];
        if (rk2) {
          pp += r * rk2[j - 1];
          rk2[j - 1] = static_cast<T>(rk2[j - 1] - pp * z);
        }
        rk1[j - 1] = static_cast<T>(rk1[j - 1] - pp * y);
        rk[j - 1] = static_cast<T>(rk[j - 1] - pp * x);
      }
      const std::int32_t mmin = nn < k + 3 ? nn : k + 3;
      for (std::int32_t i = l; i <= mmin; ++i) {
        T* ri = a.row(i);
        extended pp = x * ri[k - 1] + y * ri[k];
        if (k != nn - 1) {
          pp += z * ri[k + 1];
          ri[k + 1] = static_cast<T>(ri[k + 1] - pp * r);
        }
        ri[k] = static_cast<T>(ri[k] - pp * q);
        ri[k - 1] = static_cast<T>(ri[k - 1] - pp);
      }
    }
  }
  return 0;
}

bool qrroom(evector& v, std::int32_t n) {
  if (v.hasval() && v.allocn >= n) return true;
  return v.allocsize(n) == 0;
}

template <class M>
std::int32_t qreigenvalues(M& a, evector& wr, evector& wi) {
  const std::int32_t n = a.nr;
  if (n != a.nc || n < 1 || a.allocnr < n || a.allocnc < n) return 1;
  if (!qrroom(wr, n) || !qrroom(wi, n)) return 1;
  qrbalance(a);
  qrhessenberg(a);
  return qrhqr(a, wr, wi);
}

}  // namespace

// The shared status code is these routines' documented after-state; the
// result carries the same value for callers.
std::int32_t eigenvaluesqr(smatrix& a, evector& wr, evector& wi) { return statuscode = qreigenvalues(a, wr, wi); }
std::int32_t eigenvaluesqrext(ematrix& a, evector& wr, evector& wi) { return statuscode = qreigenvalues(a, wr, wi); }
void balancesmatrix(smatrix& a) { qrbalance(a); }
void hessenbergsmatrix(smatrix& a) { qrhessenberg(a); }
std::int32_t hessenbergqrsmatrix(smatrix& a, evector& wr, evector& wi) {
  return qrroom(wr, a.nr) && qrroom(wi, a.nr) ? qrhqr(a, wr, wi) : 1;
}
void balanceext(ematrix& a) { qrbalance(a); }
void hessenbergext(ematrix& a) { qrhessenberg(a); }
std::int32_t hessenbergqrext(ematrix& a, evector& wr, evector& wi) {
  return qrroom(wr, a.nr) && qrroom(wi, a.nr) ? qrhqr(a, wr, wi) : 1;
}

}  // namespace vt
