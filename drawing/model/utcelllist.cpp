#include "drawing/model/utcelllist.h"

#include <new>
#include <stdexcept>

#include "core/names/ufilenames.h"

namespace vt::drawing {

tCellList::tCellList() { cell.resize(1); }

bool tCellList::allocate(std::int32_t num, bool zero) {
  if (num <= 0) {
    cell.assign(1, tcell{});
    n = 0;
    return true;
  }
  try {
    cell.resize(static_cast<std::size_t>(num) + 1);
  } catch (const std::bad_alloc&) {
    throw eallocerror();
  } catch (const std::length_error&) {
    throw eallocerror();
  }
  if (zero) std::fill(cell.begin(), cell.end(), tcell{});
  if (n > num) n = num;
  return true;
}

void tCellList::dealloc() {
  cell.assign(1, tcell{});
  n = 0;
}

std::int32_t tCellList::addcell(std::int32_t i, std::int32_t j, float x) {
  if (n + 1 > getallocn()) allocate(std::max(2 * getallocn(), n + 16), false);
  ++n;
  cell[static_cast<std::size_t>(n)] = tcell{i, j, x};
  return n;
}

std::int32_t tkeylist::findkey(const std::string& s) const {
  const std::string key = s.empty() ? ".##h" : s;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (matchesany(key, items[k], true)) return static_cast<std::int32_t>(k);
  return -1;
}

}  // namespace vt::drawing
