#include "workbench/analysis/statistics/dyadic/xmorangeary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/firstgen/uheader.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/uautocorrelation.h"
#include "platform/system/messages.h"
#include "platform/system/parallel.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

std::int32_t morangearymethodcode(const std::string& text) { return matchkeyword(text, {"g", "mo", "d", "ma"}, 4); }

std::string morangearymethodname(std::int32_t code) {
  switch (code) {
    case gearymethod:
      return "Geary";
    case moranmethod:
      return "Moran";
    case diffmethod:
      return "Diff";
    case matchmethod:
      return "Match";
    default:
      return "Unknown";
  }
}

morangearysettings& morangearysettingsnow() {
  static morangearysettings s;
  return s;
}

namespace {

// The first word of text (a quoted name kept whole, quotes dropped); text
// loses it and the blanks after it.
std::string takeword(std::string& text) {
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) {
    text.clear();
    return {};
  }
  std::string word;
  std::size_t end = 0;
  if (text[at] == '"') {
    end = text.find('"', at + 1);
    word = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    end = end == std::string::npos ? text.size() : end + 1;
  } else {
    end = text.find_first_of(" \t", at);
    if (end == std::string::npos) end = text.size();
    word = text.substr(at, end - at);
  }
  const std::size_t next = text.find_first_not_of(" \t", end);
  text = next == std::string::npos ? std::string() : text.substr(next);
  return word;
}

std::string autocorrline(const std::string& caption, double value) {
  return padleft(caption, 25) + realstr(12, 3, value);
}

}  // namespace

bool morangearypass(const morangearysettings& s) {
  logfile log("TOOLS>AUTOCORRELATION>QUANTITATIVE", logbanner);
  log.putfn("Proximities: ", s.network);
  log.putstr("Attribute(s): ", s.attribute);
  log.putstr("Method: ", morangearymethodname(s.method));
  log.putstr("# of Permutations:", intstr(s.permutations));
  log.putstr("Center attribute?", yesno(s.centre));
  log.putstr("Random seed: ", intstr(s.seed));
  log.lf(1);

  smatrix w;
  if (w.load(s.network) != 0) return false;
  if (!w.square()) {
    showerror("ERROR: Proximity matrix must be square.");
    return false;
  }
  const std::int32_t n = w.nr;

  std::string rest = s.attribute;
  const std::string xname = takeword(rest);
  {
    std::string after = rest;
    if (matchesany(takeword(after), "@COL", true)) rest = after;
  }
  if (trimset(rest, " \t").empty()) rest = "ALL";
  smatrix x;
  if (x.load(xname) != 0) return false;
  // The list is read over the attribute dataset's own columns, so ALL and
  // ranges never reach past them.
  dslvector cols;
  if (parsenumlist(rest, cols, 1, x.nc, 1) != 0) return false;
  if (cols.n < 1) {
    showerror("ERROR: No attributes specified.");
    return false;
  }
  for (std::int32_t c = 1; c <= cols.n; ++c)
    if (cols.iget(c) < 1 || cols.iget(c) > x.nc) {
      showerror("ERROR: " + xname + " has no column " + intstr(cols.iget(c)) + ".");
      return false;
    }
  if (x.nr != n) {
    showerror("ERROR: " + xname + " must have the same number of rows as " + s.network + ".");
    return false;
  }
  std::int32_t hr = 0, hc = 0, wm = 1, xm = 1;
  peekheader(s.network, hr, hc, wm);
  peekheader(xname, hr, hc, xm);
  if (wm > 1 || xm > 1) {
    log.writeline("WARNING: Only the first matrix in a dataset is utilized.");
    log.lf(1);
  }
  if (s.method != gearymethod && s.method != moranmethod) {
    showerror("ERROR: Unknown method");
    return false;
  }
  globalseed = static_cast<std::uint32_t>(s.seed);

  // A node whose value is missing in a chosen column is left out with its
  // ties: from S0, from n and from the mean and SS alike.
  std::vector<std::int32_t> kept;
  for (std::int32_t i = 1; i <= n; ++i) {
    bool known = true;
    for (std::int32_t c = 1; c <= cols.n && known; ++c) known = x.fget(i, cols.iget(c)) < 1E37;
    if (known) kept.push_back(i);
  }
  const auto k = static_cast<std::int32_t>(kept.size());
  if (k < 2) {
    showerror("ERROR: " + s.attribute + " has a known value for " + (k == 0 ? "no node" : "one node only") +
              ": no autocorrelation can be computed.");
    return false;
  }
  if (k < n) {
    log.writeline(n - k == 1 ? "1 node with a missing value was left out, with its ties."
                             : intstr(n - k) + " nodes with a missing value were left out, with their ties.");
    log.lf(1);
  }

  pairstatistic stat;
  stat.n = k;
  stat.diagonal = s.diagonal;
  const auto uk = static_cast<std::size_t>(k);
  stat.w.resize(uk * uk);
  sys::eachblock(k, 64, [&](std::int64_t first, std::int64_t last) {
    for (auto a = static_cast<std::size_t>(first); a < static_cast<std::size_t>(last); ++a) {
      const float* from = w.row(kept[a]);
      for (std::size_t b = 0; b < uk; ++b) stat.w[a * uk + b] = from[kept[b] - 1];
    }
  });
  // One chain over the cells in row order, as the statistic's scale has
  // always been summed.
  double s0 = 0;
  for (std::size_t a = 0; a < uk; ++a) {
    const float* from = w.row(kept[a]);
    for (std::size_t b = 0; b < uk; ++b) {
      const double v = from[kept[b] - 1];
      if (v < 1E37 && (a != b || s.diagonal)) s0 += v;
    }
  }

  std::vector<std::vector<double>> values(uk, std::vector<double>(static_cast<std::size_t>(cols.n)));
  double ss = 0;
  for (std::int32_t c = 1; c <= cols.n; ++c) {
    const std::int32_t col = cols.iget(c);
    double mean = 0;
    for (std::int32_t i : kept) mean += x.fget(i, col);
    if (!s.centre) mean = 0;
    else mean /= static_cast<double>(k);
    for (std::size_t a = 0; a < uk; ++a) {
      const double centred = x.fget(kept[a], col) - mean;
      values[a][static_cast<std::size_t>(c - 1)] = centred;
      ss += centred * centred;
    }
  }

  stat.setpairs(values, s.method == gearymethod);
  stat.index();
  // The pair values over every node; a pair with a left-out node is missing.
  smatrix m;
  if (m.allocsize(n, n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) std::fill_n(m.row(i), n, static_cast<float>(missingvalue));
  sys::eachblock(k, 64, [&](std::int64_t first, std::int64_t last) {
    for (auto a = static_cast<std::size_t>(first); a < static_cast<std::size_t>(last); ++a) {
      const double* from = stat.m.data() + a * uk;
      float* to = m.row(kept[a]);
      for (std::size_t b = 0; b < uk; ++b)
        to[kept[b] - 1] = static_cast<float>(std::isnan(from[b]) ? static_cast<double>(missingvalue) : from[b]);
    }
  });
  m.title = morangearymethodname(s.method) + " pair values";
  if (m.save(s.output) != 0) return false;

  permutationresult r;
  {
    sys::progressscope scope("Calculating ...", s.permutations, 10);
    r = permutationtest(stat, s.permutations, &scope.monitor());
  }

  const bool geary = s.method == gearymethod;
  const double scale = geary ? (k - 1) / (2 * s0 * ss) : k / (s0 * ss);
  const bool scalable = s0 != 0 && ss != 0 && std::isfinite(scale);
  if (!scalable)
    log.writeline(s0 == 0 ? "The proximities have no weight (S0 = 0): the statistic is undefined."
                          : "The attribute has no variance (SS = 0): the statistic is undefined.");
  auto scaled = [&](double v) { return scalable ? v * scale : static_cast<double>(missingvalue); };
  const double independence = geary ? 1.0 : -1.0 / (k - 1);
  if (geary) {
    log.writeline("NOTE: Smaller values indicate positive autocorrelation.");
    log.writeline("      A value of 1.0 indicates perfect independence.");
  } else {
    log.writeline("NOTE: Larger values indicate positive autocorrelation.");
    log.writeline("      A value of " + realstr(0, 3, independence) + " indicates perfect independence.");
  }
  log.lf(1);
  const double value = scaled(r.observed);
  log.writeline(autocorrline("Autocorrelation:", value));
  const double it = static_cast<double>(r.iterations);
  // The observed arrangement counts as one of the arrangements.
  auto proportion = [&](std::int64_t count) { return static_cast<double>(count + 1) / (it + 1); };
  double significance = missingvalue;
  if (r.iterations > 0 && scalable) significance = proportion(value >= independence ? r.large : r.small);
  if (r.iterations == 0) log.writeline("No permutation was run: the significance is undefined.");
  log.writeline(autocorrline("Significance: ", significance));
  log.lf(1);
  if (r.iterations > 0) {
    log.writeline(autocorrline("Permutation average:", scaled(r.mean)));
    log.writeline(autocorrline("Standard error:", scaled(r.sd)));
    log.writeline(autocorrline("Proportion as large:", proportion(r.large)));
    log.writeline(autocorrline("Proportion as small:", proportion(r.small)));
  }
  log.browse();
  return true;
}

}  // namespace vt
