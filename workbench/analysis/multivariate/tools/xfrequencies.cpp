#include "workbench/analysis/multivariate/tools/xfrequencies.h"

#include <algorithm>
#include <string>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "kernels/stats/utfreq.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

std::string frequencycategory(float v) { return realstr(0, 3, static_cast<extended>(v)); }

bool frequencytable(const tsmat3& m, const frequencysettings& s, tsmat& out) {
  const std::int32_t nr = m.nr, nc = m.nc;
  const std::int32_t levels = s.mode == frequencymode::matrices ? m.nm : std::min(m.nm, 1);
  const bool skipdiag = s.excludediag && nr == nc;
  auto counted = [&](std::int32_t i, std::int32_t j) { return !(skipdiag && i == j); };
  tfreq freq;
  if (!freq.alloc(16)) return false;
  for (std::int32_t k = 1; k <= levels; ++k)
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        if (counted(i, j) && freq.addcasehashed(frequencycategory(m.getvalue(k, i, j)), false) < 0) return false;
  if (s.byvalues) freq.sortbyvalue('A');
  else freq.sortbyfreq('D');
  const std::int32_t cats = freq.readn();
  // One range (row, column or matrix) counted into line r of the result.
  const bool byrow = s.mode == frequencymode::rows;
  const std::int32_t ranges = byrow ? nr : s.mode == frequencymode::columns ? nc : levels;
  if (byrow ? !out.allocsize(nr, cats) : !out.allocsize(cats, ranges)) return false;
  tstrvec& catlabels = byrow ? out.cdvn : out.rdvn;
  tstrvec& rangelabels = byrow ? out.rdvn : out.cdvn;
  catlabels.allocsize(cats);
  for (std::int32_t c = 1; c <= cats; ++c) catlabels.setvalue(c, freq.dvn.getvalue(c));
  const tstrvec& given = byrow ? m.rdvn : s.mode == frequencymode::columns ? m.cdvn : m.mdvn;
  if (given.n >= ranges) {
    rangelabels.allocsize(ranges);
    for (std::int32_t r = 1; r <= ranges; ++r) rangelabels.setvalue(r, given.lget(r));
  }
  for (std::int32_t r = 1; r <= ranges; ++r) {
    freq.clearvals();
    freq.map.n = 0;
    auto add = [&](std::int32_t k, std::int32_t i, std::int32_t j) {
      if (counted(i, j)) freq.addcasehashed(frequencycategory(m.getvalue(k, i, j)), true);
    };
    if (byrow) {
      for (std::int32_t j = 1; j <= nc; ++j) add(1, r, j);
    } else if (s.mode == frequencymode::columns) {
      for (std::int32_t i = 1; i <= nr; ++i) add(1, i, r);
    } else {
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t j = 1; j <= nc; ++j) add(r, i, j);
    }
    for (std::int32_t c = 1; c <= cats; ++c) {
      const extended v = s.proportions ? (freq.tot > 0 ? static_cast<extended>(freq.f[c]) / freq.tot : 0)
                                       : static_cast<extended>(freq.f[c]);
      if (byrow) out.fput(r, c, v);
      else out.fput(c, r, v);
    }
  }
  return true;
}

bool runfrequencies(const frequencysettings& s) {
  logfile log("Frequencies", logbanner);
  log.dataset(s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmat3ds in;
  tsmatds out;
  const bool ok = in.load(s.inputfn) && frequencytable(in, s, out) && out.save(s.outputfn);
  if (ok) writematrix(log, out, pagesize, 10, s.proportions ? 6 : 0, 1, "0", ".");
  log.browse();
  return ok;
}

}  // namespace vt
