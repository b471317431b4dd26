#include "workbench/analysis/multivariate/decomposition/xsvdform.h"

#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

namespace {

// The input box as the dialogs show it: whole with full path names, else
// without its folder.
std::string svdshowninput(const std::string& name) { return fullpathnames ? name : nameonly(name); }

const std::vector<std::string> svdyesno = {"No", "Yes"};

}  // namespace

TSVDDialog::TSVDDialog() : tform("TSVDDialog", "SVD") {
  auto* g = add<tpanel>("Panel1");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  NoFactors = plainrow(*g, "No of factors to save:", "NoFactors");
  HowToScale = comborow(*g, "How to scale row and col scores:", "HowToScale", tcombostyle::dropdown,
                        {"Coordinates", "Loadings", "Axes"});
  Reconstruct = comborow(*g, "Reconstruct matrix from factors:", "Reconstruct", tcombostyle::dropdown, svdyesno);
  prefix = plainrow(*g, "Prefix to add to column scores:", "prefix");
  OutputRow = datasetrow(*g, "(Output) File to contain row scores:", "OutputRow", "SpeedButton2", SpeedButton2,
                         browsekind::datasetout);
  OutputCol = datasetrow(*g, "(Output) File to contain col scores:", "OutputCol", "SpeedButton3", SpeedButton3,
                         browsekind::datasetout);
  OutputSV = datasetrow(*g, "(Output) File to contain singular values:", "OutputSV", "SpeedButton4", SpeedButton4,
                        browsekind::datasetout);
  OutputMat = datasetrow(*g, "(Output) File to contain reconstructed matrix:", "OutputMat", "SpeedButton5",
                         SpeedButton5, browsekind::datasetout);
  OutputComb = datasetrow(*g, "(Output) File to contain combined scores:", "OutputComb", "SpeedButton6", SpeedButton6,
                          browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
}

void TSVDDialog::InputFnChange() {
  const std::string base = barename(InputFn->text());
  OutputRow->settext(base + "-rscores");
  OutputCol->settext(base + "-cscores");
  OutputComb->settext(base + "-rcscores");
  OutputSV->settext(base + "-sing");
  OutputMat->settext(base + "-recon");
}

TCorrespondenceDlg::TCorrespondenceDlg() : tform("TCorrespondenceDlg", "Correspondence") {
  auto* g = add<tpanel>("Panel1");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  NoFactors = plainrow(*g, "No of factors to save:", "NoFactors");
  HowToScale = comborow(*g, "How to scale row and col scores:", "HowToScale", tcombostyle::dropdown,
                        {"Coordinates", "CGS", "Optimal", "Axes"});
  Reconstruct = comborow(*g, "Reconstruct matrix from factors:", "Reconstruct", tcombostyle::dropdown, svdyesno);
  KeepTrivial = comborow(*g, "Keep the trivial first factor:", "KeepTrivial", tcombostyle::dropdown, svdyesno);
  OutputRow = datasetrow(*g, "(Output) File to contain row scores:", "OutputRow", "SpeedButton1", SpeedButton1,
                         browsekind::datasetout);
  OutputCol = datasetrow(*g, "(Output) File to contain col scores:", "OutputCol", "SpeedButton3", SpeedButton3,
                         browsekind::datasetout);
  OutputSV = datasetrow(*g, "(Output) File to contain singular values:", "OutputSV", "SpeedButton4", SpeedButton4,
                        browsekind::datasetout);
  OutputMat = datasetrow(*g, "(Output) File to contain reconstructed matrix:", "OutputMat", "SpeedButton5",
                         SpeedButton5, browsekind::datasetout);
  OutputComb = datasetrow(*g, "(Output) File to contain combined scores:", "OutputComb", "SpeedButton6", SpeedButton6,
                          browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
}

bool asksvd(svdsettings& s) {
  TSVDDialog d;
  d.InputFn->settext(svdshowninput(s.inputfn));
  d.HowToScale->setitemindex(s.method >= 1 && s.method <= 3 ? s.method - 1 : -1);
  d.NoFactors->settext(intstr(s.factors));
  d.prefix->settext(s.prefix);
  d.Reconstruct->settext(s.reconstruct ? "Yes" : "No");
  // Filled after the input, whose change proposes the suffixed names.
  d.OutputRow->settext(s.rowfn);
  d.OutputCol->settext(s.colfn);
  d.OutputSV->settext(s.svfn);
  d.OutputMat->settext(s.reconfn);
  d.OutputComb->settext(s.combfn);
  if (!askmodal(d)) return false;
  s.inputfn = trimset(d.InputFn->text(), " ");
  statuscode = 1;
  s.method = svdmethodcode(d.HowToScale->text());
  smallint factors = 0;
  if (strtosmallint(d.NoFactors->text(), factors, true, s.factors) != 0) return false;
  s.factors = factors;
  bool b = s.reconstruct;
  if (strtobool(d.Reconstruct->text(), b, true, s.reconstruct) != 0) return false;
  s.reconstruct = b;
  s.rowfn = datafolderfn(trimset(d.OutputRow->text(), " "));
  s.colfn = datafolderfn(trimset(d.OutputCol->text(), " "));
  s.svfn = datafolderfn(trimset(d.OutputSV->text(), " "));
  s.reconfn = datafolderfn(trimset(d.OutputMat->text(), " "));
  s.combfn = datafolderfn(trimset(d.OutputComb->text(), " "));
  s.prefix = d.prefix->text();
  statuscode = 0;
  return true;
}

bool askcorrespondence(correspondencesettings& s) {
  TCorrespondenceDlg d;
  d.InputFn->settext(svdshowninput(s.inputfn));
  d.HowToScale->settext(correspondencemethodword(s.method));
  d.NoFactors->settext(intstr(s.factors));
  d.Reconstruct->settext(yesno(s.reconstruct));
  d.KeepTrivial->settext(yesno(s.keeptrivial));
  d.OutputRow->settext(s.rowfn);
  d.OutputCol->settext(s.colfn);
  d.OutputSV->settext(s.svfn);
  d.OutputMat->settext(s.reconfn);
  d.OutputComb->settext(s.combfn);
  if (!askmodal(d)) return false;
  s.inputfn = trimset(d.InputFn->text(), " ");
  statuscode = 1;
  s.method = correspondencemethodcode(d.HowToScale->text());
  smallint factors = 0;
  if (strtosmallint(d.NoFactors->text(), factors, true, s.factors) != 0) return false;
  s.factors = factors;
  bool b = s.reconstruct;
  if (strtobool(d.Reconstruct->text(), b, true, s.reconstruct) != 0) return false;
  s.reconstruct = b;
  b = s.keeptrivial;
  if (strtobool(d.KeepTrivial->text(), b, true, s.keeptrivial) != 0) return false;
  s.keeptrivial = b;
  s.rowfn = datafolderfn(trimset(d.OutputRow->text(), " "));
  s.colfn = datafolderfn(trimset(d.OutputCol->text(), " "));
  s.svfn = datafolderfn(trimset(d.OutputSV->text(), " "));
  s.reconfn = datafolderfn(trimset(d.OutputMat->text(), " "));
  s.combfn = datafolderfn(trimset(d.OutputComb->text(), " "));
  statuscode = 0;
  return true;
}

void runsvd() {
  svdsettings& s = svdanswers();
  if (asksvd(s)) svdrun(s);
}

void runcorrespondence() {
  correspondencesettings& s = correspondenceanswers();
  if (askcorrespondence(s)) correspondencerun(s);
}

}  // namespace vt
