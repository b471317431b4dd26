#pragma once
// Scripted mode: runs without a person (tests, the test driver). Programs and
// documents that would be started are recorded instead of started.
#include <string>
#include <vector>

namespace vt::sys {

// On when the environment has VT_SCRIPTED=1, or after setscriptedmode(true).
bool scriptedmode();
void setscriptedmode(bool on);

struct startrecord {
  std::string program;            // the program as resolved, or the document
  std::vector<std::string> args;  // arguments, one word each
  bool document = false;          // true: opened with the desktop's opener
  bool viewer = false;            // true: a text file shown in the program's own log viewer
};

// What scripted mode did not start, in order.
const std::vector<startrecord>& startrecords();
void clearstartrecords();
void recordstart(startrecord r);

}  // namespace vt::sys
