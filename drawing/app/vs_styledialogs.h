#pragma once
// The drawing program's styling dialogs: the node and label property
// dialogs with "Set as default", the label placement, the on/off switches
// ("Arrow Heads", "Node Labels", "Link Weights"), the dialogs that size or
// colour by an attribute or a relation ("Size of Nodes", "Size of Label
// Font", "Line Width Proportional to Tie Strength", "Arrowhead Size by
// Attribute", "Line color based on tie strength"), "Line Width" and the
// partition palette. Each is a thin form over the operations of
// drawing/model/vs_styling.h; its run function shows it and applies.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_styling.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

// The 16 named colours of the colour lists, in their order.
const std::vector<std::pair<std::string, tcolorref>>& namedcolors();
// A swatch control shows c as its background.
void paintswatch(forms::tcontrol& c, tcolorref color);

// ---- one property for a set of nodes ------------------------------------------------

enum class tnodeproperty { nodecolor, nodesize, nodeshape, fontcolor, fontsize, rimcolor };

// "Node Color", "Node Size", "Node Shape", "Label Color", "Label Size",
// "Rim Color" (classes TAskNodeColor ... TAskRimColor).
class TAskNodeProperty : public forms::tform {
 public:
  explicit TAskNodeProperty(tnodeproperty which);
  tnodeproperty which;
  forms::tcombobox* ColorListBox1 = nullptr;  // the colour dialogs
  forms::tedit* LabeledEdit1 = nullptr;       // the size dialogs
  forms::tcombobox* ShapeList = nullptr;      // the shape dialog
  forms::tcheckbox* SetAsDefault;
  forms::tbutton* OKBtn;
};
// Shows the dialog with g's current value; on OK the value becomes the
// current one, the property targets take it and, asked, it is written to
// the settings. False when cancelled or the size is no integer (the
// conversion box is shown and nothing changes).
bool runnodeproperty(TGraph& g, TAskNodeProperty& dlg);

// "Placement of Node Labels".
class TAskLabelStyle : public forms::tform {
 public:
  TAskLabelStyle();
  forms::tradiogroup* RelativeToLines;
  forms::tcheckbox* SetAsDefault1;
  forms::tradiogroup* WhenToDraw;
  forms::tcheckbox* SetAsDefault2;
  forms::tbutton* OKBtn;
};
bool runlabelstyle(TGraph& g, TAskLabelStyle& dlg);

// ---- the on/off switches ------------------------------------------------------------

enum class tswitch { arrowheads, nodelabels, linkweights };

// "Arrow Heads", "Node Labels", "Link Weights".
class tswitchdlg : public forms::tform {
 public:
  explicit tswitchdlg(tswitch which);
  tswitch which;
  forms::tradiogroup* OnOff;    // pArrowheadsOnOff, pNodeLabelsOnOff, pEdgeWeightsOnOff
  forms::tradiogroup* ApplyTo;  // pApplyArrowHeadsTo, ...
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
};
// Preset to on when on is set; on OK the choice is applied and returned in
// on. False when cancelled.
bool runswitch(TGraph& g, tswitchdlg& dlg, bool& on);

// ---- sizes and colours by an attribute or a relation ----------------------------------

enum class trangekind { nodesize, labelsize, linewidth, arrowsize, tiecolor };

// "Size of Nodes" (Tattribsizedlg), "Size of Label Font"
// (Tlabelsizebyattribdlg), "Line Width Proportional to Tie Strength"
// (Tlinewidthdlg), "Arrowhead Size by Attribute" (TArrowSizeByAttr), "Line
// color based on tie strength" (Trelationtiecolordlg).
class trangedlg : public forms::tform {
 public:
  explicit trangedlg(trangekind kind);
  trangekind kind;
  forms::tcombobox* ComboBox1;
  forms::tedit* pMinSize = nullptr;
  forms::tedit* pMaxSize = nullptr;
  forms::tcheckbox* preverse = nullptr;
  forms::tbutton* OKBtn;
  forms::tbutton* CancelBtn;
  forms::tbutton* ColorsBtn = nullptr;  // the tie colours: closes with cancel
  bool colorsasked = false;
};

// The settings the dialogs keep for the run.
struct tstylesettings {
  tsizesettings nodesizes;                   // "Size of Nodes"
  std::int32_t labelmin = 4, labelmax = 16;  // "Size of Label Font"
  std::int32_t minwidth = 1, maxwidth = 4;   // line widths
  std::int32_t thinarrowhead = 0, fatarrowhead = 0;
};

// Each shows its dialog and applies on OK; false when nothing was applied
// (a message, Cancel, or edits that are no integers).
bool runnodesizes(TGraph& g, trangedlg& dlg, tstylesettings& s);
bool runlabelsizes(TGraph& g, trangedlg& dlg, tstylesettings& s);
bool runlinewidths(TGraph& g, trangedlg& dlg, tstylesettings& s);
bool runarrowsizes(TGraph& g, trangedlg& dlg, tstylesettings& s);
// "Colors" opens the palette (palette, when given) and applies nothing.
class Tpartitioncolorsdlg;
bool runtiecolors(TGraph& g, trangedlg& dlg, Tpartitioncolorsdlg* palette);

// ---- "Line Width" ---------------------------------------------------------------------

class TAskLineSize : public forms::tform {
 public:
  TAskLineSize();
  forms::tedit* LabeledEdit1;
  forms::tcheckbox* SetAsDefault;
  forms::tbutton* BitBtn1;  // "Apply"
  forms::tbutton* OKBtn;
  TGraph* graph = nullptr;
  std::function<void()> redraw;
};
// Shows the dialog on g; each Apply sets the width (and writes "LinkSize"
// when asked).
void runlinesize(TGraph& g, TAskLineSize& dlg, std::function<void()> redraw);

// ---- "Label Position" -----------------------------------------------------------------

class Tlabelpositiondlg : public forms::tform {
 public:
  Tlabelpositiondlg();
  forms::tedit* pGapX;
  forms::tedit* pGapY;
  forms::tcheckbox* SetAsDefault;  // ticked at first
  forms::tbutton* OKBtn;
};
// The two gap defaults in the edits; on OK both take the integers and, for
// the Properties item (nodes), every available node's gaps; written as
// "LabelGapX" and "LabelGapY" when asked or always. False when cancelled or
// an edit holds no integer.
bool runlabelposition(TGraph& g, Tlabelpositiondlg& dlg, bool nodes, bool alwayswrite);

// ---- the partition palette --------------------------------------------------------------

// "Select Colors Associated with Values": swatch k shows entry k (k - 18
// for k = 19..23); a click asks the colour and sets that entry.
class Tpartitioncolorsdlg : public forms::tform {
 public:
  Tpartitioncolorsdlg();
  std::vector<forms::tbutton*> swatches;  // StaticText0 .. StaticText23
  forms::tbutton* OKBtn;
  // The palette entry swatch k shows.
  static std::int32_t entryof(std::int32_t k) { return k <= 18 ? k : k - 18; }
  void refresh();
  void swatchclick(std::int32_t k);
};
void runpartitioncolors(Tpartitioncolorsdlg& dlg);

class Tattribcolorsdlg2;
class TAttribShapesDlg;
class TattriblabelcolorsDlg;
class Tattriblabelstextdlg;
class TNodePropertiesDlg;
class TAttribLineColorDlg;
class TLineStyleGeneral;
class Tcolorlinesbyrelationdlg;
class TLineStyleByRelation;

// The main window's styling dialogs, each made on first use and kept, with
// the settings they keep for the run.
class tstylewindows {
 public:
  tstylesettings settings;
  TAskNodeProperty& nodeproperty(tnodeproperty p);
  TAskLabelStyle& labelstyle();
  tswitchdlg& switchdlg(tswitch w);
  trangedlg& range(trangekind k);
  TAskLineSize& linesize();
  Tpartitioncolorsdlg& palette();
  Tlabelpositiondlg& labelposition();
  Tattribcolorsdlg2& colorwindow();
  TAttribShapesDlg& shapewindow();
  TattriblabelcolorsDlg& labelcolorwindow();
  Tattriblabelstextdlg& labeltextwindow();
  TNodePropertiesDlg& attributevalues();
  TAttribLineColorDlg& grouplinewindow();
  TLineStyleGeneral& linestyle();
  Tcolorlinesbyrelationdlg& relationcolorwindow();
  TLineStyleByRelation& relationstylewindow();
  // Another network is shown: the windows made so far that list its
  // attributes list the new ones; those that show a node's values or the
  // old relations close.
  void networkchanged(TGraph& g);

 private:
  std::unique_ptr<TAskNodeProperty> nodeproperties_[6];
  std::unique_ptr<TAskLabelStyle> labelstyle_;
  std::unique_ptr<tswitchdlg> switches_[3];
  std::unique_ptr<trangedlg> ranges_[5];
  std::unique_ptr<TAskLineSize> linesize_;
  std::unique_ptr<Tpartitioncolorsdlg> palette_;
  std::unique_ptr<Tlabelpositiondlg> labelposition_;
  std::unique_ptr<Tattribcolorsdlg2> colorwindow_;
  std::unique_ptr<TAttribShapesDlg> shapewindow_;
  std::unique_ptr<TattriblabelcolorsDlg> labelcolorwindow_;
  std::unique_ptr<Tattriblabelstextdlg> labeltextwindow_;
  std::unique_ptr<TNodePropertiesDlg> attributevalues_;
  std::unique_ptr<TAttribLineColorDlg> grouplinewindow_;
  std::unique_ptr<TLineStyleGeneral> linestyle_;
  std::unique_ptr<Tcolorlinesbyrelationdlg> relationcolorwindow_;
  std::unique_ptr<TLineStyleByRelation> relationstylewindow_;
};

}  // namespace vt::drawing
