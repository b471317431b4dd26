#pragma once
// Network > Regions > Components ... > Binary graphs: the weak or strong
// components of every matrix of a dataset (ties are the positive cells),
// the sizes of the components in the log, and a node-by-matrix partition of
// component numbers saved as a dataset.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

struct componentssettings {
  std::string inputfn, partfn;
  bool strong = false;  // the "For directed data:" choice
};

// Log, load, compute, save; no window. True when the partition was saved.
bool runcomponents(const componentssettings& s);

class TbComponents : public forms::tform {
 public:
  TbComponents();
  forms::tgroupbox* GroupBox1;
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* PartFn;
  forms::tbutton* SpeedButton2;
  forms::tradiogroup* Method;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void InputFnChange();  // the partition's name becomes the input's bare name + "-comppart"
  void OKBtnClick();     // runs when the input exists; otherwise says so and stays open
  componentssettings settings() const;
};

TbComponents& componentsform();

}  // namespace vt
