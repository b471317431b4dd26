#pragma once
// Network > Roles & Positions > Maximal Regular > REGE: how regularly
// equivalent every pair of actors is over all relations, refined over a
// number of iterations; the similarities are saved, printed and clustered.
#include <cstdint>
#include <string>

namespace vt {

struct regesettings {
  std::string inputfn;
  std::int32_t iterations = 3;
  bool convert = false;
  std::string simfn = "Rege";
  std::string partfn = "RegePart";
  std::string diagramtype = "Dendrogram";
};
regesettings& regeoptions();

// One run without a window; false when it stopped (the reason shown, the
// log closed unseen).
bool regepass(const regesettings& s);

// The dialog and its passes until Cancel or a pass that succeeds; name is
// the shell's dataset name, shown and given back.
void runrege(std::string& name);

}  // namespace vt
