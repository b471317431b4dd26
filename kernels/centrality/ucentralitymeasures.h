#pragma once
// Betweenness of every node of a small directed graph (an ego network):
// Brandes' search from every source, the dependencies accumulated back.
// The value of v sums, over ordered pairs (s, t) with s != v != t, the share
// of the shortest s-t paths through v: neither halved for symmetric data nor
// normalised. Per source the double sums are added to the single-precision
// result. Self-loops change nothing. O(n m). No Qt: the ego program links it.
#include "core/general/ucommon.h"

namespace vt {

class tefficientadjlist;
class tsvec;
namespace sys {
class progressmonitor;
}

// result (sized to n when it has no storage) := betweenness over adj's
// out-lists (entries outside 1..n passed over). True when done, false when
// result cannot be sized. The bar (may be null) runs 0..n, moved every 1000
// sources.
bool egonetbetweenness(tsvec& result, const tefficientadjlist& adj, sys::progressmonitor* bar);

}  // namespace vt
