// The Pajek import command (Data > Import text file > Pajek) run headless
// on a file: the reader, the notes of what it dropped, both datasets saved
// and the log. Input: the file. The network ceiling is lowered as for the
// reader's target, so a declared vertex count costs at most a few megabytes.
#include <cstdint>
#include <string>

#include "formats/pajek/upajek.h"
#include "fuzzsupport.h"
#include "platform/forms/application.h"
#include "workbench/exchange/ximppajek.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::clearscratch();  // the datasets and logs of the last run
  vt::forms::application::ensure();
  vt::pajekmaxcells = std::uint64_t{1} << 20;
  vt::importpajeksettings s;
  s.inputfn = vt::fuzz::writescratch("fz.net", std::string_view(reinterpret_cast<const char*>(data), size));
  s.outputfn = vt::fuzz::scratch() + "/fz-net";
  s.crdfn = vt::fuzz::scratch() + "/fz-crd";
  vt::importpajekfile(s);
  return 0;
}
