#pragma once
// The text of the last output log of a scripted test (either generation,
// UTF-8 or UTF-16), lines joined with LF.
#include <string>
#include <vector>

#include "core/ucommon.h"
#include "textio/utextfile.h"

namespace vt::test {

inline std::string lastlogtext(const std::string& folder) {
  std::vector<std::string> lines;
  readtextlines(folder + "/" + logprefix + std::to_string(lognumber) + ".txt", lines);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace vt::test
