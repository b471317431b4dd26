#pragma once
// Johnson's clustering end to end: the levels of kernels/cluster/uhiercluster.h
// saved as a "Partition Indicator Matrix" dataset (16-bit, nodes by levels,
// level 1 first, node labels from the proximity matrix's column labels,
// level labels the level values with 3 decimals). While the node count is
// below displaylimit (hierclusterdataset) or at most displaylimit
// (hierclusterdatasetmem), diagram is given the partition (levels as rows,
// the labels set) and its node order before the save: the caller prints
// the landscape diagram there (clusterdiagramprinter, textio/uclusterdiagram.h).
// The first passes the levels through a temporary data file, the second
// keeps them in memory; both give the same dataset. The proximity matrix is
// working storage. Status 0, or 1 after a failed clustering, file or save
// (the file access has said why), or when there is nothing to cluster
// (under two nodes); a levels file that cannot be written throws its
// einouterror, for the command's frame to report.
#include <cstdint>
#include <functional>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;
class sivector;
class smatrix;

using clusterdiagram = std::function<void(const matrix& partition, const sivector& order)>;

smallint hierclusterdataset(smatrix& prox, const clusterdiagram& diagram, bool sim, smallint method,
                            const std::string& outname);
smallint hierclusterdatasetmem(smatrix& prox, const clusterdiagram& diagram, bool sim, smallint method,
                               const std::string& outname);

}  // namespace vt
