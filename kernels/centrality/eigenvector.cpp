#include "kernels/centrality/eigenvector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/eigensign.h"
#include "core/vectors/utevec.h"
#include "core/vectors/utsvec.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/linalg/unonsymeigen.h"
#include "kernels/linalg/upowereigen.h"
#include "kernels/linalg/usymeigen.h"
#include "platform/system/progress.h"

namespace vt {

using std::int32_t;
using std::size_t;

// ---- valued matrices --------------------------------------------------------------------------

symmetrizedlevel symmetrizebylarger(smatrix& a, sys::progressmonitor* mon, bool& stopped) {
  symmetrizedlevel found;
  const int32_t n = a.n();
  // Every missing cell is 0 before any pair is compared: the missing code
  // taken as the larger of a pair would wipe out its known mirror.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j)
      if (a.isna(i, j)) {
        ++found.missing;
        a.fput(i, j, 0);
      }
  for (int32_t i = 2; i <= n; ++i) {
    for (int32_t j = 1; j < i; ++j) {
      const extended x = a.fget(i, j), y = a.fget(j, i);
      if (x != y) {
        const extended top = std::max(x, y);
        a.fput(i, j, top);
        a.fput(j, i, top);
        found.symmetric = false;
      }
    }
    if (mon && i % 100 == 0 && mon->step(i)) stopped = true;
  }
  return found;
}

smallint principaleigenvector(smatrix& a, std::int32_t method, std::int32_t maxiter, evector& v, evector& d) {
  const int32_t n = a.n();
  if (method == 0) {
    smallint count = 0;
    const smallint status = symeigensmatrix(a, d, count, true);
    if (status != 0) return status;
    for (int32_t i = 1; i <= n; ++i) v.at(i) = a.fget(i, 1);
    return 0;
  }
  extended lambda = 0;
  int32_t iterations = 0;
  return powereigenvector(a, v, lambda, maxiter, iterations);
}

void eigenvectorscores(evector& v, std::int32_t n, bool fixsigns, smatrix& result) {
  if (fixsigns && majoritynegative(n, [&v](std::int64_t i) { return v.at(static_cast<int32_t>(i)); }))
    for (int32_t i = 1; i <= n; ++i) v.at(i) = -v.at(i);
  const extended root = std::sqrt(0.5L);
  for (int32_t i = 1; i <= n; ++i) {
    result.fput(i, 1, v.at(i));
    result.fput(i, 2, 100 * v.at(i) / root);
  }
}

extended eigenvectorcentralization(const smatrix& result, std::int32_t n) {
  extended top = result.fget(1, 1);
  for (int32_t i = 2; i <= n; ++i) top = std::max(top, result.fget(i, 1));
  extended dev = 0;
  for (int32_t i = 1; i <= n; ++i) dev += top - result.fget(i, 1);
  const extended nn1 = n - 1;
  const extended den = (std::sqrt(0.5L) - std::sqrt(1 / (2 * nn1))) * nn1;
  return std::fabs(den) < 1e-12L ? missingvalue : 100 * dev / den;
}

// ---- node lists -------------------------------------------------------------------------------

void orientmostlypositive(tsvec& v) {
  if (!v.mostlynegative()) return;
  // 0 - x keeps a zero +0, so an empty entry never prints as -0.
  for (int32_t i = 1; i <= v.n; ++i) v.setvalue(i, 0.0 - v.getvalue(i));
}

void eigenvectorcentrality(tsvec& v, const tnodelist& g, double& eigenvalue, std::int32_t scaling) {
  const int32_t n = std::max(std::min(g.nr, g.nc), 0);
  tsmat a;
  g.CopyToTmat(a, true);
  tevec d;
  int32_t count = 0;
  v.allocsize(n, true);
  if (n < 1 || !symeigen(a, d, count, true)) return;
  eigenvalue = static_cast<double>(d.getvalue(1));
  for (int32_t i = 1; i <= n; ++i) {
    double x = a.getvalue(i, 1);
    if (scaling == 1) x /= 0.707;
    v.setvalue(i, x);
  }
  orientmostlypositive(v);
}

bool leftrighteigenvectors(tsvec& right, tsvec& left, const tnodelist& g, double& eigenvalue,
                           std::int32_t normalisation, std::string* failure) {
  const int32_t n = std::max(std::min(g.nr, g.nc), 0);
  right.allocsize(n, true);
  left.allocsize(n, true);
  if (n < 1) {
    eigenvalue = static_cast<double>(missingvalue);
    return false;
  }
  const auto un = static_cast<size_t>(n);
  std::vector<double> a(un * un, 0.0);
  nonsymeigenresult evd;
  try {
    for (int32_t i = 1; i <= n; ++i)
      if (const tivec* l = g.listof(i))
        for (int32_t k = 1; k <= l->n; ++k) {
          const int32_t x = l->cell[static_cast<size_t>(k)];
          if (x >= 1 && x <= n) a[static_cast<size_t>(i - 1) * un + static_cast<size_t>(x - 1)] = 1.0;
        }
    if (!nonsymmetriceigen(a, n, 3, evd))
      throw std::runtime_error("Unable to compute directed (left,right) eigenvectors.");
  } catch (const std::exception& e) {
    // The reason too: an unconverged iteration, a refused matrix, or a
    // decomposition module that cannot be loaded.
    if (failure) *failure = std::string("Error in egetrightlefteigenvectors. ") + e.what();
    return false;
  }
  const std::vector<double>&wr = evd.wr, &wi = evd.wi;
  auto vr = [&evd](int32_t i, int32_t t) { return evd.vector(evd.right, i, t); };
  auto vl = [&evd](int32_t i, int32_t t) { return evd.vector(evd.left, i, t); };
  // The decomposition does not sort its eigenvalues: the leading one is the
  // one of largest real part, a real one before a complex pair of the same.
  const double scale = std::max(1.0, std::fabs(wr[0]));
  int32_t lead = 0;
  for (int32_t j = 1; j < n; ++j) {
    const double diff = wr[j] - wr[lead];
    if (diff > 1e-12 * scale || (diff > -1e-12 * scale && std::fabs(wi[j]) < std::fabs(wi[lead]))) lead = j;
  }
  bool real = std::fabs(wi[lead]) <= 1e-12 * scale;
  eigenvalue = real ? wr[lead] : static_cast<double>(missingvalue);
  // The decomposition scales its vectors its own way; unit length makes them
  // the symmetric eigenvector on symmetric data.
  double rr = 0, ll = 0;
  for (int32_t i = 0; i < n; ++i) {
    rr += vr(i, lead) * vr(i, lead);
    ll += vl(i, lead) * vl(i, lead);
  }
  rr = rr > 0 ? std::sqrt(rr) : 1;
  ll = ll > 0 ? std::sqrt(ll) : 1;
  for (int32_t i = 1; i <= n; ++i) {
    // + 0 makes a zero entry +0 whatever sign the decomposition gave it.
    right.setvalue(i, vr(i - 1, lead) / rr + 0.0);
    left.setvalue(i, vl(i - 1, lead) / ll + 0.0);
  }
  orientmostlypositive(right);
  orientmostlypositive(left);
  if (normalisation == 1) {
    right.normalize(n);
    left.normalize(n);
  } else if (normalisation == 2 && real) {
    right.normalize(eigenvalue);
    left.normalize(eigenvalue);
  }
  return real;
}

}  // namespace vt
