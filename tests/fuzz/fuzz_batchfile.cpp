// The drawing program's command files, run headless as "batch FILE" runs
// them. Input: the command file itself ("fz.txt"; its log is "fz.log"). A
// small VNA network "net.vna" (two relations, two attributes) is in the
// scratch folder for the commands that load one. So that no command can
// write outside the scratch folder, an input holding '/' or '\\' (a path)
// or ".." (the folder above, for the folder command) is skipped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "drawing/app/vs_batch.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_session.h"
#include "fuzzsupport.h"
#include "platform/forms/application.h"

namespace {

const char fzbatch_network[] =
    "*Node data\nID group age\nAnn 1 30\nBob 1 41\nCat 2 25\nDan 2 x\nEve 3 38\n"
    "*Node properties\nID x y\nAnn 100 100\nBob 300 80\nCat 420 240\nDan 300 400\nEve 120 380\n"
    "*Tie data\nfrom to friend work\nAnn Bob 1 0\nBob Cat 1 2\nCat Dan 1 0\nDan Eve 1 1\nEve Ann 0 3\n"
    "Ann Cat 2 1\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find_first_of("/\\") != std::string_view::npos || text.find("..") != std::string_view::npos) return 0;
  vt::fuzz::resetstate();
  vt::forms::application::ensure();
  vt::fuzz::writescratch("net.vna", fzbatch_network, sizeof fzbatch_network - 1);
  const std::string fn = vt::fuzz::writescratch("fz.txt", text);
  {
    vt::drawing::tdrawsession s;
    s.headless = true;
    s.setcanvassize(320, 240);
    vt::drawing::loadstyledefaults(s.graph.settings);
    vt::drawing::runbatchfile(s, fn, nullptr);
  }
  std::filesystem::current_path(vt::fuzz::scratch());  // a folder command may have moved
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
