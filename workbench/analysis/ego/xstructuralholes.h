#pragma once
// The older structural-holes command (handler StructuralHoles1Click, no menu
// item): the whole-network measures with an optional dichotomization.
#include <string>

namespace vt {

// The dialog's last answers, kept for the whole program run.
struct oldholessettings {
  std::string inputfn, outputfn, outputrfn, outputcfn;
  bool dichotomize = false;
};
oldholessettings& oldholessettingsofrun();

// Shows the dialog once (the input box offers defaultname while the input
// setting is empty) and runs; Cancel ends the command.
void runstructuralholesold(const std::string& defaultname);
// The run on the current settings; no window. True on success.
bool runoldholes(const oldholessettings& s);

}  // namespace vt
