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

// The picker's three controls (InputAttrFn, Dimension "Column"/"Row",
// DimensionValue the labels) with their buttons, added to the form; the
// changes wired.
struct egoattributepicker {
  forms::tlabelededit* InputAttrFn = nullptr;
  forms::tbutton* browse = nullptr;
  forms::tcombobox* Dimension = nullptr;
  forms::tcombobox* DimensionValue = nullptr;
  // When set, the first item of DimensionValue (before the labels); the
  // first label is selected then, so the item index is the 1-based position.
  std::string firstitem;

  void build(forms::tcontainer& parent, const std::string& browsename);
  // DimensionValue := the column (or row) labels of the dataset's header, the
  // first selected; empty when the header cannot be read.
  void setlabels();
  void InputAttrFnChange();
  void DimensionChange();  // without a dataset: "Need to enter valid attribute filename."
  // 0 column, 1 row, -1 neither.
  std::int32_t dimension() const;
  // The log's attribute line: name, dimension, 0-based position ":" label.
  std::string describe() const;
};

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
