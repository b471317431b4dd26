#include "workbench/analysis/subgroups/xkplex.h"
#include "workbench/analysis/subgroups/xkplexform.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/matrices/utimat.h"
#include "kernels/groups/ukplex.h"
#include "platform/system/progress.h"
#include "textforms/plotclus.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

kplexsettings& kplexoptions() {
  static kplexsettings s;
  return s;
}

TKPlexDlg::TKPlexDlg() : tform("TKPlexDlg", "K-Plex") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  ValueK = plainrow(*g, "Value of K:", "ValueK");
  MinSize = plainrow(*g, "Minimum size:", "MinSize");
  Analyse = comborow(*g, "Analyse pattern of overlaps:", "Analyse", tcombostyle::dropdown, {"Yes", "No"});
  OutputClique = datasetrow(*g, "(Output) Group indicator matrix:", "OutputClique", "SpeedButton3", SpeedButton3,
                            browsekind::datasetout);
  OutputCo = datasetrow(*g, "(Output) Co-membership matrix:", "OutputCo", "SpeedButton2", SpeedButton2,
                        browsekind::datasetout);
  OutputPar = datasetrow(*g, "(Output) Partition indicator matrix:", "OutputPar", "SpeedButton4", SpeedButton4,
                         browsekind::datasetout);
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool askkplex(std::string& name, kplexsettings& s) {
  TKPlexDlg d;
  d.InputFn->settext(fullpathnames ? name : nameonly(name));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(name.size()));
  d.ValueK->settext(intstr(s.k, 0));
  d.MinSize->settext(intstr(s.minsize, 0));
  d.Analyse->settext(s.analyse ? "YES" : "NO");
  d.OutputClique->settext(s.groupfn);
  d.OutputCo->settext(s.analyse ? s.cofn : "NONE");
  d.OutputPar->settext(s.analyse ? s.partfn : "NONE");
  d.DiagramType->settext(s.diagramtype);
  std::int32_t minsize = s.minsize, k = s.k;
  do
    if (d.showmodal() != mrok) return false;
  while (strtoint(*d.MinSize, minsize, true, minsize, 1, INT32_MAX) != 0 ||
         strtoint(*d.ValueK, k, true, k, 1, INT32_MAX) != 0);
  name = d.InputFn->text();
  s.groupfn = datafolderfn(d.OutputClique->text());
  if (minsize < 1 || k < 1) {
    showerror(minsize < 1 ? "Minimum size must be at least 1." : "K must be at least 1.");
    return false;
  }
  s.minsize = minsize;
  s.k = k;
  strtobool(d.Analyse->text(), s.analyse, true, s.analyse);
  if (convstatus != 0) return false;
  if (s.analyse) {
    s.cofn = datafolderfn(d.OutputCo->text());
    s.partfn = datafolderfn(d.OutputPar->text());
  }
  s.diagramtype = d.DiagramType->text();
  return true;
}

// One run; true when it ran to its end. A failed run's log is closed unseen.
bool kplexpass(const std::string& name, const kplexsettings& s) {
  // The indicator, co-membership and partition datasets go into place together.
  tsavegroup outputs;
  logfile log("K-Plex", logbanner);
  log.putstr("Value of K:", intstr(s.k, 0) + " (each member of a K-plex of size N has N-K ties to other members)");
  log.putstr("Minimum Set Size = ", intstr(s.minsize, 0));
  log.dataset(name);
  log.lf(1);
  bmatrix a;
  // The load, the search and the clustering of the overlaps report here,
  // so the window shows during any of them; Stop ends each.
  sys::progressscope progress("Extracting k-plexes", 0);
  bool binary = true, symmetric = true;
  if (!loadgroupnetwork(name, a, binary, symmetric)) return false;
  if (const std::int64_t missing = countmissingtiesin(name, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  warnundirectednetwork(log, name, binary, symmetric);
  const std::int32_t n = a.nr;
  timat ties;
  // Refused, it goes to the command's frame, which says so.
  if (!ties.allocate(n, n, 1, true, true)) throw std::bad_alloc();
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint();
    for (std::int32_t j = 1; j <= n; ++j)
      ties.iput(i, j, i != j && (a.getvalue(i, j) > 0 || a.getvalue(j, i) > 0) ? 1 : 0);
  }

  groupset groups;
  std::int64_t count = 0;
  bool stopped = false;
  kplexsearch(
      ties, count, s.minsize, s.k,
      [&](const std::vector<std::int32_t>& m, std::int64_t g) { storegroupcolumn(groups, m, g); }, &stopped);
  std::string why;  // set when the groups are too many to save
  if (!saveandlistgroups(log, groups, a, s.groupfn, stopped, "k-plexes", "k-plexes", why)) return false;
  bool overlapped = false;
  if (!stopped && s.analyse && !groupsoverlap(log, groups, a, name, s.cofn, s.partfn, progress.monitor(), overlapped))
    return false;
  if (stopped || progress.monitor().stopped()) {
    progress.monitor().done();
    log.lf(1);
    log.writeline(stoppedlogline);
    log.browse();
    return true;
  }
  if (!outputs.commit()) return false;
  progress.monitor().done();
  log.lf(1);
  const std::vector<unsavedoutput> unsaved = logindicatoroutput(log, s.groupfn, why);
  if (overlapped) {
    log.outfile("Group co-membership matrix saved as dataset ", s.cofn);
    log.outfile("Group co-membership actor-by-partition indicator matrix saved as dataset ", s.partfn);
  }
  const bool drawn = overlapped && dendrogramfits(log, n);
  warnunsaved(unsaved, why);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn, std::max(diagramkind(s.diagramtype), 1));
  return true;
}

}  // namespace

void runkplex(std::string& name) {
  kplexsettings& s = kplexoptions();
  if (!askkplex(name, s)) return;
  // A failed run ends the command; an error raised inside goes on to the
  // command's frame, which shows it with the log so far.
  kplexpass(name, s);
}

}  // namespace vt
