#include "workbench/analysis/datamanagement/xnormalize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/usmatrix.h"
#include "kernels/foundation/utunivariate.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

normalizesettings& normalizecommandsettings() {
  static normalizesettings s;
  return s;
}

namespace {

const std::vector<std::string> normdimpatterns = {"M", "R", "C", "B"};
const char* const normdimnames[4] = {"Matrix", "Rows", "Columns", "Both"};
const std::vector<std::string> normmethodpatterns = {"MAR|SU", "ME", "ST|SD", "Z", "E|N", "MAX", "SQ", "C"};
const char* const normmethodnames[8] = {"Marginal", "Mean",    "Std-Dev",       "Z-Score",
                                        "Euclidean", "Maximum", "SQRT-Marginal", "Correspondence"};

bool normvalid(const smatrix& x, std::int32_t i, std::int32_t j) { return x.fget(i, j) < missingthreshold; }

// The statistics of row (byrow) or column k over its valid cells.
tunivariate normlinestats(const smatrix& x, bool byrow, std::int32_t k) {
  tunivariate u;
  const std::int32_t n = byrow ? x.nc : x.nr;
  for (std::int32_t m = 1; m <= n; ++m) u.addcase(byrow ? x.fget(k, m) : x.fget(m, k));  // missing cells skipped
  u.calc();
  return u;
}

// The statistic s of the method; for Z-Score the mean (its deviation is u's).
extended normstatistic(std::int32_t method, const tunivariate& u) {
  switch (method) {
    case normmarginal: return u.tot;
    case normmean: case normzscore: return u.mean;
    case normstddev: return std::sqrt(u.variance);
    case normeuclidean: return u.nrm;
    case normmaximum: return u.max;
    default: return std::sqrt(u.tot);  // SQRT-Marginal
  }
}

// The row or column rule for x with the line's statistics and target t.
extended normlinevalue(std::int32_t method, extended x, const tunivariate& u, extended t) {
  const extended s = normstatistic(method, u);
  switch (method) {
    case normmarginal: return s > 0 ? x * t / s : missingvalue;
    case normmean: return x - s;
    case normzscore: {
      const extended d = std::sqrt(u.variance);
      return d > 0 ? (x - s) / d : missingvalue;
    }
    default: return s > 0 ? x / s : missingvalue;
  }
}

// Within tolerance of the target: the statistic, for Z-Score the mean and deviation.
bool normconverged(std::int32_t method, const tunivariate& u, extended target, extended tol) {
  if (u.n == 0) return true;  // a line without values has no statistic
  if (method == normzscore) return std::fabs(u.mean) <= tol && std::fabs(std::sqrt(u.variance) - 1) <= tol;
  return std::fabs(normstatistic(method, u) - target) <= tol;
}

void normstep(smatrix& x, bool byrow, std::int32_t method, extended target) {
  const std::int32_t lines = byrow ? x.nr : x.nc, n = byrow ? x.nc : x.nr;
  for (std::int32_t k = 1; k <= lines; ++k) {
    const tunivariate u = normlinestats(x, byrow, k);
    if (u.n == 0) continue;
    for (std::int32_t m = 1; m <= n; ++m) {
      const std::int32_t i = byrow ? k : m, j = byrow ? m : k;
      if (normvalid(x, i, j)) x.fput(i, j, normlinevalue(method, x.fget(i, j), u, target));
    }
  }
}

bool normalllines(const smatrix& x, bool byrow, std::int32_t method, extended target, extended tol) {
  const std::int32_t lines = byrow ? x.nr : x.nc;
  for (std::int32_t k = 1; k <= lines; ++k)
    if (!normconverged(method, normlinestats(x, byrow, k), target, tol)) return false;
  return true;
}

void normwholematrix(smatrix& x, std::int32_t method) {
  if (method == normsqrtmarginal || method == normcorrespondence) return;  // no whole-matrix form
  tunivariate u;
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) u.addcase(x.fget(i, j));
  u.calc();
  if (u.n == 0) return;
  const extended s = normstatistic(method, u);
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (!normvalid(x, i, j)) continue;
      const extended v = x.fget(i, j);
      extended out;
      if (method == normmarginal || method == normmaximum) out = s != 0 ? v / s : missingvalue;
      else out = normlinevalue(method, v, u, 1);
      x.fput(i, j, out);
    }
}

void normcorrespond(smatrix& x) {
  std::vector<extended> r(static_cast<std::size_t>(x.nr) + 1, 0), c(static_cast<std::size_t>(x.nc) + 1, 0);
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j)
      if (normvalid(x, i, j)) {
        r[static_cast<std::size_t>(i)] += x.fget(i, j);
        c[static_cast<std::size_t>(j)] += x.fget(i, j);
      }
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      const extended ri = r[static_cast<std::size_t>(i)], cj = c[static_cast<std::size_t>(j)];
      if (normvalid(x, i, j) && ri > 0 && cj > 0) x.fput(i, j, x.fget(i, j) / std::sqrt(ri * cj));
    }
}

}  // namespace

std::int32_t normalizedimension(const std::string& text) { return matchkeyword(text, normdimpatterns, 4); }
std::int32_t normalizemethod(const std::string& text) { return matchkeyword(text, normmethodpatterns, 8); }
std::string normalizedimensionname(std::int32_t d) { return d >= 1 && d <= 4 ? normdimnames[d - 1] : ""; }
std::string normalizemethodname(std::int32_t m) { return m >= 1 && m <= 8 ? normmethodnames[m - 1] : ""; }

bool normalizematrix(smatrix& x, std::int32_t dimension, std::int32_t method, extended tolerance,
                     std::int32_t maxiterations) {
  if (dimension == normmatrix) {
    normwholematrix(x, method);
    return true;
  }
  if (method == normcorrespondence) {
    normcorrespond(x);
    return true;
  }
  const extended rowtarget = method == normmean ? 0 : 1;
  extended coltarget = rowtarget;
  if (method == normmarginal && dimension == normboth && x.nc > 0) coltarget = static_cast<extended>(x.nr) / x.nc;
  if (dimension == normrows) {
    normstep(x, true, method, rowtarget);
    return true;
  }
  normstep(x, false, method, coltarget);
  if (dimension == normcolumns) return true;
  for (std::int32_t it = 1; it <= maxiterations; ++it) {
    if (normalllines(x, true, method, rowtarget, tolerance)) return true;
    normstep(x, true, method, rowtarget);
    if (normalllines(x, false, method, coltarget, tolerance)) return true;
    normstep(x, false, method, coltarget);
  }
  return false;
}

// ---- the dialog ---------------------------------------------------------------

TNormalizeDlg::TNormalizeDlg() : tform("TNormalizeDlg", "Normalize") {
  auto* g = add<tgroupbox>("GroupBox1", "");
  g->setflow(tflow::grid, 3);
  InputFn = g->addlabelled<tedit>("Label1", "Input dataset:", "InputFn");
  InputBtn = g->add<tbutton>("InputBtn", "...");
  Output = g->addlabelled<tedit>("Label2", "Output dataset:", "Output");
  OutputBtn = g->add<tbutton>("OutputBtn", "...");
  WhichDims = g->addlabelled<tcombobox>("Label3", "Which dimension(s) to standardize", "WhichDims",
                                        tcombostyle::dropdown,
                                        std::vector<std::string>{"Rows", "Columns", "Matrix", "Both"});
  g->skip();
  StdMethod = g->addlabelled<tcombobox>("Label4", "Standardising criterion", "StdMethod", tcombostyle::dropdown,
                                        std::vector<std::string>(normmethodnames, normmethodnames + 8));
  g->skip();
  Zeros = g->addlabelled<tedit>("Label5", "Constant to replace zeros with", "Zeros");
  g->skip();
  Diagonal = g->addlabelled<tcombobox>("Label6", "(Sq. matrices only) Include diagonal values?", "Diagonal",
                                       tcombostyle::dropdown, std::vector<std::string>{"Yes", "No"});
  g->skip();
  Tolerence = g->addlabelled<tedit>("Label7", "(For iterative norm.) Convergence tolerence", "Tolerence");
  g->skip();
  MaxIt = g->addlabelled<tedit>("Label8", "(For iterative norm.) Max # of iterations", "MaxIt");
  g->skip();
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;

  wiredatasetboxes(*InputFn, *InputBtn, *Output, *OutputBtn);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TNormalizeDlg::InputFnChange() { Output->settext(stripext(InputFn->text()) + "-Normed"); }

void TNormalizeDlg::OKBtnClick() {
  // A text that names nothing would normalize by no rule at all.
  if (normalizedimension(WhichDims->text()) == 0) {
    showerror("Unknown dimension: " + WhichDims->text());
    modalresult = mrnone;
  } else if (normalizemethod(StdMethod->text()) == 0) {
    showerror("Unknown standardising criterion: " + StdMethod->text());
    modalresult = mrnone;
  }
}

namespace {

extended normrealbox(const std::string& text) {
  extended v = missingvalue;
  if (strtoextended(text, v, false, missingvalue) != 0) {
    showerror("Not a valid floating point value: " + text);
    v = missingvalue;
  }
  return v;
}

void asknormalize() {
  normalizesettings& s = normalizecommandsettings();
  TNormalizeDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.Output->settext(s.outputfn);
  d.WhichDims->settext(normalizedimensionname(s.dimension));
  d.StdMethod->settext(normalizemethodname(s.method));
  d.Zeros->settext(realstr(0, 6, s.zeros));
  d.Diagonal->settext(s.diagonal ? "Yes" : "No");
  d.Tolerence->settext(realstr(0, 4, s.tolerance));
  d.MaxIt->settext(intstr(s.maxiterations));
  d.InputFn->onchange = [&d] { d.InputFnChange(); };
  if (!askmodal(d)) return;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.dimension = normalizedimension(d.WhichDims->text());
  s.method = normalizemethod(d.StdMethod->text());
  s.zeros = normrealbox(d.Zeros->text());
  bool diag = false;
  strtobool(d.Diagonal->text(), diag, false, false);
  if (convstatus != 0) showerror("Warning: " + d.Diagonal->text() + " is not a boolean. Default selected.");
  s.diagonal = diag;
  s.tolerance = normrealbox(d.Tolerence->text());
  smallint it = 0;
  if (strtosmallint(d.MaxIt->text(), it, false, 0) != 0) {
    showerror("Not a valid small integer: " + d.MaxIt->text());
    it = 0;
  }
  s.maxiterations = it;
  statuscode = 0;
}

}  // namespace

void normalizedataset(const normalizesettings& s) {
  statuscode = 1;
  logfile log("Normalize", logbanner);
  log.putstr("Dimension:", normalizedimensionname(s.dimension));
  log.putstr("Method:", normalizemethodname(s.method));
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return;
  x.df.ldvn.returnblank = true;
  x.df.outdf.dt = singledt;  // reals whatever the input stores: results may be fractions or missing
  // A rectangular matrix has no diagonal to leave out, now and in later runs.
  if (!x.square()) normalizecommandsettings().diagonal = true;
  const bool diagonal = x.square() ? s.diagonal : true;
  log.putstr("Diagonal valid?", diagonal ? "YES" : "NO");
  log.dataset(s.inputfn);
  log.lf(1);
  const std::int32_t nl = std::max<std::int32_t>(x.df.nl, 1);
  const std::string title = x.title;
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (x.loaddata(datafilename(s.inputfn)) != 0) return;
    if (!diagonal)
      for (std::int32_t i = 1; i <= x.nr; ++i) x.fput(i, i, missingvalue);
    if (s.zeros != 0)
      for (std::int32_t i = 1; i <= x.nr; ++i)
        for (std::int32_t j = 1; j <= x.nc; ++j)
          if (std::fabs(x.fget(i, j)) < 1e-7L) x.fput(i, j, s.zeros);
    if (!normalizematrix(x, s.dimension, s.method, s.tolerance, s.maxiterations))
      showerror("WARNING: iterative procedure has failed to converge.");
    x.title = nl > 1 ? x.df.ldvn.sget(k) : title;
    x.display(log, pagesize, columnwidth, decimals);
    if (x.savedata(s.outputfn) != 0) return;
  }
  x.title = title;
  x.closeinfile();
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return;
  log.writeline("Normalized matrix saved as dataset " + s.outputfn);
  log.browse();
  lastoutput = s.outputfn;
  statuscode = 0;
}

void runnormalize() {
  repeatdialogrun([] { asknormalize(); }, [] { normalizedataset(normalizecommandsettings()); });
}

}  // namespace vt
