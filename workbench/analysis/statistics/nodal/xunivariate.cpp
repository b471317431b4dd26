/*
 * Computes descriptive statistics one matrix at a time, so a dataset of many levels never needs
 * more than one input matrix and one table here. The input header gives the number of levels; each
 * is then loaded, summarised, printed and added to the output data. The output header comes last,
 * after the loop, and the log is shown only when everything has been written.
 */
#include "workbench/analysis/statistics/nodal/xunivariate.h"

#include <algorithm>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/stats/ustats.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

univariatesettings& univariatesettingsofrun() {
  static univariatesettings s;
  return s;
}

std::string univariatedimensionname(std::int32_t code) {
  switch (code) {
    case 1:
      return "MATRIX";
    case 2:
      return "ROWS";
    case 3:
      return "COLUMNS";
    default:
      return "UNKNOWN";
  }
}

// The order of the letters is the code: "rows" matches the second and gives 2. It must stay in
// step with the switches on the dimension in this file.
std::int32_t univariatedimensioncode(const std::string& text) { return matchkeyword(text, {"M", "R", "C"}, 3); }

bool univariaterun(const univariatesettings& s) {
  if (s.dimension < 1 || s.dimension > 3) {
    // Nothing would be computed for it: say so rather than save an empty dataset.
    showerror("ERROR: \"" + s.dimtext + "\" is not a dimension to analyse. Choose Columns, Rows or Matrices.");
    return false;
  }
  logfile log("Univariate Statistics", logbanner);
  log.putstr("Dimension:", univariatedimensionname(s.dimension));
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  // A header that counts no levels still stands for one matrix, so the loop runs at least once.
  const std::int32_t levels = std::max<std::int32_t>(1, x.df.nl);
  // Off a square matrix there is no diagonal to leave out.
  const bool diagonal = s.diagonal || x.nr != x.nc;
  log.putstr("Diagonal valid?", yesno(diagonal));
  log.dataset(s.inputfn);
  log.lf(1);
  smatrix stats;
  for (std::int32_t r = 1; r <= levels; ++r) {
    if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
    // The same stats object serves every level, so the title left by the previous one is cleared
    // before the next table is built.
    stats.title.clear();
    smallint built = 0;
    switch (s.dimension) {
      case 1:
        built = cellstats(x, stats, diagonal);
        break;
      case 2:
        built = rowstats(x, stats, diagonal);
        break;
      default:
        built = colstats(x, stats, diagonal);
        break;
    }
    if (built != 0) return false;
    if (levels > 1) {
      log.lf(1);
      log.writeline("Matrix: " + x.df.ldvn.sget(r));
    }
    stats.display(log, pagesize, 0, -1);
    if (stats.savedata(s.outputfn) != 0) return false;
  }
  x.closeinfile();
  // The saved table knows nothing of the levels until here. With three input matrices the loop has
  // called savedata three times, and this one header then records 3 levels under the labels of the
  // input.
  stats.df.setnl(levels);
  stats.df.ldvn.copy(x.df.ldvn);
  if (stats.closeoutfile() != 0 || stats.savehdr(s.outputfn) != 0) return false;
  log.outfile("Statistics saved as dataset ", s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
