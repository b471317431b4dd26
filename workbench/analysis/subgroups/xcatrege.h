#pragma once
// Network > Roles & Positions > Maximal Regular > CATREGE and Exact >
// ExCatRege: the coarsest (maximal or exact) regular partition that a start
// refines into, every refinement step a level of the saved hierarchy, and
// the actor-by-actor count of levels shared.
#include <cstdint>
#include <string>

namespace vt {

struct catregesettings {
  std::string inputfn;
  std::string startfn;  // blank: every node in one class
  std::int32_t whichpart = 1;
  bool convert = true;
  std::string simfn = "CATREGEQUIV";
  std::string partfn = "CATREGEPART";
  std::string diagramtype = "Dendrogram";
};
catregesettings& catregeoptions();
catregesettings& excatregeoptions();

// One run of either command without a window; false when it stopped (the
// reason shown, the log closed unseen).
bool catregepass(const catregesettings& s);
bool excatregepass(const catregesettings& s);

// The dialogs and their runs; name is the shell's dataset name, given back.
void runcatrege(std::string& name);
void runexcatrege(std::string& name);

}  // namespace vt
