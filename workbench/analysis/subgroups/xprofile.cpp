#include "workbench/analysis/subgroups/xprofile.h"
#include "workbench/analysis/subgroups/xprofileform.h"

#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "kernels/stats/usimilarity.h"
#include "textforms/plotclus.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

profilesettings& profileoptions() {
  static profilesettings s;
  return s;
}

namespace {

const std::vector<std::string>& profilepatterns() {
  static const std::vector<std::string> p = {"E|D", "C|PE", "M", "PO|PM", "O", "S"};
  return p;
}

const char* const profiledisplaynames[] = {"EUCLIDEAN DISTANCE", "CORRELATION", "MATCHES",
                                           "POSITIVE MATCHES",   "OVERLAPS",    "SUM OF CROSS-PRODUCTS"};

similarityfunction profilemeasurefunction(std::int32_t code) {
  switch (code) {
    case 1:
      return simeuclidean;
    case 2:
      return simcorrelation;
    case 3:
      return simmatches;
    case 4:
      return simjaccard;
    case 5:
      return simoverlaps;
    default:
      return simcrossproducts;
  }
}

}  // namespace

std::vector<std::string> profilediagonalitems() {
  std::vector<std::string> items;
  for (std::int32_t c = 1; c <= 5; ++c) {
    std::string name;
    diagonalmethodname(c, name);
    items.push_back(name);
  }
  return items;
}

std::int32_t profilemeasurecode(const std::string& text) { return matchkeyword(text, profilepatterns(), 6); }

std::string profilemeasurereport(std::int32_t code) {
  static const char* const names[] = {"Euclidean Distance",          "Pearson Correlation", "Percent of Exact Matches",
                                      "Percent of Positive Matches", "Number of Overlaps",  "Sum of Cross-Products"};
  return code >= 1 && code <= 6 ? names[code - 1] : "";
}

std::int32_t profilediagonalcode(std::int32_t item, bool transpose) {
  std::int32_t code = item + 1;
  if (code < 1 || code > 5) code = 1;
  if (!transpose) {
    if (code == 2 || code == 3) code = 6;
    if (code == 4 || code == 5) code = 7;
  }
  return code;
}

std::int32_t profilediagonalitem(std::int32_t code) {
  if (code == 6) return 1;
  if (code == 7) return 3;
  return code >= 1 && code <= 5 ? code - 1 : 0;
}

TProfileDlg::TProfileDlg() : tform("TProfileDlg", "Structural Equivalence Via Profile Similarity") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  Measure = comborow(
      *g, "Measure of profile similarity/distance:", "Measure", tcombostyle::dropdown,
      {"Euclidean Distance", "Correlation", "Matches", "Positive Matches", "Overlaps", "Sum of Cross-Products"});
  Method =
      comborow(*g, "Method of handling diagonal values:", "Method", tcombostyle::dropdownlist, profilediagonalitems());
  Method->setitemindex(0);
  Transpose = comborow(*g, "Include transpose in calculations:", "Transpose", tcombostyle::dropdownlist, {"No", "Yes"});
  Convert =
      comborow(*g, "For binary data: Convert to geodesic distances:", "Convert", tcombostyle::dropdown, {"No", "Yes"});
  OutputFn =
      datasetrow(*g, "(Output) Equivalence matrix:", "OutputFn", "SpeedButton3", SpeedButton3, browsekind::datasetout);
  OutputPar =
      datasetrow(*g, "(Output) Partition dataset:", "OutputPar", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  DiagramType = comborow(*g, "Diagram Type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

// True after OK with a measure recognised, false after Cancel; a text
// that names no measure is refused with a message and asked again.
bool askprofile(profilesettings& s) {
  for (;;) {
    TProfileDlg d;
    d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
    if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
    d.Measure->settext(s.measure >= 1 && s.measure <= 6 ? profiledisplaynames[s.measure - 1] : "");
    d.Method->setitemindex(profilediagonalitem(s.diagonal));
    d.Transpose->setitemindex(s.transpose ? 1 : 0);
    d.Convert->settext(s.geodesics ? "YES" : "NO");
    d.OutputFn->settext(s.outputfn);
    d.OutputPar->settext(s.partfn);
    d.DiagramType->settext(s.diagramtype);
    if (d.showmodal() != mrok) return false;
    s.inputfn = d.InputFn->text();
    strtobool(d.Transpose->text(), s.transpose, false, false);
    s.diagonal = profilediagonalcode(d.Method->itemindex(), s.transpose);
    strtobool(d.Convert->text(), s.geodesics, false, false);
    s.outputfn = datafolderfn(d.OutputFn->text());
    s.partfn = datafolderfn(d.OutputPar->text());
    s.diagramtype = d.DiagramType->text();
    const std::int32_t code = profilemeasurecode(d.Measure->text());
    if (code != 0) {
      s.measure = code;
      return true;
    }
    showerror("\"" + d.Measure->text() + "\" is not a measure of profile similarity. Choose one from the list.");
  }
}

// One pass; true when it ran to its end. A failed pass leaves its log unshown.
bool profilepass(const profilesettings& s) {
  logfile log("Profile Structural Equivalence", logbanner);
  std::string diag;
  diagonalmethodname(s.diagonal, diag);
  log.putstr("Measure:", profilemeasurereport(s.measure));
  log.putstr("Include transpose", s.transpose ? "YES" : "NO");
  log.putstr("Diagonal:", diag);
  log.putstr("Use geodesics?", s.geodesics ? "YES" : "NO");
  log.dataset(s.inputfn);
  log.lf(1);
  // The matrix and the partition are renamed into place together at the
  // end; a pass that fails leaves every earlier dataset whole.
  tsavegroup outputs;

  tsmat3ds data;
  if (!data.load(s.inputfn)) return false;
  if (data.nr != data.nc) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const std::int32_t n = data.nr;
  if (!clusterablesize(s.inputfn, n)) return false;
  // A pair with a missing end is left out of the two profiles it falls in.
  writemissingleftout(log, countmissingtiesin(s.inputfn));
  tsmatds se;
  if (!se.allocsize(n, n)) return false;
  if (data.rdvn.n > 0) {
    se.rdvn.copy(data.rdvn);
    se.cdvn.copy(data.rdvn);
  }
  if (!profilesimilaritymatrix(se, data, profilemeasurefunction(s.measure), s.transpose, s.geodesics, s.diagonal))
    return false;
  log.lf(1);
  se.title = "Structural Equivalence Matrix";
  writematrix(log, se, pagesize, 6, 2, 1, "0", ".");
  if (!se.save(s.outputfn, singledt)) return false;

  smatrix prox;
  if (prox.allocsize(n, n) != 0) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) prox.setvalue(i, j, se.getvalue(i, j));
  if (data.rdvn.n > 0) {
    prox.rdvn.allocsize(n);
    prox.cdvn.allocsize(n);
    for (std::int32_t i = 1; i <= n; ++i) {
      prox.rdvn.lput(i, data.rdvn.lget(i));
      prox.cdvn.lput(i, data.rdvn.lget(i));
    }
  }
  if (hierclusterdataset(prox,
                         clusterdiagramprinter(log.f, "Hierarchical Clustering of Equivalence Matrix", 'X', pagesize),
                         s.measure != 1, weightedaverage, s.partfn) != 0 ||
      !outputs.commit())
    return false;
  log.outfile("Output actor-by-actor equivalence matrix saved as dataset ", s.outputfn);
  log.outfile("Output partition-by-actor indicator matrix saved as dataset ", s.partfn);
  const bool drawn = dendrogramfits(log, n);
  log.browse();
  if (drawn) drawdendrogramafterlog(s.partfn, diagramkind(s.diagramtype));
  return true;
}

}  // namespace

void runprofile() {
  profilesettings& s = profileoptions();
  repeatdialogrun([&] { return askprofile(s); }, [&] { return profilepass(s); });
}

}  // namespace vt
