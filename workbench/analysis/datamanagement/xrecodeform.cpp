/*
 * Asks for a dataset, a selection of cells and a recoding schedule, then writes the recoded copy.
 * runrecode fills the kept dialog, stores its answers and hands them to recodedataset along with
 * the memo's lines, which are the schedule itself. The run then goes through the input one level
 * at a time: load, recode if selected, save, show. Since the dialog object is reused, its schedule
 * is still there next time, but the user has to open the Recode tab again before OK is accepted.
 */
#include "workbench/analysis/datamanagement/xrecodeform.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TRecodeDlg::TRecodeDlg() : tform("TRecodeDlg", " Recode Matrix Values") {
  Tabs = add<tpagecontrol>("Tabs");
  FilesTab = Tabs->add<ttabsheet>("FilesTab", "Files");
  RecodeTab = Tabs->add<ttabsheet>("RecodeTab", "Recode");
  FilesTab->setflow(tflow::grid, 4);
  // Fills the four cells of a grid row: label, box, browse button and, where pick is given, a
  // label button. Without pick the fourth cell is skipped so the next row starts in the first
  // column.
  auto line = [&](const char* caption, const std::string& name, tbutton*& browse, tbutton** pick) {
    tedit* e = filerow(*FilesTab, {"Label" + name, caption}, name, name + "Btn", browse, "", boxwidth::natural);
    if (pick) {
      *pick = FilesTab->add<tbutton>(name + "L", "L");
      (*pick)->sethint("Select Labels");
    } else {
      FilesTab->skip();
    }
    return e;
  };
  InputFn = line("Input dataset:", "InputFn", InputBtn, nullptr);
  Rows = line("Rows to recode:", "Rows", RowsBtn, &RowsL);
  Cols = line("Cols to recode:", "Cols", ColsBtn, &ColsL);
  Mats = line("Mats (levels) to recode:", "Mats", MatsBtn, &MatsL);
  Diagonal = comborow(*FilesTab, {"LabelDiagonal", "Include diagonal values?", rowend::none}, "Diagonal",
                      tcombostyle::dropdown, {"No", "Yes"});
  FilesTab->skip(2);
  Outputfn = line("Output dataset:", "Outputfn", OutputBtn, nullptr);

  RecodeTab->setflow(tflow::grid, 2);
  auto* ml = RecodeTab->add<tlabel>("LabelSchedule", "Recoding Schedule:");
  ScheduleMemo = RecodeTab->add<tmemo>("ScheduleMemo");
  ml->setfocuscontrol(ScheduleMemo);
  x1 = plainrow(*RecodeTab, {"Labelx1", "Values from", rowend::none}, "x1");
  y1 = plainrow(*RecodeTab, {"Labely1", "to", rowend::none}, "y1");
  z1 = plainrow(*RecodeTab, {"Labelz1", "are recoded as", rowend::none}, "z1");
  AddBtn = RecodeTab->add<tbutton>("AddBtn", "Add");
  addokcancelhelp(*this, "OK", "Cancel");

  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  wirebrowsebutton(*Outputfn, *OutputBtn, browsekind::datasetout);
  // A changed input name proposes a matching output name and replaces whatever the output box
  // held.
  InputFn->onchange = [this] { Outputfn->settext(stripext(InputFn->text()) + "-Rec"); };
  for (auto [box, browse, pick, kind] : {std::tuple{Rows, RowsBtn, RowsL, "R"}, std::tuple{Cols, ColsBtn, ColsL, "C"},
                                         std::tuple{Mats, MatsBtn, MatsL, "M"}}) {
    // The handlers outlive this loop, so they capture copies of the box pointer and letter, not
    // the loop's variables.
    tedit* b = box;
    const std::string k = kind;
    browse->onclick = [b] { browsevectorreference(*b, false, " COL 1"); };
    pick->onclick = [this, b, k] { picklabels(*b, InputFn->text(), k); };
  }
  // The upper bound follows the lower as it is typed, so a single value needs one entry; for a
  // range the upper box is filled afterwards.
  x1->onchange = [this] { y1->settext(x1->text()); };
  AddBtn->onclick = [this] { runupdate(); };
  Tabs->onchange = [this] {
    if (Tabs->activepageindex() == 1) recodevisited = true;
  };
  onactivate = [this] { FormActivate(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// Clears the visited mark, so each showing demands a look at the schedule, but sets "No" for the
// diagonal only when nothing is chosen, which preserves an earlier answer.
void TRecodeDlg::FormActivate() {
  recodevisited = false;
  if (Diagonal->itemindex() < 0 && Diagonal->text().empty()) Diagonal->setitemindex(0);
}

void TRecodeDlg::runupdate() {
  if (y1->text().empty()) y1->settext(x1->text());
  // The spacing matters, as readrecodeschedule splits on blanks and needs six words: 3 and 0 give
  // "Values 3 to 3 become 0". With an empty new value only five words remain and the run refuses
  // the schedule.
  ScheduleMemo->addline("Values " + x1->text() + " to " + y1->text() + " become " + z1->text());
}

void TRecodeDlg::OKBtnClick() {
  if (recodevisited && !ScheduleMemo->lines().empty()) return;
  showerror("You haven't filled in the recode tab yet.");
  // Cancels the closing of the dialog, so the user can go on to fill in the schedule.
  modalresult = mrnone;
}

TRecodeDlg& recodeform() { return keptform<TRecodeDlg>(); }

// ---- the run ------------------------------------------------------------------

namespace {

// An empty selection text recodes everything, and the log says so; one that
// reads as no selection is refused by its box.
bool recodeselection(dslvector& v, const std::string& text, std::int32_t n, logfile& log, const char* what,
                     const char* box) {
  std::string t = text;
  if (trimset(t, " ").empty()) {
    log.writeline(std::string("No ") + what + " given: all are recoded.");
    t = "ALL";
  }
  if (!readselectionbox(v, box, t, n)) return false;
  // Checked here because the numbers later index cells and the selectedmat array directly.
  for (std::int32_t k = 1; k <= v.n; ++k)
    if (v.iget(k) < 1 || v.iget(k) > n) {
      showerror(std::string("ERROR: ") + what + " " + intstr(v.iget(k)) + " is not in the dataset.");
      return false;
    }
  return true;
}

}  // namespace

bool recodedataset(const recodesettings& s, const std::vector<std::string>& lines, forms::tmemo* memo) {
  logfile log("Recode", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putstr("Rows to recode:", s.rows);
  log.putstr("Columns to recode:", s.cols);
  log.putstr("Matrices to recode:", s.mats);
  log.putstr("Diagonal valid?", s.diagonal ? "YES" : "NO");
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);
  log.writeline("Recoding Schedule:");
  log.lf(1);
  for (const auto& l : lines) log.writeline(l);
  log.lf(1);
  std::vector<recodeline> schedule;
  if (!readrecodeschedule(lines, schedule)) {
    showerror("Error reading recoding schedule. Check and try again.");
    return false;
  }
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  x.df.ldvn.returnblank = true;
  x.df.outdf.dt = singledt;  // reals whatever the input stores: results may be fractions or missing
  // A level count below 1 is treated as one level, so a plain matrix passes through the loop once.
  const std::int32_t nr = x.nr, nc = x.nc, nl = std::max<std::int32_t>(x.df.nl, 1);
  // In a matrix that is not square, equal row and column numbers do not mean the same node, so no
  // cell is left out whatever the setting says.
  const bool diagonal = x.square() ? s.diagonal : true;
  dslvector rows, cols, mats;
  if (!recodeselection(rows, s.rows, nr, log, "rows", "Rows to recode") ||
      !recodeselection(cols, s.cols, nc, log, "columns", "Cols to recode") ||
      !recodeselection(mats, s.mats, nl, log, "matrices", "Mats (levels) to recode"))
    return false;
  // One flag per level with entry 0 unused; the selection was range-checked above, so each number
  // fits.
  std::vector<char> selectedmat(static_cast<std::size_t>(nl) + 1, 0);
  for (std::int32_t q = 1; q <= mats.n; ++q) selectedmat[static_cast<std::size_t>(mats.iget(q))] = 1;
  const std::string title = x.title;
  for (std::int32_t k = 1; k <= nl; ++k) {
    // Levels are read in sequence, so unselected ones are loaded and saved too; that keeps the
    // output at the same number of levels.
    if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
    if (selectedmat[static_cast<std::size_t>(k)]) {
      if (memo) memo->addline(intstr(k));
      for (std::int32_t a = 1; a <= rows.n; ++a)
        for (std::int32_t b = 1; b <= cols.n; ++b) {
          const std::int32_t r = rows.iget(a), c = cols.iget(b);
          if (r == c && !diagonal) continue;
          x.fput(r, c, recodedvalue(schedule, static_cast<float>(x.fget(r, c))));
        }
    }
    if (x.savedata(s.outputfn) != 0) return false;
    if (printable(nr, nc, true)) {
      // The title is borrowed for the display of this level and put back after the loop, before
      // the header is saved.
      x.title = nl > 1 ? x.df.ldvn.sget(k) : title;
      x.display(log, pagesize, columnwidth, decimals);
    }
  }
  x.title = title;
  x.closeinfile();
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.lf(1);
  log.writeline("Recoded data saved as dataset " + s.outputfn);
  // Set only once the data file has been closed and the header written, so a failed run leaves the
  // previous output name in place.
  lastoutput = s.outputfn;
  log.browse();
  return true;
}

void runrecode(forms::tmemo* memo) {
  recodesettings& s = recodecommandsettings();
  TRecodeDlg& d = recodeform();
  d.Tabs->setactivepageindex(0);
  std::string t;
  showdefaultfn(t, s.inputfn, "no filename given");
  d.InputFn->settext(t);
  d.Rows->settext(s.rows);
  d.Cols->settext(s.cols);
  d.Mats->settext(s.mats);
  // Filled after the input box, whose change handler writes to this box too.
  d.Outputfn->settext(barename(s.inputfn) + "-Rec");
  if (!askmodal(d)) return;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Outputfn->text());
  s.rows = d.Rows->text();
  s.cols = d.Cols->text();
  s.mats = d.Mats->text();
  strtobool(d.Diagonal->text(), s.diagonal, true, false);
  // The schedule is taken straight from the dialog's memo, whereas the memo parameter receives the
  // numbers of the levels being recoded.
  recodedataset(s, d.ScheduleMemo->lines(), memo);
}

}  // namespace vt
