// The numerical library's rmatrixevd behind one C entry point with plain
// row-major buffers, so that its callers need neither its headers nor its
// loading at start. No exception leaves the module.
#include <ap.h>
#include <linalg.h>

#include <cstdio>
#include <new>

extern "C" int vt_rmatrixevd(const double* a, int n, int request, double* wr, double* wi, double* vl, double* vr,
                             char* why, int whylen);

// 1 converged, 0 not converged (the results are filled either way), -1
// refused, with the reason in why.
extern "C" int vt_rmatrixevd(const double* a, int n, int request, double* wr, double* wi, double* vl, double* vr,
                             char* why, int whylen) {
  try {
    alglib::real_2d_array m, left, right;
    alglib::real_1d_array re, im;
    m.setcontent(n, n, a);
    const bool converged = alglib::rmatrixevd(m, n, request, re, im, left, right);
    const auto un = static_cast<long>(n);
    for (int i = 0; i < n; ++i) {
      wr[i] = re[i];
      wi[i] = im[i];
    }
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (vr && (request == 1 || request == 3)) vr[i * un + j] = right(i, j);
        if (vl && (request == 2 || request == 3)) vl[i * un + j] = left(i, j);
      }
    return converged ? 1 : 0;
  } catch (const alglib::ap_error& e) {
    std::snprintf(why, static_cast<std::size_t>(whylen), "%s", e.msg.c_str());
  } catch (const std::bad_alloc&) {
    std::snprintf(why, static_cast<std::size_t>(whylen), "out of memory");
  } catch (...) {
    std::snprintf(why, static_cast<std::size_t>(whylen), "an unexpected failure");
  }
  return -1;
}
