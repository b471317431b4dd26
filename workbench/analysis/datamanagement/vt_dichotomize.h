#pragma once
// Transform > Dichotomize: every matrix of a dataset made two-valued by one
// comparison with a cutoff, written as a dataset of the same shape, with the
// count, sum and density of the recoded cells per matrix.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

// The form's answers as typed; the numbers are read by rundichotomize.
struct dichotomizesettings {
  std::string inputfn, outputfn;
  std::int32_t op = 0;  // the comparison codes of tmat::istie, 0 ">" to 5 "not equal"
  std::string cutoff = "0", thenvalue = "1", elsevalue = "0";
  std::int32_t diagonals = 3;  // 0 zero, 1 missing, 2 then, 3 else, 4 the rule
};

// The texts of the operator and diagonal choices, in item order.
extern const char* const dichotomizeoperators[6];
extern const char* const dichotomizediagonals[5];

// barename(input) + "_GT_" (or GE, EQ, LE, LT, NE) + the cutoff with "." as "p".
std::string dichotomizeoutputname(const std::string& input, std::int32_t op, const std::string& cutoff);
// The cutoff (0 when no number), the then value (missing for a missing word,
// else 1 when no number) and the else value (likewise, else 0).
void dichotomizevalues(const dichotomizesettings& s, extended& cutoff, extended& thenv, extended& elsev);

// Log, recode level by level, save; no window. True when the output was saved.
bool rundichotomize(const dichotomizesettings& s);

}  // namespace vt
