#include "workbench/analysis/statistics/dyadic/xjoincount.h"

#include <cstdint>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/permutationties.h"
#include "kernels/stats/uautocorrelation.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

joincountsettings& joincountsettingsnow() {
  static joincountsettings s;
  return s;
}

bool joincountpass(const joincountsettings& s) {
  logfile log("Categorical Autocorrelation: Join-Count Statistics", logbanner);
  log.putfn("Adjacency dataset: ", s.network);
  log.putstr("Attribute: ", s.attribute);
  log.putstr("# of Permutations:", intstr(s.permutations));
  log.putstr("Random seed: ", intstr(s.seed));
  log.lf(1);

  smatrix x;
  if (x.load(s.network) != 0) return false;
  smatrix table;
  if (table.allocsize(3, 5) != 0) return false;
  if (!x.square()) {
    showerror("ERROR: Proximity matrix must be square.");
    return false;
  }
  const std::int32_t n = x.nr;
  // A cell is a tie or not, as in a boolean matrix: a missing or negative
  // cell is no join.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) x.fput(i, j, iscelltie(x.fget(i, j)) ? 1 : 0);
  float sym = 1;
  if (x.symmetrize(sym, 1) != 0) return false;
  if (sym < 1) {
    log.writeline("Warning: Proximity matrix was only " + realstr(0, 2, static_cast<extended>(sym) * 100) +
                  " symmetric.");
    log.writeline("         It has been symmetrized by taking the larger Xij and Xji.");
    log.lf(1);
  }

  sivector attr;
  if (parselistspec(attr, s.attribute) != 0) return false;
  if (attr.n != n) {
    showerror("Categorical attribute vector must be of length " + intstr(n) + ".");
    return false;
  }
  sivector translation;
  if (recodeascending(attr, translation) != 0) return false;
  dslvector codes;
  if (codes.allocsize(translation.n) != 0) return false;
  codes.n = translation.n;
  for (std::int32_t c = 1; c <= translation.n; ++c) codes[c] = translation.iget(c);
  if (writetranslation(log, codes, "Row Attribute") != 0) return false;
  const std::int32_t k = translation.n;
  if (k > 2) {
    showerror("Categorical attribute vector must contain only two distinct values, not " + intstr(k));
    return false;
  }

  tiepairs ties;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j)
      if (x.fget(i, j) != 0) ties.emplace_back(i - 1, j - 1);
  std::vector<std::int32_t> code(static_cast<std::size_t>(n));
  std::int64_t m1 = 0, m2 = 0;
  for (std::int32_t a = 1; a <= n; ++a) {
    code[static_cast<std::size_t>(a - 1)] = attr.iget(a);
    (attr.iget(a) == 1 ? m1 : m2) += 1;
  }
  const joincountvalues obs = countjoins(ties, code.data());
  const auto t = static_cast<std::int64_t>(ties.size());
  const joincountexpected e = expectedjoins(t, m1, m2);
  const double expected[3] = {e.e11, e.e12, e.e22};
  const std::int64_t observed[3] = {obs.c11, obs.c12, obs.c22};
  for (std::int32_t r = 0; r < 3; ++r) {
    table.fput(r + 1, 1, expected[r]);
    table.fput(r + 1, 2, static_cast<double>(observed[r]));
    table.fput(r + 1, 3, static_cast<double>(observed[r]) - expected[r]);
  }

  if (s.permutations > 1) {
    globalseed = static_cast<std::uint32_t>(s.seed);
    // The permutation moves the codes among the actors, so the category
    // sizes stay.
    dslvector perm;
    if (perm.allocsize(n) != 0) return false;
    perm.n = n;
    for (std::int32_t a = 1; a <= n; ++a) perm[a] = code[static_cast<std::size_t>(a - 1)];
    std::int64_t large[3] = {0, 0, 0}, small[3] = {0, 0, 0};
    std::int64_t iterations = 0;
    {
      sys::progressscope scope("Calculating ..." + intstr(s.permutations), s.permutations, 10);
      std::vector<std::int32_t> now(static_cast<std::size_t>(n));
      while (iterations < s.permutations) {
        if (scope.monitor().step(iterations)) break;
        randompermute(perm);
        for (std::int32_t a = 1; a <= n; ++a) now[static_cast<std::size_t>(a - 1)] = perm.iget(a);
        const joincountvalues c = countjoins(ties, now.data());
        const std::int64_t got[3] = {c.c11, c.c12, c.c22};
        ++iterations;
        // Counts of ties, one term each: exact, the shared comparison all the same.
        const auto scale = static_cast<double>(2 * ties.size());
        for (std::int32_t r = 0; r < 3; ++r) {
          const auto g = static_cast<double>(got[r]), o = static_cast<double>(observed[r]);
          if (permutationatleast(g, o, scale)) ++large[r];
          if (permutationatmost(g, o, scale)) ++small[r];
        }
      }
    }
    if (iterations > 0) {
      const double d = static_cast<double>(iterations + 1);
      for (std::int32_t r = 0; r < 3; ++r) {
        table.fput(r + 1, 4, static_cast<double>(large[r] + 1) / d);
        table.fput(r + 1, 5, static_cast<double>(small[r] + 1) / d);
      }
    }
    log.writeline("Number of iterations = " + intstr(iterations));
  }

  if (table.alloclabels(0) != 0) return false;
  const char* cols[5] = {"Expected", "Observed", "Difference", "P >= Diff", "P <= Diff"};
  for (std::int32_t c = 1; c <= 5; ++c) table.cdvn.lput(c, cols[c - 1]);
  table.rdvn.lput(1, "1-1");
  table.rdvn.lput(2, "1-2");
  table.rdvn.lput(3, "2-2");
  table.display(log, pagesize, 10, 3);
  lastoutput = s.network;
  log.browse();
  return true;
}

}  // namespace vt
