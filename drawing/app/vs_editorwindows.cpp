#include "drawing/app/vs_editorwindows.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

namespace {

void vseditorwindows_fill(grid::tgrid& gr, const ttexttable& t) {
  gr.pushslowstuff();
  std::size_t cols = 1;
  for (const auto& r : t) cols = std::max(cols, r.size());
  gr.setrowcount(std::max<int>(static_cast<int>(t.size()), 1));
  gr.setcolcount(static_cast<int>(cols));
  for (std::size_t r = 0; r < t.size(); ++r)
    for (std::size_t c = 0; c < cols; ++c)
      gr.setcell(static_cast<int>(c), static_cast<int>(r), c < t[r].size() ? t[r][c] : std::string());
  gr.popslowstuff();
}

ttexttable vseditorwindows_read(const grid::tgrid& gr) {
  ttexttable t(static_cast<std::size_t>(gr.rowcount()));
  for (int r = 0; r < gr.rowcount(); ++r)
    for (int c = 0; c < gr.colcount(); ++c) t[static_cast<std::size_t>(r)].push_back(gr.celltext(c, r));
  return t;
}

}  // namespace

// ---- node attributes ------------------------------------------------------------

TNodeAttributeEditor::TNodeAttributeEditor(TGraph& g) : tform("TNodeAttributeEditor", " Node Attribute Editor"), g_(g) {
  auto* bar = add<tpanel>("ButtonsBar", tflow::horizontal);
  bar->add<tbutton>("ExitBtn", "E&xit")->onclick = [this] { close(); };
  bar->add<tbutton>("AddNodeBtn", "Add Node")->onclick = [this] { addnode(); };
  bar->add<tbutton>("AddAttribBtn", "Add Attrib")->onclick = [this] { addattrib(); };
  bar->add<tbutton>("DelNodeBtn", "Del Node")->onclick = [this] { delnode(); };
  bar->add<tbutton>("DelAttribBtn", "Del Attrib")->onclick = [this] { delattrib(); };
  Grid1 = add<grid::tgrid>("Grid1", 2, 2);
  Grid1->setfixedrows(0);
  Grid1->setfixedcols(0);
  Grid1->setspreadsheet(true);
  Grid1->setoptions(Grid1->options() | grid::pgoAddColsOnPaste | grid::pgoAddRowsOnPaste);
  Grid1->oncellchanged = [this](int col, int row) { cellchanged(col, row); };
  // A block of cells splits at its tabs and line breaks, whether it comes
  // by the key, the menu or into a cell being edited.
  Grid1->onpaste = [this](const forms::tgridrect&) {
    readgrid();
    changed = true;
  };
  GridMenu = add<tpopupmenu>("GridMenu");
  GridMenu->additem("Paste1", "&Paste", "Ctrl+V")->onclick = [this] { Grid1->pastefromclipboard(); };
  Grid1->setpopupmenu(GridMenu);
  onactivate = [this] { refill(); };
  onclose = [this] { closing(); };
}

void TNodeAttributeEditor::refill() {
  table_ = nodeattributetable(g_);
  vseditorwindows_fill(*Grid1, table_);
  changed = nodesadded = false;
}

void TNodeAttributeEditor::cellchanged(int col, int row) {
  if (row < 0 || col < 0) return;
  const auto r = static_cast<std::size_t>(row), c = static_cast<std::size_t>(col);
  if (table_.size() <= r) table_.resize(r + 1);
  if (table_[r].size() <= c) table_[r].resize(c + 1);
  const std::string old = table_[r][c], now = Grid1->celltext(col, row);
  table_[r][c] = now;
  if (row == 0) {
    // A renamed header renames the attribute at once.
    if (c < g_.alist.size()) g_.alist[c] = now;
    return;
  }
  editnodeattribute(g_, table_, col, row, old, now);
  changed = true;
}

void TNodeAttributeEditor::readgrid() { table_ = vseditorwindows_read(*Grid1); }

void TNodeAttributeEditor::addattrib() {
  std::string name;
  if (!inputquery("New Attribute", "Name of attribute:", name)) return;
  const std::string m = addeditorattribute(g_, name);
  if (!m.empty()) {
    sys::messagebox(sys::msgkind::information, m);
    return;
  }
  const int c = Grid1->colcount();
  Grid1->setcolcount(c + 1);
  Grid1->setcell(c, 0, name);
  for (int r = 1; r < Grid1->rowcount(); ++r) Grid1->setcell(c, r, "?");
  readgrid();
}

void TNodeAttributeEditor::delattrib() {
  const int c = Grid1->col();
  if (c < 1 || c >= Grid1->colcount()) return;  // "ID" stays
  g_.removeattribute(Grid1->celltext(c, 0));
  readgrid();
  for (auto& r : table_)
    if (static_cast<std::size_t>(c) < r.size()) r.erase(r.begin() + c);
  vseditorwindows_fill(*Grid1, table_);
}

void TNodeAttributeEditor::addnode() {
  const std::int32_t i = addeditornode(g_);
  if (i < 1) return;
  const int r = Grid1->rowcount();
  Grid1->setrowcount(r + 1);
  Grid1->setcell(0, r, std::to_string(i));
  for (int c = 1; c < Grid1->colcount(); ++c) Grid1->setcell(c, r, "?");
  nodesadded = true;
  readgrid();
}

void TNodeAttributeEditor::delnode() {
  const int r = Grid1->row();
  if (r < 1 || r >= Grid1->rowcount()) return;
  if (sys::messagebox(sys::msgkind::confirmation, "Delete node: Are you sure?", sys::mbyes | sys::mbno, sys::mryes) !=
      sys::mryes)
    return;
  g_.findanddeletenode(Grid1->celltext(0, r), false);
  readgrid();
  table_.erase(table_.begin() + r);
  vseditorwindows_fill(*Grid1, table_);
}

void TNodeAttributeEditor::paste(const std::string& text) {
  Grid1->pasteblock(text, std::max(Grid1->col(), 0), std::max(Grid1->row(), 0));
}

void TNodeAttributeEditor::closing() {
  if (!changed) return;
  readgrid();
  writenodeattributes(g_, table_);
}

// ---- links --------------------------------------------------------------------------

TEdgeListEditor::TEdgeListEditor(TGraph& g) : tform("TEdgeListEditor", "Link Editor"), g_(g) {
  auto* bar = add<tpanel>("ButtonsBar", tflow::horizontal);
  bar->add<tbutton>("AddLinkBtn", "Add Link")->onclick = [this] { addlink(); };
  bar->add<tbutton>("UpdateBtn", "&Update")->onclick = [this] { update(); };
  bar->add<tbutton>("ExitBtn", "e&Xit")->onclick = [this] { close(); };
  Grid1 = add<grid::tgrid>("Grid1", 4, 2);
  Grid1->setfixedrows(1);
  Grid1->setfixedcols(1);
  Grid1->setspreadsheet(true);
  Grid1->oncellchanged = [this](int, int) { changed = true; };
  Grid1->onpaste = [this](const forms::tgridrect&) { changed = true; };
  onactivate = [this] { refill(); };
  onclose = [this] {
    if (changed) update();
  };
}

void TEdgeListEditor::refill() {
  changed = false;
  vseditorwindows_fill(*Grid1, linktable(g_));
}

void TEdgeListEditor::update() {
  ttexttable t = vseditorwindows_read(*Grid1);
  writelinks(g_, t);
  for (int c = 0; c < 3 && c < Grid1->colcount(); ++c) Grid1->setcell(c, 0, t[0][static_cast<std::size_t>(c)]);
  changed = false;
}

void TEdgeListEditor::addlink() { Grid1->setrowcount(Grid1->rowcount() + 1); }

}  // namespace vt::drawing
