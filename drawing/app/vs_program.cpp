#include "drawing/app/vs_program.h"

#include <cctype>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "drawing/app/vs_mainform.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_session.h"
#include "foundation/uglobalrandom.h"
#include "platform/forms/application.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::drawing {

namespace {

// Headless: every message to standard error, every question its default.
class vsprogram_stderrmessages : public sys::messagehandler {
 public:
  int show(const sys::messagerequest& r) override {
    std::cerr << r.text << "\n";
    if (r.kind == sys::msgkind::error) failed = true;
    return r.defaultresult;
  }
  bool failed = false;
};

bool vsprogram_canvassize(const std::string& s, std::int32_t& w, std::int32_t& h) {
  const auto x = s.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i != x && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  if (x > 5 || s.size() - x - 1 > 5) return false;
  w = std::stoi(s.substr(0, x));
  h = std::stoi(s.substr(x + 1));
  return w >= 1 && h >= 1 && w <= 20000 && h <= 20000;
}

}  // namespace

tprogramoptions parseprogramoptions(const std::vector<std::string>& args) {
  tprogramoptions o;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  o.headless = (!display || !*display) && (!wayland || !*wayland);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--headless") {
      o.headless = true;
    } else if (args[i] == "--canvas") {
      if (i + 1 >= args.size() || !vsprogram_canvassize(args[i + 1], o.canvaswidth, o.canvasheight)) {
        o.error = "--canvas needs a size such as 1024x768.";
        return o;
      }
      ++i;
    } else {
      o.args.push_back(args[i]);
    }
  }
  return o;
}

int runvistane(int argc, char** argv) {
  tprogramoptions o = parseprogramoptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!o.error.empty()) {
    std::cerr << o.error << "\n";
    return 2;
  }
  if (startsbatch(o.args) && !defaultdrawinghooks().runbatch) {
    std::cerr << batchnotbuiltmessage << "\n";
    return 2;
  }
  // A headless run needs no display; the user's own platform choice stands.
  if (o.headless && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  forms::application::start(argc, argv);
  forms::application::settitle("Vistane visual network analysis software");
  // Seeded before any command, so no two starts draw the same layouts.
  randomize();
  if (o.headless) {
    // No window and no person: boxes take their defaults, no dialog waits.
    sys::setscriptedmode(true);
    vsprogram_stderrmessages messages;
    sys::setmessagehandler(&messages);
    int code = 0;
    const unsigned long long refused = sys::savesrefused();
    try {
      tdrawsession s;
      s.headless = true;
      s.setcanvassize(o.canvaswidth, o.canvasheight);
      loadstyledefaults(s.graph.settings);
      runcommandline(s, o.args);
      code = s.status == 2                      ? 2
             : sys::savesrefused() > refused    ? sys::exitsaverefused
             : s.status != 0 || messages.failed ? 1
                                                : 0;
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      code = 1;
    }
    sys::setmessagehandler(nullptr);
    return code;
  }
  int code = 0;
  try {
    TMainForm main(std::move(o.args));
    main.show();
    code = forms::application::run();
  } catch (const std::exception& e) {
    // What leaves the message loop (or the start) ends the program, said.
    sys::reportfailure(e, "Vistane");
    code = 1;
  }
  return code;
}

}  // namespace vt::drawing
