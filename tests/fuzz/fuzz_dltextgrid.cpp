// The DL editor's text reader and its builders: the first byte chooses the
// format (low nibble, mod 11) and the option bits (high nibble: row
// headings, col headings, symmetry, sorting); the rest is the text file's
// bytes. The rows must fit the grid limit; small tables are then built.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/grid/cellgrid.h"
#include "workbench/editors/udatareader.h"
#include "workbench/editors/udlgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t v = in.byte();
  const std::string_view text = in.rest();
  try {
    auto rows = vt::textgridrows(text);
    std::size_t wide = 0;
    for (const auto& r : rows) wide = std::max(wide, r.size());
    if (static_cast<std::uint64_t>(wide) * rows.size() > vt::grid::maxcsvcells) __builtin_trap();
    if (wide * rows.size() <= 1024) {
      vt::dltexttable t = vt::dltexttable::fromrows(rows);
      vt::dlgridoptions o;
      o.format = (v & 15) % 11;
      o.rowheadings = v & 16;
      o.colheadings = v & 32;
      o.symmetrize = v & 64;
      o.sortalphabetically = v & 128;
      o.recodetozero = true;
      vt::dlgridresult r;
      std::string why;
      if (vt::builddlgrid(t, o, r, why) && r.m.nr > 1024 * 2) __builtin_trap();
    }
  } catch (const vt::grid::egridread&) {
  }
  return 0;
}
