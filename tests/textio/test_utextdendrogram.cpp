// Partitions printed as a text dendrogram: the node order, the vertical
// labels and numbers, and the X runs of every level, in the columns the
// layout promises.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/matrices/utimat.h"
#include "textio/utextdendrogram.h"

using namespace vt;

namespace {

using lines = std::vector<std::string>;

// Rows of cluster numbers, one row per node.
void partitions(timat& p, const std::vector<std::vector<std::int32_t>>& rows, const std::vector<std::string>& levels) {
  const auto n = static_cast<std::int32_t>(rows.size()), k = static_cast<std::int32_t>(rows[0].size());
  p.allocsize(n, k);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t l = 1; l <= k; ++l)
      p.iput(i, l, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(l - 1)]);
  p.alloclabels(1);
  for (std::int32_t l = 1; l <= k; ++l) p.cdvn.setvalue(l, levels[static_cast<std::size_t>(l - 1)]);
}

TEST(Textdendrogram, NodesOfAClusterStandTogether) {
  // Last level {1, 3} {2, 4}; first level {1} {3} {2, 4}.
  timat p;
  partitions(p, {{1, 1}, {2, 2}, {3, 1}, {2, 2}}, {"L1", "L2"});
  EXPECT_EQ(textdendrogramlines(p, false), (lines{"",                 //
                                                  "Level   1 3 2 4",  //
                                                  "-----   - - - -",  //
                                                  "   L2   XXX XXX",  //
                                                  "   L1   . . XXX",  //
                                                  ""}));
  // Reversed: the first column first; the order does not change.
  const lines r = textdendrogramlines(p, true);
  EXPECT_EQ(r[3], "   L1   . . XXX");
  EXPECT_EQ(r[4], "   L2   XXX XXX");
}

TEST(Textdendrogram, TitleLabelsTensAndAWideLevelLabel) {
  std::vector<std::vector<std::int32_t>> rows;
  for (std::int32_t i = 1; i <= 10; ++i) rows.push_back({i});
  timat p;
  partitions(p, rows, {"Singletons"});
  p.title = "gn test";
  p.rdvn.allocsize(10, false);
  for (std::int32_t i = 1; i <= 10; ++i) p.rdvn.setvalue(i, "n" + std::to_string(i));
  const std::string margin(12, ' ');
  EXPECT_EQ(textdendrogramlines(p, false),
            (lines{"GN TEST", "", margin + "                   n", margin + " n n n n n n n n n 1",
                   margin + " 1 2 3 4 5 6 7 8 9 0", "", std::string(31, ' ') + "1", "     Level   1 2 3 4 5 6 7 8 9 0",
                   "----------   - - - - - - - - - -", "Singletons   . . . . . . . . . .", ""}));
}

TEST(Textdendrogram, NumberLinesFollowTheLargestNode) {
  for (const std::int32_t n : {9, 10, 100, 1000, 10000}) {
    std::vector<std::vector<std::int32_t>> rows(static_cast<std::size_t>(n), std::vector<std::int32_t>{1});
    timat p;
    partitions(p, rows, {"A"});
    const lines l = textdendrogramlines(p, false);
    const std::size_t digits = std::to_string(n).size();
    // A blank line, the digit lines, the rule, one level, a blank line.
    ASSERT_EQ(l.size(), digits + 4) << n;
    const std::string& units = l[digits];
    EXPECT_EQ(units.substr(0, 7), "Level  ") << n;
    // Node n's units digit stands in column W + 2 + 2n (1-based), W = 5.
    EXPECT_EQ(units[static_cast<std::size_t>(5 + 2 + 2 * n - 1)], '0' + n % 10) << n;
    EXPECT_EQ(l[1][static_cast<std::size_t>(5 + 2 + 2 * n - 1)], std::to_string(n)[0]) << n;  // n's leading digit
    EXPECT_EQ(l[digits + 2].size(), static_cast<std::size_t>(5 + 3 + 2 * n - 1)) << n;
  }
}

}  // namespace
