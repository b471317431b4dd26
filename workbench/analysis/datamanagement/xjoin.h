#pragma once
// Data > Join: several datasets merged into one by stacking their rows,
// setting their columns side by side, or collecting their matrices.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// The dialog's last answers, kept for the program run.
struct joinsettings {
  std::string lastinput;
  std::string outputfn = "Joined";
  std::int32_t dimension = 3;      // 1 rows, 2 columns, 3 matrices
  std::vector<std::string> files;  // folder + "/" + name without extension, in the order chosen
  // Every file in double quotes followed by a blank, as the log shows them.
  std::string filelist() const;
};
joinsettings& joincommandsettings();

// Column labels made unique: a label met before gets its occurrence number
// ("A", "A2", "A3").
void numberrepeatedlabels(std::vector<std::string>& labels);

// Dialog and join until Cancel or a join that succeeded; the output name then.
std::string runjoin();
// One join on the settings; true when the output was saved.
bool joindatasets(const joinsettings& s);

}  // namespace vt
