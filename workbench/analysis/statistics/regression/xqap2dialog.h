#pragma once
// The "QAP Regression" dialog shared by the older MRQAP commands (the
// Y permutation and the full and semi-partialling variants), their ask
// routine, the log header and the two report layouts they share.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "kernels/stats/uolsregression.h"
#include "kernels/stats/ustats.h"

namespace vt {

class logfile;
class smatrix;
class tsmat;

// The Diagonal item remembered for the three commands: 0 "Yes", 1 "No".
extern std::int32_t qap2diagonalitem;

// The answers of one of the older MRQAP commands, kept between runs.
struct mrqap2settings {
  std::string indtext;                  // the independents as typed
  std::string depname;                  // without quotes and extension
  std::string efn = "mrqap-predicted";  // expected values, in the output folder
  std::int32_t nperm = 2000;
  bool diagonal = false;
  std::int32_t seed = 0;  // redrawn at each opening
};

// The dialog exchange: true on OK, false on Cancel. A blank independents
// text leaves the other fields unread, as does the first field that does not
// convert (its error box shown).
bool askmrqap2(const std::string& caption, mrqap2settings& s);

// Up to 255 dataset names from the list text: blanks and commas separate,
// quotes keep a name whole; each without quotes and extension. longest is
// the length of the longest token as typed.
std::vector<std::string> mrqapnames(const std::string& text, std::int32_t& longest);

// Loads a dataset that must be n x n: after a failed load false (the load
// said why); when its size differs, the error box mismatch and false.
bool mrqaploadsquare(smatrix& m, const std::string& name, std::int32_t n, const std::string& mismatch);

// "# of permutations:" .. "Expected values:" (the independents follow
// separately, once they are known).
void writemrqap2header(logfile& log, const mrqap2settings& s);
// "Independent variables:" with each name, then two empty lines.
void writemrqapnames(logfile& log, const std::vector<std::string>& names);

// The numbers of a report. Coefficients are 0-based with the intercept
// last; sig, ge and le hold proportions; sd is printed only when given.
struct mrqapreport {
  std::vector<std::string> names;  // the independents
  std::int32_t w = 12;             // name column
  extended rsq = 0, adjrsq = 0, prsq = 0;
  std::int64_t nobs = 0, performed = 0;
  std::vector<extended> coef, beta, sig, ge, le, sd;
};
// x right-aligned in w with d decimals; missing values as the missing symbol.
// A number that fills w or more gets one blank before it, so it never
// touches the column to its left.
std::string mrqapfield(extended x, std::int32_t w, std::int32_t d);
// A coefficient or deviation the same way, but in exponent form with five
// significant digits where d decimals would show fewer than three of them:
// data in small units keep their digits.
std::string mrqapsignificant(extended x, std::int32_t w, std::int32_t d);
// The full report: model fit with its probability, then the coefficients
// with significance and both proportions (and the deviations when sd is set).
void writemrqapsignificances(logfile& log, const mrqapreport& r);
// The short report without permutation results.
void writemrqapsimple(logfile& log, const mrqapreport& r);
// The population deviations that standardize the coefficients: one
// estimator per independent and one of Y, over the cells the fit used.
struct mrqapdeviations {
  explicit mrqapdeviations(std::size_t k) : x(k) {}
  std::vector<uestimator> x;
  uestimator y;
  // b sd(x_l) / sd(Y) for independent l (0-based); 0 when Y does not vary.
  extended beta(std::size_t l, extended b) const;
};
// Whether a matrix regression's design can be fitted at all: a constant
// independent (collinear with the intercept), an independent that is a
// linear combination of the others, or a dependent without variance leave
// the coefficients (and every permutation's) undetermined, so the fit would
// be a minimum-norm guess. Fed the dyads the fit uses; the sums are taken
// about the first dyad's values, so large means cost no precision.
// The fewest dyads a matrix regression is fitted on, and the refusal of
// fewer: "There are only <n> valid observations."
constexpr std::int64_t mrqapfewestobservations = 3;
std::string mrqaptoofewmessage(std::int64_t n);

class mrqapdesigncheck {
 public:
  explicit mrqapdesigncheck(std::size_t k);
  // One dyad: its k independents and its dependent value.
  void add(const float* x, extended y);
  // The dyad (i, j), 1-based, of the independents x and the dependent y.
  void add(const std::deque<tsmat>& x, const tsmat& y, std::int32_t i, std::int32_t j);
  // Empty when the design is sound, else the reason, naming the culprit:
  // "<x> is constant", "<x> is a linear combination of the other
  // independents", "the intercept is reproduced by the independents",
  // "the dependent <y> is constant". The last two but one is the solve's
  // own rank test (olsundefinedcolumns on the independents, then the
  // intercept): values far from 0 with a tiny spread vary for the tests
  // before it yet leave the intercept to rounding.
  std::string singular(const std::vector<std::string>& names, const std::string& depname) const;
  // Under mrqapfewestobservations dyads the box mrqaptoofewmessage and
  // false (a 1 x 1 network has none); else singular() as the error box
  // "ERROR: Singular design: <reason>." and false; true when the design is
  // sound.
  bool sound(const std::vector<std::string>& names, const std::string& depname) const;

 private:
  std::size_t k_;
  std::int64_t n_ = 0;
  std::vector<double> origin_, sum_, cross_, square_;  // cross_: k x k; square_: raw squares
  double yorigin_ = 0, ysum_ = 0, ysq_ = 0, yraw_ = 0;
  std::vector<float> row_, design_;
  olsnormalsums fit_;  // the regression's own sums, intercept last
};

// 1 - (N - 1)(1 - R^2) / (N - k - 1); missing when R^2 is, or N - k - 1 is 0.
extended mrqapadjrsq(extended rsq, std::int64_t nobs, std::int32_t k);

}  // namespace vt
