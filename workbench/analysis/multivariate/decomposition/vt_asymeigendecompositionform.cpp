/*
 * Builds the dialog for the nonsymmetric eigen-decomposition and turns its boxes into an
 * asymeigensettings for runasymeigen. Changing the input name fills in the output names, and the
 * radio group decides which eigenvector boxes are enabled. OK runs the command while the form is
 * still open and then closes it. A separate Test button runs the self-test of the numerical
 * routine and reports in a progress window that the form owns.
 */
#include "workbench/analysis/multivariate/decomposition/vt_asymeigendecompositionform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernels/linalg/unonsymeigen.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/waitingform.h"

namespace vt {

using namespace vt::forms;

TAsymEigenDecomposition::TAsymEigenDecomposition()
    : tform("TAsymEigenDecomposition", "  Eigenvectors and Eigenvalues for Non-Symmetric Square Matrices") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Datasets:");
  GroupBox1->setflow(tflow::grid, 2);
  // Adds one file row to the group; the button comes back through the reference, so the member
  // passed in is set by the call.
  auto row = [this](const char* name, const char* caption, const char* button, tbutton*& b) {
    auto* e = labeledfilerow(*GroupBox1, caption, name, button, b, {}, boxwidth::natural);
    b->sethint("Browse files");
    return e;
  };
  InputFn = row("InputFn", "Input Network Dataset:", "Inputfnbtn", Inputfnbtn);
  Eigenvalues = row("Eigenvalues", "(Output) Eigenvalues", "evalbtn", evalbtn);
  rEigenvectors = row("rEigenvectors", "(Output) Right Eigenvectors", "rvecbtn", rvecbtn);
  cEigenVectors = row("cEigenVectors", "(Output) Left Eigenvectors", "cvecbtn", cvecbtn);
  // The order of the items is the meaning of asymeigensettings::extract, 0 to 3, because run()
  // passes the item index straight on. The form starts at 3, all eigenvectors.
  Extract = add<tradiogroup>(
      "Extract", "What to extract",
      std::vector<std::string>{"Eigenvalues only", "Right eigenvectors", "Left eigenvectors", "All eigenvectors"}, 3);
  // Must come before the lines that use OKBtn, HelpBtn and the button row, since nothing else in
  // the constructor sets them.
  addokcancelhelp(*this);
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Test");
  BitBtn1->sethint("Test the eigenvector routine on your machine");
  activecontrol = InputFn;
  wirebrowsebutton(*InputFn, *Inputfnbtn, browsekind::datasetin);
  wirebrowsebutton(*Eigenvalues, *evalbtn, browsekind::datasetout);
  wirebrowsebutton(*rEigenvectors, *rvecbtn, browsekind::datasetout);
  wirebrowsebutton(*cEigenVectors, *cvecbtn, browsekind::datasetout);
  InputFn->onchange = [this] { InputFnChange(); };
  Extract->onclick = [this] { ExtractClick(); };
  // The form closes with mrok whatever runasymeigen returned; a failure is not passed on to the
  // caller of the dialog.
  OKBtn->onclick = [this] {
    run();
    modalresult = mrok;
  };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  HelpBtn->onclick = [] { showhelpcontext(3045); };
  progress_ = std::make_unique<TProgressDlg>();
}

// Defined here because the header only forward-declares TProgressDlg, and unique_ptr needs the
// complete type to delete it.
TAsymEigenDecomposition::~TAsymEigenDecomposition() = default;

void TAsymEigenDecomposition::run() {
  asymeigensettings s;
  s.inputfn = InputFn->text();
  s.evalfn = Eigenvalues->text();
  s.rvecfn = rEigenvectors->text();
  s.cvecfn = cEigenVectors->text();
  // An index of -1, no item chosen, becomes 0, eigenvalues only.
  s.extract = std::max(Extract->itemindex(), 0);
  runasymeigen(s);
}

// Replaces all three output names at each change of the input, including names typed by hand.
void TAsymEigenDecomposition::InputFnChange() {
  Eigenvalues->settext(suffixedname(InputFn->text(), "-evals"));
  rEigenvectors->settext(suffixedname(InputFn->text(), "-revecs"));
  cEigenVectors->settext(suffixedname(InputFn->text(), "-cevecs"));
}

// Disabling a box does not clear it: run() still copies its text, and runasymeigen ignores the
// name of an output that was not asked for.
void TAsymEigenDecomposition::ExtractClick() {
  const int k = Extract->itemindex();
  rEigenvectors->setenabled(k == 1 || k == 3);
  cEigenVectors->setenabled(k == 2 || k == 3);
}

void TAsymEigenDecomposition::BitBtn1Click() {
  TProgressDlg& p = *progress_;
  p.Memo1->clear();
  p.show();
  std::vector<std::string> lines;
  p.start("Testing the nonsymmetric eigen-decomposition ...", 1);
  // The test collects its lines first and they are shown after it has finished, so the window gets
  // no results while it runs.
  nonsymeigenselftest(lines);
  for (const std::string& l : lines) p.settext(l);
  // The qualified name selects the progressmonitor member directly, without virtual dispatch.
  // Position 1 matches the 1 given to start.
  p.sys::progressmonitor::setposition(1);
  p.done();
}

TAsymEigenDecomposition& asymeigendecomposition() { return keptform<TAsymEigenDecomposition>(); }

}  // namespace vt
