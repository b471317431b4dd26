#pragma once
// Maximal k-plexes: sets of s nodes in which every member has ties to at
// least s - K other members. Sets are grown in increasing node order (a
// k-plex less one member is a k-plex, so each is reached once) and a set is
// reported on return from its last attempted extension, when no later node
// extended it, it is at least minsize and no node at all can join it. That
// order is the order of the listings.
#include <cstdint>
#include <functional>
#include <vector>

namespace vt {

class timat;

// ties: cell > 0 is a tie (read as given; the caller symmetrises). Calls
// accept(members ascending, number) from 1 and sets count. When a progress
// monitor runs it is asked after each group whether to stop; stopped tells.
// Returns 0.
std::int32_t kplexsearch(const timat& ties, std::int64_t& count, std::int32_t minsize, std::int32_t k,
                         const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                         bool* stopped = nullptr);

}  // namespace vt
