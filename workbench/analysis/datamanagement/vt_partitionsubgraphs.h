#pragma once
// Data > Subgraphs from partitions: for each chosen class of a partition
// vector, the subgraph its nodes induce in every matrix of a network, saved
// as the prefix followed by the class value.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// A partition recoded to class codes 1..k in ascending order of value.
struct partitionclasses {
  std::vector<std::int32_t> code;   // per node, 1..k
  std::vector<std::int32_t> value;  // per code - 1: the class value
  std::vector<std::int32_t> size;   // per code - 1: its node count
};

// The partition named by text ("<dataset> [R|C|D] <n>", column 1 for a
// bare name); false when it cannot be read.
bool readpartitionclasses(const std::string& text, partitionclasses& p);

struct subgraphssettings {
  std::string inputfn;
  std::string prefix = "Sub";
  std::string partition;
  std::vector<bool> chosen;  // per code - 1
};

// One run: every chosen class's subgraph saved, all or none. False after a
// failed load or save.
bool runpartitionsubgraphs(const subgraphssettings& s, const partitionclasses& p);

}  // namespace vt
