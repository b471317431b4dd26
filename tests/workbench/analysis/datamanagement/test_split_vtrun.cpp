// Split and the block image: a partition box that reads as no partition is
// refused with one box that names the box and what was typed, and nothing
// is saved.
#include <gtest/gtest.h>

#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

using splitvtrun = dmvtrun;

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
      {"p3 COL 4", "ERROR: Dimension partition: p3 has no column 4: it has 1 column."},
      {"nosuch COL 1", "ERROR: Dimension partition: Unable to open file nosuch.##h for INPUT."},
  };
  for (const refusal& c : cases) {
    result r = runanswers("form TSplitDialog\nset InputFn = sq\nset Dims = Both\nset DimPart = " + c.partition +
                              "\nset OutputFn = SPLIT\npress OK\nmessage OK\n",
                          {"SplitClick"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(occurrences(r.out, "=== message "), 1u) << c.partition << "\n" << r.out;
    EXPECT_TRUE(has(r.out, "=== message " + c.message)) << c.partition << "\n" << r.out;
    EXPECT_FALSE(exists("SPLIT2")) << c.partition;
    EXPECT_EQ(readfile(path("work/SPLIT1.##d")), before) << c.partition;
  }
}

TEST_F(splitvtrun, BlockImagePartitionThatReadsAsNothingIsRefused) {
  writedataset("net", graph(4, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {1, 3}}));
  writedataset("part", {{{1}, {1}, {2}, {2}}});
  for (const char* const box : {"RowB", "ColB"}) {
    const std::string kind = std::string(box) == "RowB" ? "Row" : "Column";
    for (const std::string& text : {std::string("abc"), std::string("part COL 3")}) {
      result r = runanswers("form TBlockImageDlg\nset InputFn = net\nset " + std::string(box) + " = " + text +
                                "\nset RedDs = never\npress OK\nmessage OK\nform TBlockImageDlg\npress Cancel\n",
                            {"Block1Click"});
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(occurrences(r.out, "=== message "), 1u) << text << "\n" << r.out;
      const std::string why = text == "abc" ? "\"abc\" names no row or column of a dataset. Enter <dataset> "
                                              "ROW/COL <number>."
                                            : "part has no column 3: it has 1 column.";
      EXPECT_TRUE(has(r.out, "=== message ERROR: " + kind + " partition: " + why)) << r.out;
      EXPECT_FALSE(exists("never"));
    }
  }
}

}  // namespace
}  // namespace vt::test
