// Girvan-Newman end to end through the test driver: two triangles joined by
// a bridge, given one way only, divided with a maximum that is no number;
// three separate ties with a maximum of 2; an input that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

std::string gnanswers(const std::string& in, const std::string& maxclus) {
  return "form TGirvanNewman\nset \"Input dataset:\" = " + in +
         "\nset \"Output partitions with no more than\" = " + maxclus + "\npress OK\n";
}

class girvannewmanvtrun : public analysisvtrun {};

TEST_F(girvannewmanvtrun, BridgedTrianglesAndSeparateTies) {
  // Arcs i -> j with i < j only: symmetrised first.
  writedataset("bridge", graph(6, {{1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {4, 6}, {5, 6}}),
               {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e", "f"});
  writedataset("pairs", graph(6, {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 6}, {6, 5}}));
  const result r = runanswers(gnanswers("bridge", "abc") + gnanswers("bridge", "5") + gnanswers("pairs", "2"),
                              {"GirvanNewman1Click", "GirvanNewman1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string log = logtext(r.out, 1);
  // "abc" is refused by name; 5 then runs.
  EXPECT_TRUE(
      has(r.out, "=== message Output partitions with no more than: not a whole number from 1 to 2147483647: abc\n"));
  EXPECT_TRUE(has(log, "Maximum no. of clusters:" + std::string(16, ' ') + "5\n")) << log;
  EXPECT_TRUE(has(log, "Data were symmetrized via the maximum method.")) << log;
  // The bridge goes first (C2); then every triangle edge ties at 1 and all go
  // at once (C6), which reaches the maximum of 5.
  // The columns come reversed, the most clusters first, and print in that
  // order; a, b, c and d, e, f keep their order.
  EXPECT_TRUE(has(log,
                  "GIRVAN-NEWMAN PARTITIONS\n\n"
                  "        a b c d e f\n\n"
                  "Level   1 2 3 4 5 6\n"
                  "-----   - - - - - -\n"
                  "   C6   . . . . . .\n"
                  "   C2   XXXXX XXXXX\n\n"))
      << log;
  EXPECT_TRUE(has(log, "Partitions saved as dataset bridge-gn")) << log;
  const dsvalues p = readdataset("bridge-gn");
  ASSERT_EQ(p.nc, 2);
  EXPECT_EQ(p.cols, (std::vector<std::string>{"C6", "C2"}));
  EXPECT_EQ(p.rows, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  EXPECT_EQ(p.cells[0], (matrixrows{{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}}));

  // Three components already: the first step leaves six, one column only.
  const std::string second = logtext(r.out, 2);
  EXPECT_FALSE(has(second, "symmetrized")) << second;
  const dsvalues q = readdataset("pairs-gn");
  EXPECT_EQ(q.cols, (std::vector<std::string>{"C6"}));
  EXPECT_EQ(q.cells[0], (matrixrows{{1}, {2}, {3}, {4}, {5}, {6}}));
}

TEST_F(girvannewmanvtrun, UnreadableOrNonSquareInputSavesNothing) {
  writedataset("short", graph(3, {{1, 2}, {2, 1}}));
  std::filesystem::resize_file(path("work/short.##d"), 2 * 4);
  writedataset("wide", {{{0, 1, 0}, {1, 0, 1}}});
  const result r =
      runanswers(gnanswers("short", "10") + gnanswers("wide", "10"), {"GirvanNewman1Click", "GirvanNewman1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "=== message ERROR: Cannot read dataset")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 1), "The input dataset could not be read. Nothing was saved.")) << r.out;
  EXPECT_FALSE(exists("short-gn"));
  EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.")) << r.out;
  EXPECT_TRUE(has(logtext(r.out, 2), "The input dataset is not square. Nothing was saved.")) << r.out;
  EXPECT_FALSE(exists("wide-gn"));
}

}  // namespace
}  // namespace vt::test
