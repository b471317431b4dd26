#pragma once
// The dialogs of vt_diagonals.h: their controls, moved to and from the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_diagonals.h"

namespace vt {

class TGetDiagonal : public forms::tform {
 public:
  TGetDiagonal();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
};

class TSetDiagonal : public forms::tform {
 public:
  TSetDiagonal();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tedit* Constant;
  forms::tradiogroup* SetType;
  forms::tradiogroup* Values;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void showvalues();  // Values only for the three statistics
  void OKBtnClick();
  setdiagonalsettings settings() const;
};

class TExtractDiagonalValues : public forms::tform {
 public:
  TExtractDiagonalValues();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tradiogroup* SaveFormat;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;

  void OKBtnClick();
};

TGetDiagonal& getdiagonalform();
TSetDiagonal& setdiagonalform();
TExtractDiagonalValues& extractdiagonalform();

}  // namespace vt
