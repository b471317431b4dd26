#pragma once
// Transform > Matrix Operations > Within dataset: the cells of one dataset
// summarized (sum, average, minimum, maximum, standard deviation) broken out
// by rows, columns or matrices; and a chain of cellwise functions applied to
// every cell.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat;
class tsmat3;

// The break-out lists for one matrix and for several.
extern const std::vector<std::string> withinbreakouts2way;
extern const std::vector<std::string> withinbreakouts3way;
extern const std::vector<std::string> withinoperations;  // "Sum" .. "Std Deviation"

// Break-outs: 0 nothing, 1 rows, 2 cols, 3 levels, 4 rows & cols,
// 5 rows & levels, 6 cols & levels. Operations: 0 sum, 1 average,
// 2 minimum, 3 maximum, 4 standard deviation (divisor n).
struct aggregationsettings {
  std::string inputfn;
  std::string outputfn;
  std::int32_t breakout = 1;
  std::string breakouttext;
  std::int32_t operation = 0;
  bool diagonal = false;  // "Yes": the diagonal of square matrices counts
};

// The summary of x's valid cells (below 1E37; on the diagonal of square
// matrices only when diagonal is true) grouped by the break-out, labelled;
// name labels the single row of "nothing".
void aggregatecells(const tsmat3& x, std::int32_t breakout, std::int32_t operation, bool diagonal,
                    const std::string& name, tsmat& out);
// runwda2 for a dataset of one matrix, runwda3 for several; true
// when the result was saved.
bool runwda2(const aggregationsettings& s);
bool runwda3(const aggregationsettings& s);

extern const std::vector<std::string> cellwiseitems;  // in the order they are applied

struct cellwisesettings {
  std::string inputfn;
  std::string outputfn;
  std::vector<bool> checked = std::vector<bool>(11, false);  // by cellwiseitems
  bool diagonal = false;                                     // "Diagonal valid"
  std::string constant1 = "1.0", constant2 = "0.0", constant3 = "1.0";
};

// The checked functions in list order on one value below 1E37; c1 the
// multiplier, c2 the addend, c3 the power, [lo, hi] the range Reverse uses.
double cellwisevalue(double x, const std::vector<bool>& checked, double c1, double c2, double c3, double lo, double hi);
// Every matrix of x transformed in place.
void transformcells(tsmat3& x, const std::vector<bool>& checked, bool diagonal, double c1, double c2, double c3);
// One run; true when the result was saved.
bool runcellwise(const cellwisesettings& s);

}  // namespace vt
