#pragma once
// Tools > Testing Hypotheses > Mixed Dyadic/Nodal > Categorical attributes >
// Anova density models: the cells of a square network regressed on
// indicators of the categories of their row and column actors (the models
// of kernels/stats/uanovadensity.h), R-square and each coefficient tested
// by permuting the actors; the block density table and the fitted values
// saved. Proportions count the observed statistic among the P fits, so they
// are (count + 1) / P and reach 1 when nothing differs.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct anovadensitysettings {
  std::string input;
  std::string attribute;
  smallint model = 3;  // Structural Blockmodel
  std::int32_t permutations = 5000;
  bool diagonal = false;
  std::int32_t seed = 0;
  std::string densityfn = "densitytable";
  std::string expectedfn = "anovadensity_expectedvalues";
};
anovadensitysettings& anovadensitysettingsnow();

// One run without a window: true when it reached its report; false after a
// refusal (its box shown) or a failed load or save, the log unseen.
bool anovadensitypass(anovadensitysettings& s);

void runanovadensity();

}  // namespace vt
