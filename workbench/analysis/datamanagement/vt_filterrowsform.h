#pragma once
// The window of vt_filterrows.h, shown beside the main window.
#include <cstdint>
#include <string>

#include "core/datasets/utsmat3ds.h"
#include "platform/dataset/clientdataset.h"
#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "workbench/analysis/datamanagement/vt_filterrows.h"

namespace vt {

class TFilterRows : public forms::tform {
 public:
  TFilterRows();
  forms::tmainmenu* Menu;
  forms::tlabel* FilterBoxLabel;
  forms::tedit* FilterBox;
  forms::tbutton* FilterBtn;
  forms::tbutton* SaveBtn;
  forms::tgroupbox* LoadGroup;
  forms::tbutton* AsIsBtn;
  forms::tbutton* EdgeListBtn;
  forms::tpanel* StatusBar;
  forms::tlabel* CountPanel;
  forms::tlabel* FilePanel;
  forms::tlabel* CopyPanel;
  forms::tprogressbar* Progress;
  forms::tstringgrid* RecordsGrid;

  tsmat3ds data;
  std::int32_t nmat = 0;
  data::tclientdataset db;
  std::string loadedfn;

  // Fills the table from the dataset; false when it could not be read.
  bool loadfromvtr(const std::string& name);
  // Writes the passing records as a dataset; false when the save failed.
  bool savetovtr(const std::string& name);
  void AsIsClick();
  void FilterBtnClick();
  void SaveClick();
  void Copy1Click();
  // The grid shows the records that pass the filter.
  void showrecords();
};

TFilterRows& filterrowsform();

}  // namespace vt
