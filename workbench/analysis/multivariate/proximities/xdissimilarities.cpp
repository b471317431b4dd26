/*
 * Computes dissimilarities among the rows, columns or levels of a dataset, for two commands. In
 * the current one a kept dialog calls rundissimilarities from its OK button; in the older one a
 * dialog fills persistent settings, and a separate pass computes from them. Both read the header
 * first and then the levels in order, and use the same distance kernels. Rows and columns give one
 * result per input level, while comparing levels stacks them as rows and gives a single result.
 * The two differ in their checks, printing limits and log lines.
 */
#include "workbench/analysis/multivariate/proximities/xdissimilarities.h"
#include "workbench/analysis/multivariate/proximities/xdissimilaritiesform.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/stats/udistance.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/multivariate/proximities/proximitylevels.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

namespace {

// The label of level q, empty when the dataset has none.
std::string dissimlevellabel(const tmat& m, std::int32_t q) { return q <= m.mdvn.n ? m.mdvn.getvalue(q) : ""; }

// Labels already in the target survive when the source has none.
void dissimcopylabels(tstrvec& to, const tstrvec& from) {
  if (from.n > 0) to.copy(from);
}

// Mode 1 compares rows, 2 columns and 3 levels. The caller must have checked it, because any value
// other than 1 or 3 is handled as columns.
bool dissimcompute(const std::string& inputfn, const std::string& outputfn, std::int32_t measure, bool diagonalvalid,
                   std::int32_t mode, logfile& log) {
  tsmatds in;
  if (!in.loadhdr(inputfn)) return false;
  // In a matrix that is not square, the cells with equal row and column numbers are ordinary data,
  // so they count whatever the option says.
  writemissingleftout(log, missingcellsconsidered(inputfn, diagonalvalid || in.nr != in.nc));
  const std::int32_t levels = in.nm;
  tsmat3ds out;
  tsmat res;
  if (mode == 3) {
    tsmat stack;
    if (!stackproximitylevels(in, stack, diagonalvalid || in.nr != in.nc)) return false;
    // The diagonal is passed as valid because stacking has already left out the cells to ignore.
    // In the stack, cell (2, 2) is just the second value of level 2, and dropping it would lose
    // data.
    if (!rowdissimilarities(stack, res, measure, true)) return false;
    if (!out.allocsize(levels, levels, 1)) return false;
    keepproximitylevel(out, res, 1);
    dissimcopylabels(out.rdvn, res.rdvn);
    dissimcopylabels(out.cdvn, res.cdvn);
    if (!out.save(outputfn)) return false;
    // Printed after the save; from 250 levels on, the result goes to the dataset alone.
    if (res.nr < 250) writematrix(log, res, pagesize, columnwidth, 3, 1, "0", ".");
    return true;
  }
  const bool rows = mode == 1;
  // The result is square in whatever is compared: a 5 by 3 input gives 5 by 5 for rows and 3 by 3
  // for columns.
  const std::int32_t n = rows ? in.nr : in.nc;
  if (!out.allocsize(n, n, std::max(levels, 1))) return false;
  for (std::int32_t q = 1; q <= levels; ++q) {
    // Each call brings in the next level, so the loop must read them in order and skip none.
    if (!in.loaddat()) return false;
    const bool ok = rows ? rowdissimilarities(in, res, measure, diagonalvalid)
                         : columndissimilarities(in, res, measure, diagonalvalid);
    if (!ok) return false;
    // Taken from the first result only, since the output has one set of row and column labels for
    // all levels.
    if (q == 1) {
      dissimcopylabels(out.rdvn, res.rdvn);
      dissimcopylabels(out.cdvn, res.cdvn);
    }
    keepproximitylevel(out, res, q);
    if (res.nr < 250) writematrixsimple(log, res, dissimlevellabel(in, q));
  }
  dissimcopylabels(out.mdvn, in.mdvn);
  return out.save(outputfn);
}

}  // namespace

// The choices are logged before they are checked, so a refused run still records what was asked.
// The log is opened for browsing only on success.
bool rundissimilarities(const std::string& inputfn, const std::string& outputfn, std::int32_t measure,
                        bool diagonalvalid, std::int32_t mode) {
  logfile log("Dissimilarities", logbanner);
  log.putfn("Input dataset:", inputfn);
  log.putstr("Measure:", dissimilaritymeasurename(measure));
  if (mode == 1) log.putstr("Mode: ", "Rows");
  else if (mode == 2) log.putstr("Mode: ", "Columns");
  else if (mode == 3) log.putstr("Mode:", "Matrices/levels");
  const std::string output = datafolderfn(outputfn);
  log.putfn("Output dataset:", output);
  // Neither can come from the dialog's radio groups, which always hold a choice.
  if (dissimilaritymeasure(measure) == nullptr) {
    showerror("Dissimilarity measure " + std::to_string(measure) + " does not exist.");
    return false;
  }
  if (mode < 1 || mode > 3) {
    showerror("Mode " + std::to_string(mode) + " names no rows, columns or matrices.");
    return false;
  }
  if (!dissimcompute(inputfn, output, measure, diagonalvalid, mode, log)) return false;
  log.browse();
  return true;
}

// ---- the current dialog ----------------------------------------------------------

TDissimilaritiesDlg::TDissimilaritiesDlg() : tform("TDissimilaritiesDlg", "Dissimilarities") {
  FilesGroup = add<tgroupbox>("FilesGroup", "Files");
  FilesGroup->setflow(tflow::grid, 3);
  Inputfn = filerow(*FilesGroup, "Input dataset:", "Inputfn", "SpeedButton3", SpeedButton3, "", boxwidth::natural);
  Outputfn = filerow(*FilesGroup, "Output dataset:", "Outputfn", "SpeedButton4", SpeedButton4, "", boxwidth::natural);
  Outputfn->settext("Dissimilarities");
  // The order of these items is the measure numbering: OKBtnClick passes the index plus 1, so
  // "Manhattan distance" at index 1 is measure 2. The mode group below works likewise, "Matrices"
  // being mode 3. Reordering either list changes what is computed.
  pMeasure =
      add<tradiogroup>("pMeasure", "Measure:",
                       std::vector<std::string>{"Euclidean distance", "Manhattan distance", "Normed SSD",
                                                "Proportion of non-matches", "Jaccard distance", "Hamming distance"});
  pMeasure->setitemindex(0);
  OptionsGroup = add<tgroupbox>("OptionsGroup", "Options");
  pDiagonal = OptionsGroup->add<tcheckbox>("pDiagonal", "Diagonal values are valid in square matrices", false);
  pMode = add<tradiogroup>("pMode", "Mode:", std::vector<std::string>{"Rows", "Columns", "Matrices"});
  pMode->setitemindex(0);
  pMode->sethint("Compute dissimilarities between pairs of rows, columns or matrices in datafile?");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = Inputfn;

  wirebrowsebutton(*Inputfn, *SpeedButton3, browsekind::datasetin);
  wirebrowsebutton(*Outputfn, *SpeedButton4, browsekind::datasetout);
  Inputfn->onchange = [this] { InputfnChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(3080); };
}

// Each change of the input replaces the output name, including one typed by hand: "cities"
// proposes "cities-Dissim".
void TDissimilaritiesDlg::InputfnChange() { Outputfn->settext(stripext(Inputfn->text()) + "-Dissim"); }

void TDissimilaritiesDlg::OKBtnClick() {
  rundissimilarities(Inputfn->text(), datafolderfn(Outputfn->text()), pMeasure->itemindex() + 1, pDiagonal->checked(),
                     pMode->itemindex() + 1);
}

TDissimilaritiesDlg& dissimilaritiesdlg() { return keptform<TDissimilaritiesDlg>(); }

// ---- the older command -----------------------------------------------------------

olddissimilaritiessettings& olddissimilaritiescommandsettings() {
  // One object for the whole program: the ask routine writes it and the pass reads it, so the
  // answers reappear in the next dialog.
  static olddissimilaritiessettings s;
  return s;
}

namespace {

// Position plus 1 is the measure code, so "NORMED_SSD" at index 2 is measure 3. The words must
// also be recognised by olddissimilaritymeasure, which reads the chosen text back.
const char* const olddissimdialognames[5] = {"EUCLIDEAN", "MANHATTAN", "NORMED_SSD", "NONMATCHES",
                                             "POSITIVE NONMATCHES"};

std::string olddissimlogname(std::int32_t code) {
  std::string name = dissimilaritymeasurename(code);
  const std::string cut = " (Jaccard distance)";
  // The name must be longer than the suffix, so a name is never cut down to nothing; names without
  // the suffix pass unchanged.
  if (name.size() > cut.size() && name.compare(name.size() - cut.size(), cut.size(), cut) == 0)
    name.erase(name.size() - cut.size());
  return name;
}

std::string olddissimupper(std::string s) {
  // The cast to unsigned char is required, as toupper is undefined for negative values other than
  // EOF, and a plain char may be negative.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The first-generation copy of a result for its printer.
void olddissimdisplay(logfile& log, const tsmat& res, std::int32_t width, std::int32_t d) {
  smatrix m;
  // A failed allocation skips the printed table but not the computation or the save.
  if (m.allocsize(res.nr, res.nc) != 0) return;
  for (std::int32_t i = 1; i <= res.nr; ++i)
    for (std::int32_t j = 1; j <= res.nc; ++j) m.setvalue(i, j, res.getvalue(i, j));
  // Label storage is made when either side has labels. The loops below also stop at the number of
  // labels present, which may be smaller than the matrix.
  if (res.rdvn.n > 0 || res.cdvn.n > 0) {
    m.alloclabels(0);
    for (std::int32_t i = 1; i <= res.nr && i <= res.rdvn.n; ++i) m.rdvn.sput(i, res.rdvn.getvalue(i));
    for (std::int32_t j = 1; j <= res.nc && j <= res.cdvn.n; ++j) m.cdvn.sput(j, res.cdvn.getvalue(j));
  }
  m.title = res.title;
  m.display(log, pagesize, width, d);
}

}  // namespace

// The order of the keywords is the measure code. "NOR" and "NON" need three letters because
// NORMED_SSD and NONMATCHES begin alike. OkBtnClick treats 0 as unknown.
std::int32_t olddissimilaritymeasure(const std::string& text) {
  return matchkeyword(text, {"E", "M|C", "NOR|S", "NON|NM", "P|PN"}, 5);
}

TDissimilaritiesFrm::TDissimilaritiesFrm() : TAskParametersForm("TDissimilaritiesFrm", "Dissimilarities") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 2);
  WhichMeasure =
      comborow(*g, {"", "Measure of profile dissimilarity:", rowend::none}, "WhichMeasure", tcombostyle::dropdown,
               std::vector<std::string>(std::begin(olddissimdialognames), std::end(olddissimdialognames)));
  RowCols = comborow(*g, {"", "Compute dissimilarities among:", rowend::none}, "RowCols", tcombostyle::dropdown,
                     {"ROWS", "COLUMNS", "MATRICES"});
  Diagonal =
      comborow(*g, {"", "(Sqr. mats) Diagonal valid?", rowend::none}, "Diagonal", tcombostyle::dropdown, {"YES", "NO"});
  Suffix->settext("Dis");
  OkBtn->onclick = [this] { OkBtnClick(); };
}

void TDissimilaritiesFrm::OkBtnClick() {
  // The inherited handler goes first and sets modalresult; mrnone after it means the dialog is to
  // stay open, so there is no need to check the measure.
  TAskParametersForm::OkBtnClick();
  if (modalresult == mrnone) return;
  // No function answers an unknown measure: refuse it here, keeping the dialog.
  if (olddissimilaritymeasure(WhichMeasure->text()) == 0) {
    showerror("Dissimilarity measure not recognised: " + WhichMeasure->text());
    modalresult = mrnone;
  }
}

bool askolddissimilarities() {
  olddissimilaritiessettings& s = olddissimilaritiescommandsettings();
  TDissimilaritiesFrm d;
  std::string t;
  // t first carries the proposed input name and is then reused for the output name, so the order
  // of these calls matters.
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.Inputfn->settext(t);
  d.Diagonal->settext(yesno(s.diagonalvalid));
  d.WhichMeasure->settext(s.measure >= 1 && s.measure <= 5 ? olddissimdialognames[s.measure - 1] : "ERROR");
  d.RowCols->settext(s.dimension);
  showoutputfn(t, "Dis", nameonly(s.outputfn));
  d.Outputfn->settext(t);
  if (!askmodal(d)) return false;
  s.inputfn = d.Inputfn->text();
  // Text beginning with L, such as "levels", is rewritten to "MATRICES/R", because the pass looks
  // at the first letter and knows comparison of levels as M. The cut at 10 characters just fits
  // that word.
  std::string dim = olddissimupper(d.RowCols->text()).substr(0, 10);
  if (!dim.empty() && dim[0] == 'L') dim = "MATRICES/R";
  s.dimension = dim;
  s.measure = olddissimilaritymeasure(d.WhichMeasure->text());
  bool b = false;
  strtobool(d.Diagonal->text(), b, true, false);
  s.diagonalvalid = b;
  s.outputfn = datafolderfn(d.Outputfn->text());
  return true;
}

bool olddissimilaritiespass(const olddissimilaritiessettings& s) {
  logfile log("Dissimilarities", logbanner);
  log.putstr("Measure:", olddissimlogname(s.measure));
  // The current dialog offers a sixth measure; this command accepts the first five alone, even
  // where the kernel knows more.
  if (dissimilaritymeasure(s.measure) == nullptr || s.measure > 5) {
    showerror("Dissimilarity measure " + std::to_string(s.measure) + " does not exist.");
    return false;
  }
  tsmatds in;
  if (!in.loadhdr(s.inputfn)) return false;
  // The option applies to square matrices alone. For other shapes the diagonal is forced to valid
  // and no line about it is logged.
  bool diagonal = s.diagonalvalid;
  if (in.nr == in.nc) log.putstr("Diagonal:", diagonal ? "Valid" : "Treated as missing");
  else diagonal = true;
  log.dataset(s.inputfn);
  log.lf(1);
  writemissingleftout(log, missingcellsconsidered(s.inputfn, diagonal));
  // The first letter decides: M compares levels, R rows, and anything else, an empty text
  // included, columns.
  const char kind = s.dimension.empty() ? 'C' : s.dimension[0];
  const std::int32_t levels = in.nm;
  tsmat3ds out;
  tsmat res;
  if (kind == 'M') {
    tsmat stack;
    // As in dissimcompute, the option has been applied while stacking, so the kernel is told that
    // the diagonal is valid.
    if (!stackproximitylevels(in, stack, diagonal) || !rowdissimilarities(stack, res, s.measure, true) ||
        !out.allocsize(levels, levels, 1))
      return false;
    keepproximitylevel(out, res, 1);
    dissimcopylabels(out.rdvn, res.rdvn);
    dissimcopylabels(out.cdvn, res.cdvn);
    // Printed at any size, unlike the results per level below, which are printed under 100 rows.
    olddissimdisplay(log, res, columnwidth, decimals);
  } else {
    const bool rows = kind == 'R';
    const std::int32_t n = rows ? in.nr : in.nc;
    if (!out.allocsize(n, n, std::max(levels, 1))) return false;
    for (std::int32_t q = 1; q <= levels; ++q) {
      // The short circuit keeps the kernel from running on a level that could not be read.
      const bool ok = in.loaddat() && (rows ? rowdissimilarities(in, res, s.measure, diagonal)
                                            : columndissimilarities(in, res, s.measure, diagonal));
      if (!ok) return false;
      if (q == 1) {
        dissimcopylabels(out.rdvn, res.rdvn);
        dissimcopylabels(out.cdvn, res.cdvn);
      }
      // The heading is written even when the table is too large to print, so the log still lists
      // the level.
      log.writeline("Matrix #" + std::to_string(q) + ": " + dissimlevellabel(in, q));
      if (res.nr < 100) olddissimdisplay(log, res, -1, 3);
      keepproximitylevel(out, res, q);
    }
  }
  out.title = "Dissimilarity Matrix";
  if (!out.save(s.outputfn)) return false;
  log.writeline("Dissimilarity matrix saved as dataset " + s.outputfn);
  // The result becomes the last output only when browse returns 0; the pass itself succeeds either
  // way.
  if (log.browse() == 0) lastoutput = s.outputfn;
  return true;
}

void runolddissimilarities() {
  // The lambda fetches the settings when the pass runs, after the ask routine has updated them.
  repeatdialogrun(askolddissimilarities, [] { return olddissimilaritiespass(olddissimilaritiescommandsettings()); });
}

}  // namespace vt
