// The table's XML data packet and its filter language. Input: a variant
// byte (bit 0: filter the loaded table), a piece with the filter text, then
// the packet.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/datapacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string filter(in.piece());
  const std::string xml(in.rest());
  vt::data::tclientdataset ds;
  try {
    vt::data::loadfromxmltext(ds, xml);
  } catch (const vt::data::dataseterror&) {
    if (ds.fieldcount() != 0) __builtin_trap();  // a failed load changes nothing
    return 0;
  }
  if (variant & 1) {
    try {
      ds.setfilter(filter);
      ds.setfiltered(true);
    } catch (const vt::data::dataseterror&) {
    }
    int n = 0;
    for (ds.first(); !ds.eof(); ds.next()) ++n;
    if (n != ds.recordcount()) __builtin_trap();
  }
  // What was read writes and reads back whole.
  const std::string again = vt::data::savetoxmltext(ds);
  vt::data::tclientdataset back;
  try {
    vt::data::loadfromxmltext(back, again);
  } catch (const vt::data::dataseterror&) {
    __builtin_trap();
  }
  if (back.totalcount() != ds.totalcount() || back.fieldcount() != ds.fieldcount()) __builtin_trap();
  return 0;
}
