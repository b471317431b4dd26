// The older reader-writer's loads (tvt5dataset): the header alone, a matrix,
// a stack, a chosen level, in both forms. Input: a variant byte, the header
// as a 16-bit-length piece, then the data file (the single file is the
// header followed by the data).
#include <cstdint>
#include <sstream>

#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/datasets/utvt5dataset.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::clearscratch();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string_view header = in.piece();
  const std::string_view body = in.rest();
  const bool single = (variant & 1) != 0;
  if (single) {
    std::string both(header);
    both.append(body);
    vt::fuzz::writescratch("fz.vtr", both);
  } else {
    vt::fuzz::writescratch("fz.##h", header);
    vt::fuzz::writescratch("fz.##d", body);
  }
  const char ft = single ? 'U' : 'P';
  vt::tvt5dataset d;
  switch ((variant >> 1) % 4) {
    case 0: {
      vt::tsmat m;
      d.load("fz", m, ft);
      break;
    }
    case 1: {
      vt::tsmat3 m;
      d.load3("fz", m, ft);
      break;
    }
    case 2: {
      // a level chosen by the input, as the browsers read one at a time
      if (!d.loadhdr("fz", ft)) break;
      d.seekinputmatrix(1 + (variant >> 3) % 4);
      vt::tsmat m;
      d.loadmat(m);
      std::ostringstream o;
      d.writematrixlabel(o, d.nm);
      break;
    }
    default: {
      std::int32_t nr = 0, nc = 0, nm = 0;
      vt::readdsdims("fz", nr, nc, nm);
      vt::tsmat m;
      if (d.loadhdr("fz", m, ft)) d.savehdr("copy");  // what was read can be written again
      d.closeall();
      break;
    }
  }
  return 0;
}
