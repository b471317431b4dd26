#pragma once
// Tools > Count combinations: how often each distinct row of values occurs
// in a dataset (over all its levels), and the hidden fixed analysis of nine
// binary columns that compares every majority pattern with its frequency
// expected under independence.
#include <cstdint>
#include <string>

namespace vt {

class timat;
class tfreq;

// The combination key of row i: its values as integers, a blank between
// two, so that (1, 23) and (12, 3) stay apart. The nine-voter analysis runs
// its single digits together (separator "").
std::string combinationkey(const timat& m, std::int32_t i, const std::string& separator = " ");

// Log, read level by level, count, save. A failed read closes the log unshown.
bool runcountcombinations(const std::string& inputfn, const std::string& outputfn);

// The nine-voter analysis; any other column count is refused with a message.
bool runsupremecourt(const std::string& inputfn, const std::string& outputfn);

}  // namespace vt
