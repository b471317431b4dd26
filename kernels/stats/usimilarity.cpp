#include "kernels/stats/usimilarity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/names/ufilenames.h"
#include "foundation/utunivariate.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "kernels/stats/ustats.h"

namespace vt {

namespace {

inline bool simvalidpair(extended x, extended y) { return x < missingthreshold && y < missingthreshold; }

// f(x[i], y[i]) for each position where both values are present, in order:
// every measure sees the same pairs, whatever it sums.
template <class T, class F>
inline void simeachpair(const T* x, const T* y, std::int32_t n, F f) {
  for (std::int32_t i = 0; i < n; ++i) {
    const extended xi = x[i], yi = y[i];
    if (simvalidpair(xi, yi)) f(xi, yi);
  }
}

inline bool simundefined(extended& r) {
  r = missingvalue;
  return false;
}

// Each measure over raw arrays x[0..n-1], y[0..n-1]; the profile kernel is
// instantiated on these so its inner loop is inlined.
struct simcorrelationop {
  // Means first, then the centred sums: no division per position, and a
  // constant profile still has a centred sum of squares of 0.
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended sx = 0, sy = 0;
    std::int32_t k = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      ++k;
      sx += xi;
      sy += yi;
    });
    if (k == 0) return simundefined(r);
    const extended mx = sx / k, my = sy / k;
    extended ssx = 0, ssy = 0, sp = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      const extended dx = xi - mx, dy = yi - my;
      ssx += dx * dx;
      ssy += dy * dy;
      sp += dx * dy;
    });
    const bool flatx = nospread(ssx, mx, k), flaty = nospread(ssy, my, k);
    if (flatx && flaty) r = 1;
    else if (flatx || flaty) r = 0;
    else r = sp / std::sqrt(ssx * ssy);
    return true;
  }
};

struct simcovarianceop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended mx = 0, my = 0, sp = 0, k = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      k += 1;
      const extended dx = xi - mx;
      mx += dx / k;
      my += (yi - my) / k;
      sp += (yi - my) * dx;
    });
    if (k == 0) return simundefined(r);
    r = sp / k;
    return true;
  }
};

struct simcrossproductsop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended s = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) { s += xi * yi; });
    r = s;
    return true;
  }
};

struct simmatchesop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    std::int32_t v = 0, same = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      ++v;
      if (xi == yi) ++same;
    });
    if (v == 0) return simundefined(r);
    r = static_cast<extended>(same) / v;
    return true;
  }
};

struct simjaccardop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    std::int32_t both = 0, either = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      const bool px = xi > 0, py = yi > 0;
      if (px && py) ++both;
      if (px || py) ++either;
    });
    if (either == 0) return simundefined(r);
    r = static_cast<extended>(both) / either;
    return true;
  }
};

struct simavgcrossproductsop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended s = 0;
    std::int32_t v = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      ++v;
      s += xi * yi;
    });
    if (v == 0) return simundefined(r);
    r = s / v;
    return true;
  }
};

struct simhammingop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    std::int32_t same = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      if (xi == yi) ++same;
    });
    r = same;
    return true;
  }
};

struct simidentityop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended sxy = 0, ss = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      sxy += xi * yi;
      ss += xi * xi + yi * yi;
    });
    if (!(ss > 0)) return simundefined(r);
    r = 2 * sxy / ss;
    return true;
  }
};

struct simkappaop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended a = 0, b = 0, c = 0, d = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      const bool px = xi > 0, py = yi > 0;
      if (px && py) a += 1;
      else if (px) b += 1;
      else if (py) c += 1;
      else d += 1;
    });
    const extended total = a + b + c + d;
    if (total < 1E-7L) return simundefined(r);
    const extended e = ((a + b) * (a + c) + (c + d) * (b + d)) / total;
    if (e >= total) return simundefined(r);
    r = ((a + d) - e) / (total - e);
    return true;
  }
};

struct simvaluedjaccardop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    double smin = 0, smax = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      smin += static_cast<double>(std::min(xi, yi));
      smax += static_cast<double>(std::max(xi, yi));
    });
    if (!(smax > 0)) return simundefined(r);
    r = smin / smax;
    return true;
  }
};

struct simeuclideanop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    extended s = 0;
    std::int32_t v = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      ++v;
      s += (xi - yi) * (xi - yi);
    });
    if (v == 0) return simundefined(r);
    r = std::sqrt(s) * n / v;
    return true;
  }
};

struct simoverlapsop {
  template <class T>
  static bool eval(const T* x, const T* y, std::int32_t n, extended& r) {
    std::int32_t v = 0, both = 0;
    simeachpair(x, y, n, [&](extended xi, extended yi) {
      ++v;
      if (xi > 0 && yi > 0) ++both;
    });
    if (v == 0) return simundefined(r);
    r = static_cast<extended>(both) / v;
    return true;
  }
};

inline const extended* simcells(const tevec& v) { return v.cell.empty() ? nullptr : v.cell.data() + 1; }

template <class op>
bool simapply(const tevec& x, const tevec& y, extended& r) {
  std::int32_t n = std::max(x.n, 0);
  if (n > 0 && (x.getallocn() < n || y.getallocn() < n)) return simundefined(r);
  return op::eval(simcells(x), simcells(y), n, r);
}

}  // namespace

bool simcorrelation(const tevec& x, const tevec& y, extended& r) { return simapply<simcorrelationop>(x, y, r); }
bool simcovariance(const tevec& x, const tevec& y, extended& r) { return simapply<simcovarianceop>(x, y, r); }
bool simcrossproducts(const tevec& x, const tevec& y, extended& r) { return simapply<simcrossproductsop>(x, y, r); }
bool simmatches(const tevec& x, const tevec& y, extended& r) { return simapply<simmatchesop>(x, y, r); }
bool simjaccard(const tevec& x, const tevec& y, extended& r) { return simapply<simjaccardop>(x, y, r); }
bool simavgcrossproducts(const tevec& x, const tevec& y, extended& r) {
  return simapply<simavgcrossproductsop>(x, y, r);
}
bool simhamming(const tevec& x, const tevec& y, extended& r) {
  simapply<simhammingop>(x, y, r);
  return true;
}
bool simidentity(const tevec& x, const tevec& y, extended& r) { return simapply<simidentityop>(x, y, r); }
bool simkappa(const tevec& x, const tevec& y, extended& r) { return simapply<simkappaop>(x, y, r); }
bool simvaluedjaccard(const tevec& x, const tevec& y, extended& r) { return simapply<simvaluedjaccardop>(x, y, r); }
bool simeuclidean(const tevec& x, const tevec& y, extended& r) { return simapply<simeuclideanop>(x, y, r); }
bool simoverlaps(const tevec& x, const tevec& y, extended& r) { return simapply<simoverlapsop>(x, y, r); }

namespace {

struct simmeasureentry {
  similarityfunction f;
  const char* logname;
  const char* item;
};

constexpr simmeasureentry simmeasuretable[similaritymeasurecount] = {
    {simcorrelation, "CORRELATION", "Correlation"},
    {simcovariance, "COVARIANCE", "Covariance"},
    {simcrossproducts, "CROSS-PRODUCTS", "Cross-Products"},
    {simmatches, "MATCHES", "Matches"},
    {simjaccard, "JACCARD", "Jaccard"},
    {simavgcrossproducts, "AVG CROSS-PRODUCTS", "Avg Cross-Products"},
    {simhamming, "HAMMING-SIM", "Hamming-sim"},
    {simidentity, "IDENTITY", "Identity Coefficient"},
    {simkappa, "COHENS KAPPA", "Cohen's Kappa"},
    {simvaluedjaccard, "VALUED JACCARD", "Valued Jaccard"},
};

}  // namespace

similarityfunction similaritymeasure(std::int32_t code) {
  if (code < 1 || code > similaritymeasurecount) return nullptr;
  return simmeasuretable[code - 1].f;
}

void similaritymeasurename(std::int32_t code, std::string& name) {
  if (code >= 1 && code <= similaritymeasurecount) name = simmeasuretable[code - 1].logname;
}

std::string similaritymeasureitem(std::int32_t code) {
  if (code < 1 || code > similaritymeasurecount) return {};
  return simmeasuretable[code - 1].item;
}

std::int32_t parsesimilaritydimension(const std::string& text) {
  if (matchesany(text, "c", true)) return simcolumns;
  if (matchesany(text, "r", true)) return simrows;
  if (matchesany(text, "l|m", true)) return simmatrices;
  return 0;
}

void similaritydimensionname(std::int32_t code, std::string& name) {
  switch (code) {
    case simcolumns:
      name = "COLUMNS";
      break;
    case simrows:
      name = "ROWS";
      break;
    case simmatrices:
      name = "MATRICES";
      break;
    default:
      break;
  }
}

namespace {

// The lower triangle of a similarity among the lines (rows or columns) of
// data; line(i, v) fills v with line i, its own position made missing
// unless diagvalid.
template <class fill>
bool simlines(std::int32_t lines, std::int32_t length, tsmat& result, similarityfunction f, fill line) {
  if (f == nullptr) return false;
  if (result.nr != lines || result.nc != lines || !result.hasval()) {
    if (!result.reallocsize(lines, lines)) return false;
  }
  tevec a, b;
  if (!a.allocsize(std::max(length, 1)) || !b.allocsize(std::max(length, 1))) return false;
  a.n = length;
  b.n = length;
  for (std::int32_t i = 1; i <= lines; ++i) {
    line(i, a);
    for (std::int32_t k = 1; k <= i; ++k) {
      line(k, b);
      extended r = 0;
      f(a, b, r);
      result.setvalue(i, k, static_cast<float>(r));
      result.setvalue(k, i, static_cast<float>(r));
    }
  }
  return true;
}

}  // namespace

bool rowsimilarities(const tsmat& data, tsmat& result, similarityfunction f, bool diagvalid) {
  const std::int32_t nc = data.nc;
  return simlines(data.nr, nc, result, f, [&](std::int32_t i, tevec& v) {
    const float* r = data.row(i);
    for (std::int32_t j = 1; j <= nc; ++j) v.cell[j] = r[j - 1];
    if (!diagvalid && i <= nc) v.cell[i] = missingvalue;
  });
}

bool columnsimilarities(const tsmat& data, tsmat& result, similarityfunction f, bool diagvalid) {
  const std::int32_t nr = data.nr;
  return simlines(data.nc, nr, result, f, [&](std::int32_t j, tevec& v) {
    for (std::int32_t i = 1; i <= nr; ++i) v.cell[i] = data.getvalue(i, j);
    if (!diagvalid && j <= nr) v.cell[j] = missingvalue;
  });
}

extended cronbachalpha(const tsmat& sim) {
  const std::int32_t n = sim.nr;
  extended sum = 0;
  std::int64_t count = 0;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const extended x = sim.getvalue(i, j);
      if (x < missingthreshold) {
        sum += x;
        ++count;
      }
    }
  if (count == 0) return missingvalue;
  const extended m = sum / count;
  const extended den = (n - 1) * m + 1;
  if (den == 0) return missingvalue;
  const extended alpha = n * m / den;
  if (!std::isfinite(static_cast<double>(alpha))) return missingvalue;
  return alpha;
}

// ---- profile similarities ----------------------------------------------------

void diagonalmethodname(std::int32_t code, std::string& name) {
  switch (code) {
    case 1:
      name = "Ignore";
      break;
    case 2:
      name = "Retain1 (single count)";
      break;
    case 3:
      name = "Retain2 (double count)";
      break;
    case 4:
      name = "Reciprocal1 (single count)";
      break;
    case 5:
      name = "Reciprocal2 (double count)";
      break;
    case 6:
      name = "Retain";
      break;
    case 7:
      name = "Reciprocal";
      break;
    default:
      name = "Unknown";
      break;
  }
}

void profilegeodesics(tsmat3& data, std::int32_t level) {
  const std::int32_t n = std::min(data.nr, data.nc);
  auto x = [&](std::int32_t i, std::int32_t j) -> float& { return data.levelrow(level, i)[j - 1]; };
  for (std::int32_t k = 1; k <= n; ++k) x(k, k) = 0;
  // Ties all of length 1: breadth-first search from every node gives the
  // same distances as the all-pairs relaxation in O(n m).
  bool unit = true;
  for (std::int32_t i = 1; i <= n && unit; ++i) {
    const float* r = data.levelrow(level, i);
    for (std::int32_t j = 0; j < n; ++j)
      if (r[j] > 0 && r[j] != 1.0f) {
        unit = false;
        break;
      }
  }
  if (unit) {
    std::vector<std::vector<std::int32_t>> out(static_cast<std::size_t>(n) + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      const float* r = data.levelrow(level, i);
      for (std::int32_t j = 1; j <= n; ++j)
        if (r[j - 1] > 0) out[i].push_back(j);
    }
    std::vector<std::int32_t> dist(static_cast<std::size_t>(n) + 1), queue(static_cast<std::size_t>(n));
    for (std::int32_t s = 1; s <= n; ++s) {
      std::fill(dist.begin(), dist.end(), -1);
      dist[s] = 0;
      std::int32_t head = 0, tail = 0;
      queue[tail++] = s;
      while (head < tail) {
        const std::int32_t u = queue[head++];
        for (std::int32_t w : out[u])
          if (dist[w] < 0) {
            dist[w] = dist[u] + 1;
            queue[tail++] = w;
          }
      }
      float* r = data.levelrow(level, s);
      for (std::int32_t j = 1; j <= n; ++j) r[j - 1] = static_cast<float>(dist[j] > 0 ? dist[j] : 0);
    }
  } else {
    for (std::int32_t k = 1; k <= n; ++k) {
      const float* rk = data.levelrow(level, k);
      for (std::int32_t i = 1; i <= n; ++i) {
        float* ri = data.levelrow(level, i);
        const float xik = ri[k - 1];
        if (!(xik > 0)) continue;
        for (std::int32_t j = 1; j <= n; ++j) {
          const float xkj = rk[j - 1];
          if (!(xkj > 0)) continue;
          const float c = xik + xkj;
          if (ri[j - 1] == 0 || c < ri[j - 1]) ri[j - 1] = c;
        }
      }
    }
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i == j) x(i, j) = 0;
      else if (x(i, j) == 0) x(i, j) = static_cast<float>(n);
}

namespace {

// The two profiles of the pair (i, j) into a and b (0-based arrays), their
// common length returned.
// tr holds the transposed levels (row i of tr is column i of data), so the
// column part reads rows too.
template <class T>
std::int32_t profilebuild(const tsmat3& data, const tsmat3& tr, std::int32_t n, std::int32_t method, bool transpose,
                          std::int32_t i, std::int32_t j, T* a, T* b) {
  std::int32_t p = 0;
  const bool reciprocalrows = method == 4 || method == 5 || method == 7;
  const bool wholerows = method == 2 || method == 3 || method == 6;
  const bool columns = transpose || method == 3 || method == 5;
  for (std::int32_t q = 1; q <= data.nm; ++q) {
    const float* ri = data.levelrow(q, i);
    const float* rj = data.levelrow(q, j);
    if (reciprocalrows) {
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i) {
          a[p] = ri[i - 1];
          b[p] = rj[j - 1];
        } else if (k == j) {
          a[p] = ri[j - 1];
          b[p] = rj[i - 1];
        } else {
          a[p] = ri[k - 1];
          b[p] = rj[k - 1];
        }
        ++p;
      }
    } else if (wholerows) {
      for (std::int32_t k = 1; k <= n; ++k) {
        a[p] = ri[k - 1];
        b[p] = rj[k - 1];
        ++p;
      }
    } else {
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        a[p] = ri[k - 1];
        b[p] = rj[k - 1];
        ++p;
      }
    }
    if (!columns) continue;
    const float* ci = tr.levelrow(q, i);
    const float* cj = tr.levelrow(q, j);
    if (method == 3) {
      for (std::int32_t k = 1; k <= n; ++k) {
        a[p] = ci[k - 1];
        b[p] = cj[k - 1];
        ++p;
      }
    } else if (method == 5) {
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i) {
          a[p] = ri[i - 1];
          b[p] = rj[j - 1];
        } else if (k == j) {
          a[p] = rj[i - 1];
          b[p] = ri[j - 1];
        } else {
          a[p] = ci[k - 1];
          b[p] = cj[k - 1];
        }
        ++p;
      }
    } else {
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        a[p] = ci[k - 1];
        b[p] = cj[k - 1];
        ++p;
      }
    }
  }
  return p;
}

struct profilework {
  tevec va, vb;               // the generic path: what a similarityfunction takes
  std::vector<float> fa, fb;  // the measures of this file: the cells as they are
};

// Every pair's similarity into result. A known measure (floats) reads the
// profiles as single cells, widened exactly to extended inside its op; any
// other function gets them in tevecs. Rows are cut into fixed blocks run on
// every core: each pair's cell is written by one block only and depends on
// nothing else, so any number of threads gives the same matrix. False, with
// nothing computed, when a work vector could not be allocated.
template <bool floats, class evalfn>
bool profilepairs(tsmat& result, const tsmat3& data, const tsmat3& tr, std::int32_t n, std::int32_t method,
                  bool transpose, std::int32_t capacity, evalfn eval) {
  const bool known = method >= 1 && method <= 7;
  constexpr std::int64_t rowsperblock = 8;
  sys::blockrunner runner(sys::blockcount(n, rowsperblock));
  std::vector<profilework> work(static_cast<std::size_t>(runner.workers()));
  for (profilework& w : work) {
    if constexpr (floats) {
      w.fa.assign(static_cast<std::size_t>(capacity), 0.0f);
      w.fb.assign(static_cast<std::size_t>(capacity), 0.0f);
    } else {
      if (!w.va.allocsize(capacity) || !w.vb.allocsize(capacity)) return false;
    }
  }
  sys::progressscope scope("Profile similarities", runner.blocks());
  runner.run(
      [&](std::int64_t block, int worker, int) {
        profilework& w = work[static_cast<std::size_t>(worker)];
        const std::int32_t first = static_cast<std::int32_t>(block * rowsperblock) + 1;
        const std::int32_t last = std::min<std::int32_t>(n, first + static_cast<std::int32_t>(rowsperblock) - 1);
        for (std::int32_t i = first; i <= last; ++i)
          for (std::int32_t j = 1; j <= i; ++j) {
            std::int32_t len = capacity;
            extended r = 0;
            if constexpr (floats) {
              if (known) len = profilebuild(data, tr, n, method, transpose, i, j, w.fa.data(), w.fb.data());
              eval(w.fa.data(), w.fb.data(), len, r);
            } else {
              if (known)
                len = profilebuild(data, tr, n, method, transpose, i, j, w.va.cell.data() + 1, w.vb.cell.data() + 1);
              w.va.n = len;
              w.vb.n = len;
              eval(w.va, w.vb, r);
            }
            result.setvalue(i, j, static_cast<float>(r));
            result.setvalue(j, i, static_cast<float>(r));
          }
      },
      [&](std::int64_t block, int) { scope.monitor().step(block + 1); });
  return true;
}

template <class op>
bool profilepairsop(tsmat& result, const tsmat3& data, const tsmat3& tr, std::int32_t n, std::int32_t method,
                    bool transpose, std::int32_t capacity) {
  return profilepairs<true>(
      result, data, tr, n, method, transpose, capacity,
      [](const float* a, const float* b, std::int32_t len, extended& r) { op::eval(a, b, len, r); });
}

}  // namespace

bool profilesimilaritymatrix(tsmat& result, tsmat3& data, similarityfunction f, bool includetranspose,
                             bool usegeodesics, std::int32_t method) {
  const std::int32_t n = std::min(data.nr, data.nc);
  const std::int32_t m = data.nm;
  if (f == nullptr || n < 1 || m < 1) return false;
  if (usegeodesics)
    for (std::int32_t q = 1; q <= m; ++q) profilegeodesics(data, q);
  const bool doubled = includetranspose || method == 3 || method == 5;
  const std::int64_t capacity = static_cast<std::int64_t>(n) * m * (doubled ? 2 : 1);
  if (capacity > 2147483647 || !result.allocsize(n, n)) return false;
  const std::int32_t cap = static_cast<std::int32_t>(capacity);
  tsmat3 tr;
  if (doubled) {
    if (!tr.allocsize(n, n, m)) return false;
    for (std::int32_t q = 1; q <= m; ++q)
      for (std::int32_t i = 1; i <= n; ++i) {
        const float* r = data.levelrow(q, i);
        for (std::int32_t j = 1; j <= n; ++j) tr.levelrow(q, j)[i - 1] = r[j - 1];
      }
  }
  if (f == simcorrelation) return profilepairsop<simcorrelationop>(result, data, tr, n, method, includetranspose, cap);
  if (f == simeuclidean) return profilepairsop<simeuclideanop>(result, data, tr, n, method, includetranspose, cap);
  if (f == simmatches) return profilepairsop<simmatchesop>(result, data, tr, n, method, includetranspose, cap);
  if (f == simjaccard) return profilepairsop<simjaccardop>(result, data, tr, n, method, includetranspose, cap);
  if (f == simoverlaps) return profilepairsop<simoverlapsop>(result, data, tr, n, method, includetranspose, cap);
  if (f == simcrossproducts)
    return profilepairsop<simcrossproductsop>(result, data, tr, n, method, includetranspose, cap);
  return profilepairs<false>(result, data, tr, n, method, includetranspose, cap,
                             [f](const tevec& x, const tevec& y, extended& r) { f(x, y, r); });
}

namespace {

bool rowagreementprepare(tsmat& result, const tsmat& data) {
  if (!result.hasval() || result.nr != data.nr || result.nc != data.nr) {
    if (!result.allocsize(data.nr, data.nr)) return false;
  }
  result.rdvn.copy(data.rdvn);  // none when the data has no row labels
  result.cdvn.copy(data.rdvn);
  return true;
}

}  // namespace

bool matchesamongrows(tsmat& result, const tsmat& data, float alternatives) {
  if (!rowagreementprepare(result, data)) return false;
  result.title = "Matches among rows";
  const std::int32_t r = data.nr, c = data.nc;
  const extended l = alternatives;
  for (std::int32_t i = 1; i <= r; ++i) {
    const float* xi = data.row(i);
    for (std::int32_t j = 1; j < i; ++j) {
      const float* xj = data.row(j);
      std::int32_t a = 0, b = 0;
      for (std::int32_t k = 0; k < c; ++k)
        if (xi[k] < 1E37f && xj[k] < 1E37f) {
          ++b;
          if (std::fabs(static_cast<extended>(xi[k]) - xj[k]) < tolerance) ++a;
        }
      extended cellv = missingvalue;
      if (b > 0) {
        const extended share = static_cast<extended>(a) / b;
        cellv = l < missingthreshold ? (l * share - 1) / (l - 1) : share;
      }
      result.setvalue(i, j, static_cast<float>(cellv));
      result.setvalue(j, i, static_cast<float>(cellv));
    }
    result.setvalue(i, i, 1);
  }
  return true;
}

bool rowcorrelations(tsmat& result, const tsmat& data, bool wantcorrelation, extended p) {
  if (!rowagreementprepare(result, data)) return false;
  const extended q = p * (1 - p);
  const std::int32_t r = data.nr, c = data.nc;
  for (std::int32_t i = 1; i <= r; ++i) {
    const float* xi = data.row(i);
    for (std::int32_t j = 1; j < i; ++j) {
      const float* xj = data.row(j);
      extended mx = 0, my = 0, ssx = 0, ssy = 0, sp = 0, k = 0;
      for (std::int32_t t = 0; t < c; ++t) {
        if (!(xi[t] < 1E37f && xj[t] < 1E37f)) continue;
        const extended x = xi[t], y = xj[t];
        k += 1;
        const extended dx = x - mx, dy = y - my;
        mx += dx / k;
        my += dy / k;
        ssx += (x - mx) * dx;
        ssy += (y - my) * dy;
        sp += (y - my) * dx;
      }
      extended cellv = missingvalue;
      if (k >= 2) {
        const extended sx = std::sqrt(ssx / k), sy = std::sqrt(ssy / k);
        if (!nospread(ssx, mx, k) && !nospread(ssy, my, k)) {
          if (wantcorrelation) cellv = sp / (k * sx * sy);
          else cellv = q > 0 ? sp / ((k - 1) * q) : sp / (k - 1);
        }
      }
      result.setvalue(i, j, static_cast<float>(cellv));
      result.setvalue(j, i, static_cast<float>(cellv));
    }
    result.setvalue(i, i, 1);
  }
  return true;
}

}  // namespace vt
