/*
 * Builds one form in two variants and turns its controls into findoption bits; the searching is
 * left to the onfind and onreplace handlers. Replace handlers receive the bits read at the click,
 * while onfind gets none and has to call findoptions itself.
 */
#include "platform/grid/finddialogs.h"

namespace vt::grid {

tfinddialog::tfinddialog(bool replace)
    : forms::tform(replace ? "TReplaceDialog" : "TFindDialog", replace ? "Replace" : "Find") {
  FindText = add<forms::tlabelededit>("FindText", "Fi&nd what:");
  if (replace) ReplaceText = add<forms::tlabelededit>("ReplaceText", "Re&place with:");
  MatchCase = add<forms::tcheckbox>("MatchCase", "Match &case");
  WholeWord = add<forms::tcheckbox>("WholeWord", "Match &whole cell");
  Direction = add<forms::tradiogroup>("Direction", "Direction", std::vector<std::string>{"&Up", "&Down"}, 1);
  FindNextBtn = buttons().add<forms::tbutton>("FindNextBtn", "&Find Next");
  FindNextBtn->setdefault(true);
  FindNextBtn->onclick = [this] {
    // Calling an empty std::function throws, so an unset handler makes the click do nothing.
    if (onfind) onfind();
  };
  if (replace) {
    ReplaceBtn = buttons().add<forms::tbutton>("ReplaceBtn", "&Replace");
    ReplaceBtn->onclick = [this] {
      if (onreplace) onreplace(findoptions());
    };
    ReplaceAllBtn = buttons().add<forms::tbutton>("ReplaceAllBtn", "Replace &All");
    ReplaceAllBtn->onclick = [this] {
      // findoptions never sets frreplaceall; only this button adds it.
      if (onreplace) onreplace(findoptions() | frreplaceall);
    };
  }
  CancelBtn = buttons().add<forms::tbutton>("CancelBtn", "Cancel", forms::mrcancel);
  CancelBtn->setcancel(true);
  activecontrol = FindText;
}

unsigned tfinddialog::findoptions() const {
  unsigned o = 0;
  // Any index but 0 ("Up") counts as down; Down with Match case gives 1 | 2 = 3.
  if (Direction->itemindex() != 0) o |= frdown;
  if (MatchCase->checked()) o |= frmatchcase;
  if (WholeWord->checked()) o |= frwholeword;
  return o;
}

}  // namespace vt::grid
