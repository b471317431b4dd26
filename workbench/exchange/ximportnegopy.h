#pragma once
// Data > Import text file > Negopy: a link file of numbered ties (with one
// value per relation) and a name file of node names as one dataset, the
// tie counts as level "Overall" and each relation's sums as "Relation #i".
//
// Both files skip their first line and are read in free format. The name
// file's largest node number is the node count; a link whose ends fall
// outside 1..n is logged and skipped whole, and a pair named again is
// logged with its count.
#include <cstdint>
#include <string>

namespace vt {

struct importnegopysettings {
  std::string linkfn = ".dat";
  std::string namefn;
  std::string outputfn;
  std::int32_t relations = 1;
};
extern importnegopysettings importnegopy;

// The most relations the import takes.
constexpr std::int32_t maxnegopyrelations = 25;
// The most cells (nodes x nodes x levels) the import allocates; a name file
// naming a larger node is refused before anything is allocated.
extern std::int64_t negopymaxcells;

// The import from the settings, without the dialog; true when saved.
bool importnegopyfiles(const importnegopysettings& s);
void runimportnegopy();

}  // namespace vt
