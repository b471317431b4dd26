#include "kernels/linalg/twomodesvd.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "platform/system/progress.h"

namespace vt {

void correspondencestandardise(smatrix& x, extended total, bool keeptrivial, evector& r, evector& c,
                               std::vector<std::int32_t>& zerorows, std::vector<std::int32_t>& zerocols) {
  const std::int32_t nr = x.nr, nc = x.nc;
  zerorows.clear();
  zerocols.clear();
  for (std::int32_t i = 1; i <= nr; ++i) r[i] = 0;
  for (std::int32_t j = 1; j <= nc; ++j) c[j] = 0;
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      const extended p = x.getvalue(i, j) / total;
      x.setvalue(i, j, static_cast<float>(p));
      r[i] += p;
      c[j] += p;
    }
  for (std::int32_t i = 1; i <= nr; ++i)
    if (std::fabs(r[i]) < 1e-7L) {
      zerorows.push_back(i);
      r[i] = 0.001L;
    }
  for (std::int32_t j = 1; j <= nc; ++j)
    if (std::fabs(c[j]) < 1e-7L) {
      zerocols.push_back(j);
      c[j] = 0.001L;
    }
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      const extended p = x.getvalue(i, j), e = r[i] * c[j];
      if (keeptrivial) {
        x.setvalue(i, j, static_cast<float>(p / std::sqrt(e)));
      } else if (r[i] > 1e-7L && c[j] > 1e-7L) {
        x.setvalue(i, j, static_cast<float>((p - e) / std::sqrt(e)));
      }
    }
}

void scaletwomodescores(smatrix& u, smatrix& v, const evector& w, std::int32_t k, bool correspondence,
                        std::int32_t method, const evector& rowmass, const evector& colmass) {
  for (std::int32_t f = 1; f <= k; ++f) {
    const extended wf = w.fget(f);
    auto scale = [&](smatrix& m, const evector& mass) {
      for (std::int32_t i = 1; i <= m.nr; ++i) {
        extended e = m.getvalue(i, f);
        const extended root = correspondence ? std::sqrt(mass.fget(i)) : 1;
        if (correspondence) {
          switch (method) {
            case 1:
            case 4:
              e = wf * e / root;
              break;
            case 2:
              e = std::sqrt(wf) * e / root;
              break;
            case 3:
              e = e / root;
              break;
            default:
              break;
          }
        } else if (method == 1) {
          e *= wf;
        } else if (method == 2) {
          e *= std::sqrt(wf);
        }
        m.setvalue(i, f, static_cast<float>(e));
      }
    };
    scale(u, rowmass);
    scale(v, colmass);
  }
}

void negatecolumns(smatrix& m, std::int32_t k) {
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t f = 1; f <= k; ++f) m.setvalue(i, f, -m.getvalue(i, f));
}

// (a) a matrix whose first column is negative in every row is negated; (b)
// for a square input, V is negated when its first column differs from U's
// only in sign.
void svdsignrules(smatrix& u, smatrix& v, std::int32_t k) {
  for (smatrix* m : {&u, &v}) {
    bool allnegative = m->nr > 0;
    for (std::int32_t i = 1; i <= m->nr && allnegative; ++i) allnegative = m->getvalue(i, 1) < 0;
    if (allnegative) negatecolumns(*m, k);
  }
  if (u.nr != v.nr) return;
  bool sameabs = true, differs = false;
  for (std::int32_t i = 1; i <= u.nr; ++i) {
    const extended a = u.getvalue(i, 1), b = v.getvalue(i, 1);
    if (std::fabs(std::fabs(a) - std::fabs(b)) > 1e-4L) sameabs = false;
    if (std::fabs(a - b) > 1e-4L) differs = true;
  }
  if (sameabs && differs) negatecolumns(v, k);
}

bool reconstructionfit(const smatrix& x, const smatrix& u, const smatrix& v, const evector& w, std::int32_t k,
                       const evector* rowmass, const evector* colmass, bool keeptrivial, extended total, smatrix& recon,
                       std::vector<rankfit>& fits) {
  const std::int32_t nr = x.nr, nc = x.nc;
  const auto ks = static_cast<std::size_t>(std::max(k, 0));
  fits.assign(ks, rankfit());
  std::vector<extended> meanm(ks, 0), smm(ks, 0), sxm(ks, 0), wv(ks, 0), vj(ks, 0);
  for (std::size_t r = 0; r < ks; ++r) wv[r] = w.fget(static_cast<std::int32_t>(r) + 1);
  extended count = 0, meanx = 0, sxx = 0;
  sys::progressmonitor& wait = sys::progress();
  for (std::int32_t i = 1; i <= nr; ++i) {
    if (wait.step(i)) return false;
    for (std::int32_t j = 1; j <= nc; ++j) {
      const extended xv = x.getvalue(i, j);
      extended e = 1, b = 0;
      if (rowmass && colmass) {
        e = rowmass->fget(i) * colmass->fget(j);
        b = keeptrivial ? 0 : e;
      }
      const extended root = std::sqrt(e);
      count += 1;
      const extended dx = xv - meanx;
      meanx += dx / count;
      sxx += (xv - meanx) * dx;
      extended sum = 0, t = 0;
      for (std::size_t r = 0; r < ks; ++r) {
        sum +=
            wv[r] * u.getvalue(i, static_cast<std::int32_t>(r) + 1) * v.getvalue(j, static_cast<std::int32_t>(r) + 1);
        t = root * sum + b;
        const extended dm = t - meanm[r];
        meanm[r] += dm / count;
        smm[r] += (t - meanm[r]) * dm;
        sxm[r] += (t - meanm[r]) * dx;
        const extended expected = total * t;
        if (expected > 1e-7L) fits[r].chisquare += (xv - expected) * (xv - expected) / expected;
      }
      recon.setvalue(i, j, static_cast<float>(total * (ks > 0 ? t : b)));
    }
  }
  for (std::size_t r = 0; r < ks; ++r) {
    const extended c = sxx * smm[r];
    const extended corr = c <= 1e-15L ? 1 : sxm[r] / std::sqrt(c);
    fits[r].rsquare = corr * corr;
  }
  return true;
}

}  // namespace vt
