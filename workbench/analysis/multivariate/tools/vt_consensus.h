#pragma once
// Tools > Consensus Analysis: the agreement among respondents (built from
// their answers or read ready-made), their competences and the second
// factor's loadings, the verbal assessment of fit, and the answer key laid
// out in the shape of the input. Four datasets: competence, agreement,
// answer key and the second factor's loadings.
#include <cstdint>
#include <string>

namespace vt {

struct consensussettings {
  std::string inputfn;
  std::string competencefn = "competence";
  std::string agreementfn = "agreement";
  std::string answerkeyfn = "answerkey";
  std::string diagnosticsfn = "loadings_on_2nd_factor";
  std::int32_t tod = 1;     // the type-of-data item (0 a ready agreement matrix)
  std::int32_t method = 1;  // the model item: 0 covariance, 1 multiple choice, 2 interval
  std::string typetext;     // the items' texts, for the log
  std::string modeltext;
  std::string proptrue = "0.5";
  bool details = true;
};

// The run from the settings. True when every output was saved.
bool consensusrun(const consensussettings& s);

}  // namespace vt
