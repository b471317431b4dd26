#pragma once
// The windows of the remaining layouts and picture tools: "Circle Layout",
// "Ordination / Scaling", "Layout by Node Variables", the toolbox "Move all
// points" and the relation window "Rel". Each is a thin form over the
// model's routines (vs_circlelayout.h, vs_scalinglayouts.h,
// vs_movetools.h); tlayouttools keeps them for the main window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "drawing/model/vs_circlelayout.h"
#include "drawing/model/vs_movetools.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

class TCircleDlg : public forms::tform {
 public:
  TCircleDlg(TGraph& g, tcirclerandom& r, std::function<void()> redraw);
  forms::tradiobutton* AttributeBtn;
  forms::tradiobutton* OptimizeBtn;
  forms::tcombobox* ComboBox1;
  forms::tbutton* ApplyBtn;
  forms::tbutton* DoneBtn;
  void refill();  // on activation
  void ApplyClick();

 private:
  TGraph& g_;
  tcirclerandom& r_;
  std::function<void()> redraw_;
};

class TOrdinationDlg : public forms::tform {
 public:
  TOrdinationDlg(TGraph& g, tlayoutsettings& s, std::function<void()> redraw);
  forms::tcombobox* ComboBox1;
  forms::tradiogroup* RadioGroup1;
  forms::tradiogroup* RadioGroup2;
  forms::tcheckbox* pTed;
  forms::tprogressbar* ProgressBar1;
  forms::tmemo* Memo1;
  forms::tbutton* BitBtn1;
  forms::tbutton* BitBtn2;
  std::int32_t relnum = 1;
  void refill(bool onlywhenchanged);
  void OKClick();

 private:
  TGraph& g_;
  tlayoutsettings& s_;
  std::function<void()> redraw_;
};

class TAttribLayoutDlg : public forms::tform {
 public:
  TAttribLayoutDlg(TGraph& g, std::function<void()> redraw);
  forms::tcheckbox* xbox;
  forms::tcombobox* xaxis;
  forms::tcheckbox* ybox;
  forms::tcombobox* yaxis;
  forms::tbutton* OkBtn;
  forms::tbutton* CancelBtn;
  void refill();  // when the attribute names changed
  void OkClick();

 private:
  TGraph& g_;
  std::function<void()> redraw_;
};

// The up-downs are pairs of arrow buttons named after them ("UpDown4Left",
// "UpDown4Right", "UpDown2Up", ...).
class TRotateDlg : public forms::tform {
 public:
  TRotateDlg(TGraph& g, std::function<void()> redraw);
  forms::tbutton* BitBtn1;  // vertical flip
  forms::tbutton* BitBtn2;  // horizontal flip
  forms::tedit* pdegrees;
  forms::tedit* pshiftamt;
  forms::tedit* pzoomratio;
  forms::tbutton* CenterBtn;
  forms::tbutton* SizeBtn;
  ttoolboxsettings amounts;
  void rotate(double sign);
  void zoom(double sign);

 private:
  TGraph& g_;
  std::function<void()> redraw_;
};

class TRelationDlg : public forms::tform {
 public:
  TRelationDlg(TGraph& g, tlayoutsettings& s, std::function<void()> redraw);
  forms::tlistbox* CheckListBox1;
  forms::tbutton* StepButton;
  forms::tbutton* ClearBtn;
  forms::tcombobox* pOperator;
  forms::tedit* pCutoff;
  forms::tcheckbox* pReposition;
  forms::tradiobutton* andbutton;
  forms::tradiobutton* orbutton;
  forms::tedit* pIncrement;
  trelationselection selection;
  void activated();
  void apply();
  void StepButtonClick();
  void ClearClick();
  void bump(std::int32_t sign);  // the up-down of the cut-off

 private:
  void readcontrols();
  TGraph& g_;
  tlayoutsettings& s_;
  std::function<void()> redraw_;
  std::int32_t increment_ = 1;
};

class tlayouttools {
 public:
  tlayouttools(TGraph& g, tlayoutsettings& s, std::function<void()> redraw)
      : g_(g), s_(s), redraw_(std::move(redraw)) {}
  TCircleDlg& circle();
  TOrdinationDlg& ordination();
  TAttribLayoutDlg& attriblayout();
  TRotateDlg& rotate();
  TRelationDlg& relations();
  tcirclerandom random;  // kept for the program run
  // The "Rel" window changed which ties show, before its redraw.
  std::function<void()> tiesshown;

 private:
  TGraph& g_;
  tlayoutsettings& s_;
  std::function<void()> redraw_;
  std::unique_ptr<TCircleDlg> circle_;
  std::unique_ptr<TOrdinationDlg> ordination_;
  std::unique_ptr<TAttribLayoutDlg> attrib_;
  std::unique_ptr<TRotateDlg> rotate_;
  std::unique_ptr<TRelationDlg> relations_;
};

}  // namespace vt::drawing
