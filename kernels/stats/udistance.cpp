/*
 * Measures how far apart two vectors are by several formulas, and fills symmetric matrices of such
 * distances among the rows or columns of a matrix. Positions where either value is missing are
 * skipped; a formula left with nothing to divide by stores the missing value through distmissing
 * and returns true. distlines finds the formula by its code, copies two lines at a time into work
 * vectors and writes each result to both triangles. The row and column entry points supply the
 * cell accessor and then the labels.
 */
#include "kernels/stats/udistance.h"
#include "kernels/stats/ustats.h"

#include <cmath>
#include <algorithm>

namespace vt {

namespace {

inline bool distvalid(extended x, extended y) { return x < missingthreshold && y < missingthreshold; }

// Sets the value and the flag together, so a caller that ignores the flag, as distlines does,
// still finds the missing value in r.
inline bool distmissing(extended& r) {
  r = missingvalue;
  return true;
}

// The loop bound comes from x.n alone; for y just the storage is checked. When either storage is
// shorter than n the result is -1, so loops starting at 1 make no pass and read no cell past the
// end.
inline std::int32_t distlength(const evector& x, const evector& y) {
  const std::int32_t n = x.n;
  if (n <= 0) return 0;
  if (static_cast<std::int32_t>(x.cell.size()) < n || static_cast<std::int32_t>(y.cell.size()) < n) return -1;
  return n;
}

}  // namespace

bool evectoreuclidean(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  extended s = 0;
  std::int32_t v = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (distvalid(x.at(i), y.at(i))) {
      ++v;
      s += (x.at(i) - y.at(i)) * (x.at(i) - y.at(i));
    }
  if (v == 0) return distmissing(r);
  // The factor n / v stands outside the root and makes up for skipped positions: n = 4, v = 2 and
  // differences 3 and 4 give 5 * 4 / 2 = 10. Working from the left keeps the arithmetic in
  // extended, with no integer division.
  r = std::sqrt(s) * n / v;
  return false;
}

bool evectormanhattan(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  extended s = 0;
  std::int32_t v = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (distvalid(x.at(i), y.at(i))) {
      ++v;
      s += std::fabs(x.at(i) - y.at(i));
    }
  if (v == 0) return distmissing(r);
  r = s * n / v;
  return false;
}

bool evectornormedssd(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  extended s = 0, sx = 0, sy = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (distvalid(x.at(i), y.at(i))) {
      s += (x.at(i) - y.at(i)) * (x.at(i) - y.at(i));
      sx += x.at(i) * x.at(i);
      sy += y.at(i) * y.at(i);
    }
  // No valid position leaves both sums at 0, so this one test covers that case as well as a vector
  // of zeros; written as a negation it also catches NaN.
  if (!(sx > 0) || !(sy > 0)) return distmissing(r);
  r = s / (sx * sy);
  return false;
}

bool evectormatches(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  std::int32_t v = 0, same = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (distvalid(x.at(i), y.at(i))) {
      ++v;
      if (x.at(i) == y.at(i)) ++same;
    }
  if (v == 0) return distmissing(r);
  r = static_cast<extended>(same) / v;
  return false;
}

bool evectornonmatches(const evector& x, const evector& y, extended& r) {
  // Leaving before the subtraction keeps the missing value intact.
  if (evectormatches(x, y, r)) return true;
  r = 1 - r;
  return false;
}

bool evectorpositivematches(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  std::int32_t p = 0, same = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (distvalid(x.at(i), y.at(i)) && (x.at(i) > 0 || y.at(i) > 0)) {
      ++p;
      // The tolerance is relative to the larger magnitude, about 1E-4 for values near 1000, so 0
      // never matches a positive value.
      if (std::fabs(x.at(i) - y.at(i)) <= 1E-7L * std::max(std::fabs(x.at(i)), std::fabs(y.at(i)))) ++same;
    }
  if (p == 0) return distmissing(r);
  r = static_cast<extended>(same) / p;
  return false;
}

bool evectorpositivenonmatches(const evector& x, const evector& y, extended& r) {
  if (evectorpositivematches(x, y, r)) return true;
  r = 1 - r;
  return false;
}

// There is no n / v scaling here: skipped positions simply add nothing, and no valid position
// gives 0.
bool evectorhamming(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  std::int32_t differ = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    if (distvalid(x.at(i), y.at(i)) && x.at(i) != y.at(i)) ++differ;
  r = differ;
  return false;
}

bool evectorcorrelation(const evector& x, const evector& y, extended& r) {
  const std::int32_t n = distlength(x, y);
  extended mx = 0, my = 0, ssx = 0, ssy = 0, sp = 0, k = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!distvalid(x.at(i), y.at(i))) continue;
    k += 1;
    // The deviations must be taken before the means move, since each sum multiplies an old
    // deviation by a new one. For x = 1, 3 the second step has dx = 2 and mx = 2, so ssx = (3 - 2)
    // * 2 = 2, the sum of squares about the mean.
    const extended dx = x.at(i) - mx, dy = y.at(i) - my;
    mx += dx / k;
    my += dy / k;
    ssx += (x.at(i) - mx) * dx;
    ssy += (y.at(i) - my) * dy;
    sp += (y.at(i) - my) * dx;
  }
  if (k == 0) return distmissing(r);
  const bool flatx = nospread(ssx, mx, k), flaty = nospread(ssy, my, k);
  // Two flat vectors give 1 and a single flat one 0; the quotient is reached only when nospread
  // finds spread in both.
  r = flatx && flaty ? 1 : (flatx || flaty ? 0 : sp / std::sqrt(ssx * ssy));
  return false;
}

namespace {

struct distmeasureentry {
  distancefunction f;
  const char* name;
};

// Row c - 1 belongs to measure code c, so reordering the rows changes what callers' codes select.
constexpr distmeasureentry distmeasuretable[dissimilaritymeasurecount] = {
    {evectoreuclidean, "Euclidean distance"},
    {evectormanhattan, "Manhattan city-block distance"},
    {evectornormedssd, "Normed sum of squared differences"},
    {evectornonmatches, "Proportion of exact non-matches"},
    {evectorpositivenonmatches, "Proportion of positive non-matches (Jaccard distance)"},
    {evectorhamming, "Hamming distance"},
};

// result is resized before any cell is read, so it must not be the matrix that cell reads from.
template <class cellfn>
bool distlines(std::int32_t lines, std::int32_t length, bool diagvalid, tsmat& result, std::int32_t measure,
               cellfn cell) {
  const distancefunction f = dissimilaritymeasure(measure);
  if (f == nullptr) return false;
  if (!result.allocsize(lines, lines)) return false;
  evector a, b;
  if (a.alloc(std::max(length, 1)) != 0 || b.alloc(std::max(length, 1)) != 0) return false;
  for (std::int32_t i = 1; i <= lines; ++i)
    for (std::int32_t j = 1; j <= i; ++j) {
      std::int32_t p = 0;
      for (std::int32_t k = 1; k <= length; ++k) {
        if (!diagvalid && (k == i || k == j)) continue;
        ++p;
        a.at(p) = cell(i, k);
        b.at(p) = cell(j, k);
      }
      // The length is the number of positions kept, so excluded diagonal positions do not enter n
      // / v as if they were missing.
      a.n = p;
      b.n = p;
      extended r = 0;
      f(a, b, r);
      result.setvalue(i, j, static_cast<float>(r));
      result.setvalue(j, i, static_cast<float>(r));
    }
  return true;
}

}  // namespace

distancefunction dissimilaritymeasure(std::int32_t code) {
  if (code < 1 || code > dissimilaritymeasurecount) return nullptr;
  return distmeasuretable[code - 1].f;
}

std::string dissimilaritymeasurename(std::int32_t code) {
  if (code < 1 || code > dissimilaritymeasurecount) return {};
  return distmeasuretable[code - 1].name;
}

bool rowdissimilarities(const tsmat& data, tsmat& result, std::int32_t measure, bool diagvalid) {
  // A non-square matrix has no diagonal to leave out, whatever the caller asks.
  const bool valid = diagvalid || data.nr != data.nc;
  if (!distlines(data.nr, data.nc, valid, result, measure,
                 [&](std::int32_t i, std::int32_t k) -> extended { return data.getvalue(i, k); }))
    return false;
  result.rdvn.copy(data.rdvn);
  result.cdvn.copy(data.rdvn);
  return true;
}

bool columndissimilarities(const tsmat& data, tsmat& result, std::int32_t measure, bool diagvalid) {
  const bool valid = diagvalid || data.nr != data.nc;
  // The accessor swaps its indices, so that distlines sees columns as lines.
  if (!distlines(data.nc, data.nr, valid, result, measure,
                 [&](std::int32_t i, std::int32_t k) -> extended { return data.getvalue(k, i); }))
    return false;
  result.rdvn.copy(data.cdvn);
  result.cdvn.copy(data.cdvn);
  return true;
}

}  // namespace vt
