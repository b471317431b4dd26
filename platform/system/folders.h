#pragma once
// Special folders of the desktop.
#include <string>

namespace vt::sys {

std::string homefolder();        // $HOME
std::string documentsfolder();   // $XDG_DOCUMENTS_DIR, else ~/Documents; empty when unknown
std::string appdatafolder();     // $XDG_CONFIG_HOME, else ~/.config
std::string tempfolder();        // $TMPDIR, else /tmp
std::string executablefolder();  // the folder of the running program

}  // namespace vt::sys
