#pragma once
// A set of partitions of the same nodes, one column per level, printed as a
// text dendrogram: the nodes reordered so that every cluster's members stand
// together, labels and node numbers written down the columns, and one line
// per level in which the members of a cluster are joined by "X". The node
// of the j-th column stands in character column W + 2 + 2j of every line,
// W the width of the level labels (at least that of "Level").
#include <string>
#include <vector>

namespace vt {

class logfile;
class textfile;
class timat;

// Cell (i, L): the cluster of node i at level L (only equality counts).
// Levels print from the last column to the first, or from the first to
// the last with reverse. Nothing in p changes.
std::vector<std::string> textdendrogramlines(const timat& p, bool reverse);
void printtextdendrogram(textfile& f, const timat& p, bool reverse);
void printtextdendrogram(logfile& log, const timat& p, bool reverse);

}  // namespace vt
