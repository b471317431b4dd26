#pragma once
// Network > Cohesion > K-Local Bridges: for every tie i -> j, the length of
// the shortest path from i to j once the tie is taken out (its bridging
// extent), per matrix, and for a one-matrix dataset the statistics of each
// node's extents.
#include <cstdint>
#include <string>

namespace vt {

class tsmat;

struct klocalbridgessettings {
  std::string inputfn, outputfn, statsfn;
  std::int32_t nonadjacent = 0;   // 0 zeros, 1 geodesic distance, 2 missing
  std::int32_t disconnected = 2;  // 0 missing, 1 max observed + 1, 2 n
};

// The extents of one network (tie: 0 < cell < 1E37, the diagonal not a
// tie) into ext (n x n, n = min(nr, nc)); ties gets the number of ties.
// "Max observed distance +1" is the largest finite extent of a tie plus 1,
// n when no tie has one. False after a stop.
bool klocalbridgeextents(const tsmat& network, const klocalbridgessettings& s, tsmat& ext, std::int64_t& ties);

// The whole run: log, extents of every matrix, node statistics. True when
// the datasets were saved.
bool runklocalbridges(const klocalbridgessettings& s);

// The answers of the two value boxes, as the log names them.
inline constexpr const char* klocalnonadjacent[] = {"Zeros", "Geodesic Distance", "Missing values"};
inline constexpr const char* klocaldisconnected[] = {"Missing value", "Max observed distance +1",
                                                     "Max possible distance (N)"};

}  // namespace vt
