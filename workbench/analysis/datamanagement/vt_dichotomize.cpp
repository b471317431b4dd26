#include "workbench/analysis/datamanagement/vt_dichotomize.h"

#include <memory>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "foundation/utunivariate.h"
#include "textio/utlogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/analysis/datamanagement/vt_housekeeping.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

const char* const dichotomizeoperators[6] = {
    "Greater Than", "Greater Than or Equal to", "Equal to", "Less Than or Equal to", "Less Than", "Not equal to"};
const char* const dichotomizediagonals[5] = {"Set to zero", "Set to missing", "Set to \"then\" value",
                                             "Set to \"else\" value", "Follow dichotomization rule"};

namespace {

const char* const dichotomizetags[6] = {"_GT_", "_GE_", "_EQ_", "_LE_", "_LT_", "_NE_"};

// A then or else text: its number, missing for a missing word, else the fallback.
extended dichotomizeresultvalue(const std::string& text, extended fallback) {
  extended x = 0;
  if (strtoextended(text, x, false, 0) == 0 && !ismissingstr(text)) return x;
  return ismissingstr(text) ? missingvalue : fallback;
}

}  // namespace

std::string dichotomizeoutputname(const std::string& input, std::int32_t op, const std::string& cutoff) {
  const char* tag = op >= 0 && op < 6 ? dichotomizetags[op] : "_";
  return barename(input) + tag + nametoken(cutoff);
}

void dichotomizevalues(const dichotomizesettings& s, extended& cutoff, extended& thenv, extended& elsev) {
  cutoff = 0;
  if (ismissingstr(s.cutoff) || strtoextended(s.cutoff, cutoff, false, 0) != 0) cutoff = 0;
  thenv = dichotomizeresultvalue(s.thenvalue, 1);
  elsev = dichotomizeresultvalue(s.elsevalue, 0);
}

bool rundichotomize(const dichotomizesettings& s) {
  tlogfile log = tlogfile::stdcreate("Dichotomize Dataset");
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Dichotomization operator:", s.op >= 0 && s.op < 6 ? dichotomizeoperators[s.op] : "");
  log.putstr("Cutoff value:", s.cutoff);
  log.putstr("\"Then\" value:", s.thenvalue);
  log.putstr("\"Else\" value:", s.elsevalue);
  log.putstr("Diagonals option:", s.diagonals >= 0 && s.diagonals < 5 ? dichotomizediagonals[s.diagonals] : "");
  log.lf(1);

  extended cutoff = 0, thenv = 1, elsev = 0;
  dichotomizevalues(s, cutoff, thenv, elsev);
  bool saved = false;
  tsmatds x;
  [&] {
    if (!x.loadhdr(s.inputfn)) return;
    const std::int32_t nm = x.nm;
    const bool square = x.nr == x.nc;
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!x.loaddat()) return;
      // A missing cell never passes the comparison: those the rule reads
      // take the else value, said so rather than counted as known.
      std::int64_t unknown = 0;
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j)
          if ((i != j || !square || s.diagonals == 4) && ismissing(x.fget(i, j))) ++unknown;
      x.dichotomize(s.op, s.diagonals, cutoff, thenv, elsev, true);
      tunivariate u;
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j)
          if (i != j || !square) u.addcase(x.fget(i, j));  // missing cells are skipped
      u.calc();
      if (!x.savedat(s.outputfn, 0)) return;
      if (printable(x.nr, x.nc)) {
        if (nm > 1) log.put("Matrix: " + x.getmatlabel(k));
        logtable(log, x);
      }
      log.put("Number of 1s: " + defaultfloattext(static_cast<double>(u.tot)));
      log.put("Number of cells: " + defaultfloattext(static_cast<double>(u.n)));
      log.put("Density: " + (u.n > 0 ? defaultfloattext(static_cast<double>(u.mean)) : std::string("undefined")));
      if (unknown > 0)
        log.put(std::to_string(unknown) + (unknown == 1 ? " missing cell took" : " missing cells took") +
                " the else value.");
      log.lf(1);
    }
    saved = x.savehdr(s.outputfn);
  }();
  x.ds.closeall();
  log.browse("vantorlog");
  return saved;
}

}  // namespace vt
