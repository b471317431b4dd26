#pragma once
// The form of vt_asymeigendecomposition.h, made once and kept with its
// answers.
#include <memory>

#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/decomposition/vt_asymeigendecomposition.h"

namespace vt {

class TProgressDlg;

class TAsymEigenDecomposition : public forms::tform {
 public:
  TAsymEigenDecomposition();
  ~TAsymEigenDecomposition() override;
  forms::tgroupbox* GroupBox1;
  forms::tlabelededit* InputFn;
  forms::tlabelededit* Eigenvalues;
  forms::tlabelededit* rEigenvectors;
  forms::tlabelededit* cEigenVectors;
  forms::tbutton* Inputfnbtn;
  forms::tbutton* evalbtn;
  forms::tbutton* rvecbtn;
  forms::tbutton* cvecbtn;
  forms::tradiogroup* Extract;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  forms::tbutton* BitBtn1;

  void run();  // the command on the boxes' answers
  void InputFnChange();
  void ExtractClick();
  void BitBtn1Click();  // the self-test of the decomposition, reported in the progress window
  TProgressDlg& progresswindow() { return *progress_; }

 private:
  std::unique_ptr<TProgressDlg> progress_;
};

TAsymEigenDecomposition& asymeigendecomposition();

}  // namespace vt
