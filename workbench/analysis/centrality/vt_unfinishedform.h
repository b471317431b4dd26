#pragma once
// Parameter forms of the centrality area that have no computation yet. No
// menu shows them; they keep their controls and their few behaviours so
// that the work can go on from them.
#include <string>

#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

class TNBetweenness : public forms::tform {
 public:
  TNBetweenness();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* outputfn;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* outputfnBrowse;
  forms::tpanel* Panel1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void run() {}  // does nothing yet
};

class TForm7 : public forms::tform {
 public:
  TForm7();
  forms::tlabelededit* NetFn;
  forms::tlabelededit* OutputFn;
  forms::tlistbox* CheckListBox1;  // a chosen item is a checked measure
  forms::tcheckbox* CheckBox1;
  forms::tcheckbox* CheckBox2;
  forms::tcheckbox* CheckBox3;
  forms::tradiobutton* RadioButton1;
  forms::tradiobutton* RadioButton2;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void NetFnChange();  // the bare network name + "-cent"
};

class TNCC : public forms::tform {
 public:
  TNCC();
  forms::tlabelededit* NetFn;
  forms::tlabelededit* OutputFn;
  forms::tradiogroup* Method;
  forms::tlabelededit* Attenuation;
  forms::tlabelededit* Iterations;
  forms::tlabelededit* discount;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void run() {}  // does nothing yet
};

class TFlowCentrality : public forms::tform {
 public:
  TFlowCentrality();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* OutputFn;
  forms::tradiogroup* Method;
  forms::tcheckbox* Degree;
  forms::tcheckbox* Eigenvector;
  forms::tprogressbar* Progress;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  // The log's header lines only; the log is not shown.
  void run();
};

class TBoundarySpanning : public forms::tform {
 public:
  TBoundarySpanning();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* Eigenvalues;
  forms::tlabelededit* rEigenvectors;
  forms::tlabelededit* cEigenVectors;
  forms::tlabelededit* LabeledEdit1;
  forms::tcombobox* ComboBox1;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void run() {}  // does nothing yet
};

class TExchangePower : public forms::tform {
 public:
  TExchangePower();
  forms::tlabelededit* InputFn;
  forms::tlabelededit* OutputFn;
  forms::tbutton* InputFnBrowse;
  forms::tbutton* OutputFnBrowse;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* HelpBtn;
  void InputFnChange();  // the input without extension + "-exch"
};

class Tgroupcentdegtestdlg : public Taskparameters1dlg {
 public:
  Tgroupcentdegtestdlg();
  forms::tedit* pteamfn;
  forms::tbutton* SpeedButton4;
  forms::tedit* pmaxit;
};

TNBetweenness& nbetweennessform();
TForm7& form7();
TNCC& nccform();
TFlowCentrality& flowcentralityform();
TBoundarySpanning& boundaryspanningform();
TExchangePower& exchangepowerform();
Tgroupcentdegtestdlg& groupcentdegtestform();

}  // namespace vt
