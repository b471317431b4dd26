#pragma once
// What the ego commands with a node attribute share: the settings of one
// column (or row) of an attribute dataset, its reading, and the direction step that turns a
// network level into the ties its ego-network definition counts.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tmat;

// What every run of an attribute form reads.
struct egoattributesettings {
  std::string inputfn, attrfn, outputfn;
  std::int32_t dimension = 0;   // 0 column, 1 row, -1 neither
  std::int32_t value = 1;       // 1-based column (or row) of the attribute dataset
  std::string attrdescription;  // the log's attribute line
  std::int32_t egotype = 0;     // egonettype
  std::string egotypecaption;
};

// What a command asks of its attribute's values beyond reading them.
enum class egovalues {
  any,      // every value as stored
  known,    // at least one known value: with none every result would be missing
  classes,  // known, and every known value a whole number (a class code)
};

// The picked column (dimension 0: cell (r, k) of every row) or row (1: cell
// (k, c) of every column) of the attribute dataset; 1-based k. False when
// the dataset cannot be loaded, k is outside it (a box names the dataset)
// or the values are not what want asks (a box names the dataset, and for a
// fraction its node and value); another dimension leaves attr as it was
// and is true.
bool getegoattribute(const std::string& name, std::int32_t dimension, std::int32_t k, std::vector<double>& attr,
                     egovalues want = egovalues::any);

// The ego-network definitions of the forms, in their order, and their captions.
extern const char* const egonettypeitems[4];
enum egonettype : std::int32_t { egoboth, egooutgoing, egoincoming, egoreciprocal };
// The current level of m in place: both directions the larger of each pair,
// outgoing unchanged, incoming transposed, reciprocal the smaller. A
// non-square matrix of the dataset name is refused (squareegonetwork) and
// left as it was. False on a refusal or a failed transpose: the run stops.
bool prepareegonetmatrix(tmat& m, std::int32_t type, const std::string& name);
// True for a square network; otherwise the box "Network matrix must be
// square. <name> has <nr> rows and <nc> columns." and false.
bool squareegonetwork(const std::string& name, std::int32_t nr, std::int32_t nc);

}  // namespace vt
