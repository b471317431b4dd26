#pragma once
// Data > Transpose and Transform > Transpose: every matrix of a dataset
// written with its rows and columns swapped, labels included.
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct transposesettings {
  std::string inputfn;
  std::string outputfn = "Transpose";
};
transposesettings& transposecommandsettings();

// One run on the settings; true when the output was saved, which
// then becomes lastoutput.
bool transposedataset(const transposesettings& s);
// Dialog and run until Cancel or a run that succeeded.
void runtranspose();

}  // namespace vt
