#pragma once
// Transform > Double: every column of every matrix gets a twin at the right,
// a copy or its values reversed within the data range, so each attribute is
// present once in each direction.
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class tsmat3;

struct doublesettings {
  std::string inputfn, outputfn = "dbl";
  bool reverse = true;
  std::string minval = "0", maxval;  // blank: the data's own
  std::string suffix = "-";
};

// barename(input) + "-dbl".
std::string doubleoutputname(const std::string& input);

// x widened to 2nc columns; column nc + q is q's twin, labelled with q's
// label and the suffix. Reversal: max + min - x over the non-missing cells,
// min and max the data's unless minval / maxval give them; missing stays
// missing. False when the result cannot be allocated.
bool doublecolumns(const tsmat3& x, const doublesettings& s, tsmat3& out);

// Log, double, save; true when saved. A dataset that cannot be read ends the
// run, its log dropped unshown.
bool rundouble(const doublesettings& s);

}  // namespace vt
