#pragma once
// Network > Extras > Project network analysis. Binary mode: for every
// project (a row of the project-by-actor matrix, members where the cell is
// exactly 1) the subnetwork of its members above the cutoff, measured by
// fragmentation, distance-weighted fragmentation, density and degree
// centralization. Time-stamp mode: an actor-by-actor "flow" matrix in which
// each participant points to the one who joined the project just before it.
#include <cstdint>
#include <string>

namespace vt {

class tnodelist;

extern const char* const projectdatatypes[2];  // the "Type of 2-mode data" items

struct projectnetworksettings {
  std::string inputfn;    // the actor-by-actor network
  std::string projectfn;  // the project-by-actor matrix
  std::string outputfn;
  std::string cutoff = "0";
  std::int32_t type = 0;  // 0 binary, 1 date-time stamps
};

// "gt" + cutoff + "-pna" after the project dataset's bare name.
std::string projectoutputname(const std::string& projectfn, const std::string& cutoff);

// Columns 3 and 4 of a project's row from the subnetwork of its n members:
// density = mean out-degree / (n - 1), degree centralization = sum (max -
// deg) / (n^2 - 3n + 2) (missing for two members). Both 0 when n <= 1.
void projectdensitycentralization(const tnodelist& g, double& density, double& centralization);

// The modes; true when the result was saved. A dataset that does not load
// ends the run with "Unable to load " and its name, the log unshown.
bool runprojectbinary(const projectnetworksettings& s);
bool runprojectdates(const projectnetworksettings& s);

}  // namespace vt
