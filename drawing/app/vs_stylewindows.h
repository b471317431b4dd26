#pragma once
// The windows that style nodes by the groups of an attribute's values:
// "Color Nodes by Attribute" (acts at once), "Shapes of Nodes" (on its Yes
// button) and the label colours "Colors". Each holds one row per value
// group, made when a later attribute has more groups than rows exist, so
// the controls follow the number of values, not of nodes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drawing/model/vs_selectors.h"
#include "drawing/model/vs_styling.h"
#include "platform/forms/controls.h"

namespace vt::drawing {

class tgroupwindow : public forms::tform {
 public:
  tgroupwindow(const std::string& cls, const std::string& caption, const std::string& prompt);
  forms::tcombobox* ComboBox1;
  forms::tpanel* Panel2;
  std::vector<tvaluegroup> groups;
  TGraph* graph = nullptr;
  std::function<void()> redraw;  // after a change of the graph
  // Refills the attribute list when g's attribute names changed.
  void activate(TGraph& g);
  // Another network is shown: its attributes listed afresh, no attribute
  // chosen and no groups, even where the names are the old ones.
  void follow(TGraph& g);
  // The attribute chosen in the list, -1 for none.
  std::int32_t chosen() const;

 protected:
  // Row k's control (a swatch or a chooser), made on demand.
  virtual forms::tcontrol* makerow(std::size_t k) = 0;
  // Shows one row per group with the group's values; hides the rest.
  void showrows();
  std::vector<forms::tcontrol*> rowcontrols_;
  std::vector<forms::tlabel*> rowlabels_;

 private:
  std::string prompt_;
  std::vector<std::string> names_;
};

// "Color Nodes by Attribute" (Tattribcolorsdlg2): every node, available or
// not, grouped in order of first appearance; a swatch click recolours its group.
class Tattribcolorsdlg2 : public tgroupwindow {
 public:
  Tattribcolorsdlg2();
  void choose();
  void swatchclick(std::size_t k);
  std::vector<tcolorref> swatchcolors;

 protected:
  forms::tcontrol* makerow(std::size_t k) override;
};

// "Shapes of Nodes" (TAttribShapesDlg): the available nodes grouped by the
// sorted values; chooser k starts at shape k mod 11; Yes applies.
class TAttribShapesDlg : public tgroupwindow {
 public:
  TAttribShapesDlg();
  forms::tbutton* BitBtn2;  // Yes: applies
  forms::tbutton* BitBtn1;  // Cancel: closes
  void choose();
  void apply();

 protected:
  forms::tcontrol* makerow(std::size_t k) override;
};

// The label colours "Colors" (TattriblabelcolorsDlg): sorted groups; a
// swatch click also sets partition palette entry k mod 18; Apply colours
// the labels, OK applies and closes.
class TattriblabelcolorsDlg : public tgroupwindow {
 public:
  TattriblabelcolorsDlg();
  forms::tbutton* ApplyBtn;
  void choose();
  void swatchclick(std::size_t k);
  void apply();
  std::vector<tcolorref> swatchcolors;

 protected:
  forms::tcontrol* makerow(std::size_t k) override;
};

// "Label Text" (Tattriblabelstextdlg): the grid holds every node's key and
// label; choosing an attribute fills the available nodes' rows, Apply (and
// OK) makes them the labels.
class Tattriblabelstextdlg : public forms::tform {
 public:
  Tattriblabelstextdlg();
  forms::tcombobox* ComboBox1;
  forms::tedit* Edit1;
  forms::tstringgrid* StringGrid1;
  forms::tbutton* applybutton;
  TGraph* graph = nullptr;
  std::function<void()> redraw;
  void activate(TGraph& g);
  void choose();
  void apply();
};

// "Attribute Values" (TNodePropertiesDlg): node popnode's values, one row
// per attribute; a node out of range leaves the rows as they were.
class TNodePropertiesDlg : public forms::tform {
 public:
  TNodePropertiesDlg();
  forms::tstringgrid* ValueListEditor1;
  std::int32_t popnode = 0;
  void activate(const TGraph& g);
};

// "Add Link" (TAddLinkDlg): links typed one a line.
class TAddLinkDlg : public forms::tform {
 public:
  TAddLinkDlg();
  forms::tmemo* Memo1;
  forms::tcombobox* ComboBox1;  // From
  forms::tcombobox* ComboBox2;  // To
  forms::tedit* Edit1;          // Value
  TGraph* graph = nullptr;
  std::function<void()> redraw;
};

// "Line Color by Node Group" (TAttribLineColorDlg).
class TAttribLineColorDlg : public forms::tform {
 public:
  TAttribLineColorDlg();
  forms::tcombobox* ComboBox1;
  forms::tbutton* pWithinColor;
  forms::tcheckbox* WithinCheckBox;
  forms::tbutton* pBetweenColor;
  forms::tcheckbox* BetweenCheckBox;
  forms::tlabel* pEI;
  forms::tbutton* RefreshBtn;
  TGraph* graph = nullptr;
  std::function<void()> redraw;
  void activate(TGraph& g);
  void follow(TGraph& g);  // another network: its attributes, none chosen
  void colour();
  void swatchclick(bool within);
};

// "Line Style" (TLineStyleGeneral): a choice styles every available line.
class TLineStyleGeneral : public forms::tform {
 public:
  TLineStyleGeneral();
  forms::tcombobox* LineStyle;
  TGraph* graph = nullptr;
  std::function<void()> redraw;
};
void runlinestyle(TGraph& g, TLineStyleGeneral& dlg, std::function<void()> redraw);

// The relation windows' view of the "Rels" tab: ticked relations (entry r
// for relation r), operator and cut-off.
struct trelationchoice {
  std::vector<bool> checked;
  std::int32_t op = 1;
  double cut = 0;
};
trelationchoice relationchoice(const ttieselector& ties, std::int32_t nr);

// "Color Lines by Relation Type" (Tcolorlinesbyrelationdlg): one swatch per
// relation; Apply colours each line by its one ticked relation, multiplex
// lines (none or several) by the multiplex colour and thickness.
class Tcolorlinesbyrelationdlg : public forms::tform {
 public:
  Tcolorlinesbyrelationdlg();
  forms::tbutton* Multiplex;
  forms::tedit* MultiplexSize;
  forms::tpanel* Grid1;
  forms::tbutton* ApplyBtn;
  std::vector<tcolorref> colors;  // entry r for relation r
  tcolorref multiplexcolor = 0;
  trelationchoice choice;
  TGraph* graph = nullptr;
  std::function<void()> redraw;
  void activate(TGraph& g, const trelationchoice& c);
  void apply();
  void swatchclick(std::size_t r);

 private:
  std::vector<forms::tbutton*> swatches_;
  std::vector<forms::tlabel*> names_;
};

// "Set Line Styles Based on Relations" (TLineStyleByRelation).
class TLineStyleByRelation : public forms::tform {
 public:
  TLineStyleByRelation();
  forms::tcombobox* Multiplex;
  forms::tpanel* Grid1;
  forms::tbutton* ApplyBtn;
  std::vector<std::string> cells;  // the style name of relation r
  trelationchoice choice;
  TGraph* graph = nullptr;
  std::function<void()> redraw;
  void activate(TGraph& g, const trelationchoice& c);
  void apply();

 private:
  std::vector<forms::tcombobox*> choosers_;
  std::vector<forms::tlabel*> names_;
};

}  // namespace vt::drawing
