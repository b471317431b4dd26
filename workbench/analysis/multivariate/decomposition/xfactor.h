#pragma once
// Tools > Scaling/Decomposition > Factor Analysis: an exploratory factor
// analysis of a case-by-variable matrix or of a ready correlation matrix,
// level by level. Factors come by principal components or by minimum
// residuals; those whose eigenvalue reaches the minimum are kept, optionally
// rotated (varimax or quartimax), printed and saved, and raw data also give
// factor score coefficients and scores. Older style: the ask routine makes
// and frees its dialog, the answers stay in the settings (the run itself may
// lower the minimum eigenvalue and the number of factors).
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

struct factorsettings {
  std::string inputfn;
  std::string scoresfn = "Scores";
  std::string coefsfn = "Coefs";
  std::string loadingsfn = "Loadings";
  std::string eigenfn = "Eigen";
  std::string typetext = "Raw - 2-mode";
  std::int32_t type = 2;  // 1 correlation matrix, 2 raw data
  smallint factors = 10;
  smallint method = 1;    // 1 principal components, 2 minimum residuals, 9 neither
  smallint rotation = 1;  // 0 none, 1 varimax, 2 quartimax
  float mineigen = 1.0f;
  smallint minresmaxit = 50;
  float minrestol = 0.0005f;
};
factorsettings& factoranswers();

// The dialog's texts read by prefix, ignoring case: "p|c" 1, "m" 2, else 9;
// empty or "n" 0, "v" 1, "q" 2, else 0.
smallint factormethodcode(const std::string& text);
smallint factorrotationcode(const std::string& text);
// "PRINCIPAL COMPONENTS", "MINIMUM RESIDUALS" or "UNKNOWN"; "NONE",
// "VARIMAX", "QUARTIMAX" or "UNKNOWN".
std::string factormethodword(smallint method);
std::string factorrotationword(smallint rotation);

// The run after the dialog. True when every output was saved.
bool factoranalysisrun(factorsettings& s);

// The dialog; false on Cancel or an answer that is no number.
bool askfactoranalysis(factorsettings& s);
void runfactoranalysis();

}  // namespace vt
