#include "workbench/analysis/datamanagement/xolddiagonal.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmatds.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

olddiagonalsettings& olddiagonalcommandsettings() {
  static olddiagonalsettings s;
  return s;
}

bool olddiagonalvalues(const std::string& text, std::int32_t d, evector& v) {
  std::istringstream words(text);
  std::string first;
  words >> first;
  extended x = 0;
  const bool numbers = !first.empty() && (matchesany(first, "@all|@first|@last|@none|@na|missing", true) ||
                                          strtoextended(first, x, false, 0) == 0);
  v.dealloc();
  v.n = 0;
  std::vector<std::string> reasons;
  if (numbers) {
    parsenumlist(text, v, 1, d, 1);
  } else if (!first.empty()) {
    std::string name;
    char letter = 'c';
    std::int32_t index = 1;
    splitvectorspec(text, name, letter, index);
    // The reader's reason, when it gives one, goes into the one box.
    sys::helderrors held;
    if (loadvecfromdataset(name, v, letter, index) != 0) {
      v.dealloc();
      v.n = 0;
    }
    reasons = held.texts;
  }
  if (!v.hasval() || v.n < 1) {
    std::string why = "ERROR: No new diagonal values in: " + text;
    for (const std::string& r : reasons) why += "\n" + r;
    showerror(why);
    return false;
  }
  const std::int32_t given = v.n;
  if (given < d) {
    if (v.reallocsize(d) != 0) return false;
    for (std::int32_t j = given + 1; j <= d; ++j) v.fput(j, v.fget((j - 1) % given + 1));
  }
  return true;
}

bool olddiagonaldataset(const olddiagonalsettings& s) {
  logfile log("Diagonal", logbanner);
  log.dataset(s.inputfn);
  log.lf(1);
  tsmatds x, old;
  if (!x.loadhdr(s.inputfn)) return false;
  const std::int32_t d = std::min(x.nr, x.nc), nm = std::max<std::int32_t>(x.nm, 1);
  evector v;
  if (!olddiagonalvalues(s.newvalues, d, v)) return false;
  if (!old.allocsize(d, 1)) return false;
  copystoredlabels(old.rdvn, x.rdvn, d);
  tsavegroup outputs;
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (!x.loaddat()) return false;
    for (std::int32_t j = 1; j <= d; ++j) {
      old.fput(j, 1, x.fget(j, j));
      x.fput(j, j, v.fget(j));
    }
    if (!x.savedat(s.outputm, 0) || !old.savedat(s.outputd, 0)) return false;
    if (d < 50) {
      if (nm > 1) log.writeline("Matrix " + x.getmatlabel(k));
      logtable(log, x);
    }
  }
  if (!x.savehdr(s.outputm)) return false;
  old.title = "Diagonal values from " + s.inputfn;
  old.nm = nm;
  copystoredlabels(old.mdvn, x.mdvn, nm);
  if (!old.savehdr(s.outputd) || !outputs.commit()) return false;
  log.writeline("Matrix with new diagonal values saved as dataset " + s.outputm);
  log.writeline("Old diagonal values saved as diagonal matrix in dataset " + s.outputd);
  log.browse();
  lastoutput = s.outputm;
  return true;
}

}  // namespace vt
