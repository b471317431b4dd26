/*
 * Declares a modal form whose constructor creates the controls and sets these pointers, through
 * which the caller fills the fields before showing it and reads them afterwards.
 */
#pragma once
// The dialog of xtrophiclevel.h.
#include "platform/forms/controls.h"

namespace vt {

class TAskTrophicLevel : public forms::tform {
 public:
  TAskTrophicLevel();
  forms::tedit* InputFn;
  forms::tcombobox* DataType;
  forms::tcombobox* Algorithm;
  forms::tedit* MaxIteration;
  forms::tcombobox* Diagonal;
  forms::tcombobox* Negf;
  forms::tedit* OutputFn;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
