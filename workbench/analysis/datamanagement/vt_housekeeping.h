#pragma once
// Three small housekeeping forms, made once and kept for the run: deleting
// datasets, the number of decimal places, and the text file describer.
#include <string>
#include <utility>
#include <vector>

namespace vt {

// A real number as the default floating-point format writes it: at most 15
// significant digits, no trailing zeros ("2.5", "3", "0.333333333333333").
std::string defaultfloattext(double x);

}  // namespace vt
