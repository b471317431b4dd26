#pragma once
// Transform > Egotize: from an adjacency matrix and a dyadic property
// matrix, one level per ego holding the property of every pair of its
// alters, so each ego's view of the property can be analysed alone.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tmat;

struct egotizesettings {
  std::string inputfn, dyadicfn, outputfn;
  std::int32_t definition = 0;  // the ego-alter codes of egoperiods.h
};

// The output's largest size in bytes (n^3 cells of 4 bytes); larger is refused.
extern std::int64_t egotizecubelimit;

// The alters of ego e in node order by the definition; a tie is a cell
// above 0 and a missing cell is none. e is among them when its diagonal
// cell is a tie.
std::vector<std::int32_t> egotizealters(const tmat& a, std::int32_t e, std::int32_t definition);
// level (n x n, zero-filled by the call) := p(a, b) for every pair of
// distinct alters a, b (both orders).
void egotizelevel(const tmat& p, const std::vector<std::int32_t>& alters, tmat& level);

// Log, load, check the sizes, write ego by ego and the header last; no
// window. False when nothing was saved.
bool runegotize(const egotizesettings& s);

}  // namespace vt
