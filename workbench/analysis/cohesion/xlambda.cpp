#include "workbench/analysis/cohesion/xlambda.h"
#include "workbench/analysis/cohesion/xlambdaform.h"

#include <algorithm>
#include <memory>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utdmat.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/flow/umaxflow.h"
#include "workbench/analysis/cohesion/xconnectivity.h"
#include "platform/system/messages.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xbinaryvalues.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

lambdasettings& lambdaoptions() {
  static lambdasettings s;
  return s;
}

TLambdaDlg::TLambdaDlg() : tform("TLambdaDlg", "Lambda Sets") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  OutputPar =
      datasetrow(*g, "(Output) Partition Matrix:", "OutputPar", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  OutputLambda =
      datasetrow(*g, "(Output) Lambda Matrix:", "OutputLambda", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  OutputPerm = datasetrow(*g, "(Output) Permutation Vector:", "OutputPerm", "SpeedButton4", SpeedButton4,
                          browsekind::datasetout);
  addokcancelhelp(*this);
  HelpBtn->onclick = [] { showhelpcontext(4100); };
}

namespace {

bool asklambda(std::string& name, lambdasettings& s) {
  TLambdaDlg d;
  d.InputFn->settext(fullpathnames ? name : nameonly(name));
  d.OutputPar->settext(s.partfn);
  d.OutputLambda->settext(s.flowfn);
  d.OutputPerm->settext(s.permfn);
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  s.partfn = datafolderfn(d.OutputPar->text());
  s.flowfn = datafolderfn(d.OutputLambda->text());
  s.permfn = datafolderfn(d.OutputPerm->text());
  return true;
}

// Labels "1", "2", ... where a matrix has none, for the permuted print.
void lambdadefaultlabels(lvector& v, std::int32_t n) {
  if (v.hasval()) return;
  v.allocsize(n);
  for (std::int32_t i = 1; i <= n; ++i) v.lput(i, intstr(i, 0));
}

// One pass; true when it ended normally.
bool lambdapass(const std::string& name, const lambdasettings& s) {
  logfile log("Lambda sets", logbanner);
  log.dataset(name);
  log.lf(1);
  // Its datasets are renamed into place together at the end; a run that
  // fails leaves every earlier one whole.
  tsavegroup outputs;
  // The cells as stored: a capacity of 0.4 carries 0.4 and 3.5 stays 3.5.
  smatrix a;
  if (a.load(name) != 0) return false;
  // Refused whatever the checking option: the flows need a square matrix.
  if (!a.square()) {
    showerror(notsquaremessage(name));
    return false;
  }
  if (a.df.nl > 1) {
    log.writeline("NOTE: This procedure only operates on the first matrix in a dataset.");
    log.lf(1);
  }
  const std::string leftout = unusedcapacitiesnote(countunusedcapacities(a));
  if (!leftout.empty()) {
    log.writeline(leftout);
    log.lf(1);
  }
  const std::int32_t n = a.nr;
  // A negative or missing cell carries nothing, so the larger of a pair is
  // taken over what the two cells carry.
  const auto carried = [](float x) { return iscelltie(x) ? x : 0.0F; };
  bool differed = false;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const float x = a.getvalue(i, j), y = a.getvalue(j, i);
      if (x != y) {
        differed = true;
        const float big = std::max(carried(x), carried(y));
        a.setvalue(i, j, big);
        a.setvalue(j, i, big);
      }
    }
  if (datachecking) {
    if (differed) {
      log.writeline("WARNING: data symmetrized by taking larger of Xij, Xji.");
      log.lf(1);
      sys::messagebox(sys::msgkind::warning, "WARNING: File " + name + " should be symmetric.");
    }
    if (!checkbinaryvalues(name)) sys::messagebox(sys::msgkind::warning, binaryvalueswarning(name));
  }

  tdmat flows;
  if (!maxflowmatrix(a, flows, true)) return false;
  const bool whole = wholeflows(flows, n);
  std::unique_ptr<matrix> f;
  if (whole) f = std::make_unique<lmatrix>();
  else f = std::make_unique<smatrix>();
  if (f->copydef(a) != 0 || f->allocsize(n, n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) f->fput(i, j, flows.getdouble(i, j));
  f->title = "Maximum Flow Between Pairs of Nodes";
  f->df.nl = 1;
  f->df.outdf.dt = nodt;  // the kind's own cells, not the input's
  if (f->save(s.flowfn) != 0) return false;

  // Single linkage of the flows as similarities: one row per level.
  smatrix m;
  if (m.allocsize(n, n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.fput(i, j, f->fget(i, j));
  simatrix p;
  if (p.alloc(n + 1, n) != 0) return false;
  svector levels;
  std::int32_t K = 0;
  if (n >= 2 && hiercluster(p, m, true, levels, K, singlelink) != 0) return false;
  p.setsize(K, n);
  if (K > 0 && p.rdvn.allocsize(K) != 0) return false;
  for (std::int32_t k = 1; k <= K; ++k) p.rdvn.lput(k, realstr(0, whole ? 0 : 3, levels.at(k)));
  if (a.cdvn.hasval()) p.cdvn.copy(a.cdvn);
  p.title = "Partition Indicator Matrix";
  sivector order;
  sortclustercolumns(p, order, true, n);
  if (K > 0)
    writeclusterdiagram(log.f, p, order, "Lambda", "Hierarchical Lambda Set Partitions", false, 'X', pagesize, 0);

  // Nodes by levels.
  simatrix t;
  if (t.alloc(n, std::max(K, 1)) != 0) return false;
  t.setsize(n, K);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t k = 1; k <= K; ++k) t.setvalue(i, k, p.getvalue(k, i));
  if (p.cdvn.hasval()) t.rdvn.copy(p.cdvn);
  if (p.rdvn.hasval()) t.cdvn.copy(p.rdvn);
  t.title = p.title;
  if (t.save(s.partfn) != 0) return false;

  // The order, each node with its own label.
  simatrix perm;
  if (perm.allocsize(n, 1) != 0) return false;
  if (a.rdvn.hasval()) perm.rdvn.allocsize(n);
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t v = order.iget(k);
    perm.setvalue(k, 1, static_cast<std::int16_t>(v));
    if (a.rdvn.hasval()) perm.rdvn.lput(k, a.rdvn.lget(v));
  }
  perm.title = "Lambda-set Permutation Vector";
  if (perm.save(s.permfn) != 0) return false;

  // The flows in the diagram's order.
  const std::unique_ptr<matrix> shown = f->create();
  if (shown->load(s.flowfn) != 0) return false;
  lambdadefaultlabels(shown->rdvn, n);
  lambdadefaultlabels(shown->cdvn, n);
  shown->rdsl.allocsize(n);
  shown->cdsl.allocsize(n);
  for (std::int32_t k = 1; k <= n; ++k) {
    shown->rdsl.iput(k, order.iget(k));
    shown->cdsl.iput(k, order.iget(k));
  }
  const std::unique_ptr<matrix> permuted = f->create();
  if (permuted->copyd(*shown) != 0) return false;
  permuted->title = f->title;
  // Whole flows without decimals; fractional ones with the "Decimals" setting.
  permuted->display(log, pagesize, -1, whole ? 0 : -1);
  log.lf(1);
  if (!outputs.commit()) return false;
  log.outfile("Actor-by-actor maximum flow matrix saved as dataset ", s.flowfn);
  log.outfile("Partition-by-actor indicator matrix saved as dataset ", s.partfn);
  log.outfile("Permutation row vector saved as dataset ", s.permfn);
  const bool drawn = dendrogramfits(log, n);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn);
  return true;
}

}  // namespace

void runlambda(std::string& name) {
  lambdasettings& s = lambdaoptions();
  while (asklambda(name, s))
    if (lambdapass(name, s)) return;
}

}  // namespace vt
