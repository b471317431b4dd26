#pragma once
// Network > Cohesion > Density > Old Density procedure: for every relation,
// the density (or average value) and the standard deviation within each
// block of a row and a column partition, and the pre-image, the network with
// every counted cell replaced by its block's density.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class sivector;
class logfile;
class lvector;

// The dialog's last answers, kept for the program run; the output names are
// full names in the output folder once a dialog has been accepted.
struct olddensitysettings {
  bool diagonal = false;
  std::string rowpart, colpart;
  std::string densityfn = "Density";
  std::string sdfn = "DensitySD";
  std::string prefn = "DensityModel";
};
olddensitysettings& olddensitysettingsofrun();

// A partition text read for n items: empty gives n ones; otherwise a number
// list, a keyword such as Identity, or a dataset row or column. The vector is
// recoded to 1..k in ascending order of value, translation[c] the old value
// of code c. Status 1 when the text cannot be read.
smallint readolddensitypartition(const std::string& text, std::int32_t n, sivector& part, sivector& translation);
// The partition's table in the log under its heading ("Row" or "Column"): block, old code
// and the labels of the members.
void writeolddensitypartition(logfile& log, const std::string& heading, const sivector& part,
                              const sivector& translation, const lvector& labels);

// One pass on the settings, no window: true when the run completed
// (the log shown), else false (a partition of the wrong length has shown its
// error box; the log is closed unseen). A non-square input sets diagonal.
bool olddensityrun(const std::string& input, olddensitysettings& s);

// The dialog and the pass until a pass completes or the dialog is
// cancelled. name: the input offered, then the input accepted; it is handed
// back to become the default file.
std::string rundensity(std::string& name);

}  // namespace vt
