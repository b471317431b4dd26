#pragma once
// Tools > Matrix Algebra: the modeless command window over the evaluator of
// the algebra language, made once and kept for the program run (its pane and
// history stay between openings), and the average dialog it asks.
#include <cstddef>
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/statistics/algebra/algebra.h"

namespace vt {

class TAverageDlg : public forms::tform {
 public:
  TAverageDlg();
  forms::tradiogroup* AverageType;
  forms::tbutton* BitBtn1;
};
TAverageDlg& averagedlg();

class TCommandDlg : public forms::tform, public algebrainteraction {
 public:
  TCommandDlg();
  forms::tmemo* Memo1;
  forms::tprogressbar* ProgressBar1;
  forms::tlabel* Label2;
  forms::tlabel* Label1;
  forms::tedit* Edit1;
  forms::tbutton* SpeedButton1;
  forms::tcombobox* ComboBox1;
  forms::tedit* Edit2;
  forms::tbutton* BitBtn2;
  forms::tbutton* FolderBtn;
  forms::tbutton* BitBtn1;
  forms::tbutton* CloseBtn;
  forms::tedit* Edit3;

  algebrasession session{this};

  void Edit1KeyDown(int& key);
  void Edit1KeyPress(char32_t& key);
  void SpeedButton1Click();
  void ComboBox1Change();
  void BitBtn2Click();
  void FolderBtnClick();
  void CloseBtnClick();
  // A line typed into the box and Enter pressed.
  void enterline(const std::string& line);
  int chooseaverage() override;
  std::string choosedataset() override;

 private:
  void runbox(bool fresh);
  void syncpane();  // the session's new pane lines into Memo1
  void closefromkeyboard();
  std::size_t shown_ = 0;
};

TCommandDlg& commanddlg();
// Clears the quit flag and shows the window without blocking.
void showalgebrawindow();

}  // namespace vt
