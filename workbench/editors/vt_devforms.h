#pragma once
// The developer forms the main window can show (a Unicode string test, the
// statistics test bench, the row matcher of two grids) and the forms that
// nothing shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/grid/sheetgrid.h"

namespace vt {

class Ttestunicode : public forms::tform {
 public:
  Ttestunicode();
  forms::tlabel *Label1, *Label2;
  forms::tedit *Edit1, *Edit2;
  forms::tbutton* Button1;
  void Button1Click();
};
Ttestunicode& testunicode();

class TTestBed : public forms::tform {
 public:
  TTestBed();
  forms::tlabelededit* InputFn;
  forms::tbutton* SpeedButton1;
  forms::tlabelededit* InputAttrFn;
  forms::tbutton* SpeedButton2;
  forms::tcombobox* Dimension;
  forms::tcombobox* DimensionValue;
  forms::tbutton* SpeedButton3;
  forms::tlabelededit* OutputFn;
  forms::tbutton *OKBtn, *CancelBtn, *HelpBtn;
  void OKBtnClick();
};
TTestBed& testbed();
// The test bench's run: the weighted and plain statistics of column 1 of the
// input (weights in column 2) into a "Testbed" log, which is shown.
void runtestbed(const std::string& input, const std::string& output);

class TTempScatter : public forms::tform {
 public:
  TTempScatter();
  grid::tgrid *g1, *g2;
  forms::tbutton *Button1, *Button2, *Button3;
  void Button3Click();
};
TTempScatter& tempscatter();
// Rows of g2 matched with rows of g1 by their "person" and "year" cells:
// the matching g1 row's cells from column 2 on are copied into the g2 row
// and its flag (the new last column) is 1; a row without a match gets 0.
void matchgridrows(grid::tgrid& g1, grid::tgrid& g2);

// The eight forms that no command shows, made at the first call (not at
// start-up, where they cost a third of the start and nothing looks at them).
const std::vector<std::unique_ptr<forms::tform>>& unshownforms();

}  // namespace vt
