#pragma once
// Network > Subgroups > Cliques: every maximal clique of reciprocated ties
// of at least a minimum size, the actor-by-clique indicator, participation
// scores and, when asked, the co-membership and clique-overlap analyses.
#include <cstdint>
#include <string>

namespace vt {

struct cliquesettings {
  std::string cliquefn = "CliqueSets";
  std::string cofn = "CliqueOverlap";
  std::string partfn = "CliquePart";
  std::string overlapfn = "Clique-by-cliqueOverlap";
  std::string overlappartfn = "Clique-by-partition";
  std::string participationfn = "CliqueParticipation";
  bool analyse = true;
  std::int16_t minsize = 3;
  std::string diagramtype = "Tree Diagram";
};
cliquesettings& cliqueoptions();

// Dialog and runs until a run completes, Cancel or an entry that does not
// convert; name is the input shown first and holds the input last entered.
void runcliques(std::string& name);

}  // namespace vt
