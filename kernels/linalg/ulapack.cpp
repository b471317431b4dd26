#include "kernels/linalg/ulapack.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include "lapackmodule.h"
#include "platform/system/progress.h"
#include "platform/system/sharedlib.h"

namespace vt::lapack {

namespace {

// The Fortran entry points; the hidden lengths of the character arguments
// come last.
using flen = std::size_t;
using dsyevrfn = void(const char*, const char*, const char*, const int*, double*, const int*, const double*,
                      const double*, const int*, const int*, const double*, int*, double*, double*, const int*, int*,
                      double*, const int*, int*, const int*, int*, flen, flen, flen);
using dgesddfn = void(const char*, const int*, const int*, double*, const int*, double*, double*, const int*, double*,
                      const int*, double*, const int*, int*, int*, flen);
using dgesvdxfn = void(const char*, const char*, const char*, const int*, const int*, double*, const int*,
                       const double*, const double*, const int*, const int*, int*, double*, double*, const int*,
                       double*, const int*, double*, const int*, int*, int*, flen, flen, flen);
using dgeevfn = void(const char*, const char*, const int*, double*, const int*, double*, double*, double*, const int*,
                     double*, const int*, double*, const int*, int*, flen, flen);
using dgetrffn = void(const int*, const int*, double*, const int*, int*, int*);
using dgetrsfn = void(const char*, const int*, const int*, const double*, const int*, const int*, double*, const int*,
                      int*, flen);
using dpotrffn = void(const char*, const int*, double*, const int*, int*, flen);
using dtrmmfn = void(const char*, const char*, const char*, const char*, const int*, const int*, const double*,
                     const double*, const int*, double*, const int*, flen, flen, flen, flen);
using dpotrsfn = void(const char*, const int*, const int*, const double*, const int*, double*, const int*, int*, flen);
using dsytrffn = void(const char*, const int*, double*, const int*, int*, double*, const int*, int*, flen);
using dsytrsfn = void(const char*, const int*, const int*, const double*, const int*, const int*, double*, const int*,
                      int*, flen);
using dgetrifn = void(const int*, double*, const int*, const int*, double*, const int*, int*);
using dgemmfn = void(const char*, const char*, const int*, const int*, const int*, const double*, const double*,
                     const int*, const double*, const int*, const double*, double*, const int*, flen, flen);

using setthreadsfn = void(int);

// OpenBLAS's threaded build kept to one thread: unlike the serial build,
// whose calls share their work buffers unguarded, it may be called from
// several threads at once, and each call computes on its calling thread
// alone, so a result never depends on the number of cores. Loaded, it
// starts a pool sized by the loading thread's cores, whose threads spin for
// a while before they sleep; loaded from a thread held to one core, it
// starts none.
sys::sharedlib& loadonethread(sys::sharedlib& lib) {
  cpu_set_t before;
  const bool held = ::pthread_getaffinity_np(::pthread_self(), sizeof before, &before) == 0 && [&] {
    const int cpu = ::sched_getcpu();
    if (cpu < 0 || !CPU_ISSET(cpu, &before)) return false;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return ::pthread_setaffinity_np(::pthread_self(), sizeof one, &one) == 0;
  }();
  struct restore {
    bool held;
    const cpu_set_t& cores;
    ~restore() {
      if (held) ::pthread_setaffinity_np(::pthread_self(), sizeof cores, &cores);
    }
  } back{held, before};
  lib.function<setthreadsfn>("openblas_set_num_threads")(1);
  return lib;
}

sys::sharedlib& library() {
  static sys::sharedlib lib(VT_LAPACK_LIBRARY);
  static sys::sharedlib& loaded = loadonethread(lib);
  return loaded;
}

template <class F>
F* entry(const char* name) {
  return library().function<F>(name);
}

[[noreturn]] void refused(double bytes) {
  char mb[64];
  std::snprintf(mb, sizeof mb, "%.0f", std::ceil(bytes / (1024.0 * 1024.0)));
  throw std::runtime_error(std::string("Unable to allocate memory: the matrices need ") + mb + " MB.");
}

// n values of type T, or the refusal with the size asked.
template <class T, class V = std::vector<T>>
V room(double count) {
  if (count > static_cast<double>(std::numeric_limits<int>::max())) refused(count * sizeof(T));
  try {
    return V(static_cast<std::size_t>(std::max(1.0, count)));
  } catch (const std::bad_alloc&) {
    refused(count * sizeof(T));
  }
}

bool finite(const std::vector<double>& a, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(a[i])) return false;
  return true;
}

// A call of this many cubed rows runs for a second or so, and nothing can
// stop it: the waiting window is shown, drawn, before it begins rather than
// after its delay, which would fall inside the call.
void longcallahead(double n) {
  if (n * n * n >= 1e9) sys::progress().showbeforeblocking();
}

// A workspace size as LAPACK returns it from a query.
double asked(double w) { return std::max(1.0, std::ceil(w)); }

}  // namespace

bool symmetric(const std::vector<double>& a, std::int32_t n) {
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  if (a.size() < un * un) return false;
  for (std::size_t j = 0; j < un; ++j)
    for (std::size_t i = j + 1; i < un; ++i)
      if (a[i + j * un] != a[j + i * un]) return false;
  return true;
}

std::vector<double> cells(std::int64_t rows, std::int64_t cols) {
  return room<double>(static_cast<double>(std::max<std::int64_t>(rows, 0)) *
                      static_cast<double>(std::max<std::int64_t>(cols, 0)));
}

sys::workvector<double> workcells(std::int64_t rows, std::int64_t cols) {
  return room<double, sys::workvector<double>>(static_cast<double>(std::max<std::int64_t>(rows, 0)) *
                                               static_cast<double>(std::max<std::int64_t>(cols, 0)));
}

namespace {

// dsyevr over the values il..iu (1-based, ascending) or all of them.
bool dsyevr(std::vector<double>& a, std::int32_t n, std::vector<double>& w, bool vectors, std::int32_t il,
            std::int32_t iu) {
  if (n < 1 || a.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return false;
  if (il < 1 || iu > n || il > iu) return false;
  if (!finite(a, static_cast<std::size_t>(n) * static_cast<std::size_t>(n))) return false;
  static dsyevrfn* f = entry<dsyevrfn>("dsyevr_");
  longcallahead(n);
  const bool all = il == 1 && iu == n;
  const char jobz = vectors ? 'V' : 'N', range = all ? 'A' : 'I', uplo = 'U';
  const double vl = 0, vu = 0, abstol = 0;
  const int wanted = iu - il + 1, nn = n;
  int found = 0, info = 0;
  w.assign(static_cast<std::size_t>(n), 0);
  std::vector<double> z = vectors ? cells(n, wanted) : std::vector<double>(1);
  std::vector<int> support(2 * static_cast<std::size_t>(n));
  const int ldz = vectors ? n : 1;
  double wq = 0;
  int iq = 0, query = -1;
  f(&jobz, &range, &uplo, &nn, a.data(), &nn, &vl, &vu, &il, &iu, &abstol, &found, w.data(), z.data(), &ldz,
    support.data(), &wq, &query, &iq, &query, &info, 1, 1, 1);
  if (info != 0) return false;
  std::vector<double> work = room<double>(asked(wq));
  std::vector<int> iwork = room<int>(std::max(1, iq));
  const int lwork = static_cast<int>(work.size()), liwork = static_cast<int>(iwork.size());
  f(&jobz, &range, &uplo, &nn, a.data(), &nn, &vl, &vu, &il, &iu, &abstol, &found, w.data(), z.data(), &ldz,
    support.data(), work.data(), &lwork, iwork.data(), &liwork, &info, 1, 1, 1);
  if (info != 0 || found != wanted) return false;
  w.resize(static_cast<std::size_t>(wanted));
  if (vectors) a.swap(z);
  return true;
}

}  // namespace

bool symeigen(std::vector<double>& a, std::int32_t n, std::vector<double>& w, bool vectors) {
  return dsyevr(a, n, w, vectors, 1, n);
}

bool symeigenleading(std::vector<double>& a, std::int32_t n, std::int32_t k, std::vector<double>& w) {
  return dsyevr(a, n, w, true, n - k + 1, n);
}

std::int32_t geneigen(std::vector<double>& a, std::int32_t n, std::vector<double>& wr, std::vector<double>& wi,
                      std::vector<double>* vl, std::vector<double>* vr) {
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  if (n < 1 || a.size() < un * un || !finite(a, un * un)) return -1;
  static dgeevfn* f = entry<dgeevfn>("dgeev_");
  longcallahead(n);
  const char jobvl = vl ? 'V' : 'N', jobvr = vr ? 'V' : 'N';
  const int nn = n, ldvl = vl ? n : 1, ldvr = vr ? n : 1;
  int info = 0;
  wr.assign(un, 0);
  wi.assign(un, 0);
  std::vector<double> none(1);
  if (vl) *vl = cells(n, n);
  if (vr) *vr = cells(n, n);
  double* l = vl ? vl->data() : none.data();
  double* r = vr ? vr->data() : none.data();
  double wq = 0;
  const int query = -1;
  f(&jobvl, &jobvr, &nn, a.data(), &nn, wr.data(), wi.data(), l, &ldvl, r, &ldvr, &wq, &query, &info, 1, 1);
  if (info != 0) return -1;
  std::vector<double> work = room<double>(asked(wq));
  const int lwork = static_cast<int>(work.size());
  f(&jobvl, &jobvr, &nn, a.data(), &nn, wr.data(), wi.data(), l, &ldvl, r, &ldvr, work.data(), &lwork, &info, 1, 1);
  return info < 0 ? -1 : info;
}

bool svd(std::vector<double>& a, std::int32_t m, std::int32_t n, std::vector<double>& u, std::vector<double>& s,
         std::vector<double>& vt) {
  if (n < 1 || m < n || a.size() < static_cast<std::size_t>(m) * static_cast<std::size_t>(n)) return false;
  if (!finite(a, static_cast<std::size_t>(m) * static_cast<std::size_t>(n))) return false;
  static dgesddfn* f = entry<dgesddfn>("dgesdd_");
  longcallahead(std::cbrt(static_cast<double>(m) * n * n));
  const char jobz = 'S';
  const int mm = m, nn = n;
  int info = 0;
  u = cells(m, n);
  vt = cells(n, n);
  s.assign(static_cast<std::size_t>(n), 0);
  std::vector<int> iwork = room<int>(8.0 * n);
  double wq = 0;
  const int query = -1;
  f(&jobz, &mm, &nn, a.data(), &mm, s.data(), u.data(), &mm, vt.data(), &nn, &wq, &query, iwork.data(), &info, 1);
  if (info != 0) return false;
  std::vector<double> work = room<double>(asked(wq));
  const int lwork = static_cast<int>(work.size());
  f(&jobz, &mm, &nn, a.data(), &mm, s.data(), u.data(), &mm, vt.data(), &nn, work.data(), &lwork, iwork.data(), &info,
    1);
  return info == 0;
}

bool svdleading(std::vector<double>& a, std::int32_t m, std::int32_t n, std::int32_t k, std::vector<double>& u,
                std::vector<double>& s, std::vector<double>& vt) {
  if (n < 1 || m < n || k < 1 || k > n || a.size() < static_cast<std::size_t>(m) * static_cast<std::size_t>(n))
    return false;
  if (!finite(a, static_cast<std::size_t>(m) * static_cast<std::size_t>(n))) return false;
  static dgesvdxfn* f = entry<dgesvdxfn>("dgesvdx_");
  longcallahead(std::cbrt(static_cast<double>(m) * n * n));
  const char jobu = 'V', jobvt = 'V', range = 'I';
  const int mm = m, nn = n, il = 1, iu = k, kk = k;
  const double vl = 0, vu = 0;
  int found = 0, info = 0;
  u = cells(m, k);
  vt = cells(k, n);
  // Room for 2n values, not n: the bisection that bounds the values on the
  // 2n x 2n form writes every eigenvalue tied with the k-th into s (all 2n
  // of them for a matrix of zeros, both signs of each 0).
  s.assign(2 * static_cast<std::size_t>(n), 0);
  std::vector<int> iwork = room<int>(12.0 * n);
  double wq = 0;
  const int query = -1;
  f(&jobu, &jobvt, &range, &mm, &nn, a.data(), &mm, &vl, &vu, &il, &iu, &found, s.data(), u.data(), &mm, vt.data(), &kk,
    &wq, &query, iwork.data(), &info, 1, 1, 1);
  if (info != 0) return false;
  std::vector<double> work = room<double>(asked(wq));
  const int lwork = static_cast<int>(work.size());
  f(&jobu, &jobvt, &range, &mm, &nn, a.data(), &mm, &vl, &vu, &il, &iu, &found, s.data(), u.data(), &mm, vt.data(), &kk,
    work.data(), &lwork, iwork.data(), &info, 1, 1, 1);
  if (info != 0 || found != k) return false;
  s.resize(static_cast<std::size_t>(k));
  return true;
}

std::int32_t lufactor(std::vector<double>& a, std::int32_t n, std::vector<int>& ipiv) {
  if (n < 1 || a.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return -1;
  if (!finite(a, static_cast<std::size_t>(n) * static_cast<std::size_t>(n))) return -1;
  static dgetrffn* f = entry<dgetrffn>("dgetrf_");
  const int nn = n;
  int info = 0;
  ipiv.assign(static_cast<std::size_t>(n), 0);
  f(&nn, &nn, a.data(), &nn, ipiv.data(), &info);
  return info;
}

void lusolve(const std::vector<double>& a, std::int32_t n, const std::vector<int>& ipiv, std::vector<double>& b,
             std::int32_t nrhs) {
  if (n < 1 || nrhs < 1 || ipiv.size() < static_cast<std::size_t>(n) ||
      b.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(nrhs))
    return;
  static dgetrsfn* f = entry<dgetrsfn>("dgetrs_");
  const char trans = 'N';
  const int nn = n, nr = nrhs;
  int info = 0;
  f(&trans, &nn, &nr, a.data(), &nn, ipiv.data(), b.data(), &nn, &info, 1);
}

bool cholesky(std::vector<double>& a, std::int32_t n) {
  if (n < 1 || a.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) return false;
  if (!finite(a, static_cast<std::size_t>(n) * static_cast<std::size_t>(n))) return false;
  static dpotrffn* f = entry<dpotrffn>("dpotrf_");
  const char lower = 'L';
  const int nn = n;
  int info = 0;
  f(&lower, &nn, a.data(), &nn, &info, 1);
  return info == 0;
}

void cholsolve(const std::vector<double>& a, std::int32_t n, std::vector<double>& b, std::int32_t nrhs) {
  if (n < 1 || nrhs < 1 || a.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n) ||
      b.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(nrhs))
    return;
  static dpotrsfn* f = entry<dpotrsfn>("dpotrs_");
  const char lower = 'L';
  const int nn = n, nr = nrhs;
  int info = 0;
  f(&lower, &nn, &nr, a.data(), &nn, b.data(), &nn, &info, 1);
}

bool ldlt(std::vector<double>& a, std::int32_t n, std::vector<int>& ipiv, std::int32_t& negative) {
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  if (n < 1 || a.size() < un * un || !finite(a, un * un)) return false;
  static dsytrffn* f = entry<dsytrffn>("dsytrf_");
  const char lower = 'L';
  const int nn = n;
  int info = 0;
  ipiv.assign(un, 0);
  {
    double wq = 0;
    const int query = -1;
    f(&lower, &nn, a.data(), &nn, ipiv.data(), &wq, &query, &info, 1);
    if (info != 0) return false;
    std::vector<double> work = room<double>(asked(wq));
    const int lwork = static_cast<int>(work.size());
    f(&lower, &nn, a.data(), &nn, ipiv.data(), work.data(), &lwork, &info, 1);
  }
  if (info != 0) return false;
  // A 2 x 2 block (two equal negative pivots) has one negative eigenvalue
  // when its determinant is negative, else the sign of its diagonal twice.
  negative = 0;
  for (std::size_t k = 0; k < un; ++k) {
    const double d = a[k + k * un];
    if (ipiv[k] > 0) {
      if (d == 0) return false;
      negative += d < 0;
      continue;
    }
    if (k + 1 >= un) return false;
    const double b = a[k + 1 + k * un], c = a[k + 1 + (k + 1) * un];
    const double det = d * c - b * b;
    if (det == 0 || !std::isfinite(det)) return false;
    negative += det < 0 ? 1 : (d < 0 ? 2 : 0);
    ++k;
  }
  return true;
}

void ldltsolve(const std::vector<double>& a, std::int32_t n, const std::vector<int>& ipiv, std::vector<double>& b,
               std::int32_t nrhs) {
  if (n < 1 || nrhs < 1 || ipiv.size() < static_cast<std::size_t>(n) ||
      a.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n) ||
      b.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(nrhs))
    return;
  static dsytrsfn* f = entry<dsytrsfn>("dsytrs_");
  const char lower = 'L';
  const int nn = n, nr = nrhs;
  int info = 0;
  f(&lower, &nn, &nr, a.data(), &nn, ipiv.data(), b.data(), &nn, &info, 1);
}

double inverse(std::vector<double>& a, std::int32_t n, double negligible) {
  const auto un = static_cast<std::size_t>(std::max(n, 0));
  if (n < 1 || a.size() < un * un || !finite(a, un * un)) return -1;
  // scale[i]: 1 over the largest magnitude of row i.
  std::vector<double> scale(un, 0.0);
  for (std::size_t j = 0; j < un; ++j)
    for (std::size_t i = 0; i < un; ++i) scale[i] = std::max(scale[i], std::fabs(a[i + j * un]));
  for (double& v : scale) {
    if (v == 0) return 0;
    v = 1 / v;
  }
  const bool issymmetric = symmetric(a, n);
  const int nn = n;
  const char lower = 'L';
  int info = 0;
  double smallest = 0;
  if (issymmetric) {
    std::vector<double> l = a;
    {
      static dpotrffn* f = entry<dpotrffn>("dpotrf_");
      f(&lower, &nn, l.data(), &nn, &info, 1);
    }
    if (info == 0) {
      // The pivots of A = LU without row exchanges are the squares of the
      // Cholesky factor's diagonal.
      smallest = HUGE_VAL;
      for (std::size_t j = 0; j < un; ++j) smallest = std::min(smallest, l[j + j * un] * l[j + j * un] * scale[j]);
      if (!(smallest >= negligible)) return smallest;
      static dpotrffn* g = entry<dpotrffn>("dpotri_");
      { g(&lower, &nn, l.data(), &nn, &info, 1); }
      if (info != 0) return 0;
      for (std::size_t j = 0; j < un; ++j)
        for (std::size_t i = j + 1; i < un; ++i) l[j + i * un] = l[i + j * un];
      a.swap(l);
      return smallest;
    }
  }
  // Not symmetric, or not positive definite: LU with partial pivoting.
  std::vector<int> ipiv;
  if (lufactor(a, n, ipiv) < 0) return -1;
  // Row j of the factors is row perm[j] of a.
  std::vector<std::size_t> perm(un);
  for (std::size_t j = 0; j < un; ++j) perm[j] = j;
  for (std::size_t j = 0; j < un; ++j) std::swap(perm[j], perm[static_cast<std::size_t>(ipiv[j] - 1)]);
  smallest = HUGE_VAL;
  for (std::size_t j = 0; j < un; ++j) smallest = std::min(smallest, std::fabs(a[j + j * un]) * scale[perm[j]]);
  if (!(smallest >= negligible)) return smallest;
  static dgetrifn* f = entry<dgetrifn>("dgetri_");
  double wq = 0;
  const int query = -1;
  f(&nn, a.data(), &nn, ipiv.data(), &wq, &query, &info);
  if (info != 0) return 0;
  std::vector<double> work = room<double>(asked(wq));
  const int lwork = static_cast<int>(work.size());
  f(&nn, a.data(), &nn, ipiv.data(), work.data(), &lwork, &info);
  return info == 0 ? smallest : 0;
}

void gemm(bool transa, bool transb, std::int32_t m, std::int32_t n, std::int32_t k, double alpha, const double* a,
          std::int32_t lda, const double* b, std::int32_t ldb, double beta, double* c, std::int32_t ldc) {
  if (m < 1 || n < 1) return;
  const std::int32_t arows = transa ? k : m, brows = transb ? n : k;
  if (k < 0 || lda < std::max(1, arows) || ldb < std::max(1, brows) || ldc < std::max(1, m)) return;
  static dgemmfn* f = entry<dgemmfn>("dgemm_");
  const char ta = transa ? 'T' : 'N', tb = transb ? 'T' : 'N';
  const int mm = m, nn = n, kk = k, la = lda, lb = ldb, lc = ldc;
  f(&ta, &tb, &mm, &nn, &kk, &alpha, a, &la, b, &lb, &beta, c, &lc, 1, 1);
}

void trmmlower(std::int32_t m, std::int32_t n, double alpha, const double* a, std::int32_t lda, double* b,
               std::int32_t ldb) {
  if (m < 1 || n < 1 || lda < m || ldb < m) return;
  static dtrmmfn* f = entry<dtrmmfn>("dtrmm_");
  const char side = 'L', uplo = 'L', trans = 'N', diag = 'N';
  const int mm = m, nn = n, la = lda, lb = ldb;
  f(&side, &uplo, &trans, &diag, &mm, &nn, &alpha, a, &la, b, &lb, 1, 1, 1, 1);
}

}  // namespace vt::lapack
