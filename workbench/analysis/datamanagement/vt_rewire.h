#pragma once
// Transform > Rewire: ties of a 0/1 network moved one at a time, their
// number fixed, to raise or lower its clustering coefficient, its average
// geodesic distance or both (kernels/cohesion/urewire.h).
#include <cstdint>
#include <string>

namespace vt {

extern const char* const rewireobjectives[8];
extern const char* const rewiresuffixes[8];

struct rewiresettings {
  std::string inputfn, outputfn = "Rewired-";
  std::string maxchanges = "unlimited";  // not an integer: 2147483647
  std::int32_t objective = 1;            // 1..8, rewireobjectives' order
  bool weighted = true;
};

// The input without extension followed by the objective's suffix.
std::string rewireoutputname(const std::string& input, std::int32_t objective);

// Log, optimise, save the network reached (also after a stop); true when
// saved. False, the log dropped, when the input cannot be read.
bool runrewire(const rewiresettings& s);

}  // namespace vt
