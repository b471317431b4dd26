// Breadth-first distances and power-iteration eigenvectors on tadjlist.
// The distances are the shared searches of uadjlist.h (bfsdistances,
// distancematrix), under the names and the -1 of the drawing program.
#include <cmath>
#include <new>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/uadjlist.h"
#include "kernels/graphs/utadjlist.h"

namespace vt {

void tadjlist::getdistfrom(tivec& d, std::int32_t source, bool clear) const { bfsdistances(*this, d, source, clear); }

bool tadjlist::getdistances(timat& m, std::int32_t& nunreached, std::int32_t fill) const {
  nunreached = 0;
  return distancematrix(*this, m, nunreached, fill);
}

bool tadjlist::getdistances(tsmat& m, std::int32_t& nunreached, extended x) const {
  nunreached = 0;
  return distancematrix(*this, m, nunreached, x);
}

namespace {

// One power iteration shared by both directions; step(old, next) fills next.
template <class Step>
bool utadjlistdist_power(std::int32_t n, tvec& vec, extended& eigenvalue, extended tolerance, std::int32_t maxiter,
                         bool* noconvergence, std::int32_t& iterations, bool warnonzero, Step step,
                         extended shift = 0) {
  if (noconvergence) *noconvergence = false;
  std::vector<extended> old, next;
  try {
    old.assign(static_cast<std::size_t>(n) + 1, 1.0L);
    next.assign(static_cast<std::size_t>(n) + 1, 0.0L);
  } catch (const std::bad_alloc&) {
    return false;  // the result says so
  }
  if (vec.getallocn() < n && !vec.allocsize(n, true)) return false;
  vec.n = n;
  iterations = 0;
  eigenvalue = 0;
  bool unconverged = true;
  while (unconverged && iterations < maxiter) {
    std::fill(next.begin(), next.end(), 0.0L);
    step(old, next);
    if (shift != 0)
      for (std::int32_t i = 1; i <= n; ++i)
        next[static_cast<std::size_t>(i)] += shift * old[static_cast<std::size_t>(i)];
    extended ssq = 0;
    for (std::int32_t i = 1; i <= n; ++i) ssq += next[static_cast<std::size_t>(i)] * next[static_cast<std::size_t>(i)];
    const extended norm = std::sqrt(ssq);
    eigenvalue = norm - shift;
    unconverged = false;
    if (eigenvalue <= 1E-7L) {
      eigenvalue = 0;
    } else {
      for (std::int32_t i = 1; i <= n; ++i) {
        extended& v = next[static_cast<std::size_t>(i)];
        v /= norm;
        if (std::fabs(v - old[static_cast<std::size_t>(i)]) > tolerance) unconverged = true;
      }
    }
    old.swap(next);
    ++iterations;
  }
  const bool stalled = iterations >= maxiter && unconverged;
  if (stalled || (warnonzero && eigenvalue < 1E-7L)) {
    if (noconvergence) *noconvergence = true;
    eigenvalue = 0;
  }
  for (std::int32_t i = 1; i <= n; ++i) vec.fput(i, old[static_cast<std::size_t>(i)], 0);
  return eigenvalue != 0 && !stalled;
}

}  // namespace

namespace {

// One power step over the lists: next(i) sums old over i's alters.
auto adjacencystep(const tadjlist& adj, std::int32_t n) {
  return [&adj, n](const std::vector<extended>& old, std::vector<extended>& next) {
    for (std::int32_t i = 1; i <= n; ++i) {
      extended s = 0;
      for (std::int32_t j : adj.altersof(i))
        if (j >= 1 && j <= n) s += old[static_cast<std::size_t>(j)];
      next[static_cast<std::size_t>(i)] = s;
    }
  };
}

}  // namespace

bool getouteigenvector(const tadjlist& adj, tvec& vec, extended& eigenvalue, extended tolerance, std::int32_t maxiter,
                       bool* unconverged, std::int32_t& iterations) {
  const std::int32_t n = std::max(adj.nr, 0);
  return utadjlistdist_power(n, vec, eigenvalue, tolerance, maxiter, unconverged, iterations, false,
                             adjacencystep(adj, n));
}

bool getsymmetriceigenvector(const tadjlist& adj, tvec& vec, extended& eigenvalue, extended tolerance,
                             std::int32_t maxiter, bool* unconverged, std::int32_t& iterations) {
  const std::int32_t n = std::max(adj.nr, 0);
  return utadjlistdist_power(n, vec, eigenvalue, tolerance, maxiter, unconverged, iterations, false,
                             adjacencystep(adj, n), 1);
}

bool getineigenvector(const tadjlist& adj, tvec& vec, extended& eigenvalue, extended tolerance, std::int32_t maxiter,
                      bool* unconverged, std::int32_t& iterations) {
  const std::int32_t n = std::max(adj.nr, 0);
  return utadjlistdist_power(n, vec, eigenvalue, tolerance, maxiter, unconverged, iterations, true,
                             [&](const std::vector<extended>& old, std::vector<extended>& next) {
                               for (std::int32_t i = 1; i <= n; ++i)
                                 for (std::int32_t j : adj.altersof(i))
                                   if (j >= 1 && j <= n)
                                     next[static_cast<std::size_t>(j)] += old[static_cast<std::size_t>(i)];
                             });
}

}  // namespace vt
