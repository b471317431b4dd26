#pragma once
// What the exchange tests read back and build: the text of the last output
// log of a scripted test (either generation, UTF-8 or UTF-16) and of a
// written file, lines joined with LF, and first-generation matrices from
// literal rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/umatrix.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "textio/utextfile.h"

namespace vt::test {

inline std::string lastlogtext(const std::string& folder) {
  std::vector<std::string> lines;
  readtextlines(folder + "/" + logprefix + std::to_string(lognumber) + ".txt", lines);
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The file's bytes with every CR dropped.
inline std::string lftext(const std::string& path) {
  std::string out;
  for (char c : readfile(path))
    if (c != '\r') out += c;
  return out;
}

// m := the rows (all of one length), sized to them.
inline void fillrows(matrix& m, const matrixrows& rows) {
  ASSERT_EQ(m.allocsize(static_cast<std::int32_t>(rows.size()), static_cast<std::int32_t>(rows[0].size())), 0);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      m.fput(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), rows[i][j]);
}

}  // namespace vt::test
