#pragma once
// Tools > Testing Hypotheses > Dyadic (QAP) > QAP Regression > "Double
// Dekker Semi-Partialling MRQAP": Y regressed on K independents over the
// off-diagonal cells; each coefficient tested by permuting only the
// residual of X_k on the other independents (optionally within the
// classes of a node partition) and refitting the whole regression; the
// model fit by the restricted QAP correlation of Y with the fitted values.
// A cell missing in any variable is left out of every regression.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utsvec.h"
#include "kernels/qap/urestrictedqap.h"

namespace vt {

class tlogfile;
class TProgressDlg;

struct mrqapdekkersettings {
  std::string depname;
  std::vector<std::string> indnames;
  std::string efn = "pred";
  std::string partition;
  std::string coeffn = "coef";
  std::string fitfn = "fit";
  std::int32_t statistic = 1;  // 0 betas, 1 t-statistics
  std::int32_t nperm = 2000;
  std::int32_t seed = 0;  // redrawn at each opening
};
mrqapdekkersettings& mrqapdekkersettingsofrun();

class tdspqap {
 public:
  std::int32_t n = 0;
  std::int32_t nx = 0;
  std::int32_t nx1 = 0;
  std::int32_t nxmissing = 0;
  std::int32_t nymissing = 0;
  std::int32_t ncells = 0;
  std::int64_t nperm = 1;
  double prsqr = 0;
  double adjrsqr = 0;
  double rsqr = 0;
  bool tstat = true;
  std::deque<tsmat> xmats;  // 0-based here
  trqapcorr rq;             // the model-fit test; its categories are the partition's
  tsvec group;              // the partition, one value a node
  tsmat ymat;
  tsmat storedx;
  tsmatds combo;
  std::vector<double> coef, beta, plt, pgt, se;  // 0-based, the intercept last
  std::vector<std::string> xlist;
  std::vector<std::uint8_t> ismissing;  // n x n, row-major

  void writesimpleresults(tlogfile& log) const;
  // Fills and saves the model-fit and coefficients datasets; false when a save failed.
  bool writesignificances(tlogfile& log, const mrqapdekkersettings& s) const;
  std::int32_t getlistofxfilenames(const std::vector<std::string>& xfns);
  bool loadxfiles();
  bool loadyfile(const std::string& yfn);
  bool loadpfile(const std::string& vectortext);
  void getpartialresidual(std::int32_t k);  // 1-based
  void restoresavedx(std::int32_t k);
  void runobservedregression();
  bool runrsquaredpermutations();
  // False when the person stopped it.
  bool regressresidual(std::int32_t k);
  bool allocateremaining();
  // The singular design refused over the cells the fit uses (its box shown,
  // false); true when the design is sound.
  bool designsound(const std::string& depname) const;

 private:
  // The cells (i, j), i != j, not flagged, row-major, as i * n + j (0-based).
  std::vector<std::int32_t> casecells() const;
};

bool askmrqapdekker();
// The run after the dialog; false when it ended early (log unshown).
bool mrqapdekkerrun(const mrqapdekkersettings& s, TProgressDlg* progress);
void runmrqapdekker();

}  // namespace vt
