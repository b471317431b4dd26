// The ego-network program's star-command ego file: read into the three
// tables, written back and read again. Input: the file.
#include <cstdint>
#include <string>

#include "egonet/orb_data.h"
#include "fuzzsupport.h"
#include "platform/forms/application.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::forms::application::ensure();
  const std::string fn = vt::fuzz::writescratch("fz-ego.vna", data, size);
  vt::egonet::tglobaldata d({});
  bool ok = false;
  try {
    ok = d.loadfromvna(fn);
  } catch (const vt::data::dataseterror&) {
    return 0;  // a table the file cannot fill: the message of the dataset
  }
  if (!ok) return 0;
  const std::string back = vt::fuzz::writescratch("fz-ego-back.vna", "", 0);
  if (!d.savetovna(back)) __builtin_trap();
  vt::egonet::tglobaldata e({});
  try {
    e.loadfromvna(back);
  } catch (const vt::data::dataseterror&) {
    // Ids that were missing in the file (an empty id cell) are empty again.
  }
  return 0;
}
