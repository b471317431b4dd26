#pragma once
// The 2-mode categorical core/periphery model: rows and columns of a
// two-mode matrix each split into a core (class 1) and a periphery (class 2)
// so that core-row x core-column cells are high and periphery x periphery
// cells low; the mixed blocks are left out of the fit. Genes 1..nr are the
// row classes, nr + 1..nr + nc the column classes. "Models of core/periphery
// structures", Social Networks 21, 1999, for the categorical core/periphery idea.
#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class sivector;

// Class 2 for all, then the nr div 2 rows and the nc div 2 columns of largest
// total class 1 (equal totals in the order of the descending sort). Cells
// whose row and column numbers are equal are left out of the totals unless
// diagvalid. Cost O(nr nc).
void twomodecpstartpartition(sivector& genes, const smatrix& x, bool diagvalid = false);

// 0 unless core and periphery both hold at least three rows and three
// columns; otherwise the larger of 0 and the Pearson correlation of the
// cells with the ideal (1 core x core, 0 periphery x periphery, mixed cells
// dropped). An undefined correlation (all kept cells or all ideals alike)
// scores 0, not a perfect fit. One pass over the cells.
extended twomodecpfitness(const sivector& genes, const smatrix& x);

}  // namespace vt
