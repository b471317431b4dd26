// The single-file dataset (".vtr": the header followed by the data) through
// every second-generation loader. Input: a loader variant byte, then the file.
#include <cstdint>

#include "datasetloaders.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  vt::fuzz::writescratch("fz.vtr", in.rest());
  vt::fuzz::loaddataset(variant, "fz", true);
  return 0;
}
