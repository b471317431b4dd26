#pragma once
// The node attribute editor and the link editor: grids over the tables of
// drawing/model/vs_editortables.h. Each keeps a copy of its grid's texts, so
// an edited cell's old text (a node's old name) is known.
#include <string>

#include "drawing/model/vs_editortables.h"
#include "platform/forms/controls.h"
#include "platform/grid/sheetgrid.h"

namespace vt::drawing {

class TGraph;

class TNodeAttributeEditor : public forms::tform {
 public:
  explicit TNodeAttributeEditor(TGraph& g);
  grid::tgrid* Grid1;
  forms::tpopupmenu* GridMenu;  // "&Paste" (Ctrl+V)
  bool changed = false, nodesadded = false;
  void refill();  // on activation
  void addattrib();
  void delattrib();
  void addnode();
  void delnode();
  // Tab text into the grid at the current cell (rows and columns added as
  // needed), as Ctrl+V and the grid's "&Paste" do with the clipboard's.
  void paste(const std::string& text);

 private:
  void cellchanged(int col, int row);
  void readgrid();
  void closing();
  TGraph& g_;
  ttexttable table_;
};

class TEdgeListEditor : public forms::tform {
 public:
  explicit TEdgeListEditor(TGraph& g);
  grid::tgrid* Grid1;
  bool changed = false;
  void refill();
  void update();   // "&Update"
  void addlink();  // "Add Link"

 private:
  TGraph& g_;
};

}  // namespace vt::drawing
