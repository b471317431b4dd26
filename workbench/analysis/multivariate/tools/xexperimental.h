#pragma once
// Tools > Experimental: the collaboration routines on their fixed files in
// the current folder. "ab" is persons x films (film labels end in the
// year); "sample.txt" and "execs.txt" list film and person labels; the
// routines write "sample", "seq", "head", "headind" and "internals".
#include <cstdint>

namespace vt {

class tsmat;

// The six measures of one film's cast (a's rows with a positive cell in
// column film) over the films whose year in seq is earlier: "Size",
// "Density", "AvgTie", "CloseTies", "Collab", "Concent" into row of out.
// closeunlinked is set when no pair worked together earlier yet some pair
// is counted close (the caller logs it).
void castmeasures(const tsmat& ab, const tsmat& seq, std::int32_t film, tsmat& out, std::int32_t row,
                  std::int32_t& closecount, bool& closeunlinked);

bool runlookforbaddata();
bool runmakesample();
bool runmakesequence();
bool runinternalmeasures();
bool runmakeexecsample();

}  // namespace vt
