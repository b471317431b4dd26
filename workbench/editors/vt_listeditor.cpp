#include "workbench/editors/vt_listeditor.h"

#include <algorithm>
#include <new>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "platform/system/codepage.h"
#include "workbench/editors/udatareader.h"
#include "workbench/editors/udlgrid.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace forms;

namespace {

std::string listeditorvalue(double x) {
  if (x >= static_cast<double>(missingthreshold)) return "1E38";
  return grid::generaltext(grid::fromsingle(static_cast<float>(x)));
}

bool listeditorblank(const std::string& s) { return trimcontrols(s).empty(); }

}  // namespace

listrows listfrommatrix(const tsmat& m, bool valued) {
  listrows rows;
  rows.reserve(static_cast<std::size_t>(std::max(m.nr, 0)));
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    std::vector<std::string> row{m.rdvn.labelget(i)};
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      const double x = static_cast<double>(m.fget(i, j));
      // A missing cell is not known to be a tie: listed, it would be saved as 1.
      if (!iscelltie(x)) continue;
      std::string cell = m.cdvn.labelget(j);
      if (valued) cell += ":" + listeditorvalue(x);
      row.push_back(std::move(cell));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool matrixfromlist(const listrows& rows, const listrebuildoptions& o, tsmatds& m) {
  auto labelof = [](const std::string& cell) {
    const std::size_t colon = cell.find(':');
    return colon == std::string::npos ? cell : cell.substr(0, colon);
  };
  dllabels labels;
  for (const auto& row : rows)
    for (const auto& cell : row) {
      if (listeditorblank(cell)) break;
      labels.addonce(labelof(cell));
    }
  // The missing cells of the matrix shown: the list cannot show them, so an
  // unlisted pair that was missing stays missing rather than become 0.
  // Each end by its own dimension's label, and by the other dimension's
  // label of the same position: where the row and column labels differ
  // (rows labelled, columns not), the node of the list is the row's.
  struct unknowncell {
    std::string row, rowascolumn, column, columnasrow;
  };
  std::vector<unknowncell> unknown;
  if (!o.recodetozero)
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j)
        if (ismissing(m.fget(i, j)))
          unknown.push_back({m.rdvn.labelget(i), i <= m.nc ? m.cdvn.labelget(i) : std::string(), m.cdvn.labelget(j),
                             j <= m.nr ? m.rdvn.labelget(j) : std::string()});
  m.rdvn.dealloc();
  m.cdvn.dealloc();
  m.mdvn.dealloc();
  const std::int32_t n = labels.count();
  bool ok = false;
  try {
    ok = n > 0 && n <= dlgridmaxdim && std::int64_t{n} * n <= dlgridmaxcells && m.allocsize(n, n);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) return false;
  for (const auto& s : labels.items()) {
    m.rdvn.appendstr(s);
    m.cdvn.appendstr(s);
  }
  // An unlisted pair is no tie: 0, unless it was a missing cell.
  m.fill(true, 0);
  auto either = [&](const std::string& first, const std::string& second) {
    const std::int32_t k = labels.find(first);
    return k != 0 || second.empty() ? k : labels.find(second);
  };
  for (const unknowncell& u : unknown) {
    const std::int32_t i = either(u.row, u.rowascolumn), j = either(u.column, u.columnasrow);
    if (i && j) m.fput(i, j, missingvalue);
  }
  for (const auto& row : rows) {
    if (row.empty()) continue;
    const std::int32_t ego = labels.find(row[0]);
    if (!ego) continue;
    for (std::size_t c = 1; c < row.size() && !listeditorblank(row[c]); ++c) {
      const std::string& cell = row[c];
      double v = 1;
      std::string label = cell;
      if (o.valued) {
        const std::size_t colon = cell.find(':');
        if (colon != std::string::npos) {
          label = cell.substr(0, colon);
          if (!dlstrictvalue(cell.substr(colon + 1), v)) v = static_cast<double>(missingvalue);
        }
      }
      const std::int32_t alter = labels.find(label);
      if (!alter) continue;
      const double x = static_cast<double>(m.fget(ego, alter));
      m.fput(ego, alter, x >= static_cast<double>(missingthreshold) ? v : x + v);
    }
  }
  if (o.symmetrize) m.symmetrize(1);
  return true;
}

// ---- the window ------------------------------------------------------------------

TListEditor& listeditor() { return keptform<TListEditor>(); }

void showlisteditor() { listeditor().show(); }

TListEditor::TListEditor() : tform("TListEditor", " List Editor - Edit VANTOR system files in list format") {
  setsize(700, 500);
  MainMenu = add<tmainmenu>("MainMenu");
  MainMenu->additem("Open1", "&Open")->onclick = [this] { Open1Click(); };
  MainMenu->additem("Save1", "&Save")->onclick = [this] { Save1Click(); };
  tmenuitem* look = MainMenu->additem("Appearance1", "Appearance");
  look->additem("ColumnWidths1", "Auto Column Widths")->onclick = [this] { ColumnWidths1Click(); };
  ToolBar = add<ttoolbar>("ToolBar");
  LoadButton = ToolBar->add<ttoolbutton>("LoadButton", "", tstockicon::open);
  LoadButton->sethint("Load a data file");
  auto* body = add<tpanel>("Body", tflow::horizontal);
  Grid = body->add<grid::tgrid>("Grid", 5, 5);
  Grid->setdefaultrowheight(17);
  auto* side = body->add<tpanel>("OptionsPanel");
  side->setwidth(200);
  Format = side->add<tradiogroup>("Format", "Format", std::vector<std::string>{"Nodelist", "Valued Nodelist"}, 0);
  auto* out = side->add<tgroupbox>("OutputOptionsGroup", "Output Options");
  symmetrize = out->add<tcheckbox>("symmetrize", "Force symmetry");
  recodetozero = out->add<tcheckbox>("recodetozero", "Recode missing to 0");
  SortAlphabetically = out->add<tcheckbox>("SortAlphabetically", "Sort alphabetically");
  InputFn = side->add<tedit>("InputFn", "InputFn");
  OutputFn = side->add<tedit>("OutputFn", "OutputFn");
  InputFn->setvisible(false);
  OutputFn->setvisible(false);
  side->addstretch();
  StatusBar = add<tlabel>("StatusBar");
  Format->onclick = [this] { formatClick(); };
}

void TListEditor::display() {
  const listrows rows = listfrommatrix(matrix, Format->itemindex() == 1);
  std::size_t wide = 1;
  for (const auto& r : rows) wide = std::max(wide, r.size());
  begingridupdate(*Grid);
  Grid->setrowcount(1);
  Grid->setcolcount(1);
  Grid->setrowcount(static_cast<int>(rows.size()) + 1);
  Grid->setcolcount(static_cast<int>(wide));
  for (std::size_t k = 0; k < rows.size(); ++k)
    for (std::size_t c = 0; c < rows[k].size(); ++c)
      Grid->setcell(static_cast<int>(c), static_cast<int>(k + 1), rows[k][c]);
  endgridupdate(*Grid);
}

void TListEditor::formatClick() {
  display();
  AutoColWidth();
}

void TListEditor::AutoColWidth() {
  for (int c = 0; c < Grid->colcount(); ++c) {
    std::size_t longest = 0;
    for (int r = 0; r < Grid->rowcount(); ++r) longest = std::max(longest, sys::utf8length(Grid->celltext(c, r)));
    Grid->setcolwidth(c, std::max(20, static_cast<int>(9 * longest + 10)));
  }
}

listrows TListEditor::gridrows() const {
  listrows rows(static_cast<std::size_t>(Grid->rowcount()));
  for (int r = 0; r < Grid->rowcount(); ++r)
    for (int c = 0; c < Grid->colcount(); ++c) rows[static_cast<std::size_t>(r)].push_back(Grid->celltext(c, r));
  return rows;
}

// A cancelled browse ends the command: the placeholder names are never
// opened or written.
void TListEditor::Open1Click() {
  const std::string before = InputFn->text();
  InputFn->settext("");
  browsedatasetin(*InputFn);
  if (InputFn->text().empty()) {
    InputFn->settext(before);
    return;
  }
  if (!matrix.load(InputFn->text())) return;  // the load has said why
  if (matrix.nm > 1) matrix.nm = 1;
  matrix.mdvn.dealloc();
  formatClick();
  std::int64_t missing = 0;
  for (std::int32_t i = 1; i <= matrix.nr; ++i)
    for (std::int32_t j = 1; j <= matrix.nc; ++j)
      if (ismissing(matrix.fget(i, j))) ++missing;
  StatusBar->setcaption(InputFn->text() + (missing == 0
                                               ? std::string()
                                               : ": " + std::to_string(missing) +
                                                     (missing == 1 ? " missing cell is not listed; it stays"
                                                                   : " missing cells are not listed; they stay") +
                                                     " missing when saved unless \"Recode missing to 0\" is checked."));
}

void TListEditor::Save1Click() {
  const std::string before = OutputFn->text();
  OutputFn->settext("");
  browsedatasetout(*OutputFn);
  if (OutputFn->text().empty()) {
    OutputFn->settext(before);
    return;
  }
  listrebuildoptions o;
  o.valued = Format->itemindex() == 1;
  o.symmetrize = symmetrize->checked();
  o.recodetozero = recodetozero->checked();
  begingridupdate(*Grid);
  const bool built = matrixfromlist(gridrows(), o, matrix);
  endgridupdate(*Grid);
  if (!built) {
    showerror("The list holds no node to save.");
    return;
  }
  if (matrix.save(OutputFn->text(), singledt)) StatusBar->setcaption(OutputFn->text());
}

}  // namespace vt
