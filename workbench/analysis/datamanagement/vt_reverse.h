#pragma once
// Transform > Reverse: every value of each matrix turned around within the
// matrix's own range (min + max - x), so similarities become dissimilarities.
#include <cstdint>
#include <string>

namespace vt {

class tmat;

struct reversesettings {
  std::string inputfn, outputfn;
  std::int32_t xdiagonals = 0;  // 0 ignore the diagonal for the range, 1 include it
  std::int32_t ydiagonals = 2;  // 0 zero, 1 missing, 2 reversed like any cell
};

extern const char* const reversexdiagonals[2];
extern const char* const reverseydiagonals[3];

// barename(input) + "-Rev".
std::string reverseoutputname(const std::string& input);

// The range is taken over the cells below 1E37, the diagonal only when
// includediagonal or the matrix is not square; missing cells stay missing
// and cells (i,i) follow ydiagonals. Nothing changes when no cell counts.
void reversevalues(tmat& x, bool includediagonal, std::int32_t ydiagonals);

// Log, reverse level by level, save; true when the output was saved.
// headerread false: the input's header could not be read, and the log is
// dropped unshown.
bool runreverse(const reversesettings& s, bool& headerread);

}  // namespace vt
