#pragma once
// Range checks of container cells. They stay on in the optimised build (the
// build keeps asserts); a build with NDEBUG drops them and cell access is a
// bare index again.
#include <cassert>

#define VT_RANGECHECK(cond) assert((cond) && "position out of range")
