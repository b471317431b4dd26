// Split run by name: a partition box that reads as no partition is refused
// with one box that names the box and what was typed, and nothing is saved.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

using splitvtrun = dmvtrun;

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(splitvtrun, PartitionThatReadsAsNothingIsRefused) {
  writedataset("sq", {{{0, 1, 1}, {1, 0, 0}, {1, 0, 0}}}, {"u", "v", "t"}, {});
  writedataset("p3", {{{5}, {7}, {5}}});
  writedataset("SPLIT1", {{{9}}});  // an earlier output, kept byte for byte
  const std::string before = readfile(path("work/SPLIT1.##d"));
  struct refusal {
    std::string partition, message;
  };
  const std::vector<refusal> cases = {
      {"", "ERROR: Dimension partition: no partition given. Enter <dataset> ROW/COL <number>."},
      {"abc",
       "ERROR: Dimension partition: \"abc\" names no row or column of a dataset. Enter <dataset> ROW/COL <number>."},
      {"p3 COL 4",
       "ERROR: Dimension partition: \"p3 COL 4\" names no row or column of a dataset. Enter <dataset> "
       "ROW/COL <number>."},
      {"nosuch COL 1", "ERROR: Unable to open file nosuch.##h for INPUT."},
  };
  for (const refusal& c : cases) {
    result r = runanswers("form TSplitDialog\nset InputFn = sq\nset Dims = Both\nset DimPart = " + c.partition +
                              "\nset OutputFn = SPLIT\npress OK\nmessage OK\n",
                          {"SplitClick"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(occurrences(r.out, "=== message "), 1) << c.partition << "\n" << r.out;
    EXPECT_TRUE(has(r.out, "=== message " + c.message)) << c.partition << "\n" << r.out;
    EXPECT_FALSE(exists("SPLIT2")) << c.partition;
    EXPECT_EQ(readfile(path("work/SPLIT1.##d")), before) << c.partition;
  }
}

}  // namespace
}  // namespace vt::test
