#pragma once
// The dialogs of xgraphtransforms.h and the three commands' dialog-and-run
// loops.
#include <string>

#include "platform/forms/controls.h"
#include "workbench/analysis/datamanagement/xgraphtransforms.h"

namespace vt {

class TLineGraphDlg : public forms::tform {
 public:
  TLineGraphDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* SelfLoops;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class TMultiGraphDlg : public forms::tform {
 public:
  TMultiGraphDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* Split;
  forms::tcombobox* SelfLoops;
  forms::tcombobox* CountZeros;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

class THyperDlg : public forms::tform {
 public:
  THyperDlg();
  forms::tedit* InputFn;
  forms::tbutton* InputBtn;
  forms::tcombobox* Direct;
  forms::tcombobox* SelfLoops;
  forms::tedit* OutputFn;
  forms::tbutton* OutputBtn;
  forms::tedit* SourceVal;
  forms::tedit* TargetVal;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
};

// Dialog and run until Cancel or a run that saved; the input dataset name
// chosen (also after Cancel, as the default file name).
std::string runlinegraph(std::string& name);
std::string runmultigraph(std::string& name);
std::string runincidence(std::string& name);

}  // namespace vt
