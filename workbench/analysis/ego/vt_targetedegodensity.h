#pragma once
// Egonet concentration (Network > Ego Networks > Concentration): for every
// ego, how many of the ties among its alters touch a target, a node whose
// attribute value is positive.
#include <vector>

#include "workbench/analysis/ego/egoattribute.h"

namespace vt {

class tsmat;

// out := n x 3 ("Sum", "Pairs", "Ratio"), row labels of m, all missing to
// begin with. An ego with two or more alters (m(i, j) > 0) gets Pairs, the
// ordered alter pairs tied; Sum, those touching a target, and Ratio unless
// an alter of such a pair has a missing value. False when out cannot be had.
bool egoconcentrationtable(const tsmat& m, const std::vector<double>& attr, tsmat& out);

// The run on the settings; no window but its message boxes.
void runtargetedegodensity(const egoattributesettings& s);

}  // namespace vt
