#include "workbench/analysis/subgroups/xnclique.h"
#include "workbench/analysis/subgroups/xncliqueform.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/matrices/utimat.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/groups/umaximalgroups.h"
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

ncliquesettings& ncliqueoptions() {
  static ncliquesettings s{"NClqSets", "NClqOver", "NClqPart"};
  return s;
}
ncliquesettings& nclanoptions() {
  static ncliquesettings s{"NClanSet", "NClanOvr", "NClanPrt"};
  return s;
}

TNGroupDlg::TNGroupDlg(const std::string& name, const std::string& caption, bool clan) : tform(name, caption) {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  auto row = [g](const std::string& label, const char* edit, const char* button, tedit*& e, tbutton*& b) {
    e = filerow(*g, label, edit, button, b, "Browse files");
  };
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  ValueN = plainrow(*g, "Value of N:", "ValueN");
  MinSize = plainrow(*g, "Minimum size:", "MinSize");
  Analyse = comborow(*g, "Analyse pattern of overlaps:", "Analyse", tcombostyle::dropdown, {"Yes", "No"});
  row(clan ? "(Output) Group indicator matrix:" : "(Output) Clique indicator matrix:", "OutputClique", "SpeedButton3",
      OutputClique, SpeedButton3);
  if (clan) {
    row("(Output) Co-membership matrix:", "OutputCo", "SpeedButton4", OutputCo, SpeedButton4);
    row("(Output) Partition indicator matrix:", "OutputPar", "SpeedButton5", OutputPar, SpeedButton5);
    SpeedButton2 = add<tbutton>("SpeedButton2", "...");
    SpeedButton2->setvisible(false);
    wirebrowsebutton(*OutputCo, *SpeedButton4, browsekind::datasetout);
    wirebrowsebutton(*OutputPar, *SpeedButton5, browsekind::datasetout);
  } else {
    row("(Output) Co-membership matrix:", "OutputCo", "SpeedButton2", OutputCo, SpeedButton2);
    row("(Output) Partition indicator matrix:", "OutputPar", "SpeedButton4", OutputPar, SpeedButton4);
    wirebrowsebutton(*OutputCo, *SpeedButton2, browsekind::datasetout);
    wirebrowsebutton(*OutputPar, *SpeedButton4, browsekind::datasetout);
  }
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowse(*OutputClique, SpeedButton3, browsekind::datasetout);
  OutputCo->ondblclick = [this] { browsedatasetout(*OutputCo); };
  outputnamebox(*OutputCo);
  OutputPar->ondblclick = [this] { browsedatasetout(*OutputPar); };
  outputnamebox(*OutputPar);
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void uniondistances(const bmatrix& a, timat& d) {
  const std::int32_t n = a.nr;
  // Neighbour rows: the count in element 0, then the neighbours. The n x n
  // cells and the n searches keep the waiting window painted.
  std::vector<std::vector<std::int32_t>> rows(static_cast<std::size_t>(n) + 1, std::vector<std::int32_t>{0});
  for (std::int32_t i = 1; i <= n; ++i) {
    sys::stoppoint();
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && (a.getvalue(i, j) > 0 || a.getvalue(j, i) > 0)) {
        auto& r = rows[static_cast<std::size_t>(i)];
        r.push_back(j);
        ++r[0];
      }
  }
  // Refused, it goes to the command's frame, which says so.
  if (!d.allocate(n, n, 1, true, true)) throw std::bad_alloc();
  std::vector<std::int32_t> lev(static_cast<std::size_t>(n) + 1), queue;
  for (std::int32_t s = 1; s <= n; ++s) {
    sys::stoppoint();
    std::fill(lev.begin(), lev.end(), 0);
    bfsfill(rows, n, s, lev, queue);
    for (std::int32_t t = 1; t <= n; ++t) {
      const std::int32_t l = lev[static_cast<std::size_t>(t)];
      d.iput(s, t, s == t ? 0 : l == 0 ? n : l - 1);
    }
  }
}

namespace {

bool asknclique(std::string& name, ncliquesettings& s, bool clan) {
  std::unique_ptr<TNGroupDlg> d;
  if (clan) d = std::make_unique<TNClanDlg>();
  else d = std::make_unique<TCliqueNDlg>();
  d->InputFn->settext(fullpathnames ? name : nameonly(name));
  if (fullpathnames) d->InputFn->setselstart(static_cast<int>(name.size()));
  d->ValueN->settext(intstr(s.n, 0));
  d->MinSize->settext(intstr(s.minsize, 0));
  d->Analyse->settext(s.analyse ? "YES" : "NO");
  d->OutputClique->settext(s.groupfn);
  d->OutputCo->settext(s.analyse ? s.cofn : "NONE");
  d->OutputPar->settext(s.analyse ? s.partfn : "NONE");
  d->DiagramType->settext(s.diagramtype);
  if (d->showmodal() != mrok) return false;
  name = d->InputFn->text();
  s.groupfn = datafolderfn(d->OutputClique->text());
  smallint minsize = 0, n = 0;
  if (strtosmallint(*d->MinSize, minsize, true, s.minsize, 1) != 0) return false;
  if (strtosmallint(*d->ValueN, n, true, s.n, 1) != 0) return false;
  if (minsize < 1 || n < 1) {
    showerror(minsize < 1 ? "Minimum size must be at least 1." : "N must be at least 1.");
    return false;
  }
  s.minsize = minsize;
  s.n = n;
  strtobool(d->Analyse->text(), s.analyse, true, s.analyse);
  if (convstatus != 0) return false;
  if (s.analyse) {
    s.cofn = datafolderfn(d->OutputCo->text());
    s.partfn = datafolderfn(d->OutputPar->text());
  }
  s.diagramtype = d->DiagramType->text();
  return true;
}

// One run; true when it ran to its end. A failed run's log is closed unseen.
bool nclquepass(const std::string& name, const ncliquesettings& s, bool clan) {
  // The indicator, co-membership and partition datasets go into place together.
  tsavegroup outputs;
  logfile log(clan ? "N-Clans" : "N-cliques", clan ? "" : logbanner);
  log.putstr("Max Distance (n-):", intstr(s.n, 0));
  log.putstr("Minimum Set Size:", intstr(s.minsize, 0));
  log.dataset(name);
  log.lf(1);
  // The load, the distances, the search and the clustering of the overlaps
  // report here, so the window shows during any of them; Stop ends each.
  sys::progressscope progress(clan ? "Extracting n-clans" : "Extracting n-cliques", 0);
  bmatrix a;
  bool binary = true, symmetric = true;
  if (!loadgroupnetwork(name, a, binary, symmetric)) return false;
  if (const std::int64_t missing = countmissingtiesin(name, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  warnundirectednetwork(log, name, binary, symmetric);
  timat d;
  uniondistances(a, d);
  if (!clan) log.writeline(intstr(a.nr, 0));

  groupset groups;
  std::int64_t count = 0;
  bool stopped = false;
  findmaximalgroups([&](const std::vector<std::int32_t>& m, std::int64_t k) { storegroupcolumn(groups, m, k); }, d,
                    count, s.n, clan ? s.n : 32767, s.minsize, &stopped);
  std::string why;  // set when the groups are too many to save
  if (!saveandlistgroups(log, groups, a, s.groupfn, stopped, "groups", intstr(s.n, 0) + (clan ? "-clans" : "-cliques"),
                         why))
    return false;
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
    log.outfile(clan ? "Group co-membership actor-by-partition indicator matrix saved as dataset "
                     : "Group co-membership partition-by-actor indicator matrix saved as dataset ",
                s.partfn);
  }
  const bool drawn = !clan && overlapped && dendrogramfits(log, a.nr);
  warnunsaved(unsaved, why);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn, std::max(diagramkind(s.diagramtype), 1));
  return true;
}

}  // namespace

void runncliques(std::string& name) {
  ncliquesettings& s = ncliqueoptions();
  repeatdialogrun([&] { return asknclique(name, s, false); }, [&] { return nclquepass(name, s, false); });
}

void runnclans(std::string& name) {
  ncliquesettings& s = nclanoptions();
  if (!asknclique(name, s, true)) return;
  // A failed run ends the command; an error raised inside goes on to the
  // command's frame, which shows it with the log so far.
  nclquepass(name, s, true);
}

}  // namespace vt
