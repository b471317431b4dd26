#include "workbench/analysis/cohesion/vt_networkdensity.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <sstream>
#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utrowsave.h"
#include "core/datasets/utsmatds.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/usourceblocks.h"
#include "platform/system/parallel.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// The labelled table of the matrix printer, line by line into the log.
void displayinlog(logfile& log, const tmat& m) {
  std::ostringstream s;
  m.displayasmatrix(s, columnwidth, decimals);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.writeline(line);
}

// The first pass of the density of every level of name, the rows read a
// block at a time and not held; it stops at the first value that is not 0
// or 1 (rows then holds less than every level). False when a read fails.
bool densitypass(const std::string& name, bool diagonal, std::vector<densityrow>& rows) {
  tsmat z;
  tsmatrowload in;
  if (!in.begin(name, z)) return false;
  for (std::int32_t k = 1; k <= z.nm; ++k) {
    densitycounter count(z.nr, z.nc, diagonal);
    for (std::int32_t i = 1; i <= z.nr; ++i) {
      const float* row = in.next();
      if (row == nullptr) return false;
      count.add(i, row);
      if (!count.binary()) {
        in.close();
        return true;
      }
    }
    rows.push_back(count.result());
  }
  in.close();
  return true;
}

}  // namespace

bool rundensity(const densitysettings& s) {
  logfile log("Density / Average Matrix Value", logbanner);
  log.dataset(s.inputfn);
  log.outfile("Output dataset:", s.densityfn);
  log.lf(1);

  bool saved = false;
  tsmatds input, result;
  // Every stop below still closes and shows the log.
  [&] {
    if (!input.loadhdr(s.inputfn)) return;
    const std::int32_t nm = input.nm;
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    if (!result.allocsize(nm, 3) || !result.alloclabels(0)) return;
    if (nm == 1) result.rdvn.setvalue(1, barename(s.inputfn));
    else
      for (std::int32_t k = 1; k <= nm; ++k) result.rdvn.setvalue(k, input.getmatlabel(k));

    // Binary data need no deviation: one pass over the rows as they are
    // read gives everything. Valued data are read again, a level at a time.
    std::vector<densityrow> rows;
    if (!densitypass(s.inputfn, s.diagonal, rows)) return;  // a short or unreadable body: nothing is saved
    const bool binary = rows.size() == static_cast<std::size_t>(nm);
    if (!binary) {
      rows.clear();
      for (std::int32_t k = 1; k <= nm; ++k) {
        if (!input.loaddat()) return;
        rows.push_back(overalldensity(input, s.diagonal));
      }
    }
    for (std::int32_t k = 1; k <= nm; ++k) {
      const densityrow& r = rows[static_cast<std::size_t>(k - 1)];
      result.fput(k, 1, r.mean);
      result.fput(k, 2, r.n == 0 ? missingvalue : binary ? r.sum : r.stddev);
      result.fput(k, 3, r.avgdegree);
    }
    const char* const binarylabels[] = {"Density", "No. of Ties", "Avg Degree"};
    const char* const valuedlabels[] = {"Avg Value", "Std Dev", "Avg Wtd Degree"};
    for (std::int32_t j = 1; j <= 3; ++j) result.cdvn.setvalue(j, (binary ? binarylabels : valuedlabels)[j - 1]);

    displayinlog(log, result);
    saved = result.save(s.densityfn);
  }();
  input.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
