#include "textio/eigentables.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/general/ugeneral.h"

namespace vt {

namespace {

std::string eigentablerule(char c, std::int32_t w, int more) {
  std::string s = std::string(" ") + std::string(7, c) + padleft(std::string(static_cast<std::size_t>(w), c), w + 1);
  for (int i = 0; i < more; ++i) s += std::string(" ") + std::string(7, c);
  return s;
}

// Values all below 1E-3 keep four significant digits of the largest
// instead of showing as 0.000.
std::int32_t eigentabledecimals(const evector& values, std::int32_t k, std::int32_t d) {
  extended largest = 0;
  for (std::int32_t i = 1; i <= k; ++i) largest = std::max(largest, std::fabs(values.fget(i)));
  if (!(largest > 0 && largest < 1E-3L)) return d;
  return std::min<std::int32_t>(30, 3 - static_cast<std::int32_t>(std::floor(std::log10(largest))));
}

}  // namespace

void printeigentable(const linesink& f, const evector& values, const std::string& title, std::int32_t k) {
  k = std::min(k, values.n);
  extended total = 0;
  for (std::int32_t i = 1; i <= k; ++i) total += std::fabs(values.fget(i));
  const std::int32_t d = eigentabledecimals(values, k, k >= 1 && values.fget(1) > 99 ? 1 : 3);
  const std::int32_t w = rangewidth(d, 0, total);
  f(ucase(title));
  f("");
  f(padleft("FACTOR", 8) + padleft("VALUE", w + 1) + padleft("PERCENT", 8) + padleft("CUM %", 8) + padleft("RATIO", 8));
  f(eigentablerule('-', w, 3));
  extended cum = 0;
  for (std::int32_t i = 1; i <= k; ++i) {
    const extended x = values.fget(i);
    const extended pct = total > 0 ? x * 100 / total : 0;
    cum += pct;
    std::string line = intstr(i, 7) + ": " + realstr(w, d, x) + realstr(8, 1, pct) + realstr(8, 1, cum);
    if (i < values.n && values.fget(i + 1) > 0 && x / values.fget(i + 1) < 1000)
      line += realstr(8, 3, x / values.fget(i + 1));
    f(line);
  }
  f(eigentablerule('=', w, 3));
  f(std::string(9, ' ') + realstr(w, d, total) + realstr(8, 1, cum));
  f("");
}

void printeigentablepre(const linesink& f, const smatrix& r, const smatrix& c, std::int32_t k, const std::string& title,
                        const evector& values) {
  k = std::min({k, values.n, r.nc, c.nc});
  if (k < 0) k = 0;
  std::vector<extended> e(static_cast<std::size_t>(k) + 1, 0.0L);
  const std::int32_t nrr = r.nr, ncc = c.nr;
  extended total = 0, sumsq = 0, es = 0;
  for (std::int32_t fct = 1; fct <= k; ++fct) {
    const extended a = std::fabs(values.fget(fct));
    total += a;
    sumsq += a * a;
    extended sc = 0, sr = 0;
    for (std::int32_t i = 1; i <= ncc; ++i) sc += c.getvalue(i, fct);
    for (std::int32_t i = 1; i <= nrr; ++i) sr += r.getvalue(i, fct);
    e[fct] = (ncc > 0 ? sc / ncc : 0) * a * (nrr > 0 ? sr / nrr : 0);
    es += e[fct];
  }
  const extended nn = static_cast<extended>(nrr) * ncc;
  const extended var = nn > 0 ? sumsq / nn - es * es : 0;
  const std::int32_t d = eigentabledecimals(values, k, k >= 1 && values.fget(1) > 99 ? 2 : 3);
  const std::int32_t w = rangewidth(d, 0, total);
  f(ucase(title));
  f("");
  f(padleft("FACTOR", 8) + padleft("VALUE", w + 1) + padleft("PERCENT", 8) + padleft("CUM %", 8) + padleft("RATIO", 8) +
    padleft("PRE", 8) + padleft("CUM PRE", 8));
  f(eigentablerule('-', w, 5));
  extended cum = 0, cumpre = 0, used = 0;
  for (std::int32_t fct = 1; fct <= k; ++fct) {
    const extended x = values.fget(fct);
    used += e[fct];
    const extended rem = es - used;
    extended pre = missingvalue, cpre = missingvalue;
    // A variance that is rounding next to the cells' mean square is none:
    // relative, so that small units keep their PRE.
    if (nn > 0 && var > 1e-12L * (sumsq / nn)) {
      pre = (x * x / nn - e[fct] * (e[fct] + 2 * rem)) / var;
      cumpre += pre;
      cpre = cumpre;
    }
    extended pct = 0;
    if (total > 0) {
      pct = x * 100 / total;
      cum += pct;
    }
    extended ratio = missingvalue;
    if (fct < values.n && values.fget(fct + 1) > 0 && x / values.fget(fct + 1) < 1000) ratio = x / values.fget(fct + 1);
    f(intstr(fct, 7) + ": " + realstr(w, d, x) + realstr(8, 1, pct) + realstr(8, 1, cum) +
      padleft(realstr(8, 3, ratio), 8) + padleft(realstr(8, 3, pre), 8) + padleft(realstr(8, 3, cpre), 8));
  }
  f(eigentablerule('=', w, 3));
  f(std::string(9, ' ') + realstr(w, d, total) + realstr(8, 1, cum));
  f("");
}

}  // namespace vt
