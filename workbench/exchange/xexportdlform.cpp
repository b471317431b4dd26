/*
 * Asks for the answers of a DL or raw export and carries the export out. askexportrawdl fills the
 * dialog from the shared settings, and OKBtnClick holds it open until the boxes convert, so that
 * the conversions after OK can run without messages. exportrawdlfile then reads the dataset one
 * level at a time, hands each level to the DL writer and commits the output once the last level is
 * written. xexportdlrun repeats dialog and export until one succeeds or the user cancels. The
 * answers live in exportrawdl, which both commands read and write.
 */
#include "workbench/exchange/xexportdlform.h"

#include <charconv>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/messages.h"
#include "textforms/loutput.h"
#include "textio/utextfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlwriter.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"

namespace vt {

using namespace vt::forms;

namespace {

const std::vector<std::string> xexportdlyesno = {"Yes", "No"};

// The box's text as a truth value, with the converter's warning.
bool xexportdlbool(const std::string& text, bool& b) { return strtobool(text, b, true, false) == 0; }

}  // namespace

// ---- the dialog -------------------------------------------------------------

TExportRawDLDlg::TExportRawDLDlg() : tform("TExportRawDLDlg", "Export RAW / DL") {
  auto* p = add<tpanel>("RowsPanel");
  p->setflow(tflow::grid, 3);
  InputFn = filerowundercaption(*p, 3, {"InputFnLabel", "Input dataset:"}, "InputFn", "SpeedButton1", SpeedButton1,
                                "Browse files");

  // The boxes are read back by their text and not by item index, so the wording of the items
  // matters: the type is told by a first letter U, and the diagonal by a first letter P or Y.
  auto combo = [&](const char* label, const char* caption, const char* name, std::vector<std::string> items,
                   const char* hint) {
    tcombobox* c = comborow(*p, {label, caption, rowend::skip}, name, tcombostyle::dropdown, std::move(items));
    if (hint) c->sethint(hint);
    return c;
  };
  auto edit = [&](const char* label, const char* caption, const char* name, const char* hint) {
    tedit* e = plainrow(*p, {label, caption, rowend::skip}, name);
    if (hint) e->sethint(hint);
    return e;
  };
  MatrixFormat = combo("MatrixFormatLabel", "Output format:", "MatrixFormat", exportformatitems(),
                       "Which parts of this matrix should be exported.");
  Diagonal = combo("DiagonalLabel", "Diagonal present:", "Diagonal", {"Present", "Absent"},
                   "If Absent diagonal values will not be written to file.");
  model = combo("modelLabel", "(edgelist only) Type:", "model", {"Directed", "Undirected"},
                "If type = undirected then only lowerhalf of matrix  is output.");
  pcutoff = edit("pcutoffLabel", "Minimum tie val allowed:", "pcutoff",
                 "If your data contain negative values, you probably want to set this to the smallest possible value");
  DecPlaces = edit("DecPlacesLabel", "Decimal places:", "DecPlaces",
                   "Use -1 for program to choose decimal places automatically");
  FieldWidth = edit("FieldWidthLabel", "Field width:", "FieldWidth",
                    "FREEFORM,  AUTOMATIC,  or # of columns to use for each field.");
  Space = combo("SpaceLabel", "Guarantee space:", "Space", xexportdlyesno,
                "Yes separates each number in erery row by a space.");
  PageWidth = edit("PageWidthLabel", "Page width:", "PageWidth",
                   "FREEFORM,  AUTOMATIC,  or # of columns to use for each field.");
  EmbedRows = combo("EmbedRowsLabel", "Embed row labels:", "EmbedRows", {"Yes", "No", " "}, nullptr);
  EmbedCols = combo("EmbedColsLabel", "Embed column labels:", "EmbedCols", xexportdlyesno, nullptr);
  EmbedMats = combo("EmbedMatsLabel", "Embed matrix labels:", "EmbedMats", xexportdlyesno, nullptr);
  OutputFn = filerowundercaption(*p, 3, {"OutputFnLabel", "Output dataset:"}, "OutputFn", "SpeedButton2", SpeedButton2,
                                 "Browse files");
  OutputFn->sethint("File to be created.");
  addokcancelhelp(*this);
  sethint("File to be exported.");
  // OKBtn and HelpBtn get their buttons from addokcancelhelp, so that call has to come before this
  // line and the handlers below.
  activecontrol = OKBtn;

  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [this] { showhelpcontext(helpcontext); };
  InputFn->onchange = [this] { InputFnChange(); };
  InputFn->ondblclick = [this] { SpeedButton1Click(); };
  SpeedButton1->onclick = [this] { SpeedButton1Click(); };
  OutputFn->ondblclick = [this] { SpeedButton2Click(); };
  SpeedButton2->onclick = [this] { SpeedButton2Click(); };
  // The pointer is captured by value because the loop variable is gone when the handler runs. A
  // double click turns No into Yes and other text, the blank item of EmbedRows included, into No.
  for (tcombobox* c : {EmbedRows, EmbedCols, EmbedMats})
    c->ondblclick = [c] { c->settext(c->text() == "No" ? "Yes" : "No"); };
}

// The checks run in turn and stop at the first one that fails; refuse resets modalresult, which
// keeps the dialog open. The converted values are dropped here, as askexportrawdl converts the
// same texts again after the dialog has closed.
void TExportRawDLDlg::OKBtnClick() {
  // Every box is checked before the dialog closes, so that a wrong answer
  // never runs an export with the answers of an earlier one.
  auto refuse = [this] { modalresult = mrnone; };
  // This is the same conversion that askexportrawdl applies after OK, so the code tested for a
  // writer here is the one that reaches the settings.
  const std::int32_t code = dlformatcode(MatrixFormat->text());
  if (!dlhaswriter(code)) {
    showerror("ERROR: Data cannot be exported in the format " + MatrixFormat->text() +
              ". Choose one of Full matrix, Lower half, Upper half, Nodelist1, Nodelist1B, Nodelist2, Edgelist1 "
              "or Edgelist2.");
    return refuse();
  }
  smallint s = 0;
  if (strtosmallint(*DecPlaces, s, true, 0) != 0) return refuse();
  if (!exportfieldwidth(FieldWidth->text(), s)) return refuse();
  bool b = false;
  if (!xexportdlbool(Space->text(), b)) return refuse();
  std::int32_t w = 0;
  if (strtoint(*PageWidth, w, true, 0, 1, INT32_MAX) != 0) return refuse();
  // A blank minimum is 0; other text that is no number is refused.
  if (!realboxok(*this, *pcutoff, -DBL_MAX, DBL_MAX, true)) return;
  for (tcombobox* c : {EmbedRows, EmbedCols, EmbedMats})
    if (!xexportdlbool(c->text(), b)) return refuse();
}

// Text that names no dataset yet changes nothing, so the output name and the cutoff stay as they
// are while a name is being typed. Once a dataset is found, setpcutoff loads it to look at its
// values.
void TExportRawDLDlg::InputFnChange() {
  const std::string name = InputFn->text();
  if (!datasetexists(name, false)) return;
  OutputFn->settext(stripext(name) + ".txt");
  setpcutoff();
}

void TExportRawDLDlg::SpeedButton1Click() {
  browsedatasetin(*InputFn);
  const std::string name = InputFn->text();
  // An empty input box, as after a browse that chose nothing, would otherwise give the output name
  // ".txt".
  if (!name.empty()) OutputFn->settext(stripext(name) + ".txt");
}

void TExportRawDLDlg::SpeedButton2Click() { browsetextout(*OutputFn); }

// Proposes the cutoff from the smallest and the largest value that are neither missing nor on the
// diagonal of a square matrix.
void TExportRawDLDlg::setpcutoff() {
  tsmatds m;
  if (!m.load(InputFn->text())) {
    pcutoff->settext("0");
    return;
  }
  // Both start beyond the range of real values, lo far above and hi far below, so the first cell
  // that counts replaces them. When no cell counts, lo is not below 0 and hi is not above 1, and
  // the box gets 0.0003.
  extended lo = missingvalue, hi = -missingthreshold;
  const bool square = m.nr == m.nc;
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      // In a square matrix cell i, i is a node's tie to itself and does not count. In a
      // rectangular one the cells with i equal to j are ordinary values and are kept.
      if ((square && i == j) || m.isna(i, j)) continue;
      const extended x = m.fget(i, j);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  // Negative values are tested first: values from -2 to 5 give 1.5E-45, not 1.0. Values from 0 to
  // 1 give 0.0003, since 1 is not above 1.
  if (lo < 0) pcutoff->settext("1.5E-45");
  else if (hi > 1) pcutoff->settext("1.0");
  else pcutoff->settext("0.0003");
}

// Moves the settings into the dialog and, after OK, the answers back. On Cancel it returns before
// the first setting is stored, so the earlier answers stand. The mode changes only the caption and
// the help page.
smallint askexportrawdl(exportmode mode) {
  exportrawdlsettings& s = exportrawdl;
  TExportRawDLDlg dlg;
  if (mode == exportmode::dl) {
    dlg.setcaption("Export as DL file");
    dlg.helpcontext = 1070;
  } else {
    dlg.setcaption("Export as raw file");
    dlg.helpcontext = 1084;
  }
  std::string shown;
  showdefaultfn(shown, s.inputfn, "");
  // The input box is filled before the others: should its change handler run, the cutoff and the
  // output name it proposes are replaced by the lines below.
  dlg.InputFn->settext(shown);
  dlg.MatrixFormat->settext(dlformatname(s.format));
  // An item of the list with the same code takes the place of the name from dlformatname, so that
  // the box shows the list's own wording. The first name stays when the list has no item for the
  // format.
  for (const auto& item : exportformatitems())
    if (dlformatcode(item) == s.format) dlg.MatrixFormat->settext(item);
  dlg.model->settext(s.model == 1 ? "Undirected" : "Directed");
  dlg.pcutoff->settext(exportcutofftext(s.cutoff));
  dlg.Diagonal->settext(s.diagonaltext);
  dlg.DecPlaces->settext(intstr(s.decimals));
  dlg.FieldWidth->settext(s.fieldwidthtext);
  dlg.Space->settext(s.space ? "Yes" : "No");
  dlg.PageWidth->settext(intstr(s.pagewidth));
  dlg.EmbedRows->settext(s.embedrows ? "Yes" : "No");
  dlg.EmbedCols->settext(s.embedcols ? "Yes" : "No");
  dlg.EmbedMats->settext(s.embedmats ? "Yes" : "No");
  // The stored output name is used only when there is no input name to show; otherwise the output
  // name is derived from the input again.
  dlg.OutputFn->settext(shown.empty() ? s.outputfn : stripext(shown) + ".txt");
  if (dlg.showmodal() != mrok) return 1;
  // OK has checked every box: they all convert here.
  s.inputfn = trimblanks(dlg.InputFn->text());
  s.format = dlformatcode(dlg.MatrixFormat->text());
  const std::string type = dlg.model->text();
  // Only the first letter counts, in either case. Blank text and other words mean directed.
  s.model = !type.empty() && (type[0] == 'U' || type[0] == 'u') ? 1 : 2;
  // The smallest single above 0 is about 1.4E-45, so the proposed 1.5E-45 stays above 0 when it is
  // narrowed.
  s.cutoff = static_cast<float>(strtoextdef(dlg.pcutoff->text(), 0));
  s.diagonaltext = dlg.Diagonal->text().substr(0, 10);
  strtosmallint(*dlg.DecPlaces, s.decimals, false, 0);
  s.fieldwidthtext = dlg.FieldWidth->text().substr(0, 10);
  // The width is converted from the shortened text just stored, so that text and number agree the
  // next time. "Freefield" and "AUTOMATIC" have nine letters and are kept whole.
  exportfieldwidth(s.fieldwidthtext, s.fieldwidth);
  strtobool(dlg.Space->text(), s.space, false, false);
  s.pagewidth = intsetting(dlg.PageWidth->text(), 0);
  strtobool(dlg.EmbedRows->text(), s.embedrows, false, false);
  strtobool(dlg.EmbedCols->text(), s.embedcols, false, false);
  strtobool(dlg.EmbedMats->text(), s.embedmats, false, false);
  s.outputfn = datafolderfn(trimblanks(dlg.OutputFn->text()));
  return 0;
}

// Returns 1 on failure, and xexportdlrun then shows the dialog again. The order matters: the
// header of the dataset gives the sizes and labels, the scan and the label check settle what the
// DL header has to say, and only then is text written.
smallint exportrawdlfile(const std::string& input, smatrix& m, exportmode mode) {
  exportrawdlsettings& s = exportrawdl;
  const std::string& d = s.diagonaltext;
  const bool diagonal = !d.empty() && (d[0] == 'P' || d[0] == 'Y');
  const std::string sep = s.space ? " " : "";
  if (m.loadhdr(input) != 0) return 1;
  // An edge list of a dataset holding a missing cell says so in its header,
  // so that Import DL keeps the cells missing rather than recode them as 0.
  bool keepmissing = false;
  if (mode == exportmode::dl && dlwriterkeepsmissing(s.format)) {
    // The scan has a matrix of its own because loaddata moves on by one level with each call;
    // scanning through m would use up the levels that the writing loop needs. It ends at the first
    // missing cell, as one is enough to decide.
    smatrix scan;
    if (scan.loadhdr(input) != 0) return 1;
    for (std::int32_t k = 1; k <= scan.df.nl && !keepmissing; ++k) {
      if (scan.loaddata(input) != 0) {
        scan.closeinfile();
        return 1;
      }
      for (std::int32_t i = 1; i <= scan.nr && !keepmissing; ++i)
        for (std::int32_t j = 1; j <= scan.nc && !keepmissing; ++j) keepmissing = scan.isna(i, j);
    }
    scan.closeinfile();
  }
  // Written beside the old file and put in its place only when whole.
  textfile f;
  if (opentextfilereplacing(f, s.outputfn, true) != 0) return 1;
  // Labels the dataset does not have cannot be embedded. The answers are cleared in the shared
  // settings, before the label check and the writer read them, so the next dialog shows No as
  // well.
  if (!m.rdvn.hasval()) s.embedrows = false;
  if (!m.cdvn.hasval()) s.embedcols = false;
  if (!m.df.ldvn.hasval()) s.embedmats = false;
  std::int64_t leftout = 0;      // ties below the cut-off the lists leave out
  std::int64_t missing = 0;      // missing cells the node lists leave out
  std::int64_t halfdiffers = 0;  // pairs of which a half matrix writes one
  // The way out for failures once the output is open: it closes the output without a commit, so an
  // earlier file stays as it was, and closes the input.
  auto stop = [&] {
    closetextfile(f);
    m.closeinfile();
    return static_cast<smallint>(1);
  };
  // A list names its nodes by their labels: two nodes of one label would be
  // read back as one.
  if (mode == exportmode::dl && s.format != dlfullmatrix && dlwriterembedslabels(s.format)) {
    // Rows and columns are checked apart, each with its own set: a row and a column may share a
    // label, but the labels A, B, A within one of them stop the export at the third.
    for (const auto& [embed, labels, count] : {std::tuple{s.embedrows, &m.rdvn, m.nr}, {s.embedcols, &m.cdvn, m.nc}}) {
      if (!embed) continue;
      std::unordered_set<std::string> seen;
      for (std::int32_t i = 1; i <= count; ++i)
        if (!seen.insert(labels->sget(i)).second) {
          showerror("The label \"" + labels->sget(i) + "\" of " + input + " names more than one node, and " +
                    dlformatname(s.format) +
                    " with embedded labels names nodes by their labels: they would be read back as one node. "
                    "Nothing was written.");
          return stop();
        }
    }
  }
  try {
    if (mode == exportmode::dl &&
        writedlheader(f, m.nr, m.nc, s.model, s.format, diagonal, m.title, s.embedmats, s.embedcols, s.embedrows,
                      m.df.ldvn, m.cdvn, m.rdvn, m.df.nl, keepmissing) != 0)
      return stop();
    // Each call of loaddata brings the next level into m, so the counts and the writer below all
    // work on the same level. The counts add up over the levels, and one message can speak for the
    // whole file.
    for (std::int32_t k = 1; k <= m.df.nl; ++k) {
      if (m.loaddata(input) != 0) return stop();
      leftout += dlwriterleftout(m, s.format, s.cutoff, s.model, diagonal);
      halfdiffers += dlwriterhalfdiffers(m, s.format);
      // The node lists cannot say "?": their missing cells are no ties.
      if (s.format == dlnodelist1 || s.format == dlnodelist2 || s.format == dlnodelist1b)
        missing += countmissingcells(m);
      if (writedldata(f, m, k, s.cutoff, s.model, s.format, s.decimals, s.fieldwidth, s.pagewidth, sep, s.embedmats,
                      s.embedcols, s.embedrows, diagonal, keepmissing) != 0)
        return stop();
    }
    // The commit stands inside the try so that a failure there is reported and goes through stop
    // like a failed write.
    f.commit();
  } catch (const efailure& e) {
    // A failed write, or a label the format cannot hold: nothing replaces the file.
    showerror(e.what());
    return stop();
  }
  m.closeinfile();
  // The notes come after the commit, since they tell what was left out of a file that by now is in
  // place.
  if (missing > 0)
    sys::messagebox(sys::msgkind::information, missingleftoutnote("Export DL", missing, input, s.outputfn));
  if (halfdiffers > 0)
    sys::messagebox(sys::msgkind::information, exporthalftext(halfdiffers, s.format, input, s.outputfn));
  if (leftout > 0) sys::messagebox(sys::msgkind::information, exportleftouttext(leftout, s.cutoff, s.outputfn));
  showlogoutput(s.outputfn, "Output Log File");
  return 0;
}

namespace {

std::string xexportdlrun(exportmode mode) {
  for (;;) {
    if (askexportrawdl(mode) != 0) return lastoutput;
    // A new matrix for each round, so that nothing of a dataset read halfway is carried into the
    // next try.
    smatrix m;
    if (exportrawdlfile(exportrawdl.inputfn, m, mode) == 0) return exportrawdl.inputfn;
  }
}

}  // namespace

std::string runexportdl() { return xexportdlrun(exportmode::dl); }
std::string runexportraw() { return xexportdlrun(exportmode::raw); }

}  // namespace vt
