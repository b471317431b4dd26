#pragma once
// The kept forms of vt_combinegraphs.h: their controls, moved into the
// settings there.
#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/vt_combinegraphs.h"

namespace vt {

class TUnionDlg : public forms::tform {
 public:
  TUnionDlg();
  forms::tmemo* Memo1;
  forms::tbutton* BrowseBtn;
  forms::tedit* pOutputfn;
  forms::tbutton* OutputBtn;
  forms::tedit* pnetworkidfn;
  forms::tbutton* NetworkIdBtn;
  forms::tradiobutton* pUseMissing;
  forms::tradiobutton* pUseZeros;
  forms::tcheckbox* pMatchLabels;
  forms::tcheckbox* pAddDuplicates;
  forms::tradiogroup* PrefixType;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void rununion();
};
TUnionDlg& unionform();

class Ttimestackdlg : public forms::tform {
 public:
  Ttimestackdlg();
  forms::tmemo* Memo1;
  forms::tbutton* BrowseBtn;
  forms::tedit* pOutputfn;
  forms::tbutton* OutputBtn;
  forms::tedit* pnetworkidfn;
  forms::tbutton* NetworkIdBtn;
  forms::tradiobutton* pUseMissing;
  forms::tradiobutton* pUseZeros;
  forms::tcheckbox* pMatchLabels;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void runstack();
};
Ttimestackdlg& timestackform();

class Tintersectiondlg : public forms::tform {
 public:
  Tintersectiondlg();
  forms::tmemo* Memo1;
  forms::tbutton* BrowseBtn;
  forms::tedit* pOutputfn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void runintersection();
};
Tintersectiondlg& intersectionform();

}  // namespace vt
