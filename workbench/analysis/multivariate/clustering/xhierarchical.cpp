#include "workbench/analysis/multivariate/clustering/xhierarchical.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/usimatrix.h"
#include "core/usmatrix.h"
#include "core/utimatds.h"
#include "core/utsmatds.h"
#include "core/utvtdataset.h"
#include "core/uvector.h"
#include "kernels/uhiercluster.h"
#include "platform/system/files.h"
#include "textio/forms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/multivariate/clustering/vt_mocadlg.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

hierarchicalsettings& hierarchicaloptions() {
  static hierarchicalsettings s;
  return s;
}

namespace {

const char* const hiermethodtexts[] = {"SINGLE_LINK (minimum distance)", "COMPLETE_LINK (maximum distance)",
                                       "WTD_AVERAGE (average between all pairs)",
                                       "SIMPLE_AVERAGE (avg treating clusters as individuals)",
                                       "Newman community detection algorithm"};

// Both cells of every pair become their mean, the diagonal 0; true when a
// pair differed.
bool hiersymmetrize(smatrix& a) {
  bool differed = false;
  const std::int32_t n = a.nr;
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      const float x = a.getvalue(i, j), y = a.getvalue(j, i);
      if (x != y) {
        differed = true;
        const float m = static_cast<float>((static_cast<extended>(x) + y) / 2);
        a.setvalue(i, j, m);
        a.setvalue(j, i, m);
      }
    }
  for (std::int32_t i = 1; i <= n; ++i) a.setvalue(i, i, 0);
  return differed;
}

// Each level's cluster numbers by first appearance; counts[k] the clusters of level k.
void hierrecodelevels(simatrix& p, std::int32_t K, std::vector<std::int32_t>& counts) {
  const std::int32_t n = p.nc;
  counts.assign(static_cast<std::size_t>(K) + 1, 0);
  std::vector<std::int32_t> code(static_cast<std::size_t>(n) + 2, 0);
  for (std::int32_t k = 1; k <= K; ++k) {
    std::vector<std::int32_t> seen;
    std::int32_t next = 0;
    std::int16_t* row = p.row(k);
    for (std::int32_t i = 0; i < n; ++i) {
      // Labels are node numbers 1..n.
      const auto label = static_cast<std::size_t>(std::clamp<std::int32_t>(row[i], 0, n + 1));
      if (code[label] == 0) {
        code[label] = ++next;
        seen.push_back(static_cast<std::int32_t>(label));
      }
      row[i] = static_cast<std::int16_t>(code[label]);
    }
    for (std::int32_t l : seen) code[static_cast<std::size_t>(l)] = 0;
    counts[static_cast<std::size_t>(k)] = next;
  }
}

std::string hiersuffixed(const std::string& name, bool several, const std::string& label) {
  return several ? name + "-" + label : name;
}

void hierrule(logfile& log, std::int32_t n) { log.writeline(std::string(static_cast<std::size_t>(n), '*')); }

// The cluster sizes of every level as proportions, rows cut to the clusters of level 1.
bool hiersizes(tsmatds& cs, const simatrix& p, std::int32_t K, const std::vector<std::int32_t>& counts,
               const timatds& ind) {
  const std::int32_t n = p.nc;
  if (!cs.allocsize(n, K) || !cs.alloclabels(0)) return false;
  cs.fill(true, missingvalue);
  std::vector<std::int32_t> size(static_cast<std::size_t>(n) + 1);
  for (std::int32_t k = 1; k <= K; ++k) {
    std::fill(size.begin(), size.end(), 0);
    const std::int16_t* row = p.row(k);
    for (std::int32_t i = 0; i < n; ++i) ++size[static_cast<std::size_t>(row[i])];
    for (std::int32_t c = 1; c <= counts[static_cast<std::size_t>(k)]; ++c)
      cs.setvalue(c, k, static_cast<float>(static_cast<extended>(size[static_cast<std::size_t>(c)]) / n));
  }
  for (std::int32_t r = 1; r <= n; ++r) cs.rdvn.setvalue(r, "CL" + std::to_string(r));
  for (std::int32_t k = 1; k <= K; ++k) cs.cdvn.setvalue(k, ind.getcollabel(k));
  cs.title = "Size of each cluster, expressed as a proportion of the total population clustered";
  const std::int32_t rows = K > 0 ? counts[1] : 0;
  cs.setsize(rows, K);
  cs.rdvn.n = rows;
  return true;
}

}  // namespace

std::int32_t hierleveldecimals(const svector& levels, std::int32_t K) {
  bool whole = true;
  extended smallest = 0;
  for (std::int32_t k = 1; k <= K; ++k) {
    const extended v = levels.at(k);
    if (k == 1 || v < smallest) smallest = v;
    if (v < 2147483647.0L && std::fabs(v - std::round(v)) > 1E-7L) whole = false;
  }
  if (whole) return 0;
  if (smallest < 1) return 4;
  if (smallest < 10) return 3;
  if (smallest < 100) return 2;
  if (smallest < 1000) return 1;
  return 0;
}

smallint hierultrametric(const simatrix& part, std::int32_t K, const svector& levels, smatrix& u) {
  const std::int32_t n = part.nc;
  if (u.allocsize(n, n) != 0) return 1;
  // The levels are nested, so "shares a cluster" holds from some level up:
  // the lowest such level, by bisection.
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      auto share = [&](std::int32_t k) { return part.getvalue(k, i) == part.getvalue(k, j); };
      if (K < 1 || !share(K)) continue;
      std::int32_t lo = 1, hi = K;  // share(hi) holds
      while (lo < hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        if (share(mid)) hi = mid;
        else lo = mid + 1;
      }
      const float v = levels.at(hi);
      u.setvalue(i, j, v);
      u.setvalue(j, i, v);
    }
  return 0;
}

// ---- the run -------------------------------------------------------------------

bool hierarchicalrun(const hierarchicalsettings& s) {
  statuscode = 0;
  const bool sim = s.datatype == 0;
  logfile log("Johnson's hierarchical clustering", logbanner);
  log.putstr("Method: ", s.methodtext);
  log.putstr("Type of Data:", sim ? "Similarities" : "Dissimilarities");
  log.dataset(s.inputfn);
  log.lf(1);

  smatrix a;
  if (a.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  if (!a.square()) {
    showerror("ERROR: Data matrix must be square.");
    statuscode = 1;
    return false;
  }
  const std::int32_t n = a.nr, nl = a.df.nl;
  if (n < 2) {
    showerror("ERROR: At least two nodes are needed to cluster.");
    statuscode = 1;
    return false;
  }
  a.df.ldvn.returnblank = true;
  std::vector<std::string> rowlabels, matlabels;
  for (std::int32_t i = 1; i <= n; ++i) rowlabels.push_back(a.rdvn.lget(i));
  for (std::int32_t l = 1; l <= nl; ++l) matlabels.push_back(a.df.ldvn.sget(l));
  const bool several = nl > 1;

  simatrix order;
  if (order.allocsize(n, nl) != 0) return false;
  smatrix ult;
  ult.df.outdf.dt = singledt;

  for (std::int32_t l = 1; l <= nl; ++l) {
    const std::string& mlabel = matlabels[static_cast<std::size_t>(l - 1)];
    if (a.loaddata(datafilename(s.inputfn)) != 0) return false;
    tsmatds data;
    if (!data.allocsize(n, n)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) data.setvalue(i, j, a.getvalue(i, j));
    if (several) {
      hierrule(log, 58);
      log.writeline("Matrix " + mlabel + " in dataset " + s.inputfn);
      hierrule(log, 58);
      log.lf(1);
    }
    if (hiersymmetrize(a)) {
      log.writeline("WARNING: Data symmetrized by averaging Xij and Xji.");
      log.lf(1);
    }

    simatrix p;
    svector levels;
    std::int32_t K = 0;
    const smallint st = s.method == 5 ? modularitycluster(p, a, sim, levels, K, s.method)
                                      : hiercluster(p, a, sim, levels, K, s.method);
    if (st != 0 || K < 1) {
      statuscode = 1;
      return false;
    }
    p.setsize(K, n);
    sivector ord;
    sortclustercolumns(p, ord, true, n);
    for (std::int32_t i = 1; i <= n; ++i) order.setvalue(i, l, ord[i]);
    const std::int32_t dec = hierleveldecimals(levels, K);
    if (p.rdvn.allocsize(K) != 0 || p.cdvn.allocsize(n) != 0) return false;
    for (std::int32_t k = 1; k <= K; ++k) p.rdvn.lput(k, realstr(0, dec, levels.at(k)));
    for (std::int32_t i = 1; i <= n; ++i) p.cdvn.lput(i, rowlabels[static_cast<std::size_t>(i - 1)]);
    std::vector<std::int32_t> counts;
    hierrecodelevels(p, K, counts);

    try {
      if (s.textual == 0) log.writeline("Textual dendrogram suppressed.");
      else if (s.textual == 1)
        writeclusterdiagram(log.f, p, ord, "Level", "Hierarchical Clustering", false, 'X', pagesize, 0);
      else writeclusterdiagramint(log.f, p, ord, "Level", "Hierarchical Clustering", false, 'X', pagesize, displaylimit);
    } catch (const einouterror&) {
      // A log that cannot be written loses its lines; the results are still saved.
    }

    timatds ind;
    if (!ind.allocsize(n, K) || !ind.alloclabels(0)) return false;
    for (std::int32_t k = 1; k <= K; ++k) {
      const std::int16_t* row = p.row(k);
      for (std::int32_t i = 1; i <= n; ++i) ind.setvalue(i, k, row[i - 1]);
      ind.cdvn.setvalue(k, p.rdvn.lget(k));
    }
    for (std::int32_t i = 1; i <= n; ++i) ind.rdvn.setvalue(i, rowlabels[static_cast<std::size_t>(i - 1)]);
    ind.title = "Partition Indicator Matrix";
    if (!ind.save(hiersuffixed(s.partitionfn, several, mlabel))) return false;

    tsmatds measures;
    if (!clusteradequacymatrix(measures, data, ind, false)) return false;
    measures.setsize(4, K - 1);
    measures.cdvn.n = K - 1;
    writematrix(log, measures, pagesize, 0, 3, 1, "0", ".");
    if (!measures.save(hiersuffixed("ClusterMetrics", several, mlabel))) return false;

    tsmatds cs;
    if (!hiersizes(cs, p, K, counts, ind)) return false;
    writematrix(log, cs, pagesize, 0, 3, 1, "0", ".");
    if (!cs.save(hiersuffixed("CS", several, mlabel))) return false;

    if (s.computeult) {
      if (hierultrametric(p, K, levels, ult) != 0) return false;
      if (ult.savedata(s.ultrafn) != 0) return false;
    }
  }
  a.closeinfile();

  order.title = "Hierarchical Clustering Permutation";
  if (order.cdvn.allocsize(nl) != 0) return false;
  for (std::int32_t l = 1; l <= nl; ++l) order.cdvn.lput(l, matlabels[static_cast<std::size_t>(l - 1)]);
  if (order.save(datafolderfn("hicluspermutation")) != 0) return false;
  if (several) log.writeline("Actor-by-Partition indicator matrices saved as files prefixed by " + s.partitionfn);
  else log.writeline("Actor-by-Partition indicator matrix saved as dataset " + s.partitionfn);
  if (s.computeult) {
    ult.title = "Ultrametric proximities";
    if (ult.rdvn.allocsize(n) != 0 || ult.cdvn.allocsize(n) != 0) return false;
    for (std::int32_t i = 1; i <= n; ++i) {
      ult.rdvn.lput(i, rowlabels[static_cast<std::size_t>(i - 1)]);
      ult.cdvn.lput(i, rowlabels[static_cast<std::size_t>(i - 1)]);
    }
    ult.df.setnl(nl);
    if (ult.df.ldvn.allocsize(nl) != 0) return false;
    for (std::int32_t l = 1; l <= nl; ++l) ult.df.ldvn.lput(l, matlabels[static_cast<std::size_t>(l - 1)]);
    if (ult.closeoutfile() != 0 || ult.savehdr(s.ultrafn) != 0) return false;
    log.writeline("Ultrametric proximities saved as dataset " + s.ultrafn);
  }
  if (s.graphical > 0 && !several) drawdendrogram(s.partitionfn, false, s.graphical, false);
  else log.writeline("Graphical dendrogram suppressed.");
  lastoutput = s.inputfn;
  log.browse();
  return true;
}

// ---- the dialog ----------------------------------------------------------------

THierarchicalDlg::THierarchicalDlg() : tform("THierarchicalDlg", " Johnson's Hierarchical Clustering") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Data");
  GroupBox1->setflow(tflow::grid, 3);
  auto filerow = [this](const char* caption, const char* name, const char* button, tedit*& edit, tbutton*& b) {
    auto* l = GroupBox1->add<tlabel>(std::string(name) + "Label", caption);
    edit = GroupBox1->add<tedit>(name);
    widennamebox(*edit);
    l->setfocuscontrol(edit);
    b = GroupBox1->add<tbutton>(button, "...");
  };
  filerow("Input dataset:", "InputFn", "SpeedButton1", InputFn, SpeedButton1);
  filerow("Output Partition Matrix:", "Output", "SpeedButton3", Output, SpeedButton3);
  filerow("Output Ultrametric Matrix (if desired):", "OutputUlt", "SpeedButton2", OutputUlt, SpeedButton2);
  auto* sl = GroupBox1->add<tlabel>("SimilaritiesLabel", "Similarities or Dissimilarities:");
  Similarities = GroupBox1->add<tcombobox>("Similarities", tcombostyle::dropdownlist,
                                           std::vector<std::string>{"Similarities", "Dissimilarities"});
  sl->setfocuscontrol(Similarities);
  GroupBox1->add<tlabel>("SimilaritiesSpacer", "");

  GroupBox2 = add<tgroupbox>("GroupBox2", "Parameters");
  GroupBox2->setflow(tflow::grid, 2);
  auto combo = [this](const char* caption, const char* name, std::vector<std::string> items) {
    auto* l = GroupBox2->add<tlabel>(std::string(name) + "Label", caption);
    auto* c = GroupBox2->add<tcombobox>(name, tcombostyle::dropdownlist, std::move(items));
    l->setfocuscontrol(c);
    return c;
  };
  WhichMethod = combo("Method:", "WhichMethod", std::vector<std::string>(std::begin(hiermethodtexts), std::end(hiermethodtexts)));
  DiagramType = combo("Graphical dendrogram:", "DiagramType", {"None", "Dendrogram", "Tree Diagram"});
  auto* ll = GroupBox2->add<tlabel>("pSuppressLabel", "Maximum label length:");
  pSuppress = GroupBox2->add<tedit>("pSuppress");
  ll->setfocuscontrol(pSuppress);
  ComputeUlt = combo("Compute ultrametric proximity matrix:", "ComputeUlt", {"No", "Yes"});
  ptextdiagramtype = combo("Textual dendrogram:", "ptextdiagramtype", {"None", "Landscape", "Portrait"});
  addokcancelhelp(*this);
  activecontrol = InputFn;

  SpeedButton1->onclick = [this] { browsedatasetin(*InputFn); };
  InputFn->ondblclick = [this] { browsedatasetin(*InputFn); };
  SpeedButton3->onclick = [this] { browsedatasetout(*Output); };
  Output->ondblclick = [this] { browsedatasetout(*Output); };
  SpeedButton2->onclick = [this] { browsedatasetout(*OutputUlt); };
  OutputUlt->ondblclick = [this] { browsedatasetout(*OutputUlt); };
  InputFn->onchange = [this] { InputFnChange(); };
  ComputeUlt->onchange = [this] { ComputeUltChange(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void THierarchicalDlg::InputFnChange() {
  const std::string name = InputFn->text();
  std::int32_t nr = 0, nc = 0, nm = 0;
  if (!trimset(name, " \t").empty() && sys::fileexists(headerfilename(name)) && readdssize(name, nr, nc, nm) &&
      nr > 75)
    DiagramType->setitemindex(0);
}

void THierarchicalDlg::ComputeUltChange() {
  OutputUlt->settext(ComputeUlt->itemindex() == 1 ? "Ultrametric.##h" : "None");
}

smallint askhierarchical(hierarchicalsettings& s) {
  THierarchicalDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.partitionfn);
  d.InputFn->settext(t);
  d.WhichMethod->setitemindex(std::clamp<std::int32_t>(s.method, 1, 5) - 1);
  d.Similarities->setitemindex(std::clamp(s.datatype, 0, 1));
  d.DiagramType->setitemindex(std::clamp(s.graphical, 0, 2));
  d.ptextdiagramtype->setitemindex(std::clamp(s.textual, 0, 2));
  d.ComputeUlt->setitemindex(s.computeult ? 1 : 0);
  d.Output->settext(s.partitionfn);
  d.OutputUlt->settext(s.computeult ? s.ultrafn : "None");
  d.pSuppress->settext(std::to_string(s.labellength));
  if (d.showmodal() != mrok) return static_cast<smallint>(statuscode = 1);
  statuscode = 1;
  s.method = static_cast<smallint>(std::clamp(d.WhichMethod->itemindex() + 1, 1, 5));
  s.methodtext = hiermethodtexts[s.method - 1];
  s.datatype = std::clamp(d.Similarities->itemindex(), 0, 1);
  bool ult = false;
  if (strtobool(d.ComputeUlt->text(), ult, true, false) != 0) return static_cast<smallint>(statuscode = 1);
  s.computeult = ult;
  s.partitionfn = datafolderfn(d.Output->text());
  if (ult) s.ultrafn = datafolderfn(d.OutputUlt->text());
  s.inputfn = d.InputFn->text();
  s.graphical = std::clamp(d.DiagramType->itemindex(), 0, 2);
  s.textual = std::clamp(d.ptextdiagramtype->itemindex(), 0, 2);
  // A length that is not a number keeps the last one, after saying so.
  std::int32_t len = s.labellength;
  if (strtoint(d.pSuppress->text(), len, true, s.labellength) == 0) s.labellength = len;
  return static_cast<smallint>(statuscode = 0);
}

void runhierarchicalclustering() {
  hierarchicalsettings& s = hierarchicaloptions();
  if (askhierarchical(s) != 0) return;
  hierarchicalrun(s);
}

}  // namespace vt
