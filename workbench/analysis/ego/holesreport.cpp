/*
 * Saves the results of a structural-holes run as datasets and echoes them to the log. Each save
 * method writes the dataset first and prints only once that has succeeded; on failure it goes
 * through savefailed and returns false, so the caller can stop. Matrices with displaylimit or more
 * nodes are saved but not printed, and savedyadicrows then never holds such a matrix in memory.
 */
#include "workbench/analysis/ego/holesreport.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/datasets/utrowsave.h"
#include "core/datasets/utsmatds.h"
#include "kernels/holes/uwholenetworkholes.h"
#include "textio/ulogfile.h"

namespace vt {

void wholeholesreport::savefailed(const std::string& name) {
  log.writeline("ERROR: Dataset " + name + " could not be saved.");
  log.browse();
}

bool wholeholesreport::savedyadic(tsmatds& m, const std::string& name, const std::string& suppressed) {
  if (!m.save(name)) {
    savefailed(name);
    return false;
  }
  if (n < displaylimit) writematrix(log, m, pagesize, columnwidth, 2, 1, "0", ".");
  else log.writeline(suppressed);
  return true;
}

bool wholeholesreport::savedyadicrows(const tmat& def, const std::string& title, const std::string& name,
                                      const std::function<void(std::int32_t, float*)>& fill,
                                      const std::string& suppressed) {
  // One flag decides whether the whole matrix is allocated, filled and printed, so the three
  // always agree.
  const bool shown = n < displaylimit;
  tsmat header;
  tsmatds whole;
  tsmatrowsave out;
  // Setup, begin and the row loop share ok, so a failure at any stage skips the later ones and
  // meets the single error exit below.
  bool ok = header.copydef(def) && (!shown || (whole.copydef(def) && whole.allocsize(n, n)));
  // Set after copydef, so that n x n stands whatever sizes def brought along.
  header.nr = header.nc = n;
  header.title = whole.title = title;
  ok = ok && out.begin(name, header);
  for (std::int32_t i = 1; ok && i <= n; ++i) {
    fill(i, out.cells());
    // Rows of whole lie allocnc cells apart, which need not equal n.
    if (shown) std::copy_n(out.cells(), n, whole.cell.data() + static_cast<std::size_t>(i - 1) * whole.allocnc);
    ok = out.append();
  }
  // finish runs only when all rows were appended, and its own failure counts as a failed save.
  if (!ok || !out.finish()) {
    savefailed(name);
    return false;
  }
  if (shown) writematrix(log, whole, pagesize, columnwidth, 2, 1, "0", ".");
  else log.writeline(suppressed);
  return true;
}

bool wholeholesreport::savenodes(const wholenetworkholes& h, const tsmat& input, const std::string& name,
                                 bool indirects) {
  // The order must match the fput columns below; without indirects the fifth name and column are
  // both left out.
  const char* const labels[] = {"EffSize", "Efficiency", "Constraint", "Hierarchy", "Indirects"};
  const std::int32_t columns = indirects ? 5 : 4;
  tsmatds nodes;
  if (!nodes.allocsize(n, columns) || !nodes.alloclabels(0)) {
    savefailed(name);
    return false;
  }
  if (input.rdvn.hasval(0)) nodes.rdvn.copy(input.rdvn);
  for (std::int32_t j = 1; j <= columns; ++j) nodes.cdvn.setvalue(j, labels[j - 1]);
  nodes.title = "Structural Hole Measures";
  for (std::int32_t i = 1; i <= n; ++i) {
    // The measure vectors are indexed by the 1-based node number, so they need n + 1 slots.
    const auto at = static_cast<std::size_t>(i);
    nodes.fput(i, 1, h.effsize[at]);
    nodes.fput(i, 2, h.efficiency[at]);
    nodes.fput(i, 3, h.constraint[at]);
    nodes.fput(i, 4, h.hierarchy[at]);
    if (indirects) nodes.fput(i, 5, h.indirects[at]);
  }
  if (!nodes.save(name)) {
    savefailed(name);
    return false;
  }
  writematrix(log, nodes, pagesize, 8, 3, 1, "0", ".");
  return true;
}

}  // namespace vt
