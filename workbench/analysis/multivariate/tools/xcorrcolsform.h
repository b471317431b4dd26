#pragma once
// The form of xcorrcols.h, made once and kept with its list.
#include "platform/forms/controls.h"
#include "workbench/analysis/multivariate/tools/xcorrcols.h"

namespace vt {

class TCorrColsAcrossDatasets : public forms::tform {
 public:
  TCorrColsAcrossDatasets();
  forms::tgroupbox* DatasetsGroup;
  forms::tmemo* Memo1;
  forms::tbutton* BrowseBtn;
  forms::tbutton* Button2;
  forms::tgroupbox* OutputGroup;
  forms::tedit* OutputFn;
  forms::tbutton* SpeedButton1;
  forms::tbutton* HelpBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;

  void BrowseBtnClick();
  void run();  // cleans the memo, then runs on what is left
};

TCorrColsAcrossDatasets& corrcolsform();

}  // namespace vt
