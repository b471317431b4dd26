#pragma once
// The editors' grid: the cell grid with the bulk-update bracket, the used
// size, number formats and label columns, and the tab sheet that holds one
// grid filling it.
#include <string>

#include "platform/grid/cellgrid.h"

namespace vt::grid {

class tgrid : public tcellgrid {
 public:
  tgrid(forms::tcontainer& parent, std::string name, int colcount = 5, int rowcount = 5)
      : tcellgrid(parent, std::move(name), colcount, rowcount) {}

  bool ssenabled = false;  // the spreadsheet mode saved by pushslowstuff

  // Spreadsheet mode off, drawing and updating suspended; nests.
  void pushslowstuff();
  // Row 1 measured once and made the height of every row (row 0 keeps its
  // own), drawing resumed, spreadsheet mode restored.
  void popslowstuff();
  // The largest row and column index of any non-empty cell, labels
  // included; 0 and 0 for an empty grid.
  void getuseddimensions(int& nr, int& nc);
  // The display format of columns 1 to the last.
  void setformat(const std::string& format);
  void setdecimals(int d);  // "0." and d zeros; "0" for d <= 0
  // The first column whose row-0 cell equals text; -1 when none.
  int findcolumn(const std::string& text) const;
  // That column, or a new last column headed text.
  int addcolumn(const std::string& text);
};

// "0." followed by d zeros, or "0" for d <= 0.
std::string decimalsformat(int d);

// A tab sheet owning one grid that fills it: one fixed row and column, sort
// on double click, descending sort, and selectable fixed cells and growth
// on paste added to the default options.
class tsheet : public forms::ttabsheet {
 public:
  tsheet(forms::tcontainer& pagecontrol, std::string name, const std::string& caption = {});
  tgrid* grid;
};

}  // namespace vt::grid
