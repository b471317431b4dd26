#include "workbench/analysis/ego/vt_targetedegodensity.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

bool egoconcentrationtable(const tsmat& m, const std::vector<double>& attr, tsmat& out) {
  const std::int32_t n = m.nr;
  if (!out.allocsize(n, 3) || !out.alloclabels(0)) return false;
  if (m.rdvn.hasval(0)) out.rdvn.copy(m.rdvn);
  out.cdvn.setvalue(1, "Sum");
  out.cdvn.setvalue(2, "Pairs");
  out.cdvn.setvalue(3, "Ratio");
  std::vector<std::int32_t> alters;
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t c = 1; c <= 3; ++c) out.fput(i, c, 1E38L);
    alters.clear();
    for (std::int32_t j = 1; j <= m.nc; ++j)
      if (j != i && iscelltie(m.fget(i, j))) alters.push_back(j);
    if (alters.size() < 2) continue;
    double pairs = 0, sum = 0;
    bool marked = false;
    for (std::int32_t c : alters)
      for (std::int32_t d : alters) {
        if (c == d || c > n || d > m.nc || !iscelltie(m.fget(c, d))) continue;
        pairs += 1;
        const double ac = attr[static_cast<std::size_t>(c - 1)], ad = attr[static_cast<std::size_t>(d - 1)];
        if (ac >= 1E37 || ad >= 1E37) marked = true;
        else if (ac > 0 || ad > 0) sum += 1;
      }
    out.fput(i, 2, pairs);
    if (!marked) {
      out.fput(i, 1, sum);
      if (pairs > 0) out.fput(i, 3, sum / pairs);
    }
  }
  return true;
}

void runtargetedegodensity(const egoattributesettings& s) {
  logfile log("Egonet Concentration", logbanner);
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Input Attribute:", s.attrdescription);
  log.putstr("Ego Network Type:", s.egotypecaption);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  log.writeline("Measures the extent to which egos ties lead directly or indirectly to a particular type of node.");
  log.lf(1);
  tsmatds m;
  std::vector<double> attr;
  if (!m.load(s.inputfn) || !getegoattribute(s.attrfn, s.dimension, s.value, attr, egovalues::known) ||
      !prepareegonetmatrix(m, s.egotype, s.inputfn)) {
    log.browse();
    return;
  }
  if (static_cast<std::int32_t>(attr.size()) != m.nr) {
    showerror("Attribute vector must refer to same number of nodes as the adjacency matrix.");
    log.browse();
    return;
  }
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmatds out;
  if (!egoconcentrationtable(m, attr, out) || !out.save(s.outputfn)) {
    log.writeline("ERROR: Dataset " + s.outputfn + " could not be saved.");
    log.browse();
    return;
  }
  out.title = "EgoNet Concentration Measures";
  writematrix(log, out, 32000, -1, decimals, 1, "0", out.title);
  log.putfn("Output dataset:", s.outputfn);
  log.browse();
}

}  // namespace vt
