#pragma once
// Tools > Testing Hypotheses > Node-level > Regression: ordinary least
// squares of one column of a dataset on columns of another with the same
// rows, from their correlation matrix, with every coefficient and R-square
// judged by permuting the dependent values over the rows. Missing values
// are refused.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run; the output names are
// in the output folder once a dialog has been accepted. The seed is redrawn
// at every opening.
struct noderegressionsettings {
  std::string depname;
  std::string depcol = "1";
  std::string indname;
  std::string indcols = "ALL";
  std::int32_t permutations = 10000;
  std::int32_t seed = 1;
  std::string coefsfn = "Coefs";
  std::string corrfn = "RegCorr";
  std::string inversefn = "RegInv";
  std::string predfn = "PredVals";
};
noderegressionsettings& noderegressionsettingsofrun();

// One pass, no window: the log (always shown once opened) and the outputs;
// true when the run completed. A singular correlation block of the
// independents ends the run with only the correlation matrix saved; any
// other refusal saves nothing.
bool noderegressionrun(const noderegressionsettings& s);

// The dialog, then one pass; Cancel writes nothing. Hands back the
// dependent dataset's name.
std::string runnoderegression();

}  // namespace vt
