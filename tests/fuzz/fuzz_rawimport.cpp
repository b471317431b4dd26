// The raw matrix imports on any text. Input: a variant byte (bit 0: the new
// reader, bits 1-6: its checked separators, bit 7: a comma as decimal
// separator), a row and a column byte (each taken mod 24), then the file.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/system/localenumbers.h"
#include "workbench/exchange/ximportraw.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t v = in.byte();
  const std::int32_t nr = in.byte() % 24, nc = in.byte() % 24;
  const std::string fn = vt::fuzz::writescratch("fz.txt", in.rest());
  const std::string out = vt::fuzz::scratch() + "/fz-raw";
  vt::sys::setdecimalseparator(v & 0x80 ? ',' : '.');
  if (v & 1) {
    vt::importrawmatrixsettings s;
    s.inputfn = fn;
    s.outputfn = out;
    s.rows = std::to_string(nr);
    s.cols = std::to_string(nc);
    s.mats = std::to_string(1 + (nr + nc) % 3);
    for (int k = 0; k < 6; ++k) s.separators[static_cast<std::size_t>(k)] = (v >> (k + 1)) & 1;
    vt::importrawmatrix(s);
  } else {
    vt::importrawsettings s;
    s.inputfn = fn;
    s.outputfn = out;
    s.nr = nr;
    s.nc = nc;
    s.type = 1 + (v >> 1) % 3;
    vt::importrawfile(s);
    std::int32_t count = 0, type = 0;
    vt::guessrawfirstline(fn, count, type);
  }
  vt::sys::setdecimalseparator(0);
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
