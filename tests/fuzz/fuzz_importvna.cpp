// VNA import on any text: node ids, coded attributes and the network levels
// saved, or the messages. Input: a variant byte (bit 0: absent ties are
// missing), then the file.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/forms/application.h"
#include "workbench/exchange/vt_importvnadlg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::forms::application::ensure();
  vt::fuzz::input in(data, size);
  vt::importvnasettings s;
  s.absentmissing = in.byte() & 1;
  s.inputfn = vt::fuzz::writescratch("fz.vna", in.rest());
  s.outputfn = vt::fuzz::scratch() + "/fz-net";
  s.afn = vt::fuzz::scratch() + "/fz-attr";
  vt::importvna(s);
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
