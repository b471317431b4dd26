#pragma once
// Johnson's clustering end to end: the levels of kernels/cluster/uhiercluster.h
// saved as a "Partition Indicator Matrix" dataset (16-bit, nodes by levels,
// level 1 first, node labels from the proximity matrix's column labels,
// level labels the level values with 3 decimals) and drawn as the landscape
// diagram into the text file while the node count is below displaylimit
// (hierclusterdataset) or at most displaylimit (hierclusterdatasetmem).
// The first passes the levels through a temporary data file, the second
// keeps them in memory; both give the same dataset. The proximity matrix is
// working storage. Status 0, or 1 after a failed clustering, file or save
// (statuscode says why), or when there is nothing to cluster (under two nodes).
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class textfile;

smallint hierclusterdataset(smatrix& prox, textfile& f, bool sim, smallint method, const std::string& outname,
                            const std::string& title, char fill, std::int32_t pagewidth);
smallint hierclusterdatasetmem(smatrix& prox, textfile& f, bool sim, smallint method, const std::string& outname,
                               const std::string& title, char fill, std::int32_t pagewidth);

}  // namespace vt
