// Star-command files: the line kinds, the sections read into grids (the
// string-grid and the spreadsheet variants), every readset. Input: a variant
// byte (bit 0: the spreadsheet variant, the others pick the readset), then
// the file.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "fuzzsupport.h"
#include "textio/ustarcommand.h"

namespace {

// Cells kept sparsely: the reader's work is fuzzed, not the grid's memory.
struct fuzzstargrid {
  int cols = 0, rows = 0;
  std::map<std::pair<int, int>, std::string> cells;
  int colcount() const { return cols; }
  int rowcount() const { return rows; }
  void setcolcount(int n) {
    if (n < 0) __builtin_trap();
    cols = n;
  }
  void setrowcount(int n) {
    if (n < 0) __builtin_trap();
    rows = n;
  }
  void setcell(int c, int r, const std::string& t) {
    if (c < 0 || r < 0 || c >= cols || r >= rows) __builtin_trap();  // outside the grid
    cells[{c, r}] = t;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string fn = vt::fuzz::writescratch("fz-star.txt", in.rest());
  vt::setofstarcommand set;
  for (int k = 1; k < 8; ++k)
    if (variant & (1u << k)) set.include(static_cast<vt::tstarcommand>((k * 3 + variant) % vt::starcommandcount));
  fuzzstargrid nodes, nodeprops, ties, tieprops;
  std::array<bool, vt::starcommandcount> flags{};
  std::size_t lines = 0;
  vt::readstarfile(fn, nodes, nodeprops, ties, tieprops, flags, set, [&](const std::string&) { ++lines; });
  if (lines > size + 2) __builtin_trap();  // more progress lines than the file has lines
  // The bounds of the programs' readers, lowered to the inputs' size.
  vt::starwidths widths;
  widths.most.fill(8);
  widths.maxword = 32;
  vt::readstarfile(fn, nodes, nodeprops, ties, tieprops, flags, set, {}, &widths);
  for (fuzzstargrid* g : {&nodes, &nodeprops, &ties, &tieprops})
    if (g->cols > 8) __builtin_trap();  // wider than the bound

  vt::tstarprocessor sp;
  if (!sp.open(fn)) return 0;
  fuzzstargrid g;
  // Each section consumes at least its header line, so the file bounds the loop.
  sp.readnextstarcommand();
  std::size_t k = 0;
  for (; k <= size + 1 && sp.starcom != vt::steof; ++k) {
    if (variant & 1) sp.readprofgrid(g);
    else sp.readstringgrid(g);
  }
  if (sp.starcom != vt::steof) __builtin_trap();  // the reader stopped advancing
  return 0;
}
