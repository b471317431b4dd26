/*
 * Builds the SVD and Correspondence dialogs and moves their answers to and from the settings. The
 * dialog classes share no base with these controls, so the common rows and transfers are templates
 * that rely on equal member names. An ask routine fills the controls, shows the dialog and reads
 * the boxes back, and the run follows only when it returns true. Cancelling leaves the settings
 * untouched, whereas a box refused after OK comes when the input name and the method have already
 * been stored.
 */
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

// The rows both dialogs open with: the input (its "..." named inputbutton),
// the number of factors, the scaling (its items) and the reconstruction.
template <class D>
tpanel* svdfirstrows(D& d, const std::string& inputbutton, tbutton*& input, std::vector<std::string> scales) {
  // d has a template-dependent type, so the template keyword is needed for add<tpanel> to be
  // parsed as a call.
  auto* g = d.template add<tpanel>("ParametersPanel");
  g->setflow(tflow::grid, 3);
  d.InputFn = datasetrow(*g, "Input dataset:", "InputFn", inputbutton, input, browsekind::datasetin);
  d.NoFactors = plainrow(*g, "No of factors to save:", "NoFactors");
  d.HowToScale =
      comborow(*g, "How to scale row and col scores:", "HowToScale", tcombostyle::dropdown, std::move(scales));
  d.Reconstruct = comborow(*g, "Reconstruct matrix from factors:", "Reconstruct", tcombostyle::dropdown, svdyesno);
  return g;
}

// The five outputs (the row scores' "..." named rowbutton) and the buttons.
template <class D>
void svdlastrows(D& d, tpanel& g, const std::string& rowbutton, tbutton*& row) {
  // The button is passed in because the dialogs number theirs differently: the row scores use
  // SpeedButton2 in the SVD dialog and SpeedButton1 in the other, and the input takes the
  // remaining one.
  d.OutputRow =
      datasetrow(g, "(Output) File to contain row scores:", "OutputRow", rowbutton, row, browsekind::datasetout);
  d.OutputCol = datasetrow(g, "(Output) File to contain col scores:", "OutputCol", "SpeedButton3", d.SpeedButton3,
                           browsekind::datasetout);
  d.OutputSV = datasetrow(g, "(Output) File to contain singular values:", "OutputSV", "SpeedButton4", d.SpeedButton4,
                          browsekind::datasetout);
  d.OutputMat = datasetrow(g, "(Output) File to contain reconstructed matrix:", "OutputMat", "SpeedButton5",
                           d.SpeedButton5, browsekind::datasetout);
  d.OutputComb = datasetrow(g, "(Output) File to contain combined scores:", "OutputComb", "SpeedButton6",
                            d.SpeedButton6, browsekind::datasetout);
  addokcancelhelp(d);
  d.activecontrol = d.InputFn;
}

// The answers both dialogs show, the outputs after the input (whose change
// proposes the suffixed names).
template <class D, class S>
void svdshow(D& d, const S& s) {
  d.InputFn->settext(svdshowninput(s.inputfn));
  d.NoFactors->settext(intstr(s.factors));
  d.OutputRow->settext(s.rowfn);
  d.OutputCol->settext(s.colfn);
  d.OutputSV->settext(s.svfn);
  d.OutputMat->settext(s.reconfn);
  d.OutputComb->settext(s.combfn);
}

// The number of factors and the reconstruction read back; false (the
// settings as they were) when either is refused.
template <class D, class S>
bool svdreadfactors(const D& d, S& s) {
  // Both values are parsed into locals, and each is stored once its own box has been accepted, so
  // refused text never reaches the settings.
  smallint factors = 0;
  if (strtosmallint(*d.NoFactors, factors, true, s.factors, 1) != 0) return false;
  s.factors = factors;
  bool b = s.reconstruct;
  if (strtobool(d.Reconstruct->text(), b, true, s.reconstruct) != 0) return false;
  s.reconstruct = b;
  return true;
}

// The callers do this last, after all the boxes that can be refused, so a refusal keeps the
// previous output names.
template <class D, class S>
void svdreadoutputs(const D& d, S& s) {
  s.rowfn = datafolderfn(trimset(d.OutputRow->text(), " "));
  s.colfn = datafolderfn(trimset(d.OutputCol->text(), " "));
  s.svfn = datafolderfn(trimset(d.OutputSV->text(), " "));
  s.reconfn = datafolderfn(trimset(d.OutputMat->text(), " "));
  s.combfn = datafolderfn(trimset(d.OutputComb->text(), " "));
}

}  // namespace

TSVDDialog::TSVDDialog() : tform("TSVDDialog", "SVD") {
  tpanel* g = svdfirstrows(*this, "SpeedButton1", SpeedButton1, {"Coordinates", "Loadings", "Axes"});
  prefix = plainrow(*g, "Prefix to add to column scores:", "prefix");
  svdlastrows(*this, *g, "SpeedButton2", SpeedButton2);
  // Wired before asksvd fills the controls, so setting the input there already triggers it. The
  // correspondence dialog has no such handler, and its output names stay as they were shown.
  InputFn->onchange = [this] { InputFnChange(); };
}

// An input "cities" proposes "cities-rscores", "cities-cscores" and so on. Any later change of the
// input overwrites names typed into the output boxes.
void TSVDDialog::InputFnChange() {
  const std::string base = barename(InputFn->text());
  OutputRow->settext(base + "-rscores");
  OutputCol->settext(base + "-cscores");
  OutputComb->settext(base + "-rcscores");
  OutputSV->settext(base + "-sing");
  OutputMat->settext(base + "-recon");
}

TCorrespondenceDlg::TCorrespondenceDlg() : tform("TCorrespondenceDlg", "Correspondence") {
  tpanel* g = svdfirstrows(*this, "SpeedButton2", SpeedButton2, {"Coordinates", "CGS", "Optimal", "Axes"});
  // Added between the shared first and last rows, because rows appear in the order in which they
  // are created.
  KeepTrivial = comborow(*g, "Keep the trivial first factor:", "KeepTrivial", tcombostyle::dropdown, svdyesno);
  svdlastrows(*this, *g, "SpeedButton1", SpeedButton1);
}

bool asksvd(svdsettings& s) {
  TSVDDialog d;
  svdshow(d, s);
  // Items count from 0 and methods from 1, so method 3 selects item 2, "Axes"; an unknown method
  // selects none.
  d.HowToScale->setitemindex(s.method >= 1 && s.method <= 3 ? s.method - 1 : -1);
  d.Reconstruct->settext(s.reconstruct ? "Yes" : "No");
  d.prefix->settext(s.prefix);
  if (!askmodal(d)) return false;
  s.inputfn = trimset(d.InputFn->text(), " ");
  // The method comes from the text and not from the item index, so the item wording must keep the
  // prefixes that svdmethodcode knows.
  s.method = svdmethodcode(d.HowToScale->text());
  if (!svdreadfactors(d, s)) return false;
  svdreadoutputs(d, s);
  s.prefix = d.prefix->text();
  return true;
}

bool askcorrespondence(correspondencesettings& s) {
  TCorrespondenceDlg d;
  svdshow(d, s);
  // Weighted optimal scores have no item in the list; the word "WTD OPTIMAL" set as text still
  // keeps method 2 when the box is read back.
  d.HowToScale->settext(correspondencemethodword(s.method));
  d.Reconstruct->settext(yesno(s.reconstruct));
  d.KeepTrivial->settext(yesno(s.keeptrivial));
  if (!askmodal(d)) return false;
  s.inputfn = trimset(d.InputFn->text(), " ");
  s.method = correspondencemethodcode(d.HowToScale->text());
  if (!svdreadfactors(d, s)) return false;
  // Read before the output names, so that a refusal here leaves those unchanged.
  bool b = s.keeptrivial;
  if (strtobool(d.KeepTrivial->text(), b, true, s.keeptrivial) != 0) return false;
  s.keeptrivial = b;
  svdreadoutputs(d, s);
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
