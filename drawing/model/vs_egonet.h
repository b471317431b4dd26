#pragma once
// The visible network narrowed to focal nodes and their direct neighbours.
#include <cstdint>

#include "core/vectors/utivec.h"
#include "drawing/model/utgraph2.h"

namespace vt::drawing {

// The listed nodes (1-based indices; others are skipped) and every node one
// active link away from one of them, in either direction, become the only
// active nodes. A link's own active flag decides, not its ends' state; the
// links keep their flags. True (running out of memory throws).
bool showactiveneighbourhood(TGraph& g, const tivec& nodes);
// The same, redrawn when it succeeded.
bool showactiveneighbourhooddraw(TGraph& g, const tivec& nodes);
// The one-node form, redrawn; true as above.
bool showegonet(TGraph& g, std::int32_t node);

}  // namespace vt::drawing
