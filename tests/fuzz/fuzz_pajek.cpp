// Pajek network files: the reader with its section readers, into a network
// and coordinates. Input: the file. The network ceiling is lowered so that
// a declared vertex count costs at most a few megabytes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "fuzzsupport.h"
#include "formats/pajek/upajek.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::pajekmaxcells = std::uint64_t{1} << 20;
  const std::string fn = vt::fuzz::writescratch("fz.net", std::string_view(reinterpret_cast<const char*>(data), size));
  vt::smatrix net, crd;
  bool hascoords = false;
  std::vector<std::string> notes;
  vt::readpajek(fn, net, crd, hascoords, &notes);
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
