#pragma once
// The find and the find-and-replace dialogs of the grids: "Find Next" and
// "Replace" run their handlers and leave the dialog open, "Replace All"
// runs the replace handler with frreplaceall, Cancel closes it. Shown
// modally, so scripts answer them like any form.
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "platform/grid/cellgrid.h"

namespace vt::grid {

class tfinddialog : public forms::tform {
 public:
  explicit tfinddialog(bool replace = false);
  forms::tlabelededit* FindText;
  forms::tlabelededit* ReplaceText = nullptr;
  forms::tcheckbox* MatchCase;
  forms::tcheckbox* WholeWord;
  forms::tradiogroup* Direction;
  forms::tbutton* FindNextBtn;
  forms::tbutton* ReplaceBtn = nullptr;
  forms::tbutton* ReplaceAllBtn = nullptr;
  forms::tbutton* CancelBtn;

  // frdown, frmatchcase, frwholeword as the controls say.
  unsigned findoptions() const;
  std::string findtext() const { return FindText->text(); }
  std::string replacetext() const { return ReplaceText ? ReplaceText->text() : std::string(); }
  std::function<void()> onfind;
  std::function<void(unsigned options)> onreplace;
  void execute() { showmodal(); }
};

}  // namespace vt::grid
