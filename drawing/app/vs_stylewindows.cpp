/*
 * Runs the windows that colour, shape, label and restyle the nodes and lines of the network on
 * display. An activate call, or runlinestyle for the line style, gives a window its TGraph and
 * fills its lists; handlers that need the graph return while it is null. The attribute windows
 * share a base that shows one row of controls per value group, while the relation windows keep one
 * row per relation and work from a trelationchoice. Handlers either hold a choice in the window
 * until apply or pass it to the model at once, then call redraw if it is set.
 */
#include "drawing/app/vs_stylewindows.h"

#include <algorithm>
#include <utility>

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/model/ushape.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formrows.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

namespace {

// The colour dialog from start; true with the chosen colour in c.
bool vsstylewindows_askcolor(tcolorref start, tcolorref& c) {
  tcolordialog d;
  d.color = static_cast<tcolor>(start);
  // Cancel leaves c untouched, so callers test the result before they store or paint anything.
  if (!d.execute()) return false;
  c = static_cast<tcolorref>(d.color);
  return true;
}

}  // namespace

// ---- the rows of value groups ---------------------------------------------------------

tgroupwindow::tgroupwindow(const std::string& cls, const std::string& caption, const std::string& prompt)
    : tform(cls, caption), prompt_(prompt) {
  // Only the list and an empty two-column grid are made here; each derived window sets ComboBox1's
  // onchange and supplies the left-hand control of a row through makerow.
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
  Panel2 = add<tpanel>("Panel2");
  Panel2->setflow(tflow::grid, 2);
}

// Reopening with the same attribute names keeps the chosen attribute and its rows. The count test
// matters on first use: with no attributes names_ already equals alist, yet the list still needs
// its prompt.
void tgroupwindow::activate(TGraph& g) {
  graph = &g;
  if (names_ == g.alist && ComboBox1->count() > 0) return;
  names_ = g.alist;
  std::vector<std::string> items{prompt_};
  items.insert(items.end(), names_.begin(), names_.end());
  ComboBox1->setitems(items);
  ComboBox1->setitemindex(0);
  // The old groups belong to the previous list, so they are dropped and showrows hides their rows
  // until an attribute is chosen.
  groups.clear();
  showrows();
}

// Emptying the list makes count() 0, which defeats the shortcut in activate. Without that, a new
// network with the same attribute names would keep groups built from the old one.
void tgroupwindow::follow(TGraph& g) {
  names_.clear();
  ComboBox1->setitems({});
  activate(g);
}

// The prompt takes item 0, so attributes are shifted by one: the prompt gives -1, the first
// attribute 0, the second 1.
std::int32_t tgroupwindow::chosen() const { return ComboBox1->itemindex() - 1; }

// Rows are made on demand and never removed, so the index k held by a row's handler stays right.
// Going from 5 groups to 3 hides rows 4 and 5 and blanks their labels; going back to 5 shows the
// same controls again. rowcontrols_ and rowlabels_ must grow together.
void tgroupwindow::showrows() {
  while (rowcontrols_.size() < groups.size()) {
    const std::size_t k = rowcontrols_.size();
    // The control goes into Panel2 before its label, so in the two-column grid the pair fills one
    // line.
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
  // k counts from 0 and indexes groups and swatchcolors directly; only the control's name counts
  // from 1.
  b->onclick = [this, k] { swatchclick(k); };
  return b;
}

// Choosing an attribute acts on the graph straight away, with no Apply step. The swatches are then
// given partition colours by group number, so groups[0] shows colour 1 and groups[1] colour 2.
void Tattribcolorsdlg2::choose() {
  if (!graph) return;
  groups = colornodegroups(*graph, chosen());
  swatchcolors.clear();
  for (std::size_t k = 0; k < groups.size(); ++k)
    swatchcolors.push_back(partitioncolor(static_cast<std::int32_t>(k) + 1));
  // showrows has to come before the painting, since it makes any rowcontrols_ entries that are
  // still lacking.
  showrows();
  for (std::size_t k = 0; k < groups.size(); ++k) paintswatch(*rowcontrols_[k], swatchcolors[k]);
  if (redraw) redraw();
}

// Recolours one group and leaves the others and the partition palette alone. The check on k covers
// rows that outlived a longer list of groups.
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
  // "Yes" has no modal result and just applies, so several assignments can be tried with the
  // window open; Cancel hides the window and does not undo what was applied.
  BitBtn2->onclick = [this] { apply(); };
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Cancel", mrcancel);
  BitBtn1->onclick = [this] { hide(); };
}

// The names are added in ordinal order, so a list position is also the tshape ordinal. choose and
// apply both depend on that, and on every row here being a tcombobox, because they cast it back.
forms::tcontrol* TAttribShapesDlg::makerow(std::size_t k) {
  std::vector<std::string> names;
  for (std::int32_t s = 0; s < shapecount; ++s) names.push_back(shapename(static_cast<tshape>(s)));
  auto* c = Panel2->add<tcombobox>("Shape" + std::to_string(k + 1), tcombostyle::dropdownlist, names);
  c->setwidth(100);
  return c;
}

// Only proposes a shape for each group, by its number counted from 1; the graph takes the shapes
// in apply. Without a graph the groups are empty and every row is hidden.
void TAttribShapesDlg::choose() {
  groups = graph ? groupssorted(*graph, chosen()) : std::vector<tvaluegroup>{};
  showrows();
  for (std::size_t k = 0; k < groups.size(); ++k)
    static_cast<tcombobox*>(rowcontrols_[k])->setitemindex(groupshape(static_cast<std::int32_t>(k) + 1));
}

// Reads the choosers as they stand now, so shapes[k] belongs to groups[k]. With no groups there is
// nothing to assign and no redraw.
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
  // OK and Apply run the same apply; OK also carries mrok to end the dialog. Cancel has no handler
  // here, so colours applied earlier stay.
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

// The prompt gives -1 from chosen(), which yields no groups and hides the rows. The colours are
// kept in swatchcolors and reach the labels only through apply.
void TattriblabelcolorsDlg::choose() {
  groups = graph && chosen() >= 0 ? groupssorted(*graph, chosen()) : std::vector<tvaluegroup>{};
  swatchcolors.clear();
  for (std::size_t k = 0; k < groups.size(); ++k)
    swatchcolors.push_back(partitioncolor(static_cast<std::int32_t>(k) + 1));
  showrows();
  for (std::size_t k = 0; k < groups.size(); ++k) paintswatch(*rowcontrols_[k], swatchcolors[k]);
}

// Besides the row's own colour this changes the shared partition palette at once, before any
// Apply. The entry is the group number modulo 18: row 0 writes entry 1, and row 18 gives 19 % 18,
// which is entry 1 again.
void TattriblabelcolorsDlg::swatchclick(std::size_t k) {
  if (k >= groups.size()) return;
  tcolorref c = 0;
  if (!vsstylewindows_askcolor(swatchcolors[k], c)) return;
  swatchcolors[k] = c;
  paintswatch(*rowcontrols_[k], c);
  // Later colourings by group number use it too.
  partitionpalette()[static_cast<std::size_t>((k + 1) % 18)] = c;
  // Clearing the modal result keeps a swatch click from ending the dialog.
  modalresult = mrnone;
}

void TattriblabelcolorsDlg::apply() {
  if (!graph) return;
  // groups and swatchcolors are parallel lists, both rebuilt in choose, and must stay the same
  // length.
  labelcolorgroups(*graph, groups, swatchcolors);
  if (redraw) redraw();
}

// ---- "Label Text" -----------------------------------------------------------------------

Tattriblabelstextdlg::Tattriblabelstextdlg() : tform("Tattriblabelstextdlg", "Label Text") {
  add<tlabel>("AttributeLabel", "Node Attribute to Use as Labels:");
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
  ComboBox1->onchange = [this] { choose(); };
  Edit1 = plainrow(*this, {"DecimalsLabel", "For numeric variables, number of decimal places:", rowend::none}, "Edit1",
                   "0");
  StringGrid1 = add<tstringgrid>("StringGrid1", 2, 2);
  StringGrid1->setediting(true);
  StringGrid1->setcolwidth(0, 64);
  StringGrid1->setcolwidth(1, 168);
  auto* ok = buttons().add<tbutton>("BitBtn3", "OK", mrok);
  ok->onclick = [this] { apply(); };
  buttons().add<tbutton>("BitBtn1", "Cancel", mrcancel)->setcancel(true);
  applybutton = buttons().add<tbutton>("applybutton", "Apply");
  applybutton->onclick = [this] { apply(); };
}

// Refills the grid from the network, so texts typed but not applied are lost. Cells are addressed
// as column, row: row 0 is the heading and row i is node i, hence np + 1 rows. A node that is not
// available shows an empty label.
void Tattriblabelstextdlg::activate(TGraph& g) {
  graph = &g;
  ComboBox1->setitems(g.alist);
  ComboBox1->setitemindex(g.alist.empty() ? -1 : 0);
  StringGrid1->setrowcount(g.np + 1);
  StringGrid1->setcell(1, 0, "Label");
  for (std::int32_t i = 1; i <= g.np; ++i) {
    StringGrid1->setcell(0, i, g.node(i).key());
    StringGrid1->setcell(1, i, g.node(i).available() ? g.node(i).labeltext : std::string());
  }
}

// Builds label texts from the chosen attribute and puts them in the grid only; the network takes
// them in apply. The grid's present texts go in first, so an entry that labeltextsbyattrib does
// not set comes back as typed.
void Tattriblabelstextdlg::choose() {
  if (!graph) return;
  std::vector<std::string> texts(static_cast<std::size_t>(graph->np) + 1);
  for (std::int32_t i = 1; i <= graph->np; ++i) texts[static_cast<std::size_t>(i)] = StringGrid1->cell(1, i);
  // A blank decimals box means 2 places, although the box starts out as "0". A value that
  // readwholebox refuses ends the method with the grid unchanged.
  std::int32_t decimals = 2;
  if (!trimblanks(Edit1->text()).empty() && !readwholebox(*Edit1, decimals, 0, reportdecimalsmax)) return;
  labeltextsbyattrib(*graph, ComboBox1->itemindex(), decimals, texts);
  for (std::int32_t i = 1; i <= graph->np; ++i) StringGrid1->setcell(1, i, texts[static_cast<std::size_t>(i)]);
}

// Takes the texts from the grid, not from the attribute, so labels edited by hand count as much as
// generated ones. texts[0] stays empty because nodes count from 1.
void Tattriblabelstextdlg::apply() {
  if (!graph) return;
  std::vector<std::string> texts(static_cast<std::size_t>(graph->np) + 1);
  for (std::int32_t i = 1; i <= graph->np; ++i) texts[static_cast<std::size_t>(i)] = StringGrid1->cell(1, i);
  applylabeltexts(*graph, texts);
  if (redraw) redraw();
}

// ---- "Attribute Values" ----------------------------------------------------------------

TNodePropertiesDlg::TNodePropertiesDlg() : tform("TNodePropertiesDlg", "Attribute Values") {
  ValueListEditor1 = add<tstringgrid>("ValueListEditor1", 2, 1);
  ValueListEditor1->setfixedcols(0);
  // No fixed rows or columns: row 0 already holds an attribute, not a heading.
  ValueListEditor1->setfixedrows(0);
  ValueListEditor1->setcolwidth(0, 69);
  ValueListEditor1->setcolwidth(1, 80);
}

// popnode selects the node, so it must be set before this call. If attributerows fails, the grid
// keeps what it showed.
void TNodePropertiesDlg::activate(const TGraph& g) {
  std::vector<std::pair<std::string, std::string>> rows;
  if (!attributerows(g, popnode, rows)) return;
  // The grid keeps at least one row even for a node without attributes; blanking row 0 first stops
  // an old value from remaining there.
  ValueListEditor1->setrowcount(std::max<int>(static_cast<int>(rows.size()), 1));
  ValueListEditor1->setcell(0, 0, "");
  ValueListEditor1->setcell(1, 0, "");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    ValueListEditor1->setcell(0, static_cast<int>(r), rows[r].first);
    ValueListEditor1->setcell(1, static_cast<int>(r), rows[r].second);
  }
}

// ---- "Add Link" --------------------------------------------------------------------------

TAddLinkDlg::TAddLinkDlg() : tform("TAddLinkDlg", "Add Link") {
  Memo1 = add<tmemo>("Memo1");
  setflow(tflow::grid, 2);
  ComboBox1 = comborow(*this, {"FromLabel", "From:", rowend::none}, "ComboBox1", tcombostyle::dropdown, {});
  ComboBox2 = comborow(*this, {"ToLabel", "To:", rowend::none}, "ComboBox2", tcombostyle::dropdown, {});
  Edit1 = plainrow(*this, {"ValueLabel", "Value:", rowend::none}, "Edit1", "1");
  auto* addbtn = buttons().add<tbutton>("AddBtn", "&Add");
  // Add only writes a line into the memo. The graph changes when Apply passes all the memo's lines
  // to addlinksfromtext, so lines can be edited or typed by hand before that.
  addbtn->onclick = [this] { Memo1->addline(addlinkline(ComboBox1->text(), ComboBox2->text(), Edit1->text())); };
  auto* applybtn = buttons().add<tbutton>("ApplyBtn", "A&pply");
  applybtn->onclick = [this] {
    if (!graph) return;
    addlinksfromtext(*graph, Memo1->lines());
    if (redraw) redraw();
  };
  buttons().add<tbutton>("OKBtn", "&OK", mrok);
  buttons().add<tbutton>("CancelBtn", "&Cancel", mrcancel);
}

// ---- "Line Color by Node Group" -----------------------------------------------------------

TAttribLineColorDlg::TAttribLineColorDlg() : tform("TAttribLineColorDlg", "Line Color by Node Group") {
  ComboBox1 = add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
  ComboBox1->onchange = [this] { colour(); };
  auto* w = add<tgroupbox>("WithinGroup", "Within Groups");
  pWithinColor = w->add<tbutton>("pWithinColor", "");
  pWithinColor->onclick = [this] { swatchclick(true); };
  WithinCheckBox = w->add<tcheckbox>("WithinCheckBox", "Visible", true);
  WithinCheckBox->onclick = [this] { colour(); };
  auto* b = add<tgroupbox>("BetweenGroup", "Between Groups");
  pBetweenColor = b->add<tbutton>("pBetweenColor", "");
  pBetweenColor->onclick = [this] { swatchclick(false); };
  BetweenCheckBox = b->add<tcheckbox>("BetweenCheckBox", "Visible", true);
  BetweenCheckBox->onclick = [this] { colour(); };
  pEI = add<tlabel>("pEI", "");
  RefreshBtn = buttons().add<tbutton>("RefreshBtn", "Refresh");
  RefreshBtn->onclick = [this] { colour(); };
  // Closing clears the index text, so a reopened window does not show a figure from an earlier
  // colouring.
  onclose = [this] { pEI->setcaption(""); };
}

// The list is rebuilt only when its names, leaving out "Select:", differ from the network's, so
// reopening keeps the chosen attribute. The empty test must come first, as begin() + 1 is not
// valid on an empty list. The swatches are repainted each time from the graph's settings.
void TAttribLineColorDlg::activate(TGraph& g) {
  graph = &g;
  std::vector<std::string> items = ComboBox1->items();
  if (items.empty() || std::vector<std::string>(items.begin() + 1, items.end()) != g.alist) {
    items = {"Select:"};
    items.insert(items.end(), g.alist.begin(), g.alist.end());
    ComboBox1->setitems(items);
    ComboBox1->setitemindex(0);
  }
  paintswatch(*pWithinColor, g.settings.withincolor);
  paintswatch(*pBetweenColor, g.settings.betweencolor);
}

// Emptying the list forces activate to rebuild it and return to "Select:", even if the new network
// has the same attribute names.
void TAttribLineColorDlg::follow(TGraph& g) {
  ComboBox1->setitems({});
  activate(g);
}

// The shared handler for the list, both "Visible" boxes and Refresh, so each of them recolours
// from the current state of all the controls.
void TAttribLineColorDlg::colour() {
  if (!graph) return;
  if (graph->attributecount() < 1) {
    sys::messagebox(sys::msgkind::error,
                    "No attributes available. Use File|Open|Attributes to open an attribute file.");
    return;
  }
  // The choice is stored in the graph even when nothing is coloured: "Select:" stores -1, which
  // tells swatchclick that there are no group lines to recolour.
  graph->currentattr = ComboBox1->itemindex() - 1;
  if (graph->currentattr <= 0) return;
  const tgroupcounts c =
      colorlinesbygroups(*graph, graph->currentattr, graph->settings.withincolor, graph->settings.betweencolor,
                         WithinCheckBox->checked(), BetweenCheckBox->checked());
  pEI->setcaption(eiindextext(c));
  if (redraw) redraw();
}

void TAttribLineColorDlg::swatchclick(bool within) {
  if (!graph) return;
  // A reference into the graph's settings: the assignment below changes the network's own colour,
  // which activate and colour read later.
  tcolorref& setting = within ? graph->settings.withincolor : graph->settings.betweencolor;
  tcolorref c = 0;
  if (!vsstylewindows_askcolor(setting, c)) return;
  setting = c;
  paintswatch(within ? *pWithinColor : *pBetweenColor, c);
  // Only the lines on the clicked side, within or between, are recoloured. Without a current
  // grouping the new colour just waits in the settings for the next colour().
  if (graph->currentattr > 0) {
    recolorgrouplines(*graph, graph->currentattr, within, c);
    if (redraw) redraw();
  }
}

// ---- "Line Style" -------------------------------------------------------------------------

TLineStyleGeneral::TLineStyleGeneral() : tform("TLineStyleGeneral", "Line Style") {
  LineStyle = comborow(*this, {"LineStyleLabel", "Line Style:", rowend::none}, "LineStyle", tcombostyle::dropdownlist,
                       linestylenames());
  add<tlabel>("NoteLabel", "This will change the line style for all ties currently active.");
  // A choice takes effect at once and also becomes the default style; OK merely closes. The list
  // position is cast to tpenstyle, so linestylenames must keep the order of that enum.
  LineStyle->onchange = [this] {
    if (!graph || LineStyle->itemindex() < 0) return;
    graph->settings.defaultlinkstyle = static_cast<tpenstyle>(LineStyle->itemindex());
    stylealllines(*graph, LineStyle->itemindex());
    if (redraw) redraw();
  };
  buttons().add<tbutton>("OKBtn", "OK", mrok)->setdefault(true);
}

void runlinestyle(TGraph& g, TLineStyleGeneral& dlg, std::function<void()> redraw) {
  dlg.graph = &g;
  dlg.redraw = std::move(redraw);
  dlg.LineStyle->setitemindex(static_cast<int>(g.settings.defaultlinkstyle));
  dlg.showmodal();
  // The dialog outlives this call, so the graph is let go; a later change event then returns at
  // once instead of touching a network that may be gone.
  dlg.graph = nullptr;
}

// ---- the relation windows ---------------------------------------------------------------

trelationchoice relationchoice(const ttieselector& ties, std::int32_t nr) {
  trelationchoice c;
  c.checked.assign(static_cast<std::size_t>(std::max(nr, 0)) + 1, false);
  for (std::int32_t r = 1; r <= nr && static_cast<std::size_t>(r) <= ties.ticked.size(); ++r)
    c.checked[static_cast<std::size_t>(r)] = ties.ticked[static_cast<std::size_t>(r - 1)];
  c.op = ties.op;
  c.cut = isnumeric(trimcontrols(ties.cutoff)) ? strtoreal(trimcontrols(ties.cutoff)) : 0;
  return c;
}

Tcolorlinesbyrelationdlg::Tcolorlinesbyrelationdlg()
    : tform("Tcolorlinesbyrelationdlg", "Color Lines by Relation Type") {
  auto* m = add<tgroupbox>("MultiplexGroup", "For dyads with multiplex relations:");
  Multiplex = m->add<tbutton>("Multiplex", "");
  // Just remembers the colour; lines change when apply runs.
  Multiplex->onclick = [this] {
    tcolorref c = 0;
    if (!vsstylewindows_askcolor(multiplexcolor, c)) return;
    multiplexcolor = c;
    paintswatch(*Multiplex, c);
  };
  MultiplexSize = plainrow(*m, {"MultiplexSizeLabel", "Thickness:", rowend::none}, "MultiplexSize", "2");
  auto* u = add<tgroupbox>("UniqueGroup", "For dyads w/ just one kind of relation:");
  u->add<tlabel>("UniqueColorLabel", "Color for Unique Ties:");
  Grid1 = u->add<tpanel>("Grid1");
  Grid1->setflow(tflow::grid, 2);
  ApplyBtn = buttons().add<tbutton>("ApplyBtn", "Apply");
  ApplyBtn->onclick = [this] { apply(); };
}

// Starts afresh each time: colours picked by hand earlier are dropped, checked relations get the
// partition colour of their number, the rest the button face colour, and the multiplex colour
// returns to silver. Swatches from a network with more relations are hidden and reused.
void Tcolorlinesbyrelationdlg::activate(TGraph& g, const trelationchoice& c) {
  graph = &g;
  choice = c;
  colors.assign(static_cast<std::size_t>(g.nr) + 1, colors::btnface);
  while (swatches_.size() < static_cast<std::size_t>(g.nr)) {
    // Relations count from 1, so swatch r sits at swatches_[r - 1] while its colour is colors[r].
    const std::size_t r = swatches_.size() + 1;
    auto* b = Grid1->add<tbutton>("Color" + std::to_string(r), "");
    b->onclick = [this, r] { swatchclick(r); };
    swatches_.push_back(b);
    names_.push_back(Grid1->add<tlabel>("Relation" + std::to_string(r), ""));
  }
  for (std::size_t k = 0; k < swatches_.size(); ++k) {
    const std::int32_t r = static_cast<std::int32_t>(k) + 1;
    const bool used = r <= g.nr;
    swatches_[k]->setvisible(used);
    names_[k]->setvisible(used);
    if (!used) continue;
    if (static_cast<std::size_t>(r) < c.checked.size() && c.checked[static_cast<std::size_t>(r)])
      colors[static_cast<std::size_t>(r)] = partitioncolor(r);
    paintswatch(*swatches_[k], colors[static_cast<std::size_t>(r)]);
    names_[k]->setcaption(g.rlist[k]);
  }
  multiplexcolor = colors::silver;
  paintswatch(*Multiplex, multiplexcolor);
}

void Tcolorlinesbyrelationdlg::swatchclick(std::size_t r) {
  // colors has nr + 1 entries, so this turns away a swatch whose relation the present network does
  // not have.
  if (r >= colors.size()) return;
  tcolorref c = 0;
  if (!vsstylewindows_askcolor(colors[r], c)) return;
  colors[r] = c;
  paintswatch(*swatches_[r - 1], c);
}

void Tcolorlinesbyrelationdlg::apply() {
  if (!graph) return;
  // An empty thickness (or 0) leaves the widths alone; one that is no whole
  // number is refused and nothing is coloured.
  std::int32_t size = 0;
  if (!trimblanks(MultiplexSize->text()).empty() && !readwholebox(*MultiplexSize, size, 0, linewidthmax)) return;
  colorlinesbyrelation(*graph, choice.checked, colors, choice.op, choice.cut, multiplexcolor, size);
  graph->unselectall(false);
  if (redraw) redraw();
}

TLineStyleByRelation::TLineStyleByRelation() : tform("TLineStyleByRelation", "Set Line Styles Based on Relations") {
  auto* m = add<tgroupbox>("MultiplexGroup", "For dyads with multiplex relations:");
  Multiplex = comborow(*m, {"MultiplexLabel", "Line style:", rowend::none}, "Multiplex", tcombostyle::dropdownlist,
                       linestylenames());
  Multiplex->setitemindex(0);
  Multiplex->onchange = [this] { apply(); };
  auto* u = add<tgroupbox>("UniqueGroup", "For dyads w/ just one kind of relation:");
  Grid1 = u->add<tpanel>("Grid1");
  Grid1->setflow(tflow::grid, 2);
  ApplyBtn = buttons().add<tbutton>("ApplyBtn", "Apply");
  ApplyBtn->onclick = [this] { apply(); };
}

// Unlike the relation colours, styles set earlier survive the resize, and fillrelationstyles then
// works on them with the checked relations.
void TLineStyleByRelation::activate(TGraph& g, const trelationchoice& c) {
  graph = &g;
  choice = c;
  cells.resize(static_cast<std::size_t>(g.nr) + 1);
  fillrelationstyles(c.checked, cells);
  while (choosers_.size() < static_cast<std::size_t>(g.nr)) {
    const std::size_t r = choosers_.size() + 1;
    auto* b = Grid1->add<tcombobox>("Style" + std::to_string(r), tcombostyle::dropdownlist, linestylenames());
    // Stores the style's name for relation r and restyles the lines right away, without waiting
    // for the Apply button.
    b->onchange = [this, r, b] {
      if (r < cells.size() && b->itemindex() >= 0)
        cells[r] = linestylenames()[static_cast<std::size_t>(b->itemindex())];
      apply();
    };
    choosers_.push_back(b);
    names_.push_back(Grid1->add<tlabel>("Relation" + std::to_string(r), ""));
  }
  for (std::size_t k = 0; k < choosers_.size(); ++k) {
    const std::size_t r = k + 1;
    const bool used = r <= static_cast<std::size_t>(g.nr);
    const bool checked = used && r < c.checked.size() && c.checked[r];
    choosers_[k]->setvisible(used);
    names_[k]->setvisible(used);
    if (!used) continue;
    const std::int32_t code = linestylecode(cells[r]);
    // Codes 0 to 5 are used as list positions; for a higher code the chooser shows no selection.
    choosers_[k]->setitemindex(code <= 5 ? code : -1);
    // An unchecked relation keeps its chooser but gets an empty caption. rlist counts from 0, so
    // relation r is rlist[r - 1].
    names_[k]->setcaption(checked ? g.rlist[k] : std::string());
  }
}

// Uses the ticks, operator and cutoff saved by the last activate; later changes in the tie
// selector need another activate. The multiplex style is read from its list at this moment and
// goes through linestylecode.
void TLineStyleByRelation::apply() {
  if (!graph) return;
  stylelinesbyrelation(*graph, choice.checked, cells, choice.op, choice.cut, linestylecode(Multiplex->text()));
  graph->unselectall(false);
  if (redraw) redraw();
}

}  // namespace vt::drawing
