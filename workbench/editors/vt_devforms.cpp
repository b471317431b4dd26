/*
 * Builds three small developer forms and does the work behind them: counting the UTF-16 units of a
 * text, logging statistics of a dataset column, and matching the rows of two grids. The
 * constructors create the controls and wire the buttons. The handlers of the statistics and
 * matching forms pass file names or grids to free functions, so that work can also run without its
 * form. Unreadable cells travel as a private exception from the cell reader to the matching loop,
 * which reports them and goes on. A separate list of further forms is built on the first request
 * and then kept.
 */
#include "workbench/editors/vt_devforms.h"

#include <sstream>
#include <stdexcept>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utdmat.h"
#include "core/datasets/utsmatds.h"
#include "foundation/utunivariate.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/forms/toolbars.h"
#include "platform/system/codepage.h"
#include "textio/utlogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {

// Thrown by devformsint and caught at two levels in matchgridrows. It is a type of its own so that
// those handlers let other runtime errors pass through.
struct devformsbadcell : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a grid cell as a whole number and throws devformsbadcell when that fails, so callers need
// no error code.
int devformsint(const grid::tgrid& g, int col, int row) {
  std::int32_t v = 0;
  // The column is tested first, so celltext is not asked for column -1, the value matchgridrows
  // uses for a heading it did not find.
  if (col < 0 || strtoint(trimblanks(g.celltext(col, row)), v, false, 0) != 0) throw devformsbadcell("not an integer");
  return v;
}

// Puts the results of one tunivariate into a label and value table, has the table lay itself out
// as text, and passes that text to the log. The caller must have run calc() first, because only
// finished results are read here.
void devformstable(tlogfile& log, tunivariate& u) {
  tdmat t;
  const std::pair<const char*, long double> rows[] = {{"Mean", u.mean},
                                                      {"StdDev", u.stddev},
                                                      {"Variance", u.variance},
                                                      {"N", u.n},
                                                      {"Norm", u.nrm},
                                                      {"Total", u.tot},
                                                      {"Ssq", u.ssq},
                                                      {"MCSSQ", u.mcssq},
                                                      {"Max", u.max},
                                                      {"Min", u.min},
                                                      {"EstSD", u.estsd},
                                                      {"EstVAR", u.estvar},
                                                      {"Binary", u.binary ? 1.0L : 0.0L},
                                                      {"NumNegs", static_cast<long double>(u.numnegs)},
                                                      {"NumMiss", static_cast<long double>(u.nmiss)},
                                                      {"WholeNum", u.whole ? 1.0L : 0.0L},
                                                      {"SumWt", u.sumwt}};
  // The pairs are added in array order. Yes/no results were turned into 1 or 0 above, so the whole
  // list shares one numeric type.
  for (const auto& [label, value] : rows) t.addkeypair(label, tvariant(value), 1);
  std::ostringstream s;
  t.displayasmatrix(s, -1, -1);
  std::istringstream lines(s.str());
  // The laid-out table is one string with line breaks, while the log is fed line by line. getline
  // drops the breaks, and a final break adds no extra blank line.
  for (std::string line; std::getline(lines, line);) log.put(line);
}

}  // namespace

// ---- testunicode ----------------------------------------------------------------

Ttestunicode& testunicode() { return keptform<Ttestunicode>(); }

Ttestunicode::Ttestunicode() : tform("Ttestunicode", "testunicode") {
  Label1 = add<tlabel>("Label1", "Label1");
  Label2 = add<tlabel>("Label2", "Label2");
  Edit1 = add<tedit>("Edit1", "Edit1");
  Edit2 = add<tedit>("Edit2", "Edit2");
  Button1 = add<tbutton>("Button1", "Button1");
  Button1->onclick = [this] { Button1Click(); };
}

// Characters as the string type counts them: UTF-16 units, two bytes each.
void Ttestunicode::Button1Click() {
  const std::string text = Edit1->text();
  // The box gives UTF-8, so its byte length would be the wrong count. For "a", "é" and one emoji
  // the UTF-8 text has 1 + 2 + 4 = 7 bytes, but UTF-16 needs 1 + 1 + 2 = 4 units, so the labels
  // show 4 and 8.
  const std::size_t n = sys::utf8toutf16(text).size();
  Label1->setcaption(std::to_string(n));
  Label2->setcaption(std::to_string(2 * n));
  std::string copy;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t next = sys::utf8advance(text, i, 1);
    copy.append(text, i, next - i);
    // If utf8advance returns the same position, nothing was appended and the index still moves on
    // by one byte. Without that the loop would not end.
    i = next > i ? next : i + 1;
  }
  Edit2->settext(copy);
}

// ---- the test bench --------------------------------------------------------------

TTestBed& testbed() { return keptform<TTestBed>(); }

TTestBed::TTestBed() : tform("TTestBed", "  Testbed") {
  auto* in = add<tpanel>("InputPanel", tflow::horizontal);
  InputFn =
      labeledfilerow(*in, "Input Network Dataset:", "InputFn", "SpeedButton1", SpeedButton1, {}, boxwidth::natural);
  auto* attr = add<tpanel>("AttributePanel", tflow::horizontal);
  InputAttrFn = labeledfilerow(*attr, "Input Attribute dataset:", "InputAttrFn", "SpeedButton2", SpeedButton2, {},
                               boxwidth::natural);
  auto* dim = add<tpanel>("DimensionPanel", tflow::horizontal);
  Dimension =
      comborow(*dim, {"", "Dimension:", rowend::none}, "Dimension", tcombostyle::dropdownlist, {"Column", "Row"});
  Dimension->setitemindex(0);
  DimensionValue = comborow(*dim, {"", "Value:", rowend::none}, "DimensionValue", tcombostyle::dropdown, {});
  SpeedButton3 = dim->add<tbutton>("SpeedButton3", "...");
  OutputFn = add<tlabelededit>("OutputFn", "Output Strength Dataset:");
  outputnamebox(*OutputFn);
  addokcancelhelp(*this);
  wirebrowsebutton(*InputFn, *SpeedButton1, browsekind::datasetin);
  // Each change of the input name replaces the output name, including one typed by hand. A bare
  // name of camp gives camp-testbed.
  InputFn->onchange = [this] { OutputFn->settext(barename(InputFn->text()) + "-testbed"); };
  OKBtn->onclick = [this] { OKBtnClick(); };
}

void TTestBed::OKBtnClick() { runtestbed(InputFn->text(), OutputFn->text()); }

void runtestbed(const std::string& input, const std::string& output) {
  tlogfile log("Testbed");
  log.putstr("Input Network:", input);
  log.putstr("Output dataset:", output);
  log.lf(1);
  tsmatds x;
  // When the load fails the statistics are skipped, but the log is still shown with its two name
  // lines.
  if (x.load(input)) {
    tunivariate weighted, plain;
    // Both accumulators follow the same order: clear, add the cases, calc, then read the results.
    weighted.clear();
    plain.clear();
    // Dataset rows and columns count from 1 here. A row holding 2 and 3 enters weighted as value 2
    // with weight 3, and enters plain as a single 2.
    for (std::int32_t i = 1; i <= x.nr; ++i) {
      const long double v = x.fget(i, 1);
      // A one-column input weighs every case 1.
      weighted.addcasewt(v, x.nc >= 2 ? x.fget(i, 2) : 1.0L);
      plain.addcase(v);
    }
    weighted.calc();
    plain.calc();
    // The two tables carry the same labels and no heading, so their order tells them apart:
    // weighted first, then plain.
    devformstable(log, weighted);
    devformstable(log, plain);
  }
  log.browse("vantorlog");
}

// ---- the row matcher ---------------------------------------------------------------

TTempScatter& tempscatter() { return keptform<TTempScatter>(); }

TTempScatter::TTempScatter() : tform("TTempScatter", "TempScatter") {
  setsize(800, 400);
  auto* body = add<tpanel>("GridsPanel", tflow::horizontal);
  g1 = body->add<grid::tgrid>("g1", 5, 5);
  g2 = body->add<grid::tgrid>("g2", 5, 5);
  // The grids start small, so pasted data must be able to add the rows and columns it needs.
  for (grid::tgrid* g : {g1, g2}) g->addoptions(grid::pgoAddColsOnPaste | grid::pgoAddRowsOnPaste);
  Button1 = buttons().add<tbutton>("Button1", "Button1");
  Button2 = buttons().add<tbutton>("Button2", "Button2");
  Button3 = buttons().add<tbutton>("Button3", "Button3");
  Button3->onclick = [this] { Button3Click(); };
}

void TTempScatter::Button3Click() { matchgridrows(*g1, *g2); }

// Scans g1 from the top for each row of g2 and takes the first match, so later duplicates in g1
// are ignored. Row 0 holds headings in both grids. The keys of g1 are located by heading, those of
// g2 by position: person in column 0, year in column 1.
void matchgridrows(grid::tgrid& g1, grid::tgrid& g2) {
  // Paired with the enablecontrols calls at the end. A return added in between must make those
  // calls too.
  g1.disablecontrols();
  g2.disablecontrols();
  const int k = g1.colcount();
  // One column more than g1 makes room for the flag. With k = 5 the copied cells go to columns 2
  // to 4 and the flag to column 5.
  g2.setcolcount(k + 1);
  // A heading that is not found leaves -1, which makes devformsint throw on the first g1 row it
  // reads.
  int person = -1, year = -1;
  for (int c = 0; c < k; ++c) {
    const std::string h = ucase(g1.celltext(c, 0));
    // Upper and lower case count as equal, and the test for a negative index keeps the first of
    // two equal headings.
    if (person < 0 && h == "PERSON") person = c;
    if (year < 0 && h == "YEAR") year = c;
  }
  for (int c = 2; c < k; ++c) g2.setcell(c, 0, g1.cell(c, 0));
  for (int r = 1; r < g2.rowcount(); ++r) {
    try {
      const int p = devformsint(g2, 0, r), y = devformsint(g2, 1, r);
      int found = -1;
      // Declared outside the inner try so that its handler can name the row that failed.
      int s = 1;
      try {
        // The year is read only where the person matches, so a bad year in another person's row
        // goes unnoticed. A bad person cell stops the scan at that row.
        for (; s < g1.rowcount(); ++s)
          if (devformsint(g1, person, s) == p && devformsint(g1, year, s) == y) {
            found = s;
            break;
          }
      } catch (const devformsbadcell&) {
        // The scan is not resumed after an unreadable cell. The g2 row is treated as unmatched and
        // gets flag 0.
        showerror("Error reading row " + std::to_string(s) + " of the first grid.");
        found = -1;
      }
      if (found >= 0) {
        for (int c = 2; c < k; ++c) g2.setcell(c, r, g1.cell(c, found));
        g2.setnumber(k, r, 1);
      } else {
        // Only the flag is written, so the row's cells from column 2 on keep what they held.
        g2.setnumber(k, r, 0);
      }
    } catch (const devformsbadcell&) {
      // Reached when the g2 row's own person or year cannot be read. The row gets no flag, and the
      // loop goes on with the next one.
      showerror("Error copying row " + std::to_string(r) + " of the second grid.");
    }
  }
  g2.enablecontrols();
  g1.enablecontrols();
}

// ---- the forms nothing shows -----------------------------------------------------------

const std::vector<std::unique_ptr<tform>>& unshownforms() {
  // The initializer runs once, at the first call. The vector is held by a pointer that is not
  // deleted, so these forms last until the process ends.
  static std::vector<std::unique_ptr<tform>>* forms = [] {
    auto* v = new std::vector<std::unique_ptr<tform>>;
    // The vector owns the new form and the caller gets a plain pointer to fill it. That pointer
    // stays good while the vector grows, because only the unique_ptr is moved, not the form.
    auto make = [v](const char* cls, const char* caption) {
      v->push_back(std::make_unique<tform>(cls, caption));
      return v->back().get();
    };
    tform* ed = make("TTextEditorDlg", "Text Editor");
    ed->add<tmainmenu>("MainMenu")->additem("File1", "&File");
    ed->add<ttoolbar>("ToolBar");
    ed->add<tmemo>("TextMemo");
    tform* save = make("TSaveTextEditorDlg", "Save Text File");
    save->add<tlabel>("FNameLabel", "Save edited logfile as:");
    save->add<tedit>("FName");
    save->add<tbutton>("FNameBrowse", "...");
    addokbutton(*save);
    addcancelbutton(*save);
    tform* disp = make("TTextDisplay", "");
    tmenuitem* file = disp->add<tmainmenu>("MainMenu")->additem("File1", "&File");
    file->additem("Open1", "&Open");
    file->additem("Exit1", "&Exit");
    disp->add<tmemo>("TextMemo");
    disp->add<tlabel>("StatusBar");
    tform* team = make("TForm5", "Team Picker");
    team->add<tmemo>("TeamMemo");
    addokbutton(*team);
    tform* dendro = make("TDendrogramViewerDlg", "Dendrogram Viewer");
    dendro->add<tmainmenu>("MainMenu")->additem("File1", "&File");
    dendro->add<tcombobox>("MatrixChooser");
    dendro->add<tedit>("ZoomX", "15");
    dendro->add<tedit>("ZoomY", "10");
    dendro->add<tbutton>("DrawBtn", "DRAW");
    tform* folder = make("TAskFolderForm", "Choose Folder");
    folder->add<tcombobox>("DriveBox");
    folder->add<tlistbox>("FolderList");
    folder->add<tlistbox>("FileList");
    folder->add<tlabelededit>("PathBox", "Enter path:");
    addokbutton(*folder);
    addcancelbutton(*folder);
    tform* bridges = make("tklocalbridges1", " K-Local Bridges");
    bridges->add<tlabelededit>("InputFn", "Input Network Dataset:");
    bridges->add<tlabelededit>("OutputFn", "(Output) Output Dataset:");
    bridges->add<tlabelededit>("OutputFn2", "(Output) Output Dataset:");
    bridges->add<tradiogroup>("NonAdjacent", "What to output for non-adjacent pairs",
                              std::vector<std::string>{"Zeros", "Geodesic Distance", "Missing values"}, 0);
    bridges->add<tradiogroup>(
        "Disconnected", "What to output for disconnected pairs",
        std::vector<std::string>{"Missing value", "Max observed distance +1", "Max possible distance (N)"}, 0);
    addokbutton(*bridges);
    addcancelbutton(*bridges);
    bridges->buttons().add<tbutton>("HelpBtn", "&Help");
    // This one has a form class of its own, so it cannot go through make, which creates plain
    // tform objects.
    v->push_back(std::make_unique<TAskParametersForm>("TAskParametersForm1", "Bridges"));
    return v;
  }();
  return *forms;
}

}  // namespace vt
