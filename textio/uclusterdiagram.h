#pragma once
// The clustering diagrams of the logs, drawn from a partition matrix: one row
// per level, one column per node, each cell the label of the node's cluster
// at that level (a node number). Row labels are the level labels, column
// labels the node labels.
//
// sortclustercolumns orders the nodes so that, with levels from fine to
// coarse and reverse true, every cluster of every level is contiguous (a
// Shell sort with gap halving on the labels level by level; not stable).
//
// writeclusterdiagram, the landscape form: levels as lines, for each node a
// character (the fill when it shares its cluster with a neighbour, else ".")
// and between neighbours the fill when they share a cluster; four node nodes
// labelled 2 2 3 4 with fill X give "XXX . .". Node labels are cut to 11
// characters; node numbers print in four digit places. writeclusterdiagramint,
// the portrait form: nodes as lines, ":" where a node stands alone.
//
// The page width and the trailing arguments have no effect on the output.
// Write errors of the file propagate (einouterror).
#include <cstdint>
#include <functional>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;
class sivector;
class textfile;

// Always 0; count has no effect.
smallint sortclustercolumns(const matrix& p, sivector& order, bool reverse, std::int32_t count);
void writeclusterdiagram(textfile& f, const matrix& p, const sivector& order, const std::string& levelheader,
                         const std::string& title, bool reverse, char fill, std::int32_t pagewidth, byte unused);
void writeclusterdiagramint(textfile& f, const matrix& p, const sivector& order, const std::string& levelheader,
                            const std::string& title, bool reverse, char fill, std::int32_t unused1,
                            std::int32_t unused2);
// writeclusterdiagram into f with the level header "Level" and reverse
// false, for the dataset routines of hierarchical clustering
// (kernels/cluster/uhierclusterdataset.h) to call; f must outlive it.
std::function<void(const matrix&, const sivector&)> clusterdiagramprinter(textfile& f, const std::string& title,
                                                                          char fill, std::int32_t pagewidth);

}  // namespace vt
