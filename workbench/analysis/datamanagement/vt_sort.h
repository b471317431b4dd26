#pragma once
// Data > Sort by Attribute: rows, columns or both reordered by the values of
// a criterion vector; Data > Sort Alphabetically: rows, columns and levels
// reordered by their labels. Values are never changed.
#include <cstdint>
#include <string>

namespace vt {

class tmat;

// The dialog's last answers, kept for the program run.
struct sortsettings {
  std::string inputfn;
  std::string outputfn = "Sorted";
  std::string criterion;
  std::string order = "Ascending";
  std::string dims = "Rows";  // upper-cased, at most 10 characters on OK
};
sortsettings& sortcommandsettings();

// Dialog and run until Cancel or a sort that succeeded; returns the input
// as entered. name fills the input box.
std::string runsortbyattribute(const std::string& name);
// One run on the settings; true when the output was saved.
bool sortbyattribute(const sortsettings& s);

struct sortalphasettings {
  std::string inputfn, outputfn;
  bool rows = true, cols = true, mats = true;
};
// x's selection lists become the label order of each checked dimension
// that has stored labels; the others stay 1..n.
void alphabeticorders(tmat& x, const sortalphasettings& s);
// Log, load, sort, save, print.
void sortalphabetically(const sortalphasettings& s);

}  // namespace vt
