#include "workbench/analysis/multivariate/tools/xcountcombinations.h"

#include <algorithm>
#include <string>

#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "kernels/stats/utfreq.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

namespace {

void combinationslog(logfile& log, const std::string& inputfn, const std::string& outputfn) {
  log.dataset(inputfn);
  log.putfn("Output dataset:", outputfn);
  log.lf(1);
}

// Every row of m counted into freq.
bool countrows(const timat& m, tfreq& freq, const std::string& separator) {
  for (std::int32_t i = 1; i <= m.nr; ++i)
    if (freq.addcasehashed(combinationkey(m, i, separator), false) < 0) return false;
  return true;
}

}  // namespace

std::string combinationkey(const timat& m, std::int32_t i, const std::string& separator) {
  std::string key;
  for (std::int32_t j = 1; j <= m.nc; ++j) {
    if (j > 1) key += separator;
    key += intstr(m.iget(i, j));
  }
  return key;
}

bool runcountcombinations(const std::string& inputfn, const std::string& outputfn) {
  logfile log("Count Combinations", logbanner);
  combinationslog(log, inputfn, outputfn);
  timatds in;
  tfreq freq;
  tsmatds out;
  const bool ok = [&] {
    if (!in.loadhdr(inputfn) || !freq.alloc(std::max(in.nr, 1))) return false;
    const std::int32_t levels = in.nm, nr = in.nr, nc = in.nc;
    for (std::int32_t l = 1; l <= levels; ++l) {
      in.setsize(nr, nc);
      if (!in.loaddat() || !countrows(in, freq, " ")) return false;
    }
    freq.sortbyfreq('D');
    const std::int32_t k = freq.readn();
    if (!out.allocsize(k, 2) || !out.rdvn.allocsize(k)) return false;
    for (std::int32_t r = 1; r <= k; ++r) {
      out.rdvn.setvalue(r, freq.dvn.getvalue(r));
      out.fput(r, 1, freq.f[r]);
      out.fput(r, 2, static_cast<extended>(freq.f[r]) / std::max(levels, 1));
    }
    return out.save(outputfn);
  }();
  if (!ok) {
    log.done();
    return false;
  }
  if (out.nr <= 250) writematrix(log, out, pagesize, 0, decimals, 1, "0", ".");
  log.browse();
  return true;
}

bool runsupremecourt(const std::string& inputfn, const std::string& outputfn) {
  logfile log("Count Combinations", logbanner);
  combinationslog(log, inputfn, outputfn);
  timatds in;
  if (!in.load(inputfn)) {
    log.done();
    return false;
  }
  constexpr std::int32_t voters = 9;
  if (in.nc != voters) {
    showerror("ERROR: " + inputfn + " has " + intstr(in.nc) + " columns; the analysis needs nine 0/1 columns.");
    log.done();
    return false;
  }
  const std::int32_t r = in.nr;
  const extended pseudo = 367;
  tsmat g, h;
  g.allocsize(voters, 1);
  h.allocsize(voters, 1);
  extended pg[voters + 1][2], ph[voters + 1][2], pb[voters + 1][2];
  for (std::int32_t t = 1; t <= voters; ++t) {
    extended s = 0;
    for (std::int32_t i = 1; i <= r; ++i) s += in.iget(i, t);
    pg[t][1] = (s + pseudo) / (r + pseudo);
    pg[t][0] = 1 - pg[t][1];
    ph[t][1] = r > 0 ? s / r : 0;
    ph[t][0] = 1 - ph[t][1];
    pb[t][1] = static_cast<extended>(0.84f);
    pb[t][0] = 1 - pb[t][1];
    g.fput(t, 1, pg[t][1]);
    h.fput(t, 1, ph[t][1]);
  }
  log.writeline("g - with");
  writematrix(log, g, pagesize, 0, 7, 1, "0", ".");
  log.writeline("h - without");
  writematrix(log, h, pagesize, 0, 7, 1, "0", ".");
  tsmatds out;
  tfreq freq;
  if (!out.allocsize(512, 9) || !freq.alloc(515) || !out.rdvn.allocsize(512)) {
    log.done();
    return false;
  }
  // The patterns with a majority of 1s, x1 outermost.
  std::int32_t row = 0;
  for (std::int32_t code = 0; code < 512; ++code) {
    std::int32_t x[voters + 1];
    std::int32_t k = 0;
    std::string key;
    for (std::int32_t t = 1; t <= voters; ++t) {
      x[t] = (code >> (voters - t)) & 1;
      k += x[t];
      key += x[t] ? '1' : '0';
    }
    if (k <= 4) continue;
    freq.addcasehashed(key, false);
    ++row;
    extended without = 1, with = 1, over = 1;
    for (std::int32_t t = 1; t <= voters; ++t) {
      without *= ph[t][x[t]];
      with *= pg[t][x[t]];
      over *= pb[t][x[t]];
    }
    out.fput(row, 3, without);
    out.fput(row, 4, with);
    out.fput(row, 5, k == 9 ? pseudo : without * r);
    out.fput(row, 6, with * (r + pseudo));
    out.fput(row, 7, k);
    out.fput(row, 8, over);
    out.fput(row, 9, over * (r + pseudo));
  }
  out.setsize(row, 9);
  freq.clearvals();
  freq.map.n = 0;
  // Rows of fewer than five 1s become entries of their own, not saved.
  for (std::int32_t l = 1; l <= std::max(in.nm, 1); ++l) countrows(in, freq, "");
  for (std::int32_t i = 1; i <= row; ++i) {
    out.rdvn.setvalue(i, freq.dvn.getvalue(i));
    out.fput(i, 1, freq.f[i]);
    out.fput(i, 2, static_cast<extended>(freq.f[i]) / std::max(in.nm, 1));
  }
  out.rdvn.n = row;
  const char* names[] = {"tot actual freq", "avg actual freq", "prb w/out", "prb w/",   "expfrq w/o",
                         "expfrq w/",       "split",           "over prob", "over freq"};
  out.cdvn.allocsize(9);
  for (std::int32_t j = 1; j <= 9; ++j) out.cdvn.setvalue(j, names[j - 1]);
  if (!out.save(outputfn)) {
    log.done();
    return false;
  }
  writematrix(log, out, pagesize, 0, 7, 1, "0", ".");
  log.browse();
  return true;
}

}  // namespace vt
