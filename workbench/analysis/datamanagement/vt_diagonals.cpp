#include "workbench/analysis/datamanagement/vt_diagonals.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/utunivariate.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

const char* const setdiagonaltypes[6] = {"Max of ...", "Min of ...", "Sum of ...", "Zero", "One", "Existing diagonal"};
const char* const setdiagonalvalues[3] = {"Rows", "Columns", "Matrix"};
const char* const extractdiagonalformats[2] = {"Column vector", "Diagonal matrix"};

namespace {

extended diagonalpick(const tstatsrec& r, std::int32_t settype) {
  if (r.n <= 0) return 0;  // a line without valid cells has no statistic
  return settype == 0 ? r.max : settype == 1 ? r.min : r.tot;
}

}  // namespace

bool diagonalcolumns(tsmatds& x, tmat& out) {
  const std::int32_t n = x.nr, nm = std::max<std::int32_t>(x.nm, 1);
  if (!out.allocsize(n, nm)) return false;
  copystoredlabels(out.rdvn, x.rdvn, n);
  copystoredlabels(out.cdvn, x.mdvn, nm);
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (!x.loaddat()) return false;
    for (std::int32_t j = 1; j <= n; ++j) out.fput(j, k, x.fget(j, j));
  }
  return true;
}

void setdiagonal(tmat& x, std::int32_t settype, std::int32_t values, double constant) {
  const std::int32_t n = std::min(x.nr, x.nc);
  tstatsrec whole;
  if (settype < 3 && values == 2) whole = x.getstats(false);
  for (std::int32_t i = 1; i <= n; ++i) {
    extended v = x.fget(i, i);
    if (settype < 3) {
      const tstatsrec r = values == 0 ? x.getrowstats(i, false) : values == 1 ? x.getcolstats(i, false) : whole;
      v = diagonalpick(r, settype);
    } else if (settype == 3) {
      v = 0;
    } else if (settype == 4) {
      v = 1;
    }
    x.fput(i, i, v + constant);
  }
}

bool rungetdiagonal(const getdiagonalsettings& s) {
  tlogfile log = tlogfile::stdcreate("Get Diagonal");
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmatds x;
  tsmat out;
  bool saved = false;
  [&] {
    if (!x.loadhdr(s.inputfn)) return;
    if (x.nr != x.nc) {
      showerror(diagonalnotsquare);
      return;
    }
    if (!diagonalcolumns(x, out)) return;
    out.title = x.title;
    tsmatds y;
    if (!y.copy(out) || !y.save(s.outputfn)) return;
    logtable(log, out);
    saved = true;
  }();
  x.ds.closeall();
  log.browse("vantorlog");
  return saved;
}

bool runsetdiagonal(const setdiagonalsettings& s) {
  tlogfile log = tlogfile::stdcreate("Set Diagonal");
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmat3ds x;
  bool saved = false;
  [&] {
    if (!x.load(s.inputfn)) return;
    if (x.nr != x.nc) {
      showerror(diagonalnotsquare);
      return;
    }
    extended c = 0;
    if (strtoextended(s.constant, c, false, 0) != 0) c = 0;
    for (std::int32_t k = 1; k <= x.nm; ++k) {
      x.currentmat = k;
      setdiagonal(x, s.settype, s.values, static_cast<double>(c));
    }
    if (!x.save(s.outputfn)) return;
    for (std::int32_t k = 1; k <= x.nm; ++k) {
      x.currentmat = k;
      if (x.nm > 1) log.put("Matrix: " + x.getmatlabel(k));
      logtable(log, x);
    }
    saved = true;
  }();
  x.ds.closeall();
  log.browse("vantorlog");
  return saved;
}

bool runextractdiagonal(const extractdiagonalsettings& s, bool& notsquare) {
  notsquare = false;
  logfile log("EXTRACT DIAGONAL VALUES", logbanner);
  log.putfn("Input Dataset:", s.inputfn);
  log.putfn("Output Dataset:", s.outputfn);
  log.putstr("Diagonal saved as:", s.saveformat == 1 ? extractdiagonalformats[1] : extractdiagonalformats[0]);
  log.lf(1);
  tsmatds x;
  if (!x.loadhdr(s.inputfn)) return false;
  if (x.nr != x.nc) {
    notsquare = true;
    showerror("You can only extract diagonal values from a square matrix.");
    return false;
  }
  const std::string title = "Diagonals of " + barename(s.inputfn);
  bool saved = false;
  [&] {
    if (s.saveformat != 1) {
      tsmatds out;
      if (!diagonalcolumns(x, out)) return;
      out.title = title;
      if (!out.save(s.outputfn)) return;
      logtable(log, out);
      saved = true;
      return;
    }
    const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!x.loaddat()) return;
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j)
          if (i != j) x.fput(i, j, 0);
      x.title = title;
      if (!x.savedat(s.outputfn, 0)) return;
      logtable(log, x);
    }
    saved = x.savehdr(s.outputfn);
  }();
  x.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
