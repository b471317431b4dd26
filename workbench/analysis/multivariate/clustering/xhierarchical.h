#pragma once
// Tools > Cluster Analysis > Hierarchical: Johnson's agglomerative clustering
// (or Newman's modularity agglomeration) of every matrix of a square
// proximity dataset, with the text diagram, the actor-by-partition indicator
// matrix, the adequacy measures and cluster sizes of every level, the
// ultrametric proximities when asked, the diagram's node order and the
// graphical dendrogram.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class simatrix;
class svector;

// The dialog's last answers, kept from program start to exit.
struct hierarchicalsettings {
  std::string inputfn;
  smallint method = 3;  // 1 single, 2 complete, 3 weighted average, 4 simple average, 5 Newman
  std::string methodtext = "WTD_AVERAGE";
  std::int32_t datatype = 1;  // 0 similarities, 1 dissimilarities
  bool computeult = false;
  std::int32_t graphical = 1;  // 0 none, 1 dendrogram, 2 tree diagram
  std::int32_t textual = 1;    // 0 none, 1 landscape, 2 portrait
  std::string partitionfn = "Part";
  std::string ultrafn = "Ultra";
  std::int32_t labellength = 15;
};
hierarchicalsettings& hierarchicaloptions();

// The decimals of the level labels: 0 when every value below 2147483647 is
// within 1E-7 of a whole number, else 4, 3, 2, 1 or 0 as the smallest value
// is below 1, 10, 100, 1000 or not.
std::int32_t hierleveldecimals(const svector& levels, std::int32_t K);

// The ultrametric of nested levels (rows 1..K of part, finest first): cell
// (i, j) is the value of the first level at which i and j share a cluster;
// the diagonal 0. u is sized n x n.
smallint hierultrametric(const simatrix& part, std::int32_t K, const svector& levels, smatrix& u);

// Dialog, then the run; nothing on Cancel. An input the run refuses (not
// square, fewer than two nodes) brings the dialog back with its answers.
void runhierarchicalclustering();
// Dialog to settings; 0 to go on, 1 after Cancel or an answer refused.
smallint askhierarchical(hierarchicalsettings& s);
// One run on the settings; true when everything was saved and the log shown.
// refused (may be null) tells a refused input from any other failure.
bool hierarchicalrun(const hierarchicalsettings& s, bool* refused = nullptr);

// The dialog turns the graphical dendrogram off above this many nodes.
inline constexpr std::int32_t hierdiagramlimit = 75;

}  // namespace vt
