#pragma once
// Network > Roles & Positions > Structural > Concor > Standard: CONCOR
// splits the actors into a binary hierarchy of structurally equivalent
// blocks, down to a chosen depth, and reports the partition diagram and the
// fit of the block image per relation.
#include <cstdint>
#include <string>

#include "core/ucommon.h"
#include "platform/forms/controls.h"

namespace vt {

struct concorsettings {
  std::string inputfn;
  bool corrinput = false;
  bool transpose = true;
  std::int32_t diagonal = 1;
  smallint depth = 3;
  float convergence = 0.2f;
  smallint maxiterations = 25;
  bool interactive = false;
  std::string partfn = "ConcorCCPart";
  std::string permfn = "ConcorCCPerm";
  std::string corrfn = "Concor1stCorr";
};
concorsettings& concoroptions();

// The dialog and its runs until Cancel, a conversion failure or a run that
// succeeds; returns the input name of the last run shown.
std::string runconcor();

// The prompt of the interactive splits.
std::string concorsplitprompt(const std::string& name1, std::int32_t size1, const std::string& name2,
                              std::int32_t size2);

class TConcorDlg : public forms::tform {
 public:
  TConcorDlg();
  forms::tedit* InputFn;
  forms::tcombobox* corrinputstr;
  forms::tcombobox* Transpose;
  forms::tcombobox* Method;
  forms::tedit* MaxSplit;
  forms::tedit* Convergence;
  forms::tedit* MaxIteration;
  forms::tcheckbox* pInteractive;
  forms::tedit* OutputPar;
  forms::tedit* OutputPerm;
  forms::tedit* OutputCor;
  forms::tbutton* SpeedButton1;
  forms::tbutton* SpeedButton2;
  forms::tbutton* SpeedButton3;
  forms::tbutton* SpeedButton4;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

}  // namespace vt
