#pragma once
// Transform > Edit node data in Excel: the available nodes and their
// attributes as a new workbook, opened with the desktop's spreadsheet
// program.
#include <string>

namespace vt::drawing {

class TGraph;

// The table of availablenodetable as the first sheet ("Sheet1") of a new
// ".xlsx" in folder, named "nodedata<k>.xlsx" with the first k not taken, so
// a workbook still open from an earlier call is not replaced; numbers become
// number cells. Opened through the desktop's opener (no shell). The file's
// name; empty, with the reason in an error box, when it cannot be written.
// A workbook that is written but cannot be opened says so and is kept.
std::string opennodeworkbook(const TGraph& g, const std::string& folder);

}  // namespace vt::drawing
