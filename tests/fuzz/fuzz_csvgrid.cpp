// The CSV reader of the editors' grid: any bytes as a CSV text. A text that
// would make too large a grid, or whose quoted field never ends, is refused
// with egridread; anything else gives rows whose cells fit the limit.
#include <cstdint>
#include <string>

#include "platform/grid/cellgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    auto rows = vt::grid::parsecsv(text);
    std::size_t wide = 0, bytes = 0;
    for (const auto& r : rows) {
      wide = std::max(wide, r.size());
      for (const auto& c : r) bytes += c.size();
    }
    if (static_cast<std::uint64_t>(wide) * rows.size() > vt::grid::maxcsvcells) __builtin_trap();
    if (bytes > size) __builtin_trap();  // no cell holds more than the text
  } catch (const vt::grid::egridread&) {
  }
  return 0;
}
