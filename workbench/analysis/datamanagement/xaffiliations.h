#pragma once
// Data > Affiliations: a 2-mode matrix (persons by events) made 1-mode, the
// overlap of every pair of rows (or of columns), optionally normalized.
#include <cstdint>
#include <string>

namespace vt {

class tmat;
class tsmat;

// The dialog's last answers, kept for the program run.
struct affiliationsettings {
  std::string inputfn;
  std::string outputfn = "Affiliations";
  std::int32_t method = 0;  // 0 cross-products, 1 minimums
  std::string methodtext = "Cross-Products (co-occurrence)";
  std::int32_t mode = 0;  // 0 rows, 1 columns
  std::int32_t norm = 1;  // 1 none, 2 Bonacich '72, 3 minimum size
};
affiliationsettings& affiliationcommandsettings();

// The 1-mode matrix of x's rows (mode 0) or columns (mode 1): cross-products
// (method 0) or sums of minimums (method 1), then normalized by norm. x must
// hold no missing cells. Labels are not copied.
void affiliate(const tmat& x, tsmat& p, std::int32_t mode, std::int32_t method, std::int32_t norm);

// One run on the settings; the output name when it was saved, else empty
// (also after Cancel on the missing-values warning).
std::string affiliationsdataset(const affiliationsettings& s);
// Dialog and run; the output name, empty after Cancel or a failure.
std::string runoldaffiliations();

}  // namespace vt
