#pragma once
// Network > Paths: every walk of at most K steps from one node to another
// that meets the target only at its end; K defaults to the geodesic
// distance, which gives exactly the shortest paths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tadjlist;

// The most paths a run lists; the enumeration stops there and says so.
constexpr std::size_t tracepathslimit = 100000;

// paths := the walks from source to target of at most k steps (k <= 0: n),
// nodes other than the target free to repeat, in depth-first order of the
// lists. An explicit stack, so depth costs no call frames; at most limit
// paths (capped says whether more were cut). False after a stop.
bool tracepaths(std::vector<std::vector<std::int32_t>>& paths, const tadjlist& g, std::int32_t source, std::int32_t k,
                std::int32_t target, std::size_t limit, bool& capped);

struct tracepathssettings {
  std::string inputfn;
  std::int32_t source = 1, target = 1;
  std::int32_t pathtype = 1;  // 0 average strength (not built), 1 length
  std::string cutoff = "Auto";
};
// One run into a log; true when the paths were listed.
bool tracepathsrun(const tracepathssettings& s);

// An answer without the blanks and tabs around it.
std::string tracepathstrim(const std::string& t);

}  // namespace vt
