#pragma once
// Data > Remove > Remove isolates and Remove pendants, and Data >
// Filter/Extract > Main component: nodes dropped from a network by their
// ties. A tie from i to j is a cell (i, j), i != j, above 0; negative values
// and the diagonal are no ties.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tmat;

struct removenodessettings {
  std::string inputfn, outputfn;
};

// The nodes (1-based, ascending) that send or receive a tie in any level.
std::vector<std::int32_t> nonisolates(tmat& x);
// Pendants peeled in passes until none is left: each pass drops every alive
// node with exactly one tie (its row only, so the out-degree) to another
// alive node. The alive nodes in input order.
std::vector<std::int32_t> withoutpendants(const tmat& x);
// The members, in input order, of the largest weak component; of equal ones
// the one holding the lowest-numbered node.
std::vector<std::int32_t> maincomponent(const tmat& x);

// input + "-NoIsolates" and input + "-main".
std::string noisolatesoutputname(const std::string& input);
std::string mainoutputname(const std::string& input);

// Each run logs, loads and saves. False when the input was refused (not
// square) after its message.
bool runremoveisolates(const removenodessettings& s);
bool runremovependants(const std::string& inputfn, const std::string& outputfn);
bool runextractmaincomponent(const removenodessettings& s);

}  // namespace vt
