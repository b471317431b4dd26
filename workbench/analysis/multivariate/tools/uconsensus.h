#pragma once
// The consensus model: respondents answer the same items; how much each pair
// agrees, each respondent's competence as the loading on the first
// minimum-residual factor of the agreement matrix (the diagonal ignored),
// the fit judged by a second factor of the residuals, and the answer key:
// the most likely alternative per item (true/false and multiple choice), or
// the competence-weighted mean (interval data).
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat3.h"
#include "core/vectors/utevec.h"
#include "kernels/linalg/uminres.h"

namespace vt {

class logfile;

// Analytic models (method): 0 covariance (true/false), 1 multiple choice, 2
// interval. Types of data (tod): 0 a ready respondent-by-respondent
// agreement matrix, 1 profiles (a row of answers per respondent, the levels
// further item sets), 2 a square symmetric matrix per respondent (the lower
// triangle), 3 a square matrix per respondent (every cell off the
// diagonal), 4 a rectangular matrix per respondent (every cell).
class tconsensus {
 public:
  std::int32_t nresp = 0;
  std::int32_t nitem = 0;
  std::int32_t method = 1;
  std::int32_t negativecompetence = 0;
  bool fancyprint = false;  // a response table per item with the multiple-choice key
  bool competenceconverged = false;
  bool diagnosticconverged = false;
  extended eigenvalue = 0;
  extended diagnosticeigenvalue = 0;
  extended eigenratio = 0;
  extended pi = 0.5L;  // prior proportion of true items (covariance model)
  std::string assessmentmsg;
  tsmatds data;       // respondents x items
  tsmatds agreement;  // respondents x respondents; residuals after getcompetence
  tevec competence;
  tevec diagnostic;  // loadings on the second factor
  tevec answerkey;
  std::vector<float> alternatives;  // the distinct valid answers, ascending
  tminres minres;
  bool badresps = false;  // an incalculable agreement was set to 0
  // Every valid answer had one value, so the multiple-choice agreement is
  // the plain share of matches: its correction for guessing would divide by
  // L - 1 = 0.
  bool singlealternative = false;

  std::int32_t numalt() const { return static_cast<std::int32_t>(alternatives.size()); }

  // Counts and sizes from the input's rows, columns and levels (the item
  // order is that of builddata).
  bool allocatedata(std::int32_t unr, std::int32_t unc, std::int32_t unm, std::int32_t tod);
  // data and its labels from the input, items in the order: tod 1 levels
  // outer, columns inner; tod 2 rows j = 2..n, columns k < j; tod 3 rows,
  // columns k != j; tod 4 rows, columns. For tod 2 to 4 respondent l is
  // level l.
  bool builddata(const tsmat3& udata, std::int32_t tod);
  void getalternatives();
  bool getagreement();
  bool getcompetence();
  void getassessmentmsg();
  // The log receives the item tables when fancyprint is set.
  bool getmultiplechoicekey(logfile& log);
  bool getintervalkey();
  bool getanswerkey(logfile& log);
};

}  // namespace vt
