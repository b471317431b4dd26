#pragma once
// Transform > Symmetrize: each pair of mirror cells of every matrix of a
// square dataset replaced by one value computed from the two, with the share
// of symmetric pairs and of reciprocated ties reported per matrix.
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct symmetrizesettings {
  std::string inputfn;
  std::string outputfn = "Symmetrize";
  std::int32_t method = 1;       // 1 "Maximum" .. 15 "Upper NOT EQUAL Lower": the codes of arith1
  std::int32_t missingrule = 1;  // 1 choose the non-missing value, 2 both missing, 0 leave the pair
};
symmetrizesettings& symmetrizecommandsettings();

// The method of a typed text: the name it equals (any letter case), else the
// first whose patterns it begins with; 0 when none.
std::int32_t symmetrizemethod(const std::string& text);
std::string symmetrizemethodname(std::int32_t method);
// 1, 2 or 0 likewise.
std::int32_t symmetrizemissingrule(const std::string& text);

// The command: dialog, then one run; each matrix number goes to memo when given.
void runsymmetrize(forms::tmemo* memo);
// Dialog to settings; statuscode 1 on Cancel, 0 on OK.
void asksymmetrize();
// The run on the current settings; true when the output was saved.
bool symmetrizedataset(const symmetrizesettings& s, forms::tmemo* memo);

class TSymmetrizeDlg : public forms::tform {
 public:
  TSymmetrizeDlg();
  forms::tedit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tedit* Output;
  forms::tbutton* SpeedButton2;
  forms::tlabel* Label3;
  forms::tcombobox* SymMethod;
  forms::tlabel* Label4;
  forms::tcombobox* MissMethStr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();
  void OKBtnClick();  // refuses a method text that names no method
};

}  // namespace vt
