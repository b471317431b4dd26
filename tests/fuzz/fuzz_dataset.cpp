// The dataset pair (".##h" header and ".##d" data) through every loader a
// command uses, both generations. Input: a loader variant byte, the header
// as a 16-bit-length piece, then the data file.
#include <cstdint>

#include "datasetloaders.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  vt::fuzz::writescratch("fz.##h", in.piece());
  vt::fuzz::writescratch("fz.##d", in.rest());
  // Loads report a bad file by status and message; an exception that
  // escapes is a fault too.
  vt::fuzz::loaddataset(variant, "fz", false);
  return 0;
}
