#pragma once
// Network > Regions > Components > Valued graphs: a valued square matrix
// cut at every distinct value it holds, the components of each cut graph
// saved as one nested partition per cut value and printed as a text
// dendrogram.
#include <cstdint>
#include <string>

namespace vt {

class timat;
class tmat;

// The operators in the order of the form's items.
inline constexpr const char* valuedoperators[] = {
    "Greater than", "Greater than or equal to", "Equal to", "Less than or equal to", "Less than", "Not equal to"};

struct valuedcomponentssettings {
  std::string inputfn;
  std::string outputfn;
  std::int32_t operation = 0;  // an index of valuedoperators
};

// Log, load, cut, save, print; no window. True when the partitions were
// saved. An input that does not load, or holds no value to cut at, saves
// nothing and says so in the log.
bool runvaluedcomponents(const valuedcomponentssettings& s);

// partitions := n rows (x's row labels, n the smaller of x's row and column
// counts) and one column per distinct value v of the leading n x n cells,
// the diagonal included and missing cells left out: descending for the
// operators 0 to 2, ascending for 3 to 5. Column v holds the components of
// the graph with an arc i -> j (i <> j) for every cell that passes the
// operator against v ("Equal to" and "Not equal to" within 0.0003), numbered
// as the lowest unnumbered node reaches others along arcs; a missing cell is
// no arc. Columns are labelled by realstr with width 0 and decimals -1,
// with more decimals where two labels would print alike (2.31 and 2.34).
// Cost: a symmetric input under a threshold operator (0, 1, 3, 4) is cut by
// sorting the ties once and merging them with union-find, O(n^2 log n +
// n per cut); otherwise one graph and one search per cut, O(n^2) each.
// Reports a step per cut; false with stopped when the monitor asked to
// stop, false alone when memory ran out.
bool valuedcomponents(timat& partitions, const tmat& x, std::int32_t op, bool& stopped);

}  // namespace vt
