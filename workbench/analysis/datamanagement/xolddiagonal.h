#pragma once
// Transform > Diagonal > old diagonal procedure: the main diagonal of every
// matrix replaced by given values, repeated to the diagonal's length, with
// the old diagonals kept in a second dataset.
#include <cstdint>
#include <string>

namespace vt {

class evector;

// The dialog's last answers, kept for the program run.
struct olddiagonalsettings {
  std::string inputfn;
  std::string outputm = "DiagonalNewMat";
  std::string outputd = "DiagonalSaveDiag";
  std::string newvalues = "0";
};
olddiagonalsettings& olddiagonalcommandsettings();

// The new values for a diagonal of length d: a number list (its first word a
// number or a list word), else a dataset name with an optional kind word and
// number (column 1 by default). A list shorter than d is repeated in order.
// False, after the message, when the text gives no values.
bool olddiagonalvalues(const std::string& text, std::int32_t d, evector& v);

// One run on the settings; true when both outputs were saved, the
// changed matrix then being lastoutput.
bool olddiagonaldataset(const olddiagonalsettings& s);
// Dialog and run until Cancel or a run that succeeded; the input chosen
// (empty after Cancel).
std::string runolddiagonal(const std::string& name);

}  // namespace vt
