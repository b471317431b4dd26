#pragma once
// Data > Import text file > Pajek: a Pajek network file saved as a network
// dataset and a coordinates dataset, with a log of both.
#include <string>

#include "platform/forms/controls.h"
#include "workbench/shell/askparamforms.h"

namespace vt {

struct importpajeksettings {
  std::string inputfn;
  std::string outputfn = "net";
  std::string crdfn = "crd";
};
extern importpajeksettings importpajek;

class TImportPajekDlg : public Taskparameters0dlg {
 public:
  TImportPajekDlg();
  forms::tedit* pifn;
  forms::tedit* Outputfn;
  forms::tedit* pcfn;
  // OK only once the input file exists.
  void OkBtnClick() override;
};

// The conversion of Pajek project files has no behaviour yet: OK runs the
// empty run, and no menu item shows the form.
class TConvertPajToVtr : public Taskparameters0dlg {
 public:
  TConvertPajToVtr();
  forms::tedit* InputFn;
  forms::tedit* OutputAttribFn;
  forms::tedit* OutputNetFn;
  void OkBtnClick() override { run(); }
  void run() {}
  void loadtostringgrid() {}
};

// The import from the settings, without the dialog; true when saved.
bool importpajekfile(const importpajeksettings& s);
void runimportpajek();

}  // namespace vt
