#include "kernels/stats/up1model.h"

#include <cmath>
#include <cstddef>

#include "core/firstgen/uvector.h"
#include "kernels/stats/uolsregression.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

// The margin of t that keeps the indexes picked by key (i, j, k, l -> slot).
template <class Key>
void p1margin(const p1table& t, std::vector<double>& m, std::size_t slots, Key key) {
  m.assign(slots, 0.0);
  const std::int32_t n = t.n;
  std::size_t at = 0;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t l = 0; l < 2; ++l) m[key(i, j, k, l)] += t.v[at++];
}

template <class Key>
void p1scale(p1table& f, const std::vector<double>& target, std::vector<double>& now, std::size_t slots, Key key) {
  p1margin(f, now, slots, key);
  const std::int32_t n = f.n;
  std::size_t at = 0;
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t l = 0; l < 2; ++l, ++at) {
          const double fm = now[key(i, j, k, l)];
          if (fm > 0) f.v[at] = static_cast<float>(f.v[at] * (target[key(i, j, k, l)] / fm));
        }
}

}  // namespace

p1status p1fit(const std::vector<std::int32_t>& x, std::int32_t n, p1table& y, p1table& f, p1fitresult& r,
               sys::progressmonitor* progress) {
  r = p1fitresult();
  y.reset(n);
  f.reset(n);
  const auto un = static_cast<std::size_t>(n);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j) {
      if (i == j) continue;
      const std::int32_t k = x[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)];
      const std::int32_t l = x[static_cast<std::size_t>(j) * un + static_cast<std::size_t>(i)];
      if (k < 0 || k > 1 || l < 0 || l > 1) return p1status::toomanyvalues;
      if (k + 1 > r.levels) r.levels = k + 1;
      y.at(i, j, k, l) = 1;
      for (std::int32_t a = 0; a < 2; ++a)
        for (std::int32_t b = 0; b < 2; ++b) f.at(i, j, a, b) = 1;
    }
  const auto n2 = un * un, n1 = un * 2;
  auto k12 = [n](std::int32_t i, std::int32_t j, std::int32_t, std::int32_t) {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
  };
  auto k13 = [](std::int32_t i, std::int32_t, std::int32_t k, std::int32_t) {
    return static_cast<std::size_t>(i) * 2 + static_cast<std::size_t>(k);
  };
  auto k14 = [](std::int32_t i, std::int32_t, std::int32_t, std::int32_t l) {
    return static_cast<std::size_t>(i) * 2 + static_cast<std::size_t>(l);
  };
  auto k23 = [](std::int32_t, std::int32_t j, std::int32_t k, std::int32_t) {
    return static_cast<std::size_t>(j) * 2 + static_cast<std::size_t>(k);
  };
  auto k24 = [](std::int32_t, std::int32_t j, std::int32_t, std::int32_t l) {
    return static_cast<std::size_t>(j) * 2 + static_cast<std::size_t>(l);
  };
  auto k34 = [](std::int32_t, std::int32_t, std::int32_t k, std::int32_t l) {
    return static_cast<std::size_t>(k) * 2 + static_cast<std::size_t>(l);
  };
  std::vector<double> y12, y13, y24, y23, y14, y34, now;
  p1margin(y, y12, n2, k12);
  p1margin(y, y13, n1, k13);
  p1margin(y, y24, n1, k24);
  p1margin(y, y23, n1, k23);
  p1margin(y, y14, n1, k14);
  p1margin(y, y34, 4, k34);
  std::vector<float> previous;
  while (r.cycles < p1maxcycles) {
    if (progress != nullptr && progress->tick()) return p1status::stopped;
    previous = f.v;
    p1scale(f, y12, now, n2, k12);
    p1scale(f, y13, now, n1, k13);
    p1scale(f, y24, now, n1, k24);
    p1scale(f, y23, now, n1, k23);
    p1scale(f, y14, now, n1, k14);
    p1scale(f, y34, now, 4, k34);
    ++r.cycles;
    bool moved = false;
    for (std::size_t c = 0; c < f.v.size() && !moved; ++c) moved = std::fabs(f.v[c] - previous[c]) > p1tolerance;
    if (!moved) {
      r.converged = true;
      break;
    }
  }
  double g = 0;
  for (std::size_t c = 0; c < f.v.size(); ++c) {
    const double fy = y.v[c], ff = f.v[c];
    if (fy > p1empty && ff > p1empty) g += fy * std::log(fy / ff);
  }
  r.gsquare = 2 * g;
  return p1status::ok;
}

p1status p1builddesign(const std::vector<std::int32_t>& x, std::int32_t n, const p1table& f, p1design& d) {
  d = p1design();
  const auto un = static_cast<std::size_t>(n);
  d.outdegree.assign(un, 0);
  d.indegree.assign(un, 0);
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t j = 0; j < n; ++j)
      if (i != j && x[static_cast<std::size_t>(i) * un + static_cast<std::size_t>(j)] != 0) {
        ++d.outdegree[static_cast<std::size_t>(i)];
        ++d.indegree[static_cast<std::size_t>(j)];
      }
  auto inner = [n](std::int32_t v) { return v > 0 && v < n - 1; };
  auto usable = [&](std::int32_t a) {
    return inner(d.outdegree[static_cast<std::size_t>(a)]) && inner(d.indegree[static_cast<std::size_t>(a)]);
  };
  if (n < 1 || !usable(n - 1)) return p1status::lastactor;
  auto below = [&](std::int32_t a) {
    return d.outdegree[static_cast<std::size_t>(a)] < n - 1 && d.indegree[static_cast<std::size_t>(a)] < n - 1;
  };
  for (std::int32_t j = 0; j + 1 < n; ++j)
    for (std::int32_t k = j + 1; k < n; ++k) {
      if (!below(j) || !below(k)) continue;
      const double none = f.at(j, k, 0, 0);
      if (none <= p1empty) continue;
      const double c = std::log(none);
      if (usable(j) && f.at(j, k, 0, 1) > p1empty) {
        p1row r;
        r.y = std::log(static_cast<double>(f.at(j, k, 0, 1))) - c;
        r.alpha[0] = k;
        r.beta[0] = j;
        r.tie = 1;
        d.rows.push_back(r);
      }
      if (usable(k) && f.at(j, k, 1, 0) > p1empty) {
        p1row r;
        r.y = std::log(static_cast<double>(f.at(j, k, 1, 0))) - c;
        r.alpha[0] = j;
        r.beta[0] = k;
        r.tie = 1;
        d.rows.push_back(r);
      }
      if (d.indegree[static_cast<std::size_t>(j)] > 0 && d.outdegree[static_cast<std::size_t>(k)] > 0 &&
          f.at(j, k, 1, 1) > p1empty) {
        p1row r;
        r.y = std::log(static_cast<double>(f.at(j, k, 1, 1))) - c;
        r.alpha[0] = j;
        r.alpha[1] = k;
        r.beta[0] = j;
        r.beta[1] = k;
        r.mutual = 1;
        r.tie = 2;
        d.rows.push_back(r);
      }
    }
  d.alphacol.assign(un, -1);
  d.betacol.assign(un, -1);
  for (std::int32_t a = 0; a + 1 < n; ++a)
    if (inner(d.outdegree[static_cast<std::size_t>(a)])) {
      d.alphacol[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(d.alphaactor.size());
      d.alphaactor.push_back(a);
    }
  const auto k1 = static_cast<std::int32_t>(d.alphaactor.size());
  for (std::int32_t a = 0; a + 1 < n; ++a)
    if (inner(d.indegree[static_cast<std::size_t>(a)])) {
      d.betacol[static_cast<std::size_t>(a)] = k1 + static_cast<std::int32_t>(d.betaactor.size());
      d.betaactor.push_back(a);
    }
  d.columns = k1 + static_cast<std::int32_t>(d.betaactor.size()) + 2;
  return p1status::ok;
}

namespace {

// The part of a row that names actors: +1 in each named actor's kept
// column, and for the last actor -1 in every kept column of its kind.
struct p1named {
  std::int32_t cols[4];
  std::int32_t count = 0;
  std::int32_t lastalpha = 0, lastbeta = 0;
};

p1named p1namedof(const p1design& d, const p1row& r) {
  p1named out;
  const auto last = static_cast<std::int32_t>(d.alphacol.size()) - 1;
  for (std::int32_t a : r.alpha) {
    if (a < 0) continue;
    if (a == last) ++out.lastalpha;
    else if (d.alphacol[static_cast<std::size_t>(a)] >= 0)
      out.cols[out.count++] = d.alphacol[static_cast<std::size_t>(a)];
  }
  for (std::int32_t b : r.beta) {
    if (b < 0) continue;
    if (b == last) ++out.lastbeta;
    else if (d.betacol[static_cast<std::size_t>(b)] >= 0)
      out.cols[out.count++] = d.betacol[static_cast<std::size_t>(b)];
  }
  return out;
}

}  // namespace

void p1denserow(const p1design& d, const p1row& r, std::vector<float>& out) {
  out.assign(static_cast<std::size_t>(d.columns), 0.0F);
  const p1named nm = p1namedof(d, r);
  const auto k1 = d.alphaactor.size(), k2 = d.betaactor.size();
  for (std::size_t c = 0; c < k1; ++c) out[c] -= static_cast<float>(nm.lastalpha);
  for (std::size_t c = 0; c < k2; ++c) out[k1 + c] -= static_cast<float>(nm.lastbeta);
  for (std::int32_t c = 0; c < nm.count; ++c) out[static_cast<std::size_t>(nm.cols[c])] += 1.0F;
  out[static_cast<std::size_t>(d.columns - 2)] = static_cast<float>(r.mutual);
  out[static_cast<std::size_t>(d.columns - 1)] = static_cast<float>(r.tie);
}

void p1normalsums(const p1design& d, olsnormalsums& s) {
  s.clear(d.columns);
  const auto k = static_cast<std::size_t>(d.columns);
  std::vector<float> dense;
  std::int32_t idx[6];
  double val[6];
  for (const p1row& r : d.rows) {
    const p1named nm = p1namedof(d, r);
    if (nm.lastalpha != 0 || nm.lastbeta != 0) {
      p1denserow(d, r, dense);
      s.add(dense.data(), r.y);
      continue;
    }
    // At most four actor entries (a repeated column adds up) and the two
    // dyad columns.
    std::int32_t m = 0;
    auto put = [&](std::int32_t c, double v) {
      for (std::int32_t e = 0; e < m; ++e)
        if (idx[e] == c) {
          val[e] += v;
          return;
        }
      idx[m] = c;
      val[m++] = v;
    };
    for (std::int32_t c = 0; c < nm.count; ++c) put(nm.cols[c], 1.0);
    if (r.mutual != 0) put(d.columns - 2, r.mutual);
    put(d.columns - 1, r.tie);
    ++s.n;
    s.sumy += r.y;
    s.sumy2 += static_cast<extended>(r.y) * r.y;
    for (std::int32_t a = 0; a < m; ++a) {
      double* row = s.xtx.data() + static_cast<std::size_t>(idx[a]) * k;
      for (std::int32_t b = 0; b < m; ++b) row[idx[b]] += val[a] * val[b];
      s.xty[static_cast<std::size_t>(idx[a])] += val[a] * r.y;
    }
  }
}

p1status p1parameters(const std::vector<std::int32_t>& x, std::int32_t n, const p1table& f, p1parametervalues& p) {
  p = p1parametervalues();
  p1design d;
  const p1status st = p1builddesign(x, n, f, d);
  if (st != p1status::ok) return st;
  p.df = static_cast<std::int64_t>(d.rows.size()) - d.columns;
  olsnormalsums s;
  p1normalsums(d, s);
  evector b;
  if (b.alloc(d.columns) != 0) return p1status::regression;
  b.n = d.columns;
  extended rsquare = 0;
  if (smatrixregressionsums(s, b, rsquare) != 0) return p1status::regression;
  const auto un = static_cast<std::size_t>(n);
  p.alpha.assign(un, missingvalue);
  p.beta.assign(un, missingvalue);
  extended sa = 0, sb = 0;
  for (std::size_t c = 0; c < d.alphaactor.size(); ++c) {
    const extended v = b.at(static_cast<std::int32_t>(c) + 1);
    p.alpha[static_cast<std::size_t>(d.alphaactor[c])] = v;
    sa += v;
  }
  const auto k1 = d.alphaactor.size();
  for (std::size_t c = 0; c < d.betaactor.size(); ++c) {
    const extended v = b.at(static_cast<std::int32_t>(k1 + c) + 1);
    p.beta[static_cast<std::size_t>(d.betaactor[c])] = v;
    sb += v;
  }
  p.alpha[un - 1] = -sa;
  p.beta[un - 1] = -sb;
  p.rho = b.at(d.columns - 1);
  p.theta = b.at(d.columns);
  return p1status::ok;
}

}  // namespace vt
