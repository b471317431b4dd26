/*
 * Sets the symmetric 32-bit range, leaving out -2147483648, for whole-count loads.
 */
#include "core/firstgen/ulmatrix.h"

#include "core/firstgen/uwholecells.h"

namespace vt {

smallint loadwholecounts(const std::string& name, lmatrix& x) {
  return loadwholecells(name, x, -2147483647LL, 2147483647LL);
}

}  // namespace vt
