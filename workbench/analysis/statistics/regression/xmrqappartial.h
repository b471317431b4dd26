#pragma once
// Tools > Testing Hypotheses > Dyadic (QAP) > QAP Regression > "Full
// Partialling" and "Semi-Partialling method": Y regressed on the
// independents over the off-diagonal cells (missing cells replaced by
// means), the model fit tested by QAP of Y against the fitted values, and
// each coefficient by QAP of the residual of X_k on the other independents
// against Y (semi) or against the residual of Y on those same independents
// (full). One design; the variant decides the Y side and the memo line.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "workbench/analysis/statistics/regression/xqap2dialog.h"

namespace vt {

enum class mrqappartialling { full, semi };

class tspqap {
 public:
  explicit tspqap(mrqappartialling v);
  mrqappartialling variant;
  std::int32_t n = 0;
  std::int32_t nx = 0;
  std::int32_t nx1 = 0;
  std::int32_t ncells = 0;
  std::int64_t nperm = 1;
  double prsqr = 0;
  double adjrsqr = 0;
  extended rsqr = 0;
  bool diagonal = false;    // the diagonal of Y counts towards its mean
  std::deque<tsmat> xmats;  // 0-based here
  tsmat ymat;
  tsmat residual;
  tsmat yresidual;  // full partialling only
  tsmatds expected;
  std::vector<extended> coef, beta, pless, pgreat;  // 0-based, the intercept last
  std::vector<std::string> xlist;

  std::int32_t getmaxwidth() const;
  void writesimpleresults(logfile& log) const;
  void writesignificances(logfile& log) const;
  std::int32_t getlistofxfilenames(const std::string& xfn);
  bool loadxfiles();
  bool loadyfile(const std::string& yfn);
  void getpartialresidual(std::int32_t k);  // 1-based k
  bool runobservedregression();
  void runrsquaredpermutations();
  void correlateresidual(std::int32_t k);
  bool allocateremaining();

 private:
  mrqapreport report() const;
};

mrqap2settings& mrqapfullpartialsettings();
mrqap2settings& mrqapsemipartialsettings();
bool askmrqapfullpartial();
bool askmrqapsemipartial();
// The run after the dialog; false when it ended early (log unshown).
bool mrqappartialrun(mrqappartialling v, const mrqap2settings& s);
void runmrqapfullpartial();
void runmrqapsemipartial();

}  // namespace vt
