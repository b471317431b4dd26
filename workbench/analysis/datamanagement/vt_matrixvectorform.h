#pragma once
// The forms of vt_matrixvector.h: their controls, moved to the settings
// there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_matrixvector.h"

namespace vt {

class TMatrixToVector : public forms::tform {
 public:
  TMatrixToVector();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tcheckbox* ExcludeDiagonals;
  forms::tradiogroup* Values;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void run();
};
TMatrixToVector& matrixtovectorform();

class TInteractionTerm : public forms::tform {
 public:
  TInteractionTerm();
  forms::tedit* Input1fn;
  forms::tbutton* Input1Btn;
  forms::tedit* Input2fn;
  forms::tbutton* Input2Btn;
  forms::tedit* Outputfn;
  forms::tbutton* OutputBtn;
  forms::tcombobox* TransformationMethod;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void proposeoutput();
  void run();
};
TInteractionTerm& interactiontermform();

}  // namespace vt
