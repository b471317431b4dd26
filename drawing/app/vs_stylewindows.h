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

}  // namespace vt::drawing
