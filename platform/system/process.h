#pragma once
// Starting programs and opening documents, never through a shell. In scripted
// mode both are recorded (scripted.h) and report success.
#include <string>
#include <vector>

namespace vt::sys {

// The program's path: an existing path, or a name found on PATH, also without
// a trailing ".exe"; empty when it cannot be found.
std::string findprogram(const std::string& name);
// Starts program with each argument as one word; false when it cannot be started.
bool startprogram(const std::string& program, const std::vector<std::string>& args);
// Opens a document (a log, a workbook, a picture) with the desktop's opener.
bool opendocument(const std::string& path);

}  // namespace vt::sys
