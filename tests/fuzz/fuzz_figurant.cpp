// Figurant plot files: the reader into a network and coordinates. Input:
// the file. The cell ceiling is lowered so that a declared actor count
// costs at most a megabyte.
#include <cstdint>
#include <string>

#include "core/firstgen/ubmatrix.h"
#include "core/firstgen/usmatrix.h"
#include "fuzzsupport.h"
#include "formats/figurant/ufigurant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::figurantmaxcells = std::int64_t{1} << 20;
  const std::string fn = vt::fuzz::writescratch("fz.fgt", std::string_view(reinterpret_cast<const char*>(data), size));
  vt::bmatrix net;
  vt::smatrix crd;
  bool hascoords = false;
  vt::readfigurant(fn, net, crd, hascoords);
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
