#include "drawing/app/vs_stylewindows.h"

#include <utility>

#include "drawing/app/vs_styledialogs.h"
#include "drawing/model/ushape.h"
#include "platform/forms/dialogs.h"

namespace vt::drawing {

using namespace forms;

namespace {

// The colour dialog from start; true with the chosen colour in c.
bool vsstylewindows_askcolor(tcolorref start, tcolorref& c) {
  tcolordialog d;
  d.color = static_cast<tcolor>(start);
  if (!d.execute()) return false;
  c = static_cast<tcolorref>(d.color);
  return true;
}

}  // namespace

// ---- the rows of value groups ---------------------------------------------------------

tgroupwindow::tgroupwindow(const std::string& cls, const std::string& caption, const std::string& prompt)
    : tform(cls, caption), prompt_(prompt) {
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
  Panel2 = add<tpanel>("Panel2");
  Panel2->setflow(tflow::grid, 2);
}

void tgroupwindow::activate(TGraph& g) {
  graph = &g;
  if (names_ == g.alist && ComboBox1->count() > 0) return;
  names_ = g.alist;
  std::vector<std::string> items{prompt_};
  items.insert(items.end(), names_.begin(), names_.end());
  ComboBox1->setitems(items);
  ComboBox1->setitemindex(0);
  groups.clear();
  showrows();
}

std::int32_t tgroupwindow::chosen() const { return ComboBox1->itemindex() - 1; }

void tgroupwindow::showrows() {
  while (rowcontrols_.size() < groups.size()) {
    const std::size_t k = rowcontrols_.size();
    rowcontrols_.push_back(makerow(k));
    rowlabels_.push_back(Panel2->add<tlabel>("Value" + std::to_string(k + 1), ""));
  }
  for (std::size_t k = 0; k < rowcontrols_.size(); ++k) {
    const bool used = k < groups.size();
    rowcontrols_[k]->setvisible(used);
    rowlabels_[k]->setvisible(used);
    rowlabels_[k]->setcaption(used ? "  " + groups[k].value : std::string());
  }
}

// ---- "Color Nodes by Attribute" ---------------------------------------------------------

Tattribcolorsdlg2::Tattribcolorsdlg2()
    : tgroupwindow("Tattribcolorsdlg2", "Color Nodes by Attribute", "Select Attribute:") {
  ComboBox1->onchange = [this] { choose(); };
}

forms::tcontrol* Tattribcolorsdlg2::makerow(std::size_t k) {
  auto* b = Panel2->add<tbutton>("Swatch" + std::to_string(k + 1), "");
  b->setwidth(40);
  b->onclick = [this, k] { swatchclick(k); };
  return b;
}

void Tattribcolorsdlg2::choose() {
  if (!graph) return;
  groups = colornodegroups(*graph, chosen());
  swatchcolors.clear();
  for (std::size_t k = 0; k < groups.size(); ++k)
    swatchcolors.push_back(partitioncolor(static_cast<std::int32_t>(k) + 1));
  showrows();
  for (std::size_t k = 0; k < groups.size(); ++k) paintswatch(*rowcontrols_[k], swatchcolors[k]);
  if (redraw) redraw();
}

void Tattribcolorsdlg2::swatchclick(std::size_t k) {
  if (!graph || k >= groups.size()) return;
  tcolorref c = 0;
  if (!vsstylewindows_askcolor(swatchcolors[k], c)) return;
  swatchcolors[k] = c;
  paintswatch(*rowcontrols_[k], c);
  colorgroup(*graph, groups[k], c);
  if (redraw) redraw();
}

// ---- "Shapes of Nodes" ---------------------------------------------------------------------

TAttribShapesDlg::TAttribShapesDlg() : tgroupwindow("TAttribShapesDlg", "Shapes of Nodes", "Select Attribute:") {
  ComboBox1->onchange = [this] { choose(); };
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "Yes");
  BitBtn2->onclick = [this] { apply(); };
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Cancel", mrcancel);
  BitBtn1->onclick = [this] { hide(); };
}

forms::tcontrol* TAttribShapesDlg::makerow(std::size_t k) {
  std::vector<std::string> names;
  for (std::int32_t s = 0; s < shapecount; ++s) names.push_back(shapename(static_cast<tshape>(s)));
  auto* c = Panel2->add<tcombobox>("Shape" + std::to_string(k + 1), tcombostyle::dropdownlist, names);
  c->setwidth(100);
  return c;
}

void TAttribShapesDlg::choose() {
  groups = graph ? groupssorted(*graph, chosen()) : std::vector<tvaluegroup>{};
  showrows();
  for (std::size_t k = 0; k < groups.size(); ++k)
    static_cast<tcombobox*>(rowcontrols_[k])->setitemindex(groupshape(static_cast<std::int32_t>(k) + 1));
}

void TAttribShapesDlg::apply() {
  if (!graph || groups.empty()) return;
  std::vector<tshape> shapes;
  for (std::size_t k = 0; k < groups.size(); ++k)
    shapes.push_back(shapefromordinal(static_cast<tcombobox*>(rowcontrols_[k])->itemindex()));
  shapegroups(*graph, groups, shapes);
  if (redraw) redraw();
}

// ---- the label colours ------------------------------------------------------------------

TattriblabelcolorsDlg::TattriblabelcolorsDlg() : tgroupwindow("TattriblabelcolorsDlg", "Colors", "Select attribute:") {
  ComboBox1->onchange = [this] { choose(); };
  auto* ok = buttons().add<tbutton>("OKBtn", "OK", mrok);
  ok->setdefault(true);
  ok->onclick = [this] { apply(); };
  buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel)->setcancel(true);
  ApplyBtn = buttons().add<tbutton>("ApplyBtn", "Apply");
  ApplyBtn->onclick = [this] { apply(); };
}

forms::tcontrol* TattriblabelcolorsDlg::makerow(std::size_t k) {
  auto* b = Panel2->add<tbutton>("Swatch" + std::to_string(k + 1), "");
  b->setwidth(20);
  b->setheight(17);
  b->onclick = [this, k] { swatchclick(k); };
  return b;
}

void TattriblabelcolorsDlg::choose() {
  groups = graph && chosen() >= 0 ? groupssorted(*graph, chosen()) : std::vector<tvaluegroup>{};
  swatchcolors.clear();
  for (std::size_t k = 0; k < groups.size(); ++k)
    swatchcolors.push_back(partitioncolor(static_cast<std::int32_t>(k) + 1));
  showrows();
  for (std::size_t k = 0; k < groups.size(); ++k) paintswatch(*rowcontrols_[k], swatchcolors[k]);
}

void TattriblabelcolorsDlg::swatchclick(std::size_t k) {
  if (k >= groups.size()) return;
  tcolorref c = 0;
  if (!vsstylewindows_askcolor(swatchcolors[k], c)) return;
  swatchcolors[k] = c;
  paintswatch(*rowcontrols_[k], c);
  // Later colourings by group number use it too.
  partitionpalette()[static_cast<std::size_t>((k + 1) % 18)] = c;
  modalresult = mrnone;
}

void TattriblabelcolorsDlg::apply() {
  if (!graph) return;
  labelcolorgroups(*graph, groups, swatchcolors);
  if (redraw) redraw();
}

}  // namespace vt::drawing
