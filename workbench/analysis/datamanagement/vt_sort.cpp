#include "workbench/analysis/datamanagement/vt_sort.h"

#include <algorithm>
#include <cctype>

#include "core/datasets/utsmat3ds.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utdvec.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

sortsettings& sortcommandsettings() {
  static sortsettings s;
  return s;
}

namespace {

// 1..n in order; allocate alone leaves the count as it was.
void selectall(tdsl& list, std::int32_t n) {
  list.allocate(n, false);
  list.n = std::max(n, 0);
}

// Missing labels as prefix + position, so the saved labels show the old order.
void fillmissinglabels(tstrvec& v, std::int32_t n, const std::string& prefix) {
  for (std::int32_t i = 1; i <= n; ++i)
    if (!v.hasval(i) || v.getvalue(i).empty()) v.safesetvalue(i, prefix + intstr(i));
}

// The list 1..n put in the order of the criterion (Shell sort, not stable).
bool sortlist(tdsl& list, const evector& criterion, std::int32_t n, char direction) {
  if (criterion.n != n) {
    showerror("ERROR: Criterion vector has " + intstr(criterion.n) + " values.");
    return false;
  }
  tdvec key;
  key.alloc(n, true, true);
  for (std::int32_t i = 1; i <= n; ++i) key.fput(i, criterion.fget(i), 0);
  selectall(list, n);
  key.sort(direction, &list);
  return true;
}

}  // namespace

bool sortbyattribute(const sortsettings& s) {
  logfile log("Sort", logbanner);
  log.putfn("Dataset to sort:", s.inputfn);
  log.putstr("Dimension:", s.dims);
  log.putstr("Direction:", s.order);
  log.putstr("Criterion:", s.criterion);
  log.lf(1);
  tsmat3ds x;
  if (!x.load(s.inputfn)) return false;
  x.ds.closeall();
  evector criterion;
  if (!readvectorbox(criterion, "Criterion vector", s.criterion, 255, "sort key")) return false;
  const char direction = !s.order.empty() && (s.order[0] == 'D' || s.order[0] == 'd') ? 'D' : 'A';
  const char dim = s.dims.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.dims[0])));
  if (dim == 'B') {
    if (x.nr != x.nc) {
      showerror("ERROR: Can't sort rows & columns simultaneously because data matrix is not square.");
      return false;
    }
    if (!sortlist(x.rdsl, criterion, x.nr, direction)) return false;
    x.cdsl.copy(x.rdsl);
    fillmissinglabels(x.rdvn, x.nr, "R");
    fillmissinglabels(x.cdvn, x.nc, "C");
  } else if (dim == 'C') {
    if (!sortlist(x.cdsl, criterion, x.nc, direction)) return false;
    fillmissinglabels(x.cdvn, x.nc, "C");
  } else if (dim == 'R') {
    fillmissinglabels(x.rdvn, x.nr, "R");
    if (!sortlist(x.rdsl, criterion, x.nr, direction)) return false;
  }
  if (!x.savedsl(s.outputfn)) return false;
  x.ds.closeall();
  tsmat3ds y;
  if (y.load(s.outputfn)) writematrixlevels(log, y, pagesize, -1, -1, 1, "0");
  y.ds.closeall();
  log.lf(1);
  log.writeline("Sorted data saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

void alphabeticorders(tmat& x, const sortalphasettings& s) {
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  selectall(x.rdsl, x.nr);
  selectall(x.cdsl, x.nc);
  selectall(x.mdsl, nm);
  auto byl = [](const tstrvec& labels, std::int32_t n, tdsl& list) {
    if (!labels.hasval(n)) return;
    tstrvec keys;
    keys.copytstrvec(labels);
    keys.n = n;
    keys.sort('A', &list);
  };
  if (s.rows) byl(x.rdvn, x.nr, x.rdsl);
  if (s.cols) byl(x.cdvn, x.nc, x.cdsl);
  if (s.mats) byl(x.mdvn, nm, x.mdsl);
}

void sortalphabetically(const sortalphasettings& s) {
  logfile log("Sort Alphabetically", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmat3ds x;
  if (x.load(s.inputfn)) {
    x.ds.closeall();
    alphabeticorders(x, s);
    x.title.clear();
    if (x.savedsl(s.outputfn)) {
      x.ds.closeall();
      tsmat3ds y;
      if (y.load(s.outputfn)) {
        if (y.nc >= 300) log.writeline("Display suppressed.");
        else writematrixlevels(log, y, 32000, -1, -1, 1, "0");
      }
      y.ds.closeall();
      log.writeline("Sorted data saved as dataset " + s.outputfn);
    }
  }
  x.ds.closeall();
  log.browse();
}

}  // namespace vt
