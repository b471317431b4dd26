#pragma once
// Network > Roles & Positions > Automorphic > All Permutations: every
// automorphism of a small network by testing all n! permutations of its
// nodes, saved row by row, and the orbits they give.
#include <string>

namespace vt {

struct allpermssettings {
  std::string inputfn;
  std::string orbitfn = "AllAutomorphismsOrbits";
  std::string autofn = "AllAutomorphismsAuto";
};
allpermssettings& allpermsoptions();

// One run after the dialog: false when the pass failed (the dialog comes
// back). The confirmation box is asked here; Cancel there fails the pass.
bool allpermspass(const allpermssettings& s);

// The dialog and its passes; name is the shell's dataset name, shown and
// given back.
void runallperms(std::string& name);

}  // namespace vt
