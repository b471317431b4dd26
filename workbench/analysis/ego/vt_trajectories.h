#pragma once
// Network > Trajectories: a person-by-position matrix of move-in times read
// as career chains, summarised per position (utrajectories.h).
#include <cstdint>
#include <string>

namespace vt {

struct trajectorysettings {
  std::string inputfn, outputfn;
  std::int32_t eot = 0;  // the retirement column; 0 none
  std::string eottext;   // the selected item of the retirement list
  bool completed = true, ongoing = true;
};

// "All", "Completed only", "Still-going only" or "None. User is confused!".
std::string trajectorychoice(bool completed, bool ongoing);

// Log, load, accumulate, save and print; no window. False when nothing was
// saved (what failed is in the log or a box).
bool runtrajectories(const trajectorysettings& s);

}  // namespace vt
