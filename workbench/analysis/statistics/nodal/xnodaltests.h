#pragma once
// Tools > Testing Hypotheses > Node-level > Anova and T-Test: does a node
// attribute Y differ between the categories of a nominal attribute X? The
// one-way analysis of variance and the two-group difference of means, each
// judged against the permutation distribution of Y over the cases. Neither
// writes a dataset.
#include <cstdint>
#include <string>

namespace vt {

enum class nodaltest { anova, ttest };

// The dialog's last answers, kept for the program run (one set per test).
// The seed is redrawn at every opening of the dialog.
struct nodaltestsettings {
  std::string yspec;  // "<dataset> COL <k>"
  std::string xspec;  // a number list or "<dataset> COL <k>"
  std::int32_t permutations = 5000;
  std::int32_t seed = 1;
};
nodaltestsettings& nodaltestsettingsof(nodaltest which);

// The two-groups refusal of the t-test, its text as the program has it.
std::string twogroupsmessage(std::int64_t k);

// One pass, no window: the log with the report, shown; true when it
// completed. An unreadable vector, vectors of different lengths, a t-test
// without exactly two groups and a zero denominator of the ANOVA are refused
// with their error box and false, the log unseen.
bool nodaltestrun(nodaltest which, const nodaltestsettings& s);

// The dialog and the pass until a pass completes or the dialog is
// cancelled; they hand back the caller's (empty) name.
std::string runanova(const std::string& name);
std::string runttest(const std::string& name);

}  // namespace vt
