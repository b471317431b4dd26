#pragma once
// Transform > Aggregate > Collapse: groups of rows, of columns or of nodes
// (rows and columns together), typed as instruction lines, merged into one
// row or column each, the cells of every block summed, averaged, or their
// maximum or minimum taken.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

enum collapsemethod : std::int32_t { collapseaverage = 1, collapsesum, collapsemaximum, collapseminimum };

// The dialog's last answers, kept for the program run.
struct collapsesettings {
  std::string inputfn;
  std::string outputfn = "Collapse";
  std::int32_t method = collapsesum;
  bool diagonal = false;
  std::vector<std::string> instructions;
};
collapsesettings& collapsecommandsettings();

// The method of a typed text by its patterns; 0 when none matches. Its name
// as the dialog shows it ("Mimimum" for 4).
std::int32_t collapsemethodof(const std::string& text);
std::string collapsemethodname(std::int32_t method);

// The blocks the instruction lines make: 1-based block numbers per row and
// per column (entry 0 unused), the block counts, and the lines for the log.
struct collapseblocks {
  std::vector<std::int32_t> row, col;
  std::int32_t kr = 0, kc = 0;
  std::vector<std::string> logged;  // "Rows 1 3 4", and the notes on ignored matrix lines
};
// A line whose first word is no dimension keyword (or "*") is skipped; a
// ROWS, COLS or NODES line makes one new block of the listed items (a later
// line taking an item from an earlier block); MATRICES lines are noted and
// ignored, since every matrix is collapsed on its own. The items left over
// get blocks of their own in order. False, with the message in error, when
// a list names an item outside the matrix.
bool collapseinstructions(const std::vector<std::string>& lines, std::int32_t nr, std::int32_t nc, collapseblocks& b,
                          std::string& error);

// One run on the settings; true when the output was saved, which
// then becomes lastoutput.
bool collapsedataset(const collapsesettings& s);
// Dialog and run until Cancel or a run that succeeded; the input chosen
// (empty after Cancel).
std::string runcollapse(const std::string& name);

}  // namespace vt
