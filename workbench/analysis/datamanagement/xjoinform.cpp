/*
 * Joins datasets picked in a dialog. askjoin moves the answers into the shared settings,
 * joindatasets opens the log and hands both to the routine for rows, columns or matrices, and
 * runjoin repeats the two until a join succeeds or the user cancels. Row and column joins collect
 * their cells in memory first, because the result's size or cell order depends on several files;
 * the matrix join writes each level as soon as it is read. Where levels are saved singly, the
 * header follows last, once their number is set.
 */
#include "workbench/analysis/datamanagement/xjoinform.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utvtdataset.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TJoinDialog::TJoinDialog() : tform("TJoinDialog", "Join/Merge VANTOR Datsets") {
  auto* top = add<tpanel>("FolderPanel");
  top->setflow(tflow::grid, 2);
  Folder = plainrow(*top, {"FolderLabel", "Folder:", rowend::none, &FolderLabel}, "Folder");
  auto* lists = add<tpanel>("ListsPanel");
  lists->setflow(tflow::grid, 3);
  SrcLabel = lists->add<tlabel>("SrcLabel", "Available Files:");
  // The blank cell keeps the second label above the second list, with the move buttons between the
  // two lists in this three-column grid.
  lists->skip();
  DstLabel = lists->add<tlabel>("DstLabel", "Selected Files");
  SrcList = lists->add<tlistbox>("SrcList");
  SrcList->setmultiselect(true);
  SrcLabel->setfocuscontrol(SrcList);
  auto* moves = lists->add<tpanel>("MovesPanel");
  IncludeBtn = moves->add<tbutton>("IncludeBtn", ">");
  IncAllBtn = moves->add<tbutton>("IncAllBtn", ">>");
  ExcludeBtn = moves->add<tbutton>("ExcludeBtn", "<");
  ExAllBtn = moves->add<tbutton>("ExAllBtn", "<<");
  DstList = lists->add<tlistbox>("DstList");
  DstList->setmultiselect(true);
  DstLabel->setfocuscontrol(DstList);
  auto* out = add<tpanel>("DestPanel");
  out->setflow(tflow::grid, 3);
  DestFilename = filerow(*out, {"DestLabel", "Destination filename:", {}, &DestLabel}, "DestFilename", "DestBtn",
                         DestBtn, "", boxwidth::natural);
  DestFilename->settext("Joined");
  DimsToJoin =
      add<tradiogroup>("DimsToJoin", "Dimensions to Join:", std::vector<std::string>{"Rows", "Columns", "Matrices"}, 2);
  addokcancelhelp(*this, "OK", "Cancel");

  Folder->onchange = [this] { FolderChange(); };
  IncludeBtn->onclick = [this] { movefiles(*SrcList, *DstList, false); };
  IncAllBtn->onclick = [this] { movefiles(*SrcList, *DstList, true); };
  ExcludeBtn->onclick = [this] { movefiles(*DstList, *SrcList, false); };
  ExAllBtn->onclick = [this] { movefiles(*DstList, *SrcList, true); };
  wirebrowsebutton(*DestFilename, *DestBtn, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
  // Both lists are still empty here, so all four move buttons start disabled.
  setbuttons();
}

// Rebuilds the available list from the dataset headers in the folder, taking an empty folder text
// as the current directory. With the error code, a folder that cannot be opened yields no entries
// instead of an exception, so a half-typed path just empties the list.
void TJoinDialog::FolderChange() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder->text().empty() ? "." : Folder->text(), ec)) {
    const std::string f = e.path().filename().string();
    // The length test comes first so that the subtraction cannot wrap, and it also drops a file
    // named only .##h. A file data.##h is listed as data.
    if (f.size() > 4 && f.compare(f.size() - 4, 4, ".##h") == 0) names.push_back(f.substr(0, f.size() - 4));
  }
  // Directory iteration has no guaranteed order.
  std::sort(names.begin(), names.end());
  SrcList->setitems(names);
  setbuttons();
}

// Moves the selected items, or all of them, to the end of the other list in their present order.
// The source is rebuilt from the items that stay, after the loop, so the selection indexes remain
// valid while they are being tested.
void TJoinDialog::movefiles(tlistbox& from, tlistbox& to, bool all) {
  const std::vector<std::string> items = from.items();
  std::vector<std::string> stay;
  int first = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (all || from.selected(i)) {
      to.additem(items[static_cast<std::size_t>(i)]);
      if (first < 0) first = i;
    } else {
      stay.push_back(items[static_cast<std::size_t>(i)]);
    }
  }
  from.setitems(stay);
  // Selects the item that slid into the first moved one's place, so repeated clicks walk down the
  // list. Moving B out of A, B, C, D selects C; moving D gives index 3, which is cut to 2 and
  // selects C as well.
  if (!stay.empty() && first >= 0) from.setselected(std::min(first, static_cast<int>(stay.size()) - 1), true);
  setbuttons();
}

void TJoinDialog::setbuttons() {
  IncludeBtn->setenabled(SrcList->count() > 0);
  IncAllBtn->setenabled(SrcList->count() > 0);
  ExcludeBtn->setenabled(DstList->count() > 0);
  ExAllBtn->setenabled(DstList->count() > 0);
}

void TJoinDialog::OKBtnClick() {
  // Resetting modalresult to mrnone withdraws the OK and keeps the dialog open. A destination made
  // only of blanks counts as missing too.
  if (DstList->count() == 0) {
    showerror("No files have been selected.");
    modalresult = mrnone;
  } else if (trimset(DestFilename->text(), " ").empty()) {
    showerror("No destination filename has been selected.");
    modalresult = mrnone;
  }
}

namespace {

// Fills the dialog from the settings and, after OK, writes the answers back; Cancel returns before
// any setting is touched.
bool askjoin() {
  joinsettings& s = joincommandsettings();
  TJoinDialog d;
  const std::string start = defaultdsname(s.lastinput, s.outputfn);
  std::string folder = folderof(start);
  if (folder.empty()) folder = std::filesystem::current_path().string();
  d.Folder->settext(folder);
  d.DestFilename->settext(s.outputfn);
  // The radio group counts from 0 and the dimension from 1, so dimension 3 selects Matrices at
  // index 2.
  d.DimsToJoin->setitemindex(s.dimension - 1);
  if (!askmodal(d)) return false;
  s.files.clear();
  for (const auto& f : d.DstList->items()) s.files.push_back(d.Folder->text() + "/" + f);
  // Remembered so that the next dialog derives its starting folder from the first file joined.
  if (!s.files.empty()) s.lastinput = s.files.front();
  s.dimension = d.DimsToJoin->itemindex() + 1;
  s.outputfn = datafolderfn(d.DestFilename->text());
  return true;
}

// The stored label, or name + "-" + position where none is stored.
std::string joinlabel(const tstrvec& labels, std::int32_t i, const std::string& name) {
  // An empty stored label counts as none: position 3 of dataset net becomes net-3.
  if (labels.hasval(i) && !labels.getvalue(i).empty()) return labels.getvalue(i);
  return name + "-" + intstr(i);
}

void logjoined(logfile& log, const tmat& m) { writematrix(log, m, pagesize, columnwidth, decimals, 1, "0", m.title); }

// Stacks the rows of every file whose column count equals the first file's. Files of 3 x 4, 2 x 4
// and 5 x 3 give a 5 x 4 result, with the third left out. The list must not be empty, which
// joindatasets checks.
bool joinrows(const joinsettings& s, logfile& log) {
  // Supplies the column count, title and column labels; the loop below loads this file again for
  // its rows.
  tsmatds first;
  if (!first.load(s.files.front())) return false;
  const std::int32_t nc = first.nc;
  std::vector<std::vector<float>> rows;
  std::vector<std::string> labels;
  for (const auto& f : s.files) {
    tsmatds m;
    if (!m.load(f)) return false;
    if (m.nc != nc) {
      // Left out, but said so: the result would otherwise look complete.
      log.writeline("Dataset " + barename(f) + " has " + intstr(m.nc) + " columns, not " + intstr(nc) +
                    "; it was left out.");
      continue;
    }
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      rows.emplace_back();
      for (std::int32_t j = 1; j <= nc; ++j) rows.back().push_back(m.getvalue(i, j));
      labels.push_back(joinlabel(m.rdvn, i, barename(f)));
    }
  }
  tsmatds out;
  // The row count is known only now that all files have been read, so the output is allocated
  // after the loop.
  const auto nr = static_cast<std::int32_t>(rows.size());
  if (!out.allocsize(nr, nc) || !out.alloclabels(2)) return false;
  out.title = first.title;
  out.cdvn.copy(first.cdvn);
  for (std::int32_t i = 1; i <= nr; ++i) {
    out.rdvn.setvalue(i, labels[static_cast<std::size_t>(i - 1)]);
    for (std::int32_t j = 1; j <= nc; ++j)
      out.setvalue(i, j, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
  }
  if (!out.save(s.outputfn)) return false;
  logjoined(log, out);
  return true;
}

// Sets the columns of all files side by side, level by level. Unlike the row join, a file of a
// different size stops the join.
bool joincolumns(const joinsettings& s, logfile& log) {
  std::int32_t nr = 0, nm = 0, total = 0;
  // A first pass over the sizes alone finds a mismatch before any cells are loaded and gives the
  // total width needed for the buffers.
  for (std::size_t q = 0; q < s.files.size(); ++q) {
    std::int32_t r = 0, c = 0, m = 0;
    if (!readdssize(s.files[q], r, c, m)) return false;
    if (q == 0) {
      nr = r;
      nm = m;
    } else if (r != nr || m != nm) {
      showerror("Dataset " + barename(s.files[q]) + " does not have the same dimensions as the previous datsets.");
      return false;
    }
    total += c;
  }
  // Level by level: cells[k] holds nr x total values, row after row.
  std::vector<std::vector<float>> cells(static_cast<std::size_t>(nm),
                                        std::vector<float>(static_cast<std::size_t>(nr) * total));
  std::vector<std::string> collabels;
  tsmatds first;
  // The number of columns already placed by earlier files.
  std::int32_t at = 0;
  for (std::size_t q = 0; q < s.files.size(); ++q) {
    tsmatds m;
    if (!m.loadhdr(s.files[q])) return false;
    if (q == 0) {
      first.copydef(m);
      first.copylabels(m);
    }
    const std::int32_t c = m.nc;
    for (std::int32_t j = 1; j <= c; ++j) collabels.push_back(joinlabel(m.cdvn, j, barename(s.files[q])));
    for (std::int32_t k = 1; k <= nm; ++k) {
      // Each call brings in the next level of this dataset, so the levels have to be taken in
      // order, once each.
      if (!m.loaddat()) return false;
      // With total = 5 and at = 2, cell (2, 1) of this file goes to index (2 - 1) * 5 + (2 + 1 -
      // 1) = 7, the third value of the second row. The cast comes before the multiplication, so
      // the product is formed in the wider type.
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t j = 1; j <= c; ++j)
          cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1) * total + (at + j - 1)] =
              m.getvalue(i, j);
    }
    m.ds.closeall();
    at += c;
  }
  // Done across all files together, since different datasets may use the same column label.
  numberrepeatedlabels(collabels);
  tsmatds out;
  if (!out.allocsize(nr, total)) return false;
  out.title = first.title;
  out.rdvn.copy(first.rdvn);
  out.mdvn.copy(first.mdvn);
  if (!out.alloclabels(1)) return false;
  for (std::int32_t j = 1; j <= total; ++j) out.cdvn.setvalue(j, collabels[static_cast<std::size_t>(j - 1)]);
  // The smallest of the three sizes decides, so one short dimension is enough for the result to be
  // printed.
  const bool print = std::min({nr, total, nm}) <= displaylimit;
  for (std::int32_t k = 1; k <= nm; ++k) {
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= total; ++j)
        out.setvalue(i, j, cells[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1) * total + (j - 1)]);
    if (print) {
      if (nm > 1) log.writeline(out.mdvn.hasval(k) ? out.mdvn.getvalue(k) : intstr(k));
      logjoined(log, out);
    }
    // The output matrix holds a single level, which must be saved before the next pass overwrites
    // it.
    if (!out.savedat(s.outputfn, 0)) return false;
  }
  out.nm = nm;
  return out.savehdr(s.outputfn);
}

// Appends the matrices of all files as levels of one dataset; the first file fixes the shape,
// title and row and column labels.
bool joinmatrices(const joinsettings& s, logfile& log) {
  std::int32_t nr = 0, nc = 0;
  std::vector<std::string> labels;  // grows with the matrices, whatever their number
  tsmatds out;
  for (std::size_t q = 0; q < s.files.size(); ++q) {
    const std::string& f = s.files[q];
    tsmatds m;
    if (!m.loadhdr(f)) return false;
    if (q == 0) {
      nr = m.nr;
      nc = m.nc;
      if (!out.allocsize(nr, nc)) return false;
      out.rdvn.copy(m.rdvn);
      out.cdvn.copy(m.cdvn);
      out.title = m.title;
    } else if (m.nr != nr || m.nc != nc) {
      showerror("Error: Matrix " + barename(f) + " is not the same size as the previous" + " matrices.");
      return false;
    }
    const std::int32_t nm = m.nm;
    const std::string name = nameonly(f);
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!m.loaddat()) return false;
      std::string label;
      const bool stored = m.mdvn.hasval(k) && !m.mdvn.getvalue(k).empty();
      // A file with one unlabelled matrix lends it the dataset name. With several, the name is cut
      // to 10 characters and numbered: level 2 of friendship_data becomes friendship-2.
      if (nm == 1) label = stored ? m.mdvn.getvalue(k) : name;
      else label = stored ? m.mdvn.getvalue(k) : name.substr(0, 10) + "-" + intstr(k);
      labels.push_back(label);
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t j = 1; j <= nc; ++j) out.setvalue(i, j, m.getvalue(i, j));
      log.writeline("Relation #" + intstr(static_cast<std::int64_t>(labels.size())) + ": " + label);
      if (std::min(nr, nc) <= displaylimit) logjoined(log, out);
      if (!out.savedat(s.outputfn, 0)) return false;
    }
    m.ds.closeall();
  }
  // The level count is the number of labels gathered, known only after the last file.
  out.nm = static_cast<std::int32_t>(labels.size());
  if (!out.alloclabels(3)) return false;
  for (std::size_t k = 0; k < labels.size(); ++k) out.mdvn.setvalue(static_cast<std::int32_t>(k + 1), labels[k]);
  return out.savehdr(s.outputfn);
}

}  // namespace

bool joindatasets(const joinsettings& s) {
  // The join routines rely on this check, as they take the first file without testing for one.
  if (s.files.empty()) return false;
  logfile log("Merge datasets", logbanner);
  const char* const dims[3] = {"ROWS", "COLUMNS", "MATRICES"};
  log.putstr("Joined dimension:", dims[std::clamp(s.dimension, 1, 3) - 1]);
  log.putstr("Input dataset: ", s.filelist());
  log.lf(1);
  const bool ok = s.dimension == 1 ? joinrows(s, log) : s.dimension == 2 ? joincolumns(s, log) : joinmatrices(s, log);
  if (!ok) return false;
  log.writeline("Merged dataset saved as " + s.outputfn);
  log.browse();
  return true;
}

std::string runjoin() {
  try {
    for (;;) {
      if (!askjoin()) return {};
      // A join that returns false leads back to the dialog, which is filled from the settings just
      // used.
      if (joindatasets(joincommandsettings())) return joincommandsettings().outputfn;
    }
  } catch (const forms::escript&) {
    // Passed on to the caller, while other standard exceptions are reported below and end the
    // command with an empty name.
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);  // the box naming the command, then the log so far
  }
  return {};
}

}  // namespace vt
