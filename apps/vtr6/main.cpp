// The workbench: its commands, its main window and the message loop.
#include <exception>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/system/failures.h"
#include "workbench/shell/mainform.h"
#include "workbench/workbenchcommands.h"

int main(int argc, char** argv) {
  vt::forms::application::start(argc, argv);  // takes Qt's own options out of argv
  vt::forms::application::prefillfonts();     // while the commands and menus are made
  vt::registerworkbenchcommands();
  std::vector<std::string> args(argv + 1, argv + argc);
  int code = 0;
  try {
    vt::TMainForm& main = vt::createmainform(std::move(args));
    main.show();
    code = vt::forms::application::run();
  } catch (const std::exception& e) {
    // What leaves the message loop (or the start) ends the program, said;
    // the settings are still written.
    vt::sys::reportfailure(e, "Vantor");
    code = 1;
  }
  vt::destroymainform();
  return code;
}
