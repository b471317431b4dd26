#pragma once
// Network > Roles & Positions > Automorphic > MaxSim: how far two nodes are
// from automorphic equivalence, from their sorted row and column profiles
// (binary data first as reciprocal geodesic distances), over all relations;
// the distances are saved, printed and clustered.
#include <string>

namespace vt {

struct maxsimsettings {
  std::string inputfn;
  bool diagonal = false;
  std::string outputfn = "MaxSim";
  std::string partfn = "MaxSimPart";
  std::string diagramtype = "Dendrogram";
};
maxsimsettings& maxsimoptions();

// One run after the dialog; false when the dialog is to come back.
bool maxsimpass(const maxsimsettings& s);

// The dialog and its passes; name is the shell's dataset name, shown and
// given back.
void runmaxsim(std::string& name);

}  // namespace vt
