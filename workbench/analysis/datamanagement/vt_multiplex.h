#pragma once
// Transform > Graph Theoretic > Multiplex: every dyad of a multi-relational
// dataset coded by the combination of relations present in it, the code
// being the sum of 2^(k-1) over the relations k holding a tie.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat;
class tsmat3;

struct multiplexsettings {
  std::string inputfn, outputfn;
};

// barename(input) + "-mpx".
std::string multiplexoutputname(const std::string& input);

// The codes that occur, ascending, each with its pattern: character q is
// relation nm - q + 1, so the pattern reads as the code in base 2.
struct multiplexlegend {
  std::vector<std::int64_t> codes;
  std::vector<std::string> patterns;
};

// A relation is present where its value is above 0 and not missing. out
// gets x's row and column labels; codes are exact up to 24 relations.
bool multiplexcodes(const tsmat3& x, tsmat& out, multiplexlegend& legend);

// The most relations whose codes a single-precision cell holds exactly.
inline constexpr std::int32_t multiplexmaxrelations = 24;

// Log, code, save; true when the output was saved. More relations than
// multiplexmaxrelations are refused with a box naming the dataset, its
// count and the limit, and nothing is saved.
bool runmultiplex(const multiplexsettings& s);

}  // namespace vt
