#pragma once
// Network > P1: the P1 model of a directed 0/1 network, fitted by iterative
// proportional fitting (kernels/stats/up1model.h). The log reports the fit,
// the parameters, the expected tie probabilities and the residuals, and
// clusters the actors by their symmetrized residuals; four datasets are saved.
#include <string>

namespace vt {

// The output names, kept for the program run; the input name lives for one command.
struct p1settings {
  std::string alphabeta = "Alphabet";
  std::string expected = "P1Expect";
  std::string residuals = "P1Resid";
  std::string partition = "P1Part";
};
p1settings& p1settingsnow();

// One attempt on the input: the log shown and the datasets saved when it
// completes (true); a refusal shows its box and gives false.
bool p1pass(const std::string& input, const p1settings& s);

// The dialog and the attempts until one completes or the dialog is
// cancelled; the input name is handed back.
std::string runp1(std::string input);

}  // namespace vt
