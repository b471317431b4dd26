/*
 * Holds what the QAP regressions share: the settings dialog, the splitting of the list of
 * independents, the loading of square matrices, the check of the design and the report tables. A
 * caller asks for settings, splits the names, and feeds the valid cells to mrqapdesigncheck one at
 * a time before calling sound. The check keeps running sums, so it stores no cells, and its
 * verdict covers what has been added so far. The report writers take a filled mrqapreport in which
 * the intercept follows the k independents.
 */
#include "workbench/analysis/statistics/regression/xqap2dialog.h"
#include "workbench/analysis/statistics/regression/xqap2dialogform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "foundation/uglobalrandom.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "textio/uparser.h"
#include "textio/utextfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

// Index into the Yes/No list: 0 is Yes and 1 is No. It lives outside the dialog, so the last
// choice returns at the next opening.
std::int32_t qap2diagonalitem = 1;

TQAP2Dialog::TQAP2Dialog(const std::string& caption) : tform("TQAP2Dialog", caption) {
  auto* g = add<tgroupbox>("SettingsGroup", "");
  g->setflow(tflow::grid, 3);
  InputDep = datasetrow(*g, "Dependent variable:", "InputDep", "SpeedButton1", SpeedButton1, browsekind::datasetin, "");
  InputInd = filerow(*g, "Independent variables:", "InputInd", "SpeedButton2", SpeedButton2, "");
  NoPerms = plainrow(*g, {"NoPermsLabel", "No. of random permutations:", "Spacer1"}, "NoPerms");
  RandomSeed = plainrow(*g, {"RandomSeedLabel", "Random Number Seed:", "Spacer2"}, "RandomSeed");
  Diagonal = comborow(*g, {"DiagonalLabel", "Treat diagonals as valid:", "Spacer3"}, "Diagonal",
                      tcombostyle::dropdownlist, {"Yes", "No"});
  dlg_efn = filerow(*g, "(Output) Predicted Values:", "dlg_efn", "SpeedButton3", SpeedButton3, "");
  addokcancelhelp(*this);
  activecontrol = InputDep;

  onactivate = [this] { FormActivate(); };
  InputInd->ondblclick = [this] { InputIndDblClick(); };
  // The button opens the same multiple selection as a double click on the box, since several
  // independents may be chosen at once.
  SpeedButton2->onclick = [this] { InputIndDblClick(); };
  wirebrowsebutton(*dlg_efn, *SpeedButton3, browsekind::datasetout);
  Diagonal->onchange = [this] { DiagonalChange(); };
  HelpBtn->onclick = [] { showhelpcontext(3102); };
}

void TQAP2Dialog::FormActivate() {
  // The choice is restored on activation, not in the constructor, and so is put back each time the
  // dialog is activated.
  Diagonal->setitemindex(qap2diagonalitem);
  InputDep->setfocus();
}

void TQAP2Dialog::InputIndDblClick() {
  if (MainForm == nullptr) return;
  topendialog& d = *MainForm->OpenDialogMulti;
  d.initialdir = sys::currentfolder();
  d.filename.clear();
  if (!d.execute() || d.files.empty()) return;
  std::string text;
  for (const std::string& f : d.files) {
    // Two files a and b give "a" "b" with short names, and a semicolon in place of the blank with
    // full paths. mrqapnames counts both characters as separators.
    if (!text.empty()) text += fullpathnames ? ";" : " ";
    text += "\"" + (fullpathnames ? f : nameonly(f)) + "\"";
  }
  InputInd->settext(text);
  if (fullpathnames) InputInd->setselstart(static_cast<int>(text.size()));
}

void TQAP2Dialog::DiagonalChange() { qap2diagonalitem = Diagonal->text() == "Yes" ? 0 : 1; }

// False means Cancel. The seed in s is redrawn before the dialog is shown, so it changes even
// then.
bool askmrqap2(const std::string& caption, mrqap2settings& s) {
  TQAP2Dialog d(caption);
  std::string t;
  showdefaultfn(t, s.depname, "");
  d.InputDep->settext(t);
  d.InputInd->settext(s.indtext);
  d.NoPerms->settext(std::to_string(s.nperm));
  randomize();
  s.seed = 1 + static_cast<std::int32_t>(randombelow(1000));
  d.RandomSeed->settext(std::to_string(s.seed));
  showfnedit(t, s.efn);
  d.dlg_efn->settext(t);
  for (;;) {
    if (!askmodal(d)) return false;
    s.depname = stripext(d.InputDep->text());
    s.indtext = d.InputInd->text();
    // A blank list of independents is accepted before the numbers are read. The permutation count,
    // the diagonal setting and the output name then keep their earlier values, and the caller has
    // to deal with the empty list.
    if (s.indtext.find_first_not_of(" \t") == std::string::npos) return true;
    // A refused box shows the dialog again with what was typed; nothing runs.
    std::int32_t nperm = s.nperm, seed = s.seed;
    if (strtoint(*d.NoPerms, nperm, true, nperm, 1, INT32_MAX) != 0) continue;
    // The outcome comes back through the shared convstatus, which must be tested before another
    // conversion can set it.
    strtobool(d.Diagonal->text(), s.diagonal, true, false);
    if (convstatus != 0) continue;
    if (strtoint(*d.RandomSeed, seed, true, seed) != 0) continue;
    s.nperm = nperm;
    s.seed = seed;
    s.efn = datafolderfn(d.dlg_efn->text());
    return true;
  }
}

std::vector<std::string> mrqapnames(const std::string& text, std::int32_t& longest) {
  // Blanks, commas and tabs separate; nothing stands alone, so folders stay
  // inside their name; letter case is kept.
  parser p(charset(" ,;\t"), byteset(), byteset(), standardnewline(), false);
  p.setbuffer(text);
  std::vector<std::string> names;
  longest = 0;
  // Stops at 255 names; further ones are left unread. Empty tokens, as between two separators in a
  // row, do not count towards the limit.
  while (names.size() < 255 && !p.bufferisempty()) {
    p.nexttoken();
    const std::string& token = p.lasttoken;
    if (token.empty()) continue;
    // Measured in characters, not bytes, because it serves for column width. It is taken before
    // the extension is stripped, so it can exceed the longest name returned.
    longest = std::max(longest, static_cast<std::int32_t>(sys::utf8length(token)));
    names.push_back(stripext(token));
  }
  return names;
}

// The caller words the mismatch message. On a mismatch m stays loaded with the wrong-sized matrix,
// so its contents count only when the result is true.
bool mrqaploadsquare(smatrix& m, const std::string& name, std::int32_t n, const std::string& mismatch) {
  if (m.load(name) != 0) return false;
  if (m.nr == n && m.nc == n) return true;
  showerror(mismatch);
  return false;
}

void writemrqap2header(logfile& log, const mrqap2settings& s) {
  log.putstr("# of permutations:", std::to_string(s.nperm));
  log.putstr("Diagonal valid?", yesno(s.diagonal));
  log.putstr("Random seed:", std::to_string(s.seed));
  log.putstr("Dependent variable:", s.depname);
  log.putfn("Expected values:", s.efn);
}

void writemrqapnames(logfile& log, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) log.putstr(i == 0 ? "Independent variables:" : "", names[i]);
  log.lf(2);
}

// A value of 1234.567 in width 8 with 3 decimals uses all 8 places, so the field comes back 9 wide
// and the rest of that row moves one place to the right.
std::string mrqapfield(extended x, std::int32_t w, std::int32_t d) {
  std::string t = padleft(realstr(w, d, x), w);
  // A number that fills its field would run into the column before it.
  if (!t.empty() && t.front() != ' ') t.insert(0, 1, ' ');
  return t;
}

std::string mrqapsignificant(extended x, std::int32_t w, std::int32_t d) {
  std::string t = significantstr(w, d, x);
  if (!t.empty() && t.front() != ' ') t.insert(0, 1, ' ');
  return t;
}

mrqapdesigncheck::mrqapdesigncheck(std::size_t k)
    : k_(k), origin_(k), sum_(k), cross_(k * k), square_(k), design_(k + 1, 1.0f) {
  // One column more than the independents, for the intercept. Its entry in design_ is the 1 set at
  // the end of the vector, which add never overwrites.
  fit_.clear(static_cast<std::int32_t>(k) + 1);
}

// Adds one valid case. Sums are taken about the first case and not about zero, which keeps
// precision when values are large but close together: 1000001 and 1000003 enter as 0 and 2. x must
// point to k_ values.
void mrqapdesigncheck::add(const float* x, extended y) {
  if (n_ == 0) {
    for (std::size_t l = 0; l < k_; ++l) origin_[l] = x[l];
    yorigin_ = static_cast<double>(y);
  }
  ++n_;
  for (std::size_t l = 0; l < k_; ++l) {
    const double dl = x[l] - origin_[l];
    sum_[l] += dl;
    // Squares of the raw values are kept beside the shifted ones because singular judges a
    // variance against the size of the values themselves.
    square_[l] += static_cast<double>(x[l]) * x[l];
    // Only the lower triangle, m up to l, is filled; the readers in singular keep to the same
    // half.
    for (std::size_t m = 0; m <= l; ++m) cross_[l * k_ + m] += dl * (x[m] - origin_[m]);
  }
  const double dy = static_cast<double>(y) - yorigin_;
  ysum_ += dy;
  ysq_ += dy * dy;
  yraw_ += static_cast<double>(y) * static_cast<double>(y);
  std::copy(x, x + k_, design_.begin());
  // About the first case: the rank decision must not follow the origin.
  if (n_ == 1) fit_.about(design_.data(), y, static_cast<std::int32_t>(k_));
  fit_.add(design_.data(), y);
}

// Collects cell (i, j) from each matrix into a reused row buffer. Choosing valid cells is up to
// the caller, as nothing is skipped here.
void mrqapdesigncheck::add(const std::deque<tsmat>& x, const tsmat& y, std::int32_t i, std::int32_t j) {
  row_.resize(k_);
  for (std::size_t l = 0; l < k_; ++l) row_[l] = x[l].getvalue(i, j);
  add(row_.data(), y.getvalue(i, j));
}

// Returns the first reason found, or an empty string when there is none. Constant independents are
// looked for first because the correlations below divide by their standard deviations. names must
// have an entry for each of the k_ columns.
std::string mrqapdesigncheck::singular(const std::vector<std::string>& names, const std::string& depname) const {
  if (n_ == 0) return "";
  const auto n = static_cast<double>(n_);
  // A variance that is rounding next to the values' own size is none.
  constexpr double none = 1e-12;
  std::vector<double> sd(k_);
  for (std::size_t l = 0; l < k_; ++l) {
    // The shift by the origin cancels out of the variance. Values 1, 2, 3 are summed as 0, 1, 2,
    // giving 5/3 - 1 = 0.667, which is compared with 1e-12 times their mean square of 4.667.
    const double var = cross_[l * k_ + l] / n - (sum_[l] / n) * (sum_[l] / n);
    if (!(var > none * (square_[l] / n))) return names[l] + " is constant";
    sd[l] = std::sqrt(var);
  }
  // Cholesky of the independents' correlation matrix: a pivot near 0 marks
  // a column that the earlier ones (and the intercept) reproduce.
  std::vector<double> c(k_ * k_);
  for (std::size_t l = 0; l < k_; ++l)
    for (std::size_t m = 0; m <= l; ++m) {
      const double cov = cross_[l * k_ + m] / n - (sum_[l] / n) * (sum_[m] / n);
      c[l * k_ + m] = cov / (sd[l] * sd[m]);
    }
  for (std::size_t l = 0; l < k_; ++l) {
    for (std::size_t m = 0; m <= l; ++m) {
      // The factor replaces the correlations in place, row by row. Dividing by c[m * k_ + m] is
      // possible because row m was finished earlier and its pivot passed the test. A correlation
      // of 0.9 leaves 1 - 0.81 = 0.19 for the second column, well above the limit.
      double v = c[l * k_ + m];
      for (std::size_t q = 0; q < m; ++q) v -= c[l * k_ + q] * c[m * k_ + q];
      if (m < l) {
        c[l * k_ + m] = v / c[m * k_ + m];
      } else {
        if (!(v > 1e-9)) return names[l] + " is a linear combination of the other independents";
        c[l * k_ + l] = std::sqrt(v);
      }
    }
  }
  // Asks the accumulated least-squares fit as well, since it can find a column undefined that
  // passed the pivots. Its column numbers are 1-based, so after subtracting 1 an index of k_ means
  // the intercept, which has no entry in names.
  if (const std::vector<std::int32_t> out = olsundefinedcolumns(fit_); !out.empty()) {
    const auto l = static_cast<std::size_t>(out.front() - 1);
    return l < k_ ? names[l] + " is a linear combination of the other independents"
                  : std::string("the intercept is reproduced by the independents");
  }
  // The dependent is judged last, by the same relative rule as the independents.
  const double yvar = ysq_ / n - (ysum_ / n) * (ysum_ / n);
  if (!(yvar > none * (yraw_ / n))) return "the dependent " + depname + " is constant";
  return "";
}

// The count is tested first, so a design with too few cases gets that message and not one about
// singularity. A false result has already shown its box, and the caller need not add another.
bool mrqapdesigncheck::sound(const std::vector<std::string>& names, const std::string& depname) const {
  if (n_ < mrqapfewestobservations) {
    showerror(mrqaptoofewmessage(n_));
    return false;
  }
  const std::string why = singular(names, depname);
  if (why.empty()) return true;
  showerror("ERROR: Singular design: " + why + ".");
  return false;
}

std::string mrqaptoofewmessage(std::int64_t n) {
  return "There are only " + std::to_string(n) + " valid observations.";
}

// With 21 observations, 4 independents and R-square 0.6 the result is 1 - 20 * 0.4 / 16 = 0.5. A
// missing R-square stays missing, and zero error degrees of freedom also give the missing value.
extended mrqapadjrsq(extended rsq, std::int64_t nobs, std::int32_t k) {
  const std::int64_t den = nobs - k - 1;
  if (rsq >= 1E37 || den == 0) return missingvalue;
  return 1 - static_cast<extended>(nobs - 1) * (1 - rsq) / static_cast<extended>(den);
}

namespace {

// Takes the estimator by value: calc changes the copy, which lets the const method below use it on
// its members.
extended qap2sd(uestimator e) {
  e.calc();
  return e.stddev;
}

}  // namespace

// Standardizes coefficient b of independent l, 0-based. With b = 2 and standard deviations 3 for
// the independent and 12 for the dependent it gives 2 * 3 / 12 = 0.5. A dependent without spread
// gives 0 and avoids the division.
extended mrqapdeviations::beta(std::size_t l, extended b) const {
  const extended sy = qap2sd(y);
  return sy > 0 ? b * qap2sd(x[l]) / sy : 0;
}

namespace {

std::string qap2text(const std::string& s, std::int32_t w) { return padleft(s, w); }
std::string qap2rule(std::int32_t n, std::int32_t w) { return padleft(dashes(n), w); }

}  // namespace

void writemrqapsignificances(logfile& log, const mrqapreport& r) {
  const std::int32_t w = r.w;
  // Whether standard deviations are present decides the layout: they add a last column and also
  // fill in the significance columns of the intercept row.
  const bool sd = !r.sd.empty();
  log.lf(1);
  log.writeline("Number of permutations performed: " + std::to_string(r.performed));
  log.lf(2);
  log.writeline("MODEL FIT");
  log.lf(1);
  log.writeline(qap2text("R-square", 8) + qap2text("Adj R-Sqr", 10) + qap2text("Probability", 12) +
                qap2text("# of Obs", 12));
  log.writeline(qap2rule(8, 8) + qap2rule(9, 10) + qap2rule(11, 12) + qap2rule(11, 12));
  log.writeline(mrqapfield(r.rsq, 8, 3) + mrqapfield(r.adjrsq, 10, 3) + mrqapfield(r.prsq, 12, 3) + intstr(r.nobs, 12));
  log.lf(2);
  log.writeline("REGRESSION COEFFICIENTS");
  log.lf(1);
  log.writeline(std::string(static_cast<std::size_t>(w), ' ') + qap2text("Un-stdized", 12) + qap2text("Stdized", 12) +
                std::string(13, ' ') + qap2text("Proportion", 12) + qap2text("Proportion", 12));
  log.writeline(qap2text("Independent", w) + qap2text("Coefficient", 12) + qap2text("Coefficient", 12) +
                qap2text("Significance", 13) + qap2text("As Large", 12) + qap2text("As Small", 12) +
                (sd ? qap2text("Std Dev", 12) : std::string()));
  log.writeline(qap2rule(w - 1, w) + qap2rule(11, 12) + qap2rule(11, 12) + qap2rule(12, 13) + qap2rule(11, 12) +
                qap2rule(11, 12) + (sd ? qap2rule(11, 12) : std::string()));
  // names has k entries but coef needs k + 1, with the intercept at index k. When sd is filled,
  // sig, ge and le need that extra entry too; otherwise their index k is not read.
  const std::size_t k = r.names.size();
  std::string line = qap2text("Intercept", w) + mrqapsignificant(r.coef[k], 12, 6) + mrqapfield(0, 12, 6);
  if (sd) line += mrqapfield(r.sig[k], 13, 3) + mrqapfield(r.ge[k], 12, 3) + mrqapfield(r.le[k], 12, 3);
  log.writeline(line);
  for (std::size_t l = 0; l < k; ++l)
    log.writeline(qap2text(r.names[l], w) + mrqapsignificant(r.coef[l], 12, 6) + mrqapsignificant(r.beta[l], 12, 6) +
                  mrqapfield(r.sig[l], 13, 3) + mrqapfield(r.ge[l], 12, 3) + mrqapfield(r.le[l], 12, 3) +
                  (sd ? mrqapsignificant(r.sd[l], 12, 3) : std::string()));
  log.lf(1);
}

// The table without permutation results: it reads no significances or proportions, so a report
// that lacks them can be passed. The intercept again comes from coef[k] and is given a
// standardized value of 0.
void writemrqapsimple(logfile& log, const mrqapreport& r) {
  const std::int32_t w = r.w;
  log.lf(1);
  log.writeline("MODEL FIT");
  log.lf(1);
  log.writeline(qap2text("R-square", 8) + qap2text("Adj R-Sqr", 12) + qap2text("# of Obs", 12));
  log.writeline(qap2rule(8, 8) + qap2rule(11, 12) + qap2rule(11, 12));
  log.writeline(mrqapfield(r.rsq, 8, 3) + mrqapfield(r.adjrsq, 12, 3) + intstr(r.nobs, 12));
  log.lf(2);
  log.writeline("REGRESSION COEFFICIENTS");
  log.lf(1);
  log.writeline(std::string(static_cast<std::size_t>(w), ' ') + qap2text("Un-stdized", 12) +
                qap2text("Standardized", 13));
  log.writeline(qap2text("Independent", w) + qap2text("Coefficient", 12) + qap2text("Coefficient", 13));
  log.writeline(qap2rule(11, w) + qap2rule(11, 12) + qap2rule(12, 13));
  const std::size_t k = r.names.size();
  log.writeline(qap2text("Intercept", w) + mrqapsignificant(r.coef[k], 12, 6) + mrqapfield(0, 13, 6));
  for (std::size_t l = 0; l < k; ++l)
    log.writeline(qap2text(r.names[l], w) + mrqapsignificant(r.coef[l], 12, 6) + mrqapsignificant(r.beta[l], 13, 6));
  log.lf(1);
}

}  // namespace vt
