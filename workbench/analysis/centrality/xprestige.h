#pragma once
// Network > Centrality and Power > Prestige: an experimental fit of one
// prestige score per node (kernels/centrality/uprestige.h). The searches
// start from random perturbations seeded from the clock, so two runs differ.
#include <cstdint>
#include <string>

#include "workbench/shell/askparamforms.h"

namespace vt {

struct prestigesettings {
  std::string inputfn;
  std::string outputfn;
  std::int32_t maxit = 5000;
  std::int32_t method = 1;  // 1 least squares, 2 correlation
};
prestigesettings& prestigeoptions();

class TPrestigedlg : public TAskParametersForm {
 public:
  TPrestigedlg();
  forms::tedit* maxitf;
  forms::tcombobox* Methodf;
  void InputfnChange() override;  // "prest" + the input's file name
  void FormActivate() override {}
  void OkBtnClick() override;  // also refuses a maximum that is no integer
};

bool askprestige(prestigesettings& s);
// Log, load, fit, save; true when the scores were saved.
bool prestigepass(const prestigesettings& s);
// The command: the warning, the dialog, the run; lastoutput becomes the output name.
void runprestige();

}  // namespace vt
