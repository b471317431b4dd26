#include "workbench/analysis/datamanagement/xbernoulli.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

bernoullisettings& bernoullicommandsettings() {
  static bernoullisettings s;
  return s;
}

bool probabilitiesgiven(const std::string& name) {
  return name.find_first_not_of(" \t") != std::string::npos && name != "NONE";
}

bool probabilityvector(logfile& log, bool row, const std::string& fn, const std::string& orient, std::int32_t index,
                       std::int32_t n, std::int32_t& seed, svector& v) {
  if (probabilitiesgiven(fn)) {
    log.putstr(row ? "Row probabilities:" : "Col. probabilities:", fn + " " + orient + " " + intstr(index));
    const char letter = orient.empty() ? 'C' : orient[0];
    // The loader reads nothing, without a word, at an index past the
    // dataset: say which index and what the dataset holds.
    std::int32_t nr = 0, nc = 0, nm = 0;
    if (peekheader(fn, nr, nc, nm) != 0) return false;  // the header's load said why
    const bool byrow = letter == 'R' || letter == 'r';
    const std::int32_t within = byrow ? nr : nc;
    if (index < 1 || index > within) {
      const std::string what = byrow ? "row" : "column";
      showerror("ERROR: Which Row/Column: " + fn + " has no " + what + " " + intstr(index) + "; its " + what +
                "s are 1 to " + intstr(within) + ".");
      return false;
    }
    if (loadrcdvector(fn, v, letter, index) != 0) return false;
    // A short vector would be read past its end.
    if (v.n < n) {
      showerror("ERROR: " + fn + " holds " + intstr(v.n) + " probabilities; " + intstr(n) + " are needed.");
      return false;
    }
    return true;
  }
  log.writeline(std::string(row ? "Row" : "Col.") + " probabilities drawn randomly from uniform distribution.");
  if (v.allocsize(n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i) v.fput(i, shuffledrandom(seed));
  return true;
}

bool cellprobabilities(logfile& log, const std::string& fn, std::int32_t n, std::int32_t& seed, smatrix& p) {
  if (probabilitiesgiven(fn)) {
    log.dataset(fn);
    log.lf(1);
    smatrix q;
    if (q.loadhdr(headerfilename(fn)) != 0 || q.loaddata(datafilename(fn)) != 0) return false;
    q.closeinfile();
    if (q.nr < n || q.nc < n) {
      showerror("ERROR: " + fn + " is " + intstr(q.nr) + " x " + intstr(q.nc) + "; a matrix of " + intstr(n) + " x " +
                intstr(n) + " probabilities is needed.");
      return false;
    }
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) p.fput(i, j, q.fget(i, j));
    return true;
  }
  log.lf(1);
  log.writeline("Cell probabilities are randomly drawn from uniform distribution.");
  log.lf(1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) p.fput(i, j, shuffledrandom(seed));
  return true;
}

std::int32_t bernoullisource(const std::string& text) {
  if (matchesany(text, "m|w", true)) return 1;
  if (matchesany(text, "ce", true)) return 4;
  if (matchesany(text, "r", true)) return 2;
  if (matchesany(text, "c", true)) return 3;
  return 0;
}

}  // namespace vt
