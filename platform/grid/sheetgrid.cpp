/*
 * Brackets whole-grid work between two calls that turn spreadsheet mode and drawing off and on
 * again. The used-size scan and the format change run inside that bracket, while column lookup and
 * adding treat row 0 as headings. The calls must be paired, because the mode to restore waits in a
 * field of the grid.
 */
#include "platform/grid/sheetgrid.h"

#include <algorithm>

namespace vt::grid {

std::string decimalsformat(int d) { return d > 0 ? "0." + std::string(static_cast<std::size_t>(d), '0') : "0"; }

void tgrid::pushslowstuff() {
  // Only the outermost call saves the mode; a nested one would overwrite ssenabled with the false
  // set here.
  if (!controlsdisabled()) {
    ssenabled = spreadsheet();
    setspreadsheet(false);
  }
  disablecontrols();
}

void tgrid::popslowstuff() {
  removeoptions(pgoAutoIncreaseRowHeights | pgoAutoDecreaseRowHeights);
  if (rowcount() > 1) {
    // Read before the default height changes, so that the heading row can get its own height back.
    const int head = rowheight(0);
    autosizerow(1);
    setdefaultrowheight(rowheight(1));
    setrowheight(0, head);
  }
  enablecontrols();
  addoptions(pgoAutoIncreaseRowHeights | pgoAutoDecreaseRowHeights);
  // Controls still disabled mean an outer bracket is open, and its own pop restores the mode.
  if (!controlsdisabled()) setspreadsheet(ssenabled);
}

void tgrid::getuseddimensions(int& nr, int& nc) {
  nr = 0;
  nc = 0;
  pushslowstuff();
  for (int c = 0; c < colcount(); ++c)
    for (int r = 0; r < rowcount(); ++r)
      if (!isempty(c, r)) {
        nr = std::max(nr, r);
        nc = std::max(nc, c);
      }
  popslowstuff();
}

void tgrid::setformat(const std::string& format) {
  pushslowstuff();
  for (int c = 1; c < colcount(); ++c) setcolformat(c, format);
  popslowstuff();
}

void tgrid::setdecimals(int d) { setformat(decimalsformat(d)); }

int tgrid::findcolumn(const std::string& text) const {
  for (int c = 0; c < colcount(); ++c) {
    tcellvalue v = cell(c, 0);
    // An empty cell matches only empty text; a cell of another kind is compared by its celltext.
    if (v.kind == cellkind::text ? v.text == text : (v.isempty() ? text.empty() : celltext(c, 0) == text)) return c;
  }
  return -1;
}

int tgrid::addcolumn(const std::string& text) {
  int c = findcolumn(text);
  if (c >= 0) return c;
  setcolcount(colcount() + 1);
  if (rowcount() == 0) setrowcount(1);
  setcell(colcount() - 1, 0, text);
  return colcount() - 1;
}

tsheet::tsheet(forms::tcontainer& pagecontrol, std::string name, const std::string& caption)
    : forms::ttabsheet(pagecontrol, std::move(name), caption) {
  setmargins(0);
  grid = add<tgrid>(std::string());
  grid->setfixedcols(1);
  grid->setfixedrows(1);
  grid->sortondblclick = true;
  grid->sortdescending = true;
  grid->addoptions(pgoSelectFixedCols | pgoSelectFixedRows | pgoAddColsOnPaste | pgoAddRowsOnPaste);
}

}  // namespace vt::grid
