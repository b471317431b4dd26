#pragma once
// The kept forms of vt_multiplex.h, vt_doublevalues.h and
// vt_matchmarginals.h: their controls, moved into the settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_doublevalues.h"
#include "workbench/analysis/datamanagement/vt_matchmarginals.h"
#include "workbench/analysis/datamanagement/vt_multiplex.h"

namespace vt {

class TMultiplexityCoder : public forms::tform {
 public:
  TMultiplexityCoder();
  forms::tedit* NetFn;
  forms::tbutton* NetBtn;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void run();
};
TMultiplexityCoder& multiplexform();

class TDoubleDlg : public forms::tform {
 public:
  TDoubleDlg();
  forms::tedit* inputfn;
  forms::tbutton* inputbtn;
  forms::tedit* outputfn;
  forms::tbutton* outputbtn;
  forms::tradiogroup* pDimension;
  forms::tcheckbox* pReverse;
  forms::tedit* pMinVal;
  forms::tedit* pMaxVal;
  forms::tedit* pSuffix;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void rundouble();
  doublesettings settings() const;
};
TDoubleDlg& doubleform();

class TMatchMarginalsDlg : public forms::tform {
 public:
  TMatchMarginalsDlg();
  forms::tedit* inputfn;
  forms::tbutton* inputbtn;
  forms::tedit* marginalfn;
  forms::tbutton* marginalbtn;
  forms::tedit* outputfn;
  forms::tbutton* outputbtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void runmatchmarginals();
};
TMatchMarginalsDlg& matchmarginalsform();

}  // namespace vt
