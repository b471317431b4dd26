#pragma once
// The drawing program from its main: options, a headless run or the main
// window with the message loop.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::drawing {

struct tprogramoptions {
  bool headless = false;
  std::int32_t canvaswidth = 1024, canvasheight = 768;
  std::vector<std::string> args;  // the command line without the options
  std::string error;              // a malformed option
};
// "--headless" and "--canvas WxH" taken out of args; headless also when
// neither DISPLAY nor WAYLAND_DISPLAY is set.
tprogramoptions parseprogramoptions(const std::vector<std::string>& args);

// Exit status: 0 the run succeeded, 1 a failure was reported, 2 the command
// file or its log cannot be opened (also: batch files are not built yet),
// 3 (sys::exitsaverefused) a file or dataset it was to write was refused.
int runvistane(int argc, char** argv);

}  // namespace vt::drawing
