#pragma once
// The brokerage-roles command (Network > Ego Networks > G&F Brokerage
// roles): the five roles of each node between the groups of a partition,
// raw and, for the unweighted method, relative to the values expected from
// the group sizes.
#include <string>

namespace vt {

struct brokeragesettings {
  std::string inputfn;
  std::string outputfn = "brokerage";
  std::string relativefn = "relativebrokerage";
  std::string partition;
  int method = 1;  // 1 unweighted, 2 weighted
};
brokeragesettings& brokeragesettingsofrun();

// Shows the dialog once and runs; Cancel ends the command.
void runbrokerageroles();
// The run on the settings; no window but its error boxes. True on success.
bool brokeragepass(const brokeragesettings& s);

}  // namespace vt
