#pragma once
// What the similarity and dissimilarity commands share: the levels of a
// dataset stacked as the rows of one matrix, and a level's result kept for
// the one save at the end.
#include <cstdint>

namespace vt {

class tsmat;
class tsmat3ds;
class tsmatds;

// Every level of in (its header read) as one row of stack, cell by cell
// row after row, the diagonal cells left out unless diagonal; rows labelled
// by the level labels; stack.nc the cells copied. False when a level cannot
// be read or the stack cannot be held.
bool stackproximitylevels(tsmatds& in, tsmat& stack, bool diagonal);
// res into level q of out.
void keepproximitylevel(tsmat3ds& out, const tsmat& res, std::int32_t q);

}  // namespace vt
