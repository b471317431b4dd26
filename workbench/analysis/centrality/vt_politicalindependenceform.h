/*
 * Declares three dialogs whose controls are public pointers, filled in by their constructors. For
 * the first two, a shared template in the .cpp reaches the controls by member name, so those names
 * are part of its contract and must stay alike in both classes. Handlers set there call
 * updatecolumn and OKBtnClick, and the latter passes settings() to the run.
 */
#pragma once
// The forms of vt_politicalindependence.h: the command's own, the PLI 2.0
// form reached by name, and the earlier form that no menu shows.
#include "platform/forms/controls.h"
#include "workbench/analysis/centrality/vt_politicalindependence.h"

namespace vt {

class TCorvathPower : public forms::tform {
 public:
  TCorvathPower();
  forms::tedit* NetFn;
  forms::tedit* Attribfn;
  forms::tcombobox* Column;
  forms::tedit* OutputFn;
  forms::tedit* PartialsFn;
  forms::tlabelededit* Attenuation;
  forms::tlabelededit* Iterations;
  forms::tlabelededit* discount;
  // Its presence makes the shared builder add the x discount row; TPli2 has no such member and so
  // gets no row.
  forms::tlabelededit* xDiscount;
  forms::tcheckbox* IncludeDiagnostics;
  forms::tradiogroup* Method;
  forms::tbutton* NetFnBrowse;
  forms::tbutton* AttribfnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* PartialsFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void updatecolumn();  // "Select:" and the attribute dataset's column labels
  void OKBtnClick();
  politicalindependencesettings settings() const;
};

class TPli2 : public forms::tform {
 public:
  TPli2();
  forms::tedit* PosFn;
  // Declaring this member is what switches on the negative network's row and its change handler in
  // the shared builder.
  forms::tedit* NegFn;
  forms::tedit* Attribfn;
  forms::tcombobox* Column;
  forms::tedit* OutputFn;
  forms::tedit* PartialsFn;
  forms::tlabelededit* Attenuation;
  forms::tlabelededit* Iterations;
  forms::tlabelededit* discount;
  forms::tcheckbox* IncludeDiagnostics;
  forms::tradiogroup* Method;
  forms::tbutton* PosFnBrowse;
  forms::tbutton* AttribfnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* PartialsFnBrowse;
  forms::tbutton* NegFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void updatecolumn();
  void OKBtnClick();
  // Reads the boxes as they stand without checking them; OKBtnClick does the checks first.
  politicalindependencesettings settings() const;
};

class Tqmzpower : public forms::tform {
 public:
  Tqmzpower();
  forms::tlabelededit* NetFn;
  forms::tlabelededit* GroupFn;
  forms::tcombobox* Column;
  forms::tlabelededit* OutputFn;
  forms::tlabelededit* Ingroup;
  forms::tlabelededit* Distance;
  forms::tlabelededit* PosNeg;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  bool run();  // the dataset of zeros
};

TCorvathPower& corvathpowerform();
TPli2& pli2form();
Tqmzpower& qmzpowerform();

}  // namespace vt
