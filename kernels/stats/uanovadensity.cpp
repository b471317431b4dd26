/*
 * Fits least squares density models of a network from sums over category blocks instead of one row
 * per pair of actors. A model code and k first become a design that lists, for each block, the
 * columns equal to 1 there. Each permutation's cells are then reduced to block counts and sums in
 * the same block order. The fitter builds and decomposes X'X from the counts, then solves for the
 * coefficients from the sums. So factor must have returned true before fit is called, and must run
 * again when the block counts change.
 */
#include "kernels/stats/uanovadensity.h"

#include <algorithm>
#include <cmath>

#include "core/firstgen/usmatrix.h"
#include "core/names/ufilenames.h"
#include "kernels/linalg/ulu.h"

namespace vt {

std::string anovamodelname(smallint code) {
  switch (code) {
    case anovaconstanthomophily:
      return "Constant Homophily";
    case anovavariablehomophily:
      return "Variable Homophily";
    case anovastructuralblockmodel:
      return "Structural Blockmodel";
    case anovasymmetricdiagonal:
      return "Symmetric Diagonal";
    case anovanonsymmetricdiagonal:
      return "Non-symmetric Diagonal";
    case anovacoreperiphery1:
      return "Core/Periphery 1";
    case anovacoreperiphery2:
      return "Core/Periphery 2";
    case anovabaseline:
      return "Baseline Model";
    default:
      return "Unknown";
  }
}

smallint anovamodelcode(const std::string& text) {
  // "Core/Periphery 2" before the shorter "co|cp|c/p", which would take it.
  static const struct {
    // Rows are tried from the top, so "con" must also stand before "co": "Constant Homophily"
    // begins with both and would otherwise come out as Core/Periphery 1.
    const char* keys;
    smallint code;
  } order[] = {{"con|ch", anovaconstanthomophily},      {"v|mo", anovavariablehomophily},
               {"st|bl|p", anovastructuralblockmodel},  {"sd|sy", anovasymmetricdiagonal},
               {"non|ns|d", anovanonsymmetricdiagonal}, {"core/periphery 2|cp2|c/p 2", anovacoreperiphery2},
               {"co|cp|c/p", anovacoreperiphery1},      {"ba|a|me", anovabaseline}};
  for (const auto& o : order)
    if (matchesany(text, o.keys, true)) return o.code;
  return anovaunknown;
}

// d is reset before the code is looked at, so a false return leaves it with code and k set, m = 0
// and no labels or blocks.
bool anovadesignfor(smallint code, std::int32_t k, anovadesign& d) {
  d = anovadesign{};
  d.code = code;
  d.k = k;
  switch (code) {
    case anovaconstanthomophily:
    case anovacoreperiphery1:
    case anovacoreperiphery2:
      d.m = 2;
      break;
    case anovavariablehomophily:
      d.m = k + 1;
      break;
    case anovastructuralblockmodel:
      // One column per block, but the last is the intercept: k = 3 gives 8 block indicators and
      // the intercept, 9 in all.
      d.m = k * k;
      break;
    default:
      return false;
  }
  d.labels.assign(static_cast<std::size_t>(d.m), std::string());
  const std::int32_t icpt = d.m - 1;
  switch (code) {
    case anovaconstanthomophily:
      d.labels = {"In-group", "Intercept"};
      break;
    case anovacoreperiphery1:
      d.labels = {"Core", "Intercept"};
      break;
    case anovacoreperiphery2:
      d.labels = {"Non-Periphery", "Intercept"};
      break;
    case anovavariablehomophily:
      for (std::int32_t g = 1; g <= k; ++g) d.labels[static_cast<std::size_t>(g - 1)] = "Group " + std::to_string(g);
      break;
    default:
      // With k = 3 block (2, 1) gets label index 1 + 3 - 1 = 3. The label of block (k, k) lands on
      // the intercept's column, whose coefficient is that block's mean.
      for (std::int32_t a = 1; a <= k; ++a)
        for (std::int32_t b = 1; b <= k; ++b)
          d.labels[static_cast<std::size_t>(b + k * (a - 1) - 1)] = std::to_string(a) + "-" + std::to_string(b);
      break;
  }
  d.blockcols.assign(static_cast<std::size_t>(k) * static_cast<std::size_t>(k), {});
  for (std::int32_t a = 1; a <= k; ++a)
    for (std::int32_t b = 1; b <= k; ++b) {
      std::vector<std::int32_t>& cols = d.blockcols[static_cast<std::size_t>((a - 1) * k + b - 1)];
      switch (code) {
        case anovaconstanthomophily:
          if (a == b) cols.push_back(0);
          break;
        case anovacoreperiphery1:
          // Category code 1 is the core in both core/periphery models. With k = 3 this one marks a
          // single block, the other marks five: 1-1, 1-2, 1-3, 2-1 and 3-1.
          if (a == 1 && b == 1) cols.push_back(0);
          break;
        case anovacoreperiphery2:
          if (a == 1 || b == 1) cols.push_back(0);
          break;
        case anovavariablehomophily:
          if (a == b) cols.push_back(a - 1);
          break;
        default:
          // Block (k, k) has only the intercept.
          if (b + k * (a - 1) < k * k) cols.push_back(b + k * (a - 1) - 1);
          break;
      }
      cols.push_back(icpt);
    }
  return true;
}

void anovasums(const smatrix& net, const std::vector<std::int32_t>& cat, const std::int32_t* p, std::int32_t k,
               bool diagonal, anovablocksums& s, std::vector<std::int32_t>& q, long double origin) {
  const auto n = static_cast<std::int32_t>(cat.size());
  const auto kk = static_cast<std::size_t>(k) * static_cast<std::size_t>(k);
  s.count.assign(kk, 0);
  s.sum.assign(kk, 0);
  s.total = s.ssq = 0;
  s.n = 0;
  // Observation (i, j) reads cell (p(i), p(j)): walk the cells in storage
  // order and find each one's block through the inverse, q(u) = cat(i) - 1
  // for u = p(i). The diagonal cells are exactly the pairs i = j.
  q.resize(static_cast<std::size_t>(n));
  // p must be a permutation of 1..n: q is not cleared, so a place that p leaves out would keep an
  // old value. Codes must lie in 1..k, since they index the block arrays unchecked. For example,
  // p[1] = 3 and cat[0] = 2 set q[2] = 1.
  for (std::int32_t i = 0; i < n; ++i)
    q[static_cast<std::size_t>(p ? p[i + 1] - 1 : i)] = cat[static_cast<std::size_t>(i)] - 1;
  std::vector<long double> rowsum(static_cast<std::size_t>(k));
  std::vector<std::int64_t> rowcount(static_cast<std::size_t>(k));
  for (std::int32_t u = 0; u < n; ++u) {
    const float* row = net.row(u + 1);
    std::fill(rowsum.begin(), rowsum.end(), 0.0L);
    std::fill(rowcount.begin(), rowcount.end(), 0);
    for (std::int32_t v = 0; v < n; ++v) {
      if (v == u && !diagonal) continue;
      // Tested on the raw cell, before origin is taken off, since the shift could carry a missing
      // value below the threshold.
      if (static_cast<double>(row[v]) >= missingthreshold) continue;
      const long double y = row[v] - origin;
      const auto b = static_cast<std::size_t>(q[static_cast<std::size_t>(v)]);
      rowsum[b] += y;
      ++rowcount[b];
      s.ssq += y * y;
    }
    // All cells of row u share its row category, so the k row sums go to k consecutive blocks:
    // with k = 3 and q[u] = 1, blocks 3 to 5.
    const std::size_t base = static_cast<std::size_t>(q[static_cast<std::size_t>(u)]) * static_cast<std::size_t>(k);
    for (std::int32_t b = 0; b < k; ++b) {
      s.sum[base + static_cast<std::size_t>(b)] += rowsum[static_cast<std::size_t>(b)];
      s.count[base + static_cast<std::size_t>(b)] += rowcount[static_cast<std::size_t>(b)];
      s.total += rowsum[static_cast<std::size_t>(b)];
      s.n += rowcount[static_cast<std::size_t>(b)];
    }
  }
}

bool anovafitter::factor(const std::vector<std::int64_t>& count, std::string& why) {
  const std::int32_t m = d_.m;
  if (lu_.allocsize(m, m) != 0 || piv_.allocsize(m) != 0) {
    why = "out of memory";
    return false;
  }
  // All observations of a block have the same regressors, so its count is added once for every
  // pair of its columns. Constant homophily with counts 2, 3, 3, 2 gives X'X = (4, 4; 4, 10).
  for (std::size_t bl = 0; bl < d_.blockcols.size(); ++bl) {
    const auto c = static_cast<long double>(count[bl]);
    if (c == 0) continue;
    for (const std::int32_t x : d_.blockcols[bl])
      for (const std::int32_t y : d_.blockcols[bl]) lu_.row(x + 1)[y] += c;
  }
  // A column without observations is a zero row of X'X (the decomposition
  // would stop at it); name it.
  for (std::int32_t c = 1; c <= m; ++c)
    if (lu_.getvalue(c, c) == 0) {
      why = (d_.code == anovastructuralblockmodel ? "block " : "") + d_.labels[static_cast<std::size_t>(c - 1)] +
            " has no observations";
      if (c == m) why = "there are no observations";
      return false;
    }
  // Must be read before the decomposition overwrites lu_. It equals N, the intercept's diagonal,
  // and makes the pivot test below relative to the number of observations.
  long double scale = 0;
  for (std::int32_t c = 1; c <= m; ++c) scale = std::max(scale, std::fabs(lu_.getvalue(c, c)));
  extended parity = 1;
  if (ludecomposeext(lu_, piv_, parity) != 0) {
    why = "the normal equations cannot be decomposed";
    return false;
  }
  for (std::int32_t c = 1; c <= m; ++c)
    if (std::fabs(lu_.getvalue(c, c)) <= scale * 1e-12L) {
      // Every column is a sum of blocks: with the intercept's own block
      // (k, k) empty the indicators add up to the intercept.
      const std::int32_t k = d_.k;
      // With k = 2 and counts 3, 4, 4, 0 the diagonal 3, 4, 4, 11 has no zero, so the earlier test
      // passes, but the last pivot is 11 - 3 - 4 - 4 = 0.
      if (d_.code == anovastructuralblockmodel && count[static_cast<std::size_t>(k * k - 1)] == 0)
        why = "block " + std::to_string(k) + "-" + std::to_string(k) + " has no observations";
      else why = "the model's columns are linearly dependent (every observation falls in the same kind of block)";
      return false;
    }
  return true;
}

void anovafitter::fit(const anovablocksums& s, anovafitresult& r) const {
  const std::int32_t m = d_.m;
  evector xty;
  xty.allocsize(m);
  for (std::size_t bl = 0; bl < d_.blockcols.size(); ++bl)
    for (const std::int32_t c : d_.blockcols[bl]) xty[c + 1] += s.sum[bl];
  evector b;
  b.allocsize(m);
  // The back substitution works in place on b, while xty is still needed for the explained sum.
  for (std::int32_t c = 1; c <= m; ++c) b[c] = xty[c];
  lubacksubstituteext(lu_, piv_, b);
  r.n = s.n;
  r.b.assign(static_cast<std::size_t>(m), 0);
  long double explained = 0;
  for (std::int32_t c = 1; c <= m; ++c) {
    r.b[static_cast<std::size_t>(c - 1)] = b[c];
    explained += b[c] * xty[c];
  }
  const long double nn = s.n > 0 ? static_cast<long double>(s.n) : 1;
  r.sst = s.ssq - s.total * s.total / nn;
  // y'y - b'X'y is the residual sum only at the least squares solution. Example: 4 in-group cells
  // with 3 ones and 8 others with 2 give b = 0.5 and 0.25, explained 0.5 * 3 + 0.25 * 5 = 2.75,
  // sse 5 - 2.75 = 2.25, sst 5 - 25 / 12 = 2.917 and R-square 0.229.
  r.sse = s.ssq - explained;
  // A constant response has no variation to explain and gets 0 instead of a division by zero.
  r.r2 = r.sst > 0 ? (r.sst - r.sse) / r.sst : 0;
}

// Uses only the design and the counts, so it does not depend on factor. Without observations every
// entry is 0.
std::vector<long double> anovafitter::columnsds(const std::vector<std::int64_t>& count) const {
  std::vector<long double> ones(static_cast<std::size_t>(d_.m), 0);
  long double n = 0;
  for (std::size_t bl = 0; bl < d_.blockcols.size(); ++bl) {
    n += static_cast<long double>(count[bl]);
    for (const std::int32_t c : d_.blockcols[bl]) ones[static_cast<std::size_t>(c)] += count[bl];
  }
  // A 0/1 column with the share p of ones: p (1 - p).
  for (long double& x : ones) {
    const long double p = n > 0 ? x / n : 0;
    // The maximum keeps a rounding error below 0 out of the root. A column with 4 ones in 12
    // observations gives sqrt(1/3 * 2/3) = 0.471.
    x = std::sqrt(std::max(0.0L, p * (1 - p)));
  }
  return ones;
}

// Adds the coefficients of the columns that are 1 in the block: with b = 0.5 and 0.25 an in-group
// block gives 0.75, any other 0.25. If the sums were taken less an origin, so is this value.
long double anovafitter::fitted(const anovafitresult& r, std::int32_t bl) const {
  long double v = 0;
  for (const std::int32_t c : d_.blockcols[static_cast<std::size_t>(bl)]) v += r.b[static_cast<std::size_t>(c)];
  return v;
}

}  // namespace vt
