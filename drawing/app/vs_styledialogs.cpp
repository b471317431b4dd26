/*
 * Shows the dialogs that set how nodes, labels and ties are drawn, and carries accepted values
 * into the graph. Typically a run function fills a dialog from the settings, shows it modally,
 * reads its boxes and only then changes settings and graph, so that Cancel leaves both alone. The
 * run functions that return a bool give true only when something was applied. tstylewindows keeps
 * the dialogs, each built on first use, so controls that a run function does not fill keep their
 * last state between showings.
 */
#include "drawing/app/vs_styledialogs.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_stylewindows.h"
#include "drawing/model/ushape.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formrows.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

namespace {

// The button closes the form with mrok, the one result that the run functions returning a bool
// take as acceptance.
tbutton* vsstyledialogs_ok(tform& f) {
  tbutton* b = f.buttons().add<tbutton>("OKBtn", "OK", mrok);
  b->setdefault(true);
  return b;
}

tbutton* vsstyledialogs_cancel(tform& f) {
  tbutton* b = f.buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  b->setcancel(true);
  return b;
}

// An integer edit: false with the box named in the refusal when it holds
// none in lo..hi.
bool vsstyledialogs_int(tedit& e, std::int32_t& v, std::int32_t lo, std::int32_t hi) {
  return readwholebox(e, v, lo, hi);
}

// OK refuses the boxes that hold no whole number in lo..hi, and the form
// stays open with what was typed.
void vsstyledialogs_okreads(tform& f, tbutton& ok, std::vector<tedit*> boxes, std::int32_t lo, std::int32_t hi) {
  // The pointers are copied into the handler, so this must be called after the edits are made. The
  // form is held by reference, which works because the button belongs to it.
  ok.onclick = [&f, boxes, lo, hi] {
    // A dialog kind without such an edit passes a null pointer, which is skipped. The first
    // refused box ends the check.
    for (tedit* b : boxes)
      if (b && !wholeboxok(f, *b, lo, hi)) return;
  };
}

// The sizes a node size or font size box takes.
std::int32_t vsstyledialogs_sizemax(bool nodesize) { return nodesize ? nodesizemax : fontsizemax; }
// A node may shrink to size 0, while a label font needs at least 1.
std::int32_t vsstyledialogs_sizemin(bool nodesize) { return nodesize ? 0 : 1; }

// The colour list: the named colours, with the current one first when it
// has no name.
void vsstyledialogs_fillcolors(tcombobox& c, tcolorref current) {
  std::vector<std::string> items;
  std::int32_t at = -1;
  for (const auto& [name, col] : namedcolors()) {
    // The size of the list before the name is added is the row that name will get: maroon as the
    // current colour gives row 1. The first match wins.
    if (col == current && at < 0) at = static_cast<std::int32_t>(items.size());
    items.push_back(name);
  }
  if (at < 0) {
    // An unnamed colour gets a row of its own, so the list can show that none of the names
    // applies. The 16 names then become 17 rows.
    items.insert(items.begin(), "Current");
    at = 0;
  }
  c.setitems(items);
  c.setitemindex(at);
}

// Finds the colour by the text of the row. "Current" matches no name and so returns the colour
// passed in, which is why accepting an untouched list keeps an unnamed colour. No named colour may
// therefore be called "Current".
tcolorref vsstyledialogs_chosencolor(const tcombobox& c, tcolorref current) {
  for (const auto& [name, col] : namedcolors())
    if (name == c.text()) return col;
  return current;
}

// The extra first row moves the names down by one, so row 1 holds names[0]. Relations are numbered
// from 1 and can use the row as it is; attributes are numbered from 0 and need the row minus 1.
std::vector<std::string> vsstyledialogs_with(const char* first, const std::vector<std::string>& names) {
  std::vector<std::string> r{first};
  r.insert(r.end(), names.begin(), names.end());
  return r;
}

const char* const vsstyledialogs_nonetwork =
    "No network data available. Use File|Open|..|Network to open a network data file.";

}  // namespace

// The style sheet replaces the one the widget had, so painting again does not pile up rules.
// snprintf cuts the text at the buffer's end rather than writing past it.
void paintswatch(tcontrol& c, tcolorref color) {
  char css[64];
  std::snprintf(css, sizeof css, "background-color: #%s;", colortohex(color).c_str());
  c.widget()->setStyleSheet(css);
}

// Built on the first call and kept, so the reference stays valid. The names serve both as rows of
// the colour lists and as keys for finding the chosen colour, so each has to be unique.
const std::vector<std::pair<std::string, tcolorref>>& namedcolors() {
  static const std::vector<std::pair<std::string, tcolorref>> list = {
      {"Black", colors::black},   {"Maroon", colors::maroon},   {"Green", colors::green}, {"Olive", colors::olive},
      {"Navy", colors::navy},     {"Purple", colors::purple},   {"Teal", colors::teal},   {"Gray", colors::gray},
      {"Silver", colors::silver}, {"Red", colors::red},         {"Lime", colors::lime},   {"Yellow", colors::yellow},
      {"Blue", colors::blue},     {"Fuchsia", colors::fuchsia}, {"Aqua", colors::aqua},   {"White", colors::white}};
  return list;
}

// ---- one property for a set of nodes ------------------------------------------------

namespace {

// The fixed texts of one kind of node property: the form's name and caption, the label of its box,
// and the name under which a default is stored.
struct vsstyledialogs_prop {
  const char* cls;
  const char* caption;
  const char* prompt;
  const char* value;
};

// The colour kinds have an empty prompt because their dialog shows a bare list without a label.
vsstyledialogs_prop vsstyledialogs_of(tnodeproperty p) {
  switch (p) {
    case tnodeproperty::nodecolor:
      return {"TAskNodeColor", "Node Color", "", "NodeColor"};
    case tnodeproperty::nodesize:
      return {"TAskNodeSize", "Node Size", "Size of nodes (in points):", "NodeSize"};
    case tnodeproperty::nodeshape:
      return {"TAskNodeShape", "Node Shape", "Shape of nodes:", "NodeShape"};
    case tnodeproperty::fontcolor:
      return {"TAskLabelColor", "Label Color", "", "FontColor"};
    case tnodeproperty::fontsize:
      return {"TAskLabelSize", "Label Size", "Size of labels (in points):", "FontSize"};
    case tnodeproperty::rimcolor:
      return {"TAskRimColor", "Rim Color", "", "NodeRimColor"};
  }
  return {"", "", "", ""};
}

// A row number doubles as the ordinal of a tshape: runnodeproperty selects the row by casting the
// shape and turns the chosen row back with shapefromordinal. The names must therefore stay in the
// order of that enumeration; "diamond", for example, is row 7.
const std::vector<std::string>& vsstyledialogs_shapes() {
  static const std::vector<std::string> names = {"nothing", "circle",       "square",        "uptriangle",
                                                 "box",     "downtriangle", "circlebox",     "diamond",
                                                 "plus",    "thing",        "rounded square"};
  return names;
}

}  // namespace

TAskNodeProperty::TAskNodeProperty(tnodeproperty p)
    : tform(vsstyledialogs_of(p).cls, vsstyledialogs_of(p).caption), which(p) {
  const auto d = vsstyledialogs_of(p);
  setflow(tflow::grid, 2);
  // Just one input is made, depending on the kind: an edit for sizes, a list for shapes or a list
  // for colours. runnodeproperty has to branch the same way, since it may touch only the control
  // that exists.
  switch (p) {
    case tnodeproperty::nodesize:
    case tnodeproperty::fontsize:
      LabeledEdit1 = plainrow(*this, {"LabeledEdit1Label", d.prompt, rowend::none}, "LabeledEdit1");
      break;
    case tnodeproperty::nodeshape:
      ShapeList =
          comborow(*this, {"ShapeListLabel", d.prompt, rowend::none}, "ShapeList", tcombostyle::dropdownlist, {});
      ShapeList->setitems(vsstyledialogs_shapes());
      break;
    default:
      ColorListBox1 = add<tcombobox>("ColorListBox1", tcombostyle::dropdownlist);
      break;
  }
  SetAsDefault = add<tcheckbox>("SetAsDefault", "Set as default");
  OKBtn = vsstyledialogs_ok(*this);
  // Called for every kind, though only the two sizes have an edit to check; the helper skips the
  // pointer otherwise.
  vsstyledialogs_okreads(*this, *OKBtn, {LabeledEdit1}, vsstyledialogs_sizemin(p == tnodeproperty::nodesize),
                         vsstyledialogs_sizemax(p == tnodeproperty::nodesize));
  vsstyledialogs_cancel(*this);
}

// The dialog starts from the current default and not from the look of any node. After OK the value
// becomes the default for this run in any case and is applied to the nodes; "Set as default"
// decides only whether it is also stored for later runs.
bool runnodeproperty(TGraph& g, TAskNodeProperty& dlg) {
  tdrawsettings& s = g.settings;
  const auto d = vsstyledialogs_of(dlg.which);
  switch (dlg.which) {
    case tnodeproperty::nodecolor:
      vsstyledialogs_fillcolors(*dlg.ColorListBox1, s.defaultnodecolor);
      break;
    case tnodeproperty::fontcolor:
      vsstyledialogs_fillcolors(*dlg.ColorListBox1, s.defaultfontcolor);
      break;
    case tnodeproperty::rimcolor:
      vsstyledialogs_fillcolors(*dlg.ColorListBox1, s.defaultrimcolor);
      break;
    case tnodeproperty::nodesize:
      dlg.LabeledEdit1->settext(std::to_string(s.defaultnodesize));
      break;
    case tnodeproperty::fontsize:
      dlg.LabeledEdit1->settext(std::to_string(s.defaultfontsize));
      break;
    case tnodeproperty::nodeshape:
      dlg.ShapeList->setitemindex(static_cast<int>(s.defaultnodeshape));
      break;
  }
  if (dlg.showmodal() != mrok) return false;
  const bool save = dlg.SetAsDefault->checked();
  const bool always = dlg.which == tnodeproperty::rimcolor;
  switch (dlg.which) {
    case tnodeproperty::nodecolor:
    case tnodeproperty::fontcolor:
    case tnodeproperty::rimcolor: {
      // A reference to the setting itself, so the assignment below changes the default. The old
      // value also serves as the answer when the "Current" row is left chosen.
      tcolorref& cur = dlg.which == tnodeproperty::nodecolor   ? s.defaultnodecolor
                       : dlg.which == tnodeproperty::fontcolor ? s.defaultfontcolor
                                                               : s.defaultrimcolor;
      cur = vsstyledialogs_chosencolor(*dlg.ColorListBox1, cur);
      // The lambda gets a copy of the colour and does not depend on the settings while the nodes
      // are changed.
      const tcolorref c = cur;
      const tnodeproperty w = dlg.which;
      applytonodes(g, always, [c, w](tnode& n) {
        if (w == tnodeproperty::nodecolor) n.color = c;
        else if (w == tnodeproperty::fontcolor) n.font.color = c;
        else n.rimcolor = c;
      });
      if (save) regwritecolor(d.value, c);
      break;
    }
    case tnodeproperty::nodesize:
    case tnodeproperty::fontsize: {
      std::int32_t v = 0;
      const bool node = dlg.which == tnodeproperty::nodesize;
      // The OK handler only checked the box; the value is fetched here. A refusal returns before
      // the default or a node has changed.
      if (!vsstyledialogs_int(*dlg.LabeledEdit1, v, vsstyledialogs_sizemin(node), vsstyledialogs_sizemax(node)))
        return false;
      (node ? s.defaultnodesize : s.defaultfontsize) = v;
      // Both arms name an int field, so the conditional yields the field to be written: the
      // symbol's size or the label font's.
      applytonodes(g, false, [v, node](tnode& n) { (node ? n.size : n.font.size) = v; });
      if (save) regwriteinteger(d.value, v);
      break;
    }
    case tnodeproperty::nodeshape: {
      const tshape sh = shapefromordinal(dlg.ShapeList->itemindex());
      s.defaultnodeshape = sh;
      applytonodes(g, false, [sh](tnode& n) { n.shape = sh; });
      // The shape is stored by its ordinal, so reordering tshape would change the meaning of
      // numbers stored earlier.
      if (save) regwriteinteger(d.value, static_cast<std::int32_t>(sh));
      break;
    }
  }
  return true;
}

TAskLabelStyle::TAskLabelStyle() : tform("TAskLabelStyle", "Placement of Node Labels") {
  RelativeToLines = add<tradiogroup>(
      "RelativeToLines", "Relative to lines:", std::vector<std::string>{"On top of lines", "Underneath lines"}, 1);
  SetAsDefault1 = add<tcheckbox>("SetAsDefault1", "Set as default");
  WhenToDraw = add<tradiogroup>("WhenToDraw", "When to draw:",
                                std::vector<std::string>{"Before node symbols", "Same time", "After node symbols"}, 1);
  SetAsDefault2 = add<tcheckbox>("SetAsDefault2", "Set as default");
  OKBtn = vsstyledialogs_ok(*this);
}

bool runlabelstyle(TGraph& g, TAskLabelStyle& dlg) {
  if (dlg.showmodal() != mrok) return false;
  // Row 0 means on top of the lines. The other row, and also no choice at all, means underneath.
  g.settings.labelontop = dlg.RelativeToLines->itemindex() == 0;
  // The row is the setting's value: 0 before the symbols, 1 at the same time, 2 after them.
  // Without a choice the previous value stays.
  if (dlg.WhenToDraw->itemindex() >= 0) g.settings.labeltime = dlg.WhenToDraw->itemindex();
  // Each group has a default box of its own, so one answer can be stored without the other.
  if (dlg.SetAsDefault1->checked()) regwriteinteger("NodeLabelOnTop", g.settings.labelontop ? 1 : 0);
  if (dlg.SetAsDefault2->checked()) regwriteinteger("NodeLabelTime", g.settings.labeltime);
  return true;
}

// ---- the on/off switches ------------------------------------------------------------

namespace {

// Texts and control names for one switch. onoff and applyto name the two radio groups, and preset
// is the row of the second one chosen at the start: 0 for all, 1 for only the active ones.
struct vsstyledialogs_sw {
  const char* cls;
  const char* caption;
  const char* onoff;
  const char* onoffcaption;
  const char* on;
  const char* off;
  const char* applyto;
  const char* all;
  const char* active;
  int preset;
};

// Node labels start with "Only active nodes", the two switches for ties with "All ties".
vsstyledialogs_sw vsstyledialogs_of(tswitch w) {
  switch (w) {
    case tswitch::arrowheads:
      return {"TArrowHeadsDlg",
              "Arrow Heads",
              "pArrowheadsOnOff",
              "Arrow heads:",
              "On",
              "Off",
              "pApplyArrowHeadsTo",
              "All ties",
              "Only active ties",
              0};
    case tswitch::nodelabels:
      return {"TNodeLabelsDlg",
              "Node Labels",
              "pNodeLabelsOnOff",
              "Turn labels ...",
              "On",
              "Off",
              "pApplyNodeLabelsTo",
              "All nodes",
              "Only active nodes",
              1};
    case tswitch::linkweights:
      return {"TEdgeWeightsDlg", "Link Weights",        "pEdgeWeightsOnOff", "Link weights:",    "Visible",
              "Invisible",       "pApplyEdgeWeightsTo", "All ties",          "Only active ties", 0};
  }
  return {};
}

}  // namespace

tswitchdlg::tswitchdlg(tswitch w) : tform(vsstyledialogs_of(w).cls, vsstyledialogs_of(w).caption), which(w) {
  const auto d = vsstyledialogs_of(w);
  OnOff = add<tradiogroup>(d.onoff, d.onoffcaption, std::vector<std::string>{d.on, d.off}, 0);
  // The preset counts only when the dialog is built. runswitch does not set this group again, so a
  // dialog that is kept remembers the last choice.
  ApplyTo = add<tradiogroup>(d.applyto, "Apply to:", std::vector<std::string>{d.all, d.active}, d.preset);
  OKBtn = vsstyledialogs_ok(*this);
  CancelBtn = vsstyledialogs_cancel(*this);
}

// on works in both directions: its value selects the row shown, and after OK it holds the new
// choice. Cancel leaves it untouched. Row 0 is the first text of the group, "On" or "Visible",
// hence the reversed look of the mapping.
bool runswitch(TGraph& g, tswitchdlg& dlg, bool& on) {
  dlg.OnOff->setitemindex(on ? 0 : 1);
  if (dlg.showmodal() != mrok) return false;
  on = dlg.OnOff->itemindex() == 0;
  const bool all = dlg.ApplyTo->itemindex() == 0;
  switch (dlg.which) {
    case tswitch::arrowheads:
      setarrowheads(g, on, all);
      break;
    case tswitch::nodelabels:
      setnodelabels(g, on, all);
      break;
    case tswitch::linkweights:
      setlinkweights(g, on, all);
      break;
  }
  return true;
}

// ---- sizes and colours by an attribute or a relation ----------------------------------

namespace {

// Texts for one kind of range dialog. An empty group leaves out the group box, and an empty
// mincaption leaves out both size boxes.
struct vsstyledialogs_range {
  const char* cls;
  const char* caption;
  const char* group;
  const char* choose;
  const char* mincaption;
  const char* maxcaption;
};

vsstyledialogs_range vsstyledialogs_of(trangekind k) {
  switch (k) {
    case trangekind::nodesize:
      return {"Tattribsizedlg",    "Size of Nodes",      "Based on attribute values",
              "Select attribute:", "Minimum node size:", "Maximum node size:"};
    case trangekind::labelsize:
      return {"Tlabelsizebyattribdlg", "Size of Label Font",  "Based on attribute values",
              "Select attribute:",     "Minimum label size:", "Maximum label size:"};
    case trangekind::linewidth:
      return {"Tlinewidthdlg",
              "Line Width Proportional to Tie Strength",
              "Options",
              "Using which relation?",
              "Minimum line width:",
              "Maximum line width:"};
    case trangekind::arrowsize:
      return {"TArrowSizeByAttr", "Arrowhead Size by Attribute", "Options", "Using which relation?", "Minimum size:",
              "Maximum size:"};
    case trangekind::tiecolor:
      return {"Trelationtiecolordlg", "Line color based on tie strength", "", "Using which relation?", "", ""};
  }
  return {};
}

// The largest bound of a range dialog's two boxes (each from 0): the
// largest size its kind may draw.
std::int32_t vsstyledialogs_rangemax(trangekind k) {
  // The default covers node sizes and also the tie colours, whose dialog has no size boxes, so
  // that the bound checks nothing there.
  switch (k) {
    case trangekind::labelsize:
      return fontsizemax;
    case trangekind::linewidth:
      return linewidthmax;
    case trangekind::arrowsize:
      return headsizemax;
    default:
      return nodesizemax;
  }
}

// The chosen entry after the first ("<None>"): 0 for none.
std::int32_t vsstyledialogs_choice(const trangedlg& dlg) { return std::max(dlg.ComboBox1->itemindex(), 0); }

// Both boxes are read into locals first, so lo and hi change only when both hold a number in
// range.
bool vsstyledialogs_bounds(const trangedlg& dlg, std::int32_t& lo, std::int32_t& hi) {
  std::int32_t a = 0, b = 0;
  const std::int32_t smin = 0, smax = vsstyledialogs_rangemax(dlg.kind);
  if (!vsstyledialogs_int(*dlg.pMinSize, a, smin, smax) || !vsstyledialogs_int(*dlg.pMaxSize, b, smin, smax))
    return false;
  lo = a;
  hi = b;
  return true;
}

void vsstyledialogs_relations(TGraph& g, trangedlg& dlg) {
  dlg.ComboBox1->setitems(vsstyledialogs_with("<None>", g.rlist));
  // Row 0 is "<None>", so the row equals the relation's number. The clamp keeps the choice inside
  // the list: with 3 relations and a currentrel of 5, row 3 is chosen.
  dlg.ComboBox1->setitemindex(std::clamp(g.currentrel, 0, g.nr));
}

}  // namespace

trangedlg::trangedlg(trangekind k) : tform(vsstyledialogs_of(k).cls, vsstyledialogs_of(k).caption), kind(k) {
  const auto d = vsstyledialogs_of(k);
  tcontainer* box = this;
  // The test looks at the first character, so an empty text puts the controls straight on the
  // form. box then names whichever container holds them.
  if (*d.group) box = add<tgroupbox>("RangeGroup", d.group);
  box->setflow(tflow::grid, 2);
  ComboBox1 = comborow(*box, {"ComboBox1Label", d.choose, rowend::none}, "ComboBox1", tcombostyle::dropdownlist, {});
  // For the tie colour kind no size boxes are made, so runtiecolors must not use pMinSize or
  // pMaxSize.
  if (*d.mincaption) {
    pMinSize = plainrow(*box, {"pMinSizeLabel", d.mincaption, rowend::none}, "pMinSize");
    pMaxSize = plainrow(*box, {"pMaxSizeLabel", d.maxcaption, rowend::none}, "pMaxSize");
  }
  if (k == trangekind::nodesize) preverse = box->add<tcheckbox>("preverse", "Reverse attribute values");
  if (k == trangekind::tiecolor)
    add<tlabel>("NoteLabel",
                "To select colors for each class press the Colors button. Otherwise press OK to accept default "
                "colors.");
  OKBtn = vsstyledialogs_ok(*this);
  vsstyledialogs_okreads(*this, *OKBtn, {pMinSize, pMaxSize}, 0, vsstyledialogs_rangemax(k));
  CancelBtn = vsstyledialogs_cancel(*this);
  if (k == trangekind::tiecolor) {
    // This button closes the form with the same result as Cancel; the flag set on the click is
    // what tells the two apart in runtiecolors.
    ColorsBtn = buttons().add<tbutton>("ColorsBtn", "Colors", mrcancel);
    ColorsBtn->onclick = [this] { colorsasked = true; };
  }
}

bool runnodesizes(TGraph& g, trangedlg& dlg, tstylesettings& s) {
  if (g.attributecount() < 1) {
    sys::messagebox(sys::msgkind::error,
                    "No attributes available. Use File|Open|Attributes to open an attribute file.");
    return false;
  }
  dlg.ComboBox1->setitems(vsstyledialogs_with("<None>", g.alist));
  // currentattr counts from 0 and the list begins with "<None>", so attribute 2 is shown as row 3.
  // An index of -1 lands on "<None>".
  dlg.ComboBox1->setitemindex(std::clamp(g.currentattr + 1, 0, g.attributecount()));
  dlg.preverse->setchecked(s.nodesizes.reverse);
  dlg.pMinSize->settext(std::to_string(s.nodesizes.minsize));
  dlg.pMaxSize->settext(std::to_string(s.nodesizes.maxsize));
  // Cancel leaves the sizes and the settings as they were.
  if (dlg.showmodal() != mrok) return false;
  std::int32_t lo = 0, hi = 0;
  if (!vsstyledialogs_bounds(dlg, lo, hi)) return false;
  s.nodesizes = {lo, hi, dlg.preverse->checked()};
  // Taking 1 off undoes the shift: row 3 is attribute 2 again, and "<None>" becomes -1.
  sizenodes(g, vsstyledialogs_choice(dlg) - 1, s.nodesizes, g.settings.defaultnodesize);
  if (g.getanyselected()) g.unselectall(false);
  return true;
}

bool runlabelsizes(TGraph& g, trangedlg& dlg, tstylesettings& s) {
  // This list has no "<None>" row, so its row is the attribute index without any shift. With no
  // attributes nothing is chosen, and -1 is passed on.
  dlg.ComboBox1->setitems(g.alist);
  dlg.ComboBox1->setitemindex(g.alist.empty() ? -1 : 0);
  dlg.pMinSize->settext(std::to_string(s.labelmin));
  dlg.pMaxSize->settext(std::to_string(s.labelmax));
  if (dlg.showmodal() != mrok) return false;
  std::int32_t lo = 0, hi = 0;
  if (!vsstyledialogs_bounds(dlg, lo, hi)) return false;
  s.labelmin = lo;
  s.labelmax = hi;
  labelsizebyattrib(g, dlg.ComboBox1->itemindex(), lo, hi);
  return true;
}

bool runlinewidths(TGraph& g, trangedlg& dlg, tstylesettings& s) {
  if (g.nr < 1) {
    sys::messagebox(sys::msgkind::error, vsstyledialogs_nonetwork);
    return false;
  }
  vsstyledialogs_relations(g, dlg);
  dlg.pMinSize->settext(std::to_string(s.minwidth));
  dlg.pMaxSize->settext(std::to_string(s.maxwidth));
  if (dlg.showmodal() != mrok) return false;
  std::int32_t lo = 0, hi = 0;
  if (!vsstyledialogs_bounds(dlg, lo, hi)) return false;
  // The bounds are remembered in the style settings, from which the next showing fills the boxes.
  s.minwidth = lo;
  s.maxwidth = hi;
  const std::int32_t rel = vsstyledialogs_choice(dlg);
  // "<None>" gives 0, which leaves the current relation as it was, although linewidthbystrength
  // still runs with 0.
  if (rel > 0) g.currentrel = rel;
  linewidthbystrength(g, rel, lo, hi);
  return true;
}

bool runarrowsizes(TGraph& g, trangedlg& dlg, tstylesettings& s) {
  vsstyledialogs_relations(g, dlg);
  dlg.pMinSize->settext(std::to_string(s.thinarrowhead));
  dlg.pMaxSize->settext(std::to_string(s.fatarrowhead));
  if (dlg.showmodal() != mrok) return false;
  // The check comes after the dialog here, unlike in runlinewidths, but still before any setting
  // is changed.
  if (g.nr < 1) {
    sys::messagebox(sys::msgkind::error, vsstyledialogs_nonetwork);
    return false;
  }
  std::int32_t lo = 0, hi = 0;
  if (!vsstyledialogs_bounds(dlg, lo, hi)) return false;
  s.thinarrowhead = lo;
  s.fatarrowhead = hi;
  const std::int32_t rel = vsstyledialogs_choice(dlg);
  if (rel > 0) g.currentrel = rel;
  arrowsizebystrength(g, rel, lo, hi);
  return true;
}

bool runtiecolors(TGraph& g, trangedlg& dlg, Tpartitioncolorsdlg* palette) {
  if (g.nr < 1) {
    sys::messagebox(sys::msgkind::error, "No relations available. Use File|Open...|Network to open a network dataset.");
    return false;
  }
  vsstyledialogs_relations(g, dlg);
  // The dialog can be shown repeatedly. A flag left from an earlier click would make a plain
  // Cancel open the palette.
  dlg.colorsasked = false;
  if (dlg.showmodal() != mrok) {
    // The palette is opened only after this dialog has closed, and it may be null. The ties are
    // not coloured on this path, so the function returns false even when a palette entry was
    // changed.
    if (dlg.colorsasked && palette) runpartitioncolors(*palette);
    return false;
  }
  const std::int32_t rel = vsstyledialogs_choice(dlg);
  // Unlike the width and arrowhead dialogs, "<None>" is stored here as well and sets the current
  // relation to 0.
  g.currentrel = rel;
  colorlinesbystrength(g, rel);
  g.unselectall(false);
  return true;
}

// ---- "Line Width" ---------------------------------------------------------------------

TAskLineSize::TAskLineSize() : tform("TAskLineSize", "Line Width") {
  setflow(tflow::grid, 2);
  LabeledEdit1 = plainrow(*this, {"LabeledEdit1Label", "Width of lines:", rowend::none}, "LabeledEdit1");
  SetAsDefault = add<tcheckbox>("SetAsDefault", "Set as default");
  // The button has no modal result, so the form stays open and several widths can be tried in one
  // showing.
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "Apply");
  BitBtn1->onclick = [this] {
    std::int32_t w = 0;
    // The graph is set only while runlinesize shows the form. Without one, or with a width outside
    // 0..linewidthmax, the click does nothing further.
    if (!graph || !vsstyledialogs_int(*LabeledEdit1, w, 0, linewidthmax)) return;
    setlinewidth(*graph, w);
    if (redraw) redraw();
    if (SetAsDefault->checked()) regwriteinteger("LinkSize", w);
  };
  // OK only closes the form; the width takes effect through Apply.
  OKBtn = vsstyledialogs_ok(*this);
}

void runlinesize(TGraph& g, TAskLineSize& dlg, std::function<void()> redraw) {
  dlg.graph = &g;
  dlg.redraw = std::move(redraw);
  dlg.LabeledEdit1->settext(std::to_string(g.settings.defaultlinksize));
  dlg.showmodal();
  // The dialog can outlive the graph it was lent, so the pointer is taken back as soon as the
  // modal showing ends.
  dlg.graph = nullptr;
}

// ---- "Label Position" -----------------------------------------------------------------

Tlabelpositiondlg::Tlabelpositiondlg() : tform("Tlabelpositiondlg", "Label Position") {
  setflow(tflow::grid, 2);
  pGapX = plainrow(*this, {"pGapXLabel", "Horizontal offset:", rowend::none}, "pGapX");
  pGapY = plainrow(*this, {"pGapYLabel", "Vertical offset:", rowend::none}, "pGapY");
  SetAsDefault = add<tcheckbox>("SetAsDefault", "Save as default", true);
  OKBtn = vsstyledialogs_ok(*this);
  // Offsets may be negative, which is why the range is symmetrical around 0.
  vsstyledialogs_okreads(*this, *OKBtn, {pGapX, pGapY}, -labelgapmax, labelgapmax);
  vsstyledialogs_cancel(*this);
}

// With nodes false only the defaults change and the labels of existing nodes stay where they are.
// alwayswrite stores the offsets whatever the box says.
bool runlabelposition(TGraph& g, Tlabelpositiondlg& dlg, bool nodes, bool alwayswrite) {
  tdrawsettings& s = g.settings;
  dlg.pGapX->settext(std::to_string(s.defaultlabelgapx));
  dlg.pGapY->settext(std::to_string(s.defaultlabelgapy));
  if (dlg.showmodal() != mrok) return false;
  std::int32_t x = 0, y = 0;
  // Both offsets are read before either is used, so a refused second box does not leave half a
  // change behind.
  if (!vsstyledialogs_int(*dlg.pGapX, x, -labelgapmax, labelgapmax) ||
      !vsstyledialogs_int(*dlg.pGapY, y, -labelgapmax, labelgapmax))
    return false;
  s.defaultlabelgapx = x;
  s.defaultlabelgapy = y;
  if (nodes)
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).available()) {
        g.node(i).gapx = x;
        g.node(i).gapy = y;
      }
  if (alwayswrite || dlg.SetAsDefault->checked()) {
    regwriteinteger("LabelGapX", x);
    regwriteinteger("LabelGapY", y);
  }
  return true;
}

// ---- the partition palette --------------------------------------------------------------

Tpartitioncolorsdlg::Tpartitioncolorsdlg() : tform("Tpartitioncolorsdlg", "Select Colors Associated with Values") {
  auto* g = add<tgroupbox>("SwatchesGroup", "Click box to change color of each numbered class");
  g->setflow(tflow::grid, 8);
  for (std::int32_t k = 0; k < 24; ++k) {
    g->add<tlabel>("Label" + std::to_string(k), std::to_string(k) + " =");
    auto* b = g->add<tbutton>("StaticText" + std::to_string(k), "");
    b->setwidth(25);
    b->setheight(20);
    // k is captured by value, so each button keeps the number of its own class.
    b->onclick = [this, k] { swatchclick(k); };
    // Buttons are added in the order of k, so swatches[k] belongs to class k; refresh and
    // swatchclick rely on that.
    swatches.push_back(b);
  }
  OKBtn = vsstyledialogs_ok(*this);
}

// The palette is shared and this form may be kept for a long time, so the colours are painted from
// the palette again at each showing. entryof translates the number of a swatch into its palette
// entry.
void Tpartitioncolorsdlg::refresh() {
  const auto& pal = partitionpalette();
  for (std::int32_t k = 0; k < 24; ++k)
    paintswatch(*swatches[static_cast<std::size_t>(k)], pal[static_cast<std::size_t>(entryof(k))]);
}

void Tpartitioncolorsdlg::swatchclick(std::int32_t k) {
  // A reference into the shared palette: an accepted colour is in force at once, and closing the
  // form does not take it back.
  auto& entry = partitionpalette()[static_cast<std::size_t>(entryof(k))];
  tcolordialog d;
  d.color = static_cast<tcolor>(entry);
  if (!d.execute()) return;
  entry = static_cast<tcolorref>(d.color);
  paintswatch(*swatches[static_cast<std::size_t>(k)], entry);
  // Clears the form's result so that choosing a colour does not end the showing and further
  // classes can be changed.
  modalresult = mrnone;
}

void runpartitioncolors(Tpartitioncolorsdlg& dlg) {
  dlg.refresh();
  dlg.showmodal();
}

// ---- the kept dialogs -----------------------------------------------------------------------

namespace {

// The key is used only when the slot is still empty; afterwards the stored dialog is returned
// whatever the key is. Callers must therefore pair each slot with one fixed key.
template <class T, class K>
T& vsstyledialogs_kept(std::unique_ptr<T>& slot, K key) {
  if (!slot) slot = std::make_unique<T>(key);
  return *slot;
}

}  // namespace

TAskNodeProperty& tstylewindows::nodeproperty(tnodeproperty p) {
  return vsstyledialogs_kept(nodeproperties_[static_cast<int>(p)], p);
}

// This dialog exists in a single kind and its constructor takes no key, so the keyed helper does
// not fit.
TAskLabelStyle& tstylewindows::labelstyle() {
  if (!labelstyle_) labelstyle_ = std::make_unique<TAskLabelStyle>();
  return *labelstyle_;
}

tswitchdlg& tstylewindows::switchdlg(tswitch w) { return vsstyledialogs_kept(switches_[static_cast<int>(w)], w); }

trangedlg& tstylewindows::range(trangekind k) { return vsstyledialogs_kept(ranges_[static_cast<int>(k)], k); }

TAskLineSize& tstylewindows::linesize() {
  if (!linesize_) linesize_ = std::make_unique<TAskLineSize>();
  return *linesize_;
}

Tpartitioncolorsdlg& tstylewindows::palette() {
  if (!palette_) palette_ = std::make_unique<Tpartitioncolorsdlg>();
  return *palette_;
}

// Works on the slots directly, because the accessors would build windows nobody has opened. The
// colour, shape, label colour and group line windows follow the new graph, the label text window
// is activated with it, and the attribute value and two relation windows are hidden.
void tstylewindows::networkchanged(TGraph& g) {
  // The casts give the three window types one common pointer type for the list; an empty slot
  // stays null and is skipped.
  for (tgroupwindow* w :
       {static_cast<tgroupwindow*>(colorwindow_.get()), static_cast<tgroupwindow*>(shapewindow_.get()),
        static_cast<tgroupwindow*>(labelcolorwindow_.get())})
    if (w) w->follow(g);
  if (labeltextwindow_) labeltextwindow_->activate(g);
  if (grouplinewindow_) grouplinewindow_->follow(g);
  if (attributevalues_) attributevalues_->hide();
  if (relationcolorwindow_) relationcolorwindow_->hide();
  if (relationstylewindow_) relationstylewindow_->hide();
}

// Like the accessors after it, this builds the window on the first call. The slot is not emptied
// here, so a returned reference stays good as long as the window remains in it.
Tattribcolorsdlg2& tstylewindows::colorwindow() {
  if (!colorwindow_) colorwindow_ = std::make_unique<Tattribcolorsdlg2>();
  return *colorwindow_;
}

TAttribShapesDlg& tstylewindows::shapewindow() {
  if (!shapewindow_) shapewindow_ = std::make_unique<TAttribShapesDlg>();
  return *shapewindow_;
}

TattriblabelcolorsDlg& tstylewindows::labelcolorwindow() {
  if (!labelcolorwindow_) labelcolorwindow_ = std::make_unique<TattriblabelcolorsDlg>();
  return *labelcolorwindow_;
}

Tattriblabelstextdlg& tstylewindows::labeltextwindow() {
  if (!labeltextwindow_) labeltextwindow_ = std::make_unique<Tattriblabelstextdlg>();
  return *labeltextwindow_;
}

TNodePropertiesDlg& tstylewindows::attributevalues() {
  if (!attributevalues_) attributevalues_ = std::make_unique<TNodePropertiesDlg>();
  return *attributevalues_;
}

TAttribLineColorDlg& tstylewindows::grouplinewindow() {
  if (!grouplinewindow_) grouplinewindow_ = std::make_unique<TAttribLineColorDlg>();
  return *grouplinewindow_;
}

TLineStyleGeneral& tstylewindows::linestyle() {
  if (!linestyle_) linestyle_ = std::make_unique<TLineStyleGeneral>();
  return *linestyle_;
}

Tcolorlinesbyrelationdlg& tstylewindows::relationcolorwindow() {
  if (!relationcolorwindow_) relationcolorwindow_ = std::make_unique<Tcolorlinesbyrelationdlg>();
  return *relationcolorwindow_;
}

TLineStyleByRelation& tstylewindows::relationstylewindow() {
  if (!relationstylewindow_) relationstylewindow_ = std::make_unique<TLineStyleByRelation>();
  return *relationstylewindow_;
}

// runlabelposition fills both offsets from the graph before each showing, so this dialog needs no
// update when the network changes.
Tlabelpositiondlg& tstylewindows::labelposition() {
  if (!labelposition_) labelposition_ = std::make_unique<Tlabelpositiondlg>();
  return *labelposition_;
}

}  // namespace vt::drawing
