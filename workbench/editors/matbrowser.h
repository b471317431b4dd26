#pragma once
// The matrix browser: the matrices of a dataset as tabs of text cells, which
// the person may edit and save again as a single-precision dataset. Made once
// and shown without blocking.
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/grid/cellgrid.h"

namespace vt {

// A tab sheet owning one grid of editable text cells that fills it.
class tstringsheet : public forms::ttabsheet {
 public:
  tstringsheet(forms::tcontainer& pagecontrol, std::string name, const std::string& caption = {});
  grid::tcellgrid* grid;
};

class TMatrixBrowser : public forms::tform {
 public:
  TMatrixBrowser();

  std::string filename = "untitled";
  int presentft = 1;

  forms::tpanel* StatusBar1;
  forms::tlabel *StatusPanel0, *StatusPanel1, *StatusPanel2;
  forms::tpagecontrol* PageControl1;
  forms::tedit* Edit1;
  forms::tprogressbar* ProgressBar1;
  forms::tpanel* Panel1;
  forms::tcheckbox *rlabcheckbox, *clabcheckbox, *mlabcheckbox;
  forms::tlabelededit *nrows, *ncols, *nmats;
  forms::ttoolbutton* SpeedButton1;
  forms::tmainmenu* MainMenu1;

  tstringsheet* buildonesheet(int rows, int cols);
  int sheetcount() const { return PageControl1->pagecount(); }
  tstringsheet* sheet(int i) const;
  tstringsheet* getactivepage() const;
  grid::tcellgrid* activegrid() const;
  void destroyallsheets();
  void OpenVantorDataset(const std::string& name, bool oktodestroy);
  bool savetovantor(int ft);
  void FormActivate();

  void Open1Click();
  void Inser1Click();
  void Save1Click();
  void SaveAs1Click();
  void Exit1Click();

 private:
  int serial_ = 0;
};

TMatrixBrowser& matrixbrowser();  // made at the first call

}  // namespace vt
