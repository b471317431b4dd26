#pragma once
// The frame of the ego forms with a node attribute: the network, the
// attribute picker, the output and the ego-network definition, then the
// form's own controls, the progress bar and OK, Cancel, Help. OK runs and
// the form stays open.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/ego/egoattribute.h"

namespace vt {

class tegoattributeform : public forms::tform {
 public:
  forms::tlabelededit* InputNetFn;
  forms::tbutton* SpeedButton1;
  egoattributepicker attribute;  // InputAttrFn, Dimension, DimensionValue; SpeedButton2
  forms::tlabelededit* OutputFn;
  forms::tbutton* SpeedButton3;
  forms::tradiogroup* EgoNetType;
  forms::tprogressbar* ProgressBar1 = nullptr;
  forms::tbutton* OKBtn = nullptr;
  forms::tbutton* CancelBtn = nullptr;
  forms::tbutton* HelpBtn = nullptr;

  egoattributesettings commonsettings() const;

 protected:
  tegoattributeform(const std::string& name, const std::string& caption, const std::string& outputlabel,
                    const std::string& suffix, std::int32_t defaulttype);
  // The bar and the buttons, after the form's own controls; OK calls run.
  void finish(std::int32_t helptopic, std::function<void()> run);
  // run inside the form's run: its bar, Esc stopping, a failure's box.
  void guarded(const std::function<void()>& run);
};

}  // namespace vt
