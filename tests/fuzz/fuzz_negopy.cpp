// Negopy import on any pair of files. Input: a variant byte (the number of
// relations, mod 27, so that the refusal of 26 is reached too), the name
// file as a piece, then the link file. The cell ceiling is lowered so that
// a large node number costs at most a few megabytes.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "workbench/exchange/ximportnegopy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::negopymaxcells = std::int64_t{1} << 20;
  vt::fuzz::input in(data, size);
  vt::importnegopysettings s;
  s.relations = in.byte() % 27;
  s.namefn = vt::fuzz::writescratch("fz.nam", in.piece());
  s.linkfn = vt::fuzz::writescratch("fz.dat", in.rest());
  s.outputfn = vt::fuzz::scratch() + "/fz-negopy";
  vt::importnegopyfiles(s);
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
