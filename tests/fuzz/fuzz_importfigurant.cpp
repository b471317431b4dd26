// The Figurant import command (Data > Import text file > Figurant) run
// headless on a file: the reader, the network and coordinates saved and the
// log. Input: the file. The cell ceiling is lowered as for the reader's
// target, so a declared actor count costs at most a megabyte.
#include <cstdint>
#include <string>

#include "formats/figurant/ufigurant.h"
#include "fuzzsupport.h"
#include "platform/forms/application.h"
#include "workbench/exchange/xfigurant.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::clearscratch();  // the datasets and logs of the last run
  vt::forms::application::ensure();
  vt::figurantmaxcells = std::int64_t{1} << 20;
  vt::importfigurantsettings s;
  s.inputfn = vt::fuzz::writescratch("fz.fgt", std::string_view(reinterpret_cast<const char*>(data), size));
  s.netfn = vt::fuzz::scratch() + "/fz-net";
  s.crdfn = vt::fuzz::scratch() + "/fz-crd";
  vt::importfigurantfile(s);
  return 0;
}
