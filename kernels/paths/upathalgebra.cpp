#include "kernels/paths/upathalgebra.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmatds.h"
#include "kernels/graphs/ugraphsearch.h"

namespace vt {

extended pathsum(extended a, extended b) { return a + b; }
extended pathproduct(extended a, extended b) { return a * b; }

namespace {

using std::int32_t;
using std::size_t;

int32_t pathorder(const matrix& m) { return std::max(std::min(m.nr, m.nc), 0); }

// The relaxation of Floyd-Warshall over rows row(1..n): for each
// intermediate i, each j with a path j -> i and each k with a path i -> k,
// cell (j, k) takes the sum when it is empty or the sum is shorter. Sum is
// the type the sums are formed and compared in; known(x) tells a path,
// empty(x) a cell that takes any sum.
template <class Sum, class Row, class Known, class Empty>
void pathfloyd(int32_t n, Row row, Known known, Empty empty) {
  for (int32_t i = 1; i <= n; ++i) {
    const auto* ri = row(i);
    for (int32_t j = 1; j <= n; ++j) {
      auto* rj = row(j);
      using cell = std::remove_reference_t<decltype(rj[0])>;
      const cell a = rj[i - 1];
      if (!known(a)) continue;
      const Sum sa = static_cast<Sum>(a);
      for (int32_t k = 0; k < n; ++k) {
        const cell b = ri[k];
        if (!known(b)) continue;
        const Sum s = sa + static_cast<Sum>(b);
        const cell c = rj[k];
        if (empty(c) || s < static_cast<Sum>(c)) rj[k] = static_cast<cell>(s);
      }
    }
  }
}

// The final pass: the diagonal 0; count += the empty off-diagonal cells, set
// to n with fill.
template <class Row, class Empty>
void pathfinal(int32_t n, Row row, Empty empty, int32_t& count, bool fill) {
  for (int32_t j = 1; j <= n; ++j) {
    auto* rj = row(j);
    rj[j - 1] = 0;
    for (int32_t k = 0; k < n; ++k)
      if (k != j - 1 && empty(rj[k])) {
        ++count;
        if (fill) rj[k] = static_cast<std::remove_reference_t<decltype(rj[k])>>(n);
      }
  }
}

// The whole-number forms: the cells copied into 32-bit work rows, the
// relaxation there, and the results stored only when every one fits the
// cell type (limit). Final pass with final; fill as pathfinal.
template <class M>
smallint pathwhole(M& m, int32_t limit, bool final, bool fill, int32_t& count, bool* disconnected) {
  const int32_t n = pathorder(m);
  std::vector<std::int64_t> w;
  try {
    w.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (const std::length_error&) {
    return 1;
  }
  auto row = [&w, n](int32_t i) { return w.data() + static_cast<size_t>(i - 1) * static_cast<size_t>(n); };
  for (int32_t i = 1; i <= n; ++i) {
    const auto* src = m.row(i);
    std::int64_t* dst = row(i);
    for (int32_t k = 0; k < n; ++k) dst[k] = src[k];
    dst[i - 1] = 0;
  }
  auto known = [](std::int64_t x) { return x > 0; };
  auto empty = [](std::int64_t x) { return x == 0; };
  pathfloyd<std::int64_t>(n, row, known, empty);
  int32_t found = 0;
  if (final) pathfinal(n, row, empty, found, fill);
  for (std::int64_t x : w)
    if (x > limit) return 1;
  for (int32_t i = 1; i <= n; ++i) {
    auto* dst = m.row(i);
    const std::int64_t* src = row(i);
    for (int32_t k = 0; k < n; ++k) dst[k] = static_cast<std::remove_reference_t<decltype(dst[k])>>(src[k]);
  }
  count += found;
  if (disconnected && found > 0) *disconnected = true;
  return 0;
}

// The path algebra with the operators known at compile time, on rows
// row(1..n). The row of j is run whole and its cells i and j put back, so
// the inner loop has no test.
template <class Row, class Step>
void pathclosure(int32_t n, Row row, Step step) {
  for (int32_t i = 1; i <= n; ++i) {
    const float* __restrict ri = row(i);
    for (int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      float* __restrict rj = row(j);
      const float a = rj[i - 1], keepi = rj[i - 1], keepj = rj[j - 1];
      for (int32_t k = 0; k < n; ++k) rj[k] = step(rj[k], ri[k], a);
      rj[i - 1] = keepi;
      rj[j - 1] = keepj;
    }
  }
}

// The three algebras the callers use run on floats: the larger and the
// smaller are exact, and a float sum or product is the extended one rounded,
// so each cell comes out as add and mult in extended would leave it. Any
// other pair runs through the pointers in extended.
template <class Row>
void pathclosurefor(int32_t n, Row row, pathoperator add, pathoperator mult) {
  if (add == rmax && mult == rmin) {
    pathclosure(n, row, [](float c, float b, float a) {
      const float x = b < a ? b : a;
      return c > x ? c : x;
    });
  } else if (add == rmin && mult == pathsum) {
    pathclosure(n, row, [](float c, float b, float a) {
      const float x = b + a;
      return c < x ? c : x;
    });
  } else if (add == rmax && mult == pathproduct) {
    pathclosure(n, row, [](float c, float b, float a) {
      const float x = b * a;
      return c > x ? c : x;
    });
  } else {
    pathclosure(n, row, [add, mult](float c, float b, float a) {
      return static_cast<float>(
          add(static_cast<extended>(c), mult(static_cast<extended>(b), static_cast<extended>(a))));
    });
  }
}

}  // namespace

// ---- Floyd-Warshall ------------------------------------------------------------------------

smallint bgeodistances(bmatrix& m, bool& disconnected) {
  std::int32_t count = 0;
  return pathwhole(m, 255, true, true, count, &disconnected);
}

smallint sigeodistances(simatrix& m, std::int32_t& count, bool fill, bool countonly) {
  return pathwhole(m, 32767, fill || countonly, !countonly, count, nullptr);
}

smallint bgeodistcount(bmatrix& m, std::int32_t& count, bool fill, bool countonly) {
  return pathwhole(m, 255, fill || countonly, !countonly, count, nullptr);
}

smallint sgeodistances(smatrix& m, std::int32_t& count) {
  const int32_t n = pathorder(m);
  // Empty cells (below 1E-7, the diagonal among them) held as +infinity
  // make the relaxation a plain minimum over contiguous rows. A float sum
  // is the double sum rounded, and comparing it rounded keeps or takes the
  // same cells, so the results are those of the double sums.
  constexpr float none = std::numeric_limits<float>::infinity();
  for (int32_t i = 1; i <= n; ++i) {
    float* r = m.row(i);
    r[i - 1] = 0;
    for (int32_t k = 0; k < n; ++k)
      if (!(r[k] > 0)) r[k] = none;  // any positive value is a tie, whatever its unit
  }
  for (int32_t i = 1; i <= n; ++i) {
    const float* __restrict ri = m.row(i);
    for (int32_t j = 1; j <= n; ++j) {
      // Row i itself: a path through i to i cannot shorten one from i.
      if (j == i) continue;
      float* __restrict rj = m.row(j);
      const float a = rj[i - 1];
      if (a == none) continue;
      for (int32_t k = 0; k < n; ++k) {
        const float x = a + ri[k];
        rj[k] = x < rj[k] ? x : rj[k];
      }
    }
  }
  auto row = [&m](int32_t i) { return m.row(i); };
  pathfinal(
      n, row, [](float x) { return x == none; }, count, true);
  return 0;
}

smallint sgeodistancesv(smatrix& m, std::int32_t& count) {
  const int32_t n = pathorder(m);
  const matrix& v = m;
  auto get = [&v](int32_t i, int32_t j) { return v.fget(i, j); };
  auto put = [&m](int32_t i, int32_t j, extended x) { static_cast<matrix&>(m).fput(i, j, x); };
  for (int32_t i = 1; i <= n; ++i) put(i, i, 0);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const extended a = get(j, i);
      if (!(a > 0)) continue;
      for (int32_t k = 1; k <= n; ++k) {
        const extended b = get(i, k);
        if (!(b > 0)) continue;
        const double s = static_cast<double>(a + b);
        const extended c = get(j, k);
        if (c == 0 || s < c) put(j, k, s);
      }
    }
  for (int32_t j = 1; j <= n; ++j) {
    put(j, j, 0);
    for (int32_t k = 1; k <= n; ++k)
      if (k != j && get(j, k) == 0) {
        ++count;
        put(j, k, n);
      }
  }
  return 0;
}

smallint minplusclosure(smatrix& m) {
  const int32_t n = pathorder(m);
  for (int32_t i = 1; i <= n; ++i) {
    const float* ri = m.row(i);
    for (int32_t j = 1; j <= n; ++j) {
      float* rj = m.row(j);
      const float a = rj[i - 1];
      for (int32_t k = 0; k < n; ++k) {
        const float x = a + ri[k];
        if (x < rj[k]) rj[k] = x;
      }
    }
  }
  return 0;
}

// ---- path algebra ------------------------------------------------------------------------------

smallint pathalgebra(smatrix& m, pathoperator add, pathoperator mult) {
  pathclosurefor(
      pathorder(m), [&m](int32_t i) { return m.row(i); }, add, mult);
  return 0;
}

smallint pathalgebrav(smatrix& m, pathoperator add, pathoperator mult) {
  const int32_t n = pathorder(m);
  matrix& v = m;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const extended a = v.fget(j, i);
      for (int32_t k = 1; k <= n; ++k)
        if (k != i && k != j) v.fput(j, k, static_cast<float>(add(v.fget(j, k), mult(v.fget(i, k), a))));
    }
  return 0;
}

bool pathalgebrads(tsmatds& m, pathoperator add, pathoperator mult) {
  const size_t stride = static_cast<size_t>(std::max(m.allocnc, 0));
  float* cells = m.cell.data();
  pathclosurefor(
      std::max(std::min(m.nr, m.nc), 0),
      [cells, stride](int32_t i) { return cells + static_cast<size_t>(i - 1) * stride; }, add, mult);
  return true;
}

// ---- step distances and optimal path lengths ---------------------------------------------------

smallint stepdistances(const simatrix& m, simatrix& d) {
  const int32_t n = pathorder(m);
  packedarcs g;
  std::vector<int32_t> dist, queue;
  try {
    // The ties first, so that d may be m itself.
    g.fromcells(n, [&m](int32_t i, int32_t j) { return m.row(i)[j - 1] == 1; });
    dist.resize(static_cast<size_t>(n) + 1);
    queue.resize(static_cast<size_t>(n));
    if ((d.allocnr < n || d.allocnc < n) && d.allocsize(n, n) != 0) return 1;
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (const std::length_error&) {
    return 1;
  }
  matrix& out = d;
  for (int32_t s = 1; s <= n; ++s) {
    std::fill(dist.begin(), dist.end(), n);
    dist[static_cast<size_t>(s)] = 0;
    queue[0] = s;
    for (int32_t h = 0, t = 1; h < t; ++h) {
      const int32_t v = queue[static_cast<size_t>(h)];
      const int32_t next = dist[static_cast<size_t>(v)] + 1;
      for (const int32_t* a = g.begin(v); a != g.end(v); ++a) {
        const int32_t w = *a;
        if (dist[static_cast<size_t>(w)] != n || w == s) continue;
        dist[static_cast<size_t>(w)] = next;
        queue[static_cast<size_t>(t++)] = w;
      }
    }
    for (int32_t j = 1; j <= n; ++j) out.iput(s, j, dist[static_cast<size_t>(j)]);
  }
  return 0;
}

bool optimalpathlengths(const smatrix& m, simatrix& r, pathoperator add, pathoperator mult) {
  const int32_t n = pathorder(m);
  smatrix c;
  if (c.allocsize(n, n) != 0) return false;
  // An absent cell (0 off the diagonal, or missing) is no link: under the
  // smaller choice it is an endless cost, else the value no path falls to.
  // Two absent cells taken as free links would chain into a free path and
  // leave no tie optimal.
  const float absent = add == rmin ? std::numeric_limits<float>::infinity() : 0.0f;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const float v = m.getvalue(i, j);
      c.setvalue(i, j, i != j && (v == 0 || v >= static_cast<float>(missingthreshold)) ? absent : v);
    }
  pathalgebrav(c, add, mult);
  if ((r.allocnr < n || r.allocnc < n) && r.allocsize(n, n) != 0) return false;
  r.setsize(n, n);  // a larger r from an earlier call takes m's order
  r.zerofill();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const float direct = m.getvalue(i, j);
      if (i != j && direct > 0 && direct < static_cast<float>(missingthreshold) && c.getvalue(i, j) == direct)
        r.setvalue(i, j, 1);
    }
  stepdistances(r, r);
  return false;
}

}  // namespace vt
