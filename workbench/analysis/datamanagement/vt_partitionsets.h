#pragma once
// Data > Partitions to Sets: a partition vector (a row, column or diagonal
// of a dataset) turned into the actor-by-class indicator matrix, the
// members of each class listed in the log.
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct partitionsetssettings {
  std::string partition;  // "<dataset> <ROW|COL|DIAG> <#>"
  std::string outputfn = "PartitionToSets";
};
partitionsetssettings& partitionsetscommandsettings();

// One run on the settings; true when the output was saved.
bool partitiontosets(const partitionsetssettings& s);
// Dialog and run until Cancel or a run that succeeded.
void runpartitiontosets();

}  // namespace vt
