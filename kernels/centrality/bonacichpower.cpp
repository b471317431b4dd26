#include "kernels/centrality/bonacichpower.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/firstgen/uematrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/eigenvector.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/linalg/ueigenqr.h"
#include "kernels/linalg/ulapack.h"
#include "kernels/linalg/umatroutines.h"

namespace vt {

using std::int32_t;
using std::size_t;

double nodelistbeta(const tnodelist& g) {
  const int32_t n = std::max(std::min(g.nr, g.nc), 0);
  if (n < 1) return 0;
  ematrix a;
  if (a.allocsize(n, n) != 0) return 0;
  a.zerofill();
  for (int32_t i = 1; i <= n; ++i)
    if (const tivec* l = g.listof(i))
      for (int32_t k = 1; k <= l->n; ++k) {
        const int32_t x = l->cell[static_cast<size_t>(k)];
        if (x >= 1 && x <= n) a.setvalue(i, x, 1);
      }
  extended lambda = -1E37L;
  bool symmetric = true;
  for (int32_t i = 2; i <= n && symmetric; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (a.fget(i, j) != a.fget(j, i)) {
        symmetric = false;
        break;
      }
  // Near the critical beta the scores are as exact as the eigenvalue: the
  // symmetric one comes to the last bit from LAPACK.
  std::vector<double> cells, w;
  if (symmetric) {
    cells = lapack::cells(n, n);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j)
        cells[static_cast<size_t>(j - 1) * static_cast<size_t>(n) + static_cast<size_t>(i - 1)] =
            static_cast<double>(a.fget(i, j));
  }
  if (symmetric && lapack::symeigen(cells, n, w, false)) {
    lambda = w.back();
  } else {
    evector wr, wi;
    eigenvaluesqrext(a, wr, wi);
    for (int32_t i = 1; i <= n; ++i) lambda = std::max(lambda, wr.fget(i));
  }
  return std::fabs(static_cast<double>(lambda)) <= 1E-7 ? 0.0 : static_cast<double>(0.995L / lambda);
}

void bonacichpower(tsvec& out, tsvec& in, const tnodelist& g, double& beta, bool normalise) {
  if (beta >= static_cast<double>(missingthreshold)) beta = nodelistbeta(g);
  tsmat a;
  g.CopyToTmat(a, false);
  if (!bonacichinverseboth(out, in, a, beta, nullptr)) return;
  orientmostlypositive(out);
  orientmostlypositive(in);
  if (normalise) {
    out.normalize(out.n);
    in.normalize(in.n);
  }
}

}  // namespace vt
