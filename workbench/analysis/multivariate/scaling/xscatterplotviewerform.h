#pragma once
// The dialog of xscatterplotviewer.h: its controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewer.h"

namespace vt {

class TScatterPlotViewerDlg : public forms::tform {
 public:
  TScatterPlotViewerDlg();

  tsmat3ds coord;                         // rows points, columns dimensions, one level a matrix
  std::vector<std::string> labels;        // the label of each plotted point, in plotting order
  std::vector<std::int32_t> plottedrows;  // the coord row of each plotted point

  forms::tmainmenu* MainMenu;
  forms::tmenuitem* File1;
  forms::tmenuitem* New1;
  forms::tmenuitem* Open1;
  forms::tmenuitem* Saveas1;
  forms::tmenuitem* Print1;
  forms::tmenuitem* Exit1;
  forms::tbutton* NewBtn;
  forms::tbutton* OpenBtn;
  forms::tbutton* SaveBtn;
  forms::tbutton* PrintBtn;
  forms::tbutton* ResetBtn;
  forms::tedit* inputfn;
  forms::tcombobox* pMatrixComboBox;
  forms::tcombobox* pXcombobox;
  forms::tcombobox* pYcombobox;
  forms::tgroupbox* Options;
  forms::tbutton* FlipHorizontalBtn;
  forms::tbutton* FlipVerticalBtn;
  forms::tcheckbox* pScalesVisible;
  forms::tcheckbox* pPointLabels;
  forms::tcheckbox* pUniformAxes;
  forms::tcheckbox* CheckBox1;
  forms::tcheckbox* pCenter;
  forms::tspinedit* pMargins;
  forms::tspinedit* pLabelPosition;
  forms::tspinedit* pLabelSize;
  forms::tgroupbox* Select;
  forms::tcombobox* SelectColumns;
  forms::tlistbox* SelectList;
  chart::tchartbox* Chart1;
  forms::tlabel* StatusBar;
  forms::tsavedialog* SaveMetafileDialog;

  // crd's values as matrix k of coord (sized to crd's rows, columns and
  // matrices, values held kept); with copydfn its labels replace coord's.
  // Then setboxes. False when the allocation failed, leaving the boxes as
  // they were.
  bool setcoord(const tsmat& crd, bool copydfn, std::int32_t k);
  bool setcoord(const smatrix& crd, bool copydfn, std::int32_t k);
  void setboxes();
  void pDrawButtonClick();  // plots the chosen matrix and columns
  // The bounds of both axes; margin is a fraction (0.15 for 15).
  void setscales(double maxy, double maxx, double miny, double minx, double margin);

  void NewClick();
  void OpenClick();
  void SaveAsClick();
  void PrintClick();
  void FlipHorizontalClick();
  void FlipVerticalClick();
  void FormClose();

 private:
  void flip(std::vector<double>& v);
  void mousedown(forms::tmousebutton button, std::int32_t x, std::int32_t y);
  void mousemove(std::int32_t x, std::int32_t y, bool leftheld);
  std::int32_t dragged_ = -1;  // the point being dragged, -1 none
};

// The viewer of the program, made at the first call and kept.
TScatterPlotViewerDlg& scatterplotviewer();

}  // namespace vt
