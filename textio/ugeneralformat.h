#pragma once
// Numbers in the platform's general format with a given number of
// significant digits: fixed point where that is shorter, else "1.2346E5"
// (no plus sign, no leading zeros in the exponent).
#include <cstdint>
#include <string>

namespace vt {

std::string generalformat(double x, std::int32_t digits);
// The same with at least expdigits (at most 4) digits in an exponent.
std::string generalformat(double x, std::int32_t digits, std::int32_t expdigits);

}  // namespace vt
