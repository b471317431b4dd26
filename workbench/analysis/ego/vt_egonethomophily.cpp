/*
 * Compares each ego with the other nodes on a categorical attribute and writes seven homophily
 * measures per ego and level. runegonethomophily loads and checks the data, then for each level
 * prepares the ties for the chosen ego network type and has egonethomophilylevel fill that level
 * of the output. Saving and printing wait until all levels are done. The attribute vector is
 * shared by the levels, while the ties differ from one to the next.
 */
#include "workbench/analysis/ego/vt_egonethomophily.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat3.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/egoattribute.h"
#include "workbench/analysis/ego/utindividualhomophily.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {
// Must keep the order of row[] in egonethomophilylevel.
const char* const homophilycolumns[7] = {"PctHomophilous", "EI Index",    "Matches",  "Yules Q",
                                         "Log Odds",       "Cohen Kappa", "Corr/PBSC"};
}

// Sorts the other nodes into a two by two table, tied or not against same value or not, from which
// h computes the measures. Nodes without a tie are entered as well: an ego of value 1 with ties to
// one of two nodes of value 1 and one of two nodes of value 2 has one case in each cell.
void egonethomophilylevel(const tsmat3& m, std::int32_t k, const std::vector<double>& attr, tsmat3& out) {
  const std::int32_t n = m.nr;
  tIndividualHomophily h;
  for (std::int32_t i = 1; i <= n; ++i) {
    // One h serves all egos, so it must be emptied before each or the cases of earlier egos would
    // be counted again.
    h.clear();
    const double own = attr[static_cast<std::size_t>(i - 1)];
    // An ego of unknown value is neither like nor unlike its alters: its
    // measures are missing.
    if (own >= 1E37) {
      for (std::int32_t c = 1; c <= 7; ++c) out.setvalue(k, i, c, static_cast<float>(missingvalue));
      continue;
    }
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double tie = m.getvalue(k, i, j), other = attr[static_cast<std::size_t>(j - 1)];
      // Must come before the test tie > 0, which a missing tie would pass.
      if (tie >= 1E37 || other >= 1E37) continue;
      // Only the presence of a tie counts, not its strength, and values match only when they are
      // exactly equal.
      h.addcase(tie > 0, other == own);
    }
    h.calc();
    const double row[7] = {h.ht, h.ei, h.match, h.yules, h.logodds, h.cohen, h.corr};
    // Capped before the cast, since a double above about 3.4E38 does not fit in a float. 1E38
    // does, and still reads as missing.
    for (std::int32_t c = 0; c < 7; ++c) out.setvalue(k, i, c + 1, static_cast<float>(std::min(row[c], 1E38)));
  }
}

void runegonethomophily(const egoattributesettings& s) {
  logfile log("Egonet Homophily", logbanner);
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Input Attribute:", s.attrdescription);
  log.putstr("Ego Network Type:", s.egotypecaption);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  tsmat3ds m;
  if (!m.load(s.inputfn)) {
    log.browse();
    return;
  }
  // Checked before the levels are worked on, because egonethomophilylevel uses the row count as
  // the limit for both indices.
  if (!squareegonetwork(s.inputfn, m.nr, m.nc)) {
    log.browse();
    return;
  }
  std::vector<double> attr;
  if (!getegoattribute(s.attrfn, s.dimension, s.value, attr, egovalues::classes)) {
    log.browse();
    return;
  }
  // egonethomophilylevel looks up attr for each row and column without checking its length.
  if (static_cast<std::int32_t>(attr.size()) != m.nr) {
    showerror("Attribute vector must be same size as matrix rows.");
    log.browse();
    return;
  }
  const std::int32_t n = m.nr, levels = m.nm;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmat3ds out;
  // All levels are allocated at once, so a lack of memory shows before any level is computed.
  if (!out.allocate(n, 7, levels, true, true) || !out.alloclabels(0)) {
    log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  if (m.rdvn.hasval(0)) out.rdvn.copy(m.rdvn);
  if (m.mdvn.hasval(0)) out.mdvn.copy(m.mdvn);
  for (std::int32_t c = 1; c <= 7; ++c) out.cdvn.setvalue(c, homophilycolumns[c - 1]);
  out.title = "Ego Net Homophily";
  // Depends on the larger side of one level's table, not on the number of levels.
  const bool print = std::max(n, 7) <= displaylimit;
  {
    sys::progressscope bar("Egonet homophily", levels, levels);
    for (std::int32_t k = 1; k <= levels; ++k) {
      // Selects the level for prepareegonetmatrix, which is not told k. egonethomophilylevel then
      // reads that same level by its number.
      m.currentmat = k;
      if (!prepareegonetmatrix(m, s.egotype, s.inputfn)) {
        log.browse();
        return;
      }
      egonethomophilylevel(m, k, attr, out);
      // A stop returns before the save, as does a failed preparation above, so no half-filled
      // dataset is written.
      if (bar.monitor().step(k)) {
        log.writeline(stoppedlogline);
        log.browse();
        return;
      }
    }
  }
  if (!out.save(s.outputfn)) {
    log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  // currentmat selects the level to print. The level labels are logged even when the tables are
  // too large to show.
  for (std::int32_t k = 1; k <= levels; ++k) {
    out.currentmat = k;
    log.writeline(out.getmatlabel(k));
    if (print) writematrix(log, out, pagesize, 10, decimals, 1, "0", out.title);
  }
  if (!print) log.writeline("Log output suppressed due to size. Run Display to see results.");
  log.putfn("Output dataset:", s.outputfn);
  log.browse();
}

}  // namespace vt
