#pragma once
// Network > Cohesion > Density > Density Overall: one line of whole-network
// cohesion per relation of a dataset, printed in the log and saved as a
// dataset of nm rows and three columns.
#include <cstdint>
#include <memory>
#include <string>

#include "kernels/udensity.h"
#include "platform/forms/controls.h"

namespace vt {

// The dialog's answers.
struct densitysettings {
  std::string inputfn;
  std::string densityfn;
  bool diagonal = false;  // cells (i, i) count
};

// Log, load, compute, save; no window. True when the result was saved.
bool rundensity(const densitysettings& s);

class TNetworkDensity : public forms::tform {
 public:
  TNetworkDensity();
  forms::tlabel* Label1;
  forms::tedit* InputFn;
  forms::tbutton* inputfnspeedbutton;
  forms::tlabel* Label2;
  forms::tedit* DensityFn;
  forms::tbutton* SpeedButton1;
  forms::tgroupbox* GroupBox1;
  forms::tcheckbox* Diagonal;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void FormActivate() { InputFnChange(); }
  void InputFnChange();  // the output name follows the input
  void OKBtnClick();     // settings from the controls, then rundensity
  densitysettings settings() const;
};

// The one form of the program, made at the first call and kept with its answers.
TNetworkDensity& networkdensityform();

}  // namespace vt
