#pragma once
// Data > Export > Metis: a network as a graph file of the METIS
// partitioner, its undirected adjacency lists, plain or with edge weights,
// then shown in the log viewer.
//
// Nodes i and j (i != j) are adjacent when cell (i, j) or cell (j, i) is
// above 0; loops are never written. A rectangular network uses its smaller
// dimension as the node count. The weighted file gives a pair the larger of
// its two cells on both of its lines, so that METIS reads one undirected
// weight for it.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class matrix;
class textfile;

struct export2metissettings {
  std::string inputfn;
  std::string outputfn = "Exported";
  std::int32_t format = 1;  // 1 plain ("Binary"), 2 weighted ("Valued")
};
extern export2metissettings export2metis;

// The files, from the network's first n rows and columns.
void writemetisplain(textfile& f, const matrix& m, std::int32_t n);
void writemetisweighted(textfile& f, const matrix& m, std::int32_t n);

// The dialog and the export; the network exported becomes lastoutput.
void runexport2metis();

}  // namespace vt
