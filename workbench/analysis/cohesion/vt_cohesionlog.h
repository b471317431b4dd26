#pragma once
// Printing helpers the cohesion commands share: a matrix's labelled table
// (the matrix printer of tmat) line by line into either generation of log,
// and a number at the narrowest width.
#include <cstdint>
#include <string>

namespace vt {

class logfile;
class tlogfile;
class tmat;
class tstrvec;

// displayasmatrix with width w and decimals d (below 0: the settings).
void cohesionlogtable(logfile& log, const tmat& m, std::int32_t w = -1, std::int32_t d = -1);
void cohesionlogtable(tlogfile& log, const tmat& m, std::int32_t w = -1, std::int32_t d = -1);
// x with d decimals, no padding; the missing-value text for 1E37 and above.
std::string cohesionnumber(double x, std::int32_t d);
// True when the label vector stores a text for position j.
bool cohesionhaslabel(const tstrvec& v, std::int32_t j);

}  // namespace vt
