#pragma once
// The window of vt_dichotomizeapp.h: the loaded dataset, its table of
// cutoffs in the grid and the save of the chosen dichotomization.
#include <memory>
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_dichotomizeapp.h"

namespace vt {

class tsmatds;

class TDichotomizationApp : public forms::tform {
 public:
  TDichotomizationApp();
  ~TDichotomizationApp() override;
  forms::tbutton* LoadBtn;
  forms::tbutton* SaveBtn;
  forms::tbutton* DoneBtn;
  forms::tedit* CutoffValue;
  forms::tradiogroup* CutoffOperator;
  forms::tradiogroup* Diagonal;
  forms::tmemo* Memo1;
  forms::tstringgrid* ValuesGrid;
  forms::tedit* inputfn;
  forms::tedit* outputfn;

  // Load and Save after their dialogs: the named dataset read whole (its
  // first matrix used) and the table run; the dichotomized first matrix
  // saved. False after the message when the dataset cannot be read or saved.
  bool loaddataset(const std::string& name);
  bool savedataset(const std::string& name);
  void run();  // the table for the loaded matrix; nothing without one
  bool loaded() const;

 private:
  void fillgrid();
  void gridclick(int col, int row);
  void selectcutoff();
  std::unique_ptr<tsmatds> data_;
  dichotomizationtable table_;
  bool diagok_ = false;
  std::int32_t comp_ = dage;
  int sortcol_ = 0;
  bool descending_ = false;
};

TDichotomizationApp& dichotomizationappform();

}  // namespace vt
