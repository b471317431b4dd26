#pragma once
// Network > Cohesion > Line Connectivity/Maximum Flow and Point Connectivity:
// the actor-by-actor matrices of maximum flows and of vertex-independent
// paths of the first matrix of a square dataset; and the co-membership
// service of the group finders (print, save, cluster).
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class logfile;
class smatrix;
class tdmat;

struct maxflowsettings {
  std::string inputfn;
  std::string outputfn = "maximumflow";
};
maxflowsettings& maxflowoptions();
struct pointconnectivitysettings {
  std::string inputfn;
  std::string outputfn = "PointConnectivity";
};
pointconnectivitysettings& pointconnectivityoptions();

// Dialog, then one attempt.
void runmaxflow();
void runpointconnectivity();

// The log line for the cells a flow command leaves out as no capacity
// (negative or missing ones, off the diagonal), empty when there are none.
struct unusedcapacities;
std::string unusedcapacitiesnote(const unusedcapacities& u);

// Whether the flows of rows and columns 1..n are all whole and within 32
// bits: such flows are saved as integers, fractional ones as reals.
bool wholeflows(const tdmat& f, std::int32_t n);

// The co-membership counts m printed (up to 250 nodes) and saved under name,
// then clustered as similarities by size-weighted average linkage (mode 1
// from the saved dataset, 2 from memory, any other mode not at all), the
// partition saved under partname. A clustering of fewer than two rows is
// refused first, with clusterablesize's box naming the dataset source the
// counts came from, and nothing is printed or saved. 0 when every step
// succeeded, else the failed step's status (a clustering stopped or with no
// level is 1).
smallint clusteroverlap(smatrix& m, logfile& log, const std::string& name, std::int32_t mode,
                        const std::string& partname, const std::string& source);

}  // namespace vt
