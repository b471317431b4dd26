#pragma once
// Tools > Testing Hypotheses > Dyadic (QAP) > QAP Regression > "Original
// (Y permutation) method": the dependent relation is permuted against the
// fixed independents; a dyad with a missing value drops out of each
// regression, and a permutation that leaves fewer than 3 dyads is skipped.
#include "workbench/analysis/statistics/regression/xqap2dialog.h"

namespace vt {

mrqap2settings& mrqapmissingsettings();
// Dialog, log, fits, report, the valid cells ("mrqap-valid") and the
// expected values; after a run lastoutput is the dependent's name.
void runmrqapmissing();
// The run after the dialog, from the settings; false when it ended early.
bool mrqapmissingrun(const mrqap2settings& s);

}  // namespace vt
