// The second-generation number lists, selections and attribute vectors, and
// the keyword helpers. Every expected list is worked by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "platform/system/messages.h"
#include "tests/textio/numlisttest.h"
#include "textio/unumlist.h"

using namespace vt;
using vt::test::ints;
using vt::test::NumList;
using vt::test::values;

namespace {

// ---- second generation ----------------------------------------------------------

struct listcase {
  const char* text;
  ints expect;
};

TEST_F(NumList, IndexListCases) {
  // Over 1..10: hyphens are TO, "first"/"last" are 1 and 10, the first
  // generation's words (BY, NOT, "|") are dropped, and TO starts after the
  // last integer read.
  const std::vector<listcase> cases = {
      {"1 3 5", {1, 3, 5}},
      {"5 3 1 3", {5, 3, 1, 3}},
      {"1-3 7 9-8", {1, 2, 3, 7, 9, 8}},
      {"3 TO 7", {3, 4, 5, 6, 7}},
      {"7 to 3", {7, 6, 5, 4, 3}},
      {"2-4,9", {2, 3, 4, 9}},
      {"2 to 8 by 3", {2, 3, 4, 5, 6, 7, 8, 3}},
      {"FIRST 3 BY 2", {1, 3, 2}},
      {"first TO last", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"first-last", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"LAST", {10}},
      {"all", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"ALL 3", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 3}},
      {"NONE", {}},
      {"none", {}},
      {"NOT 2 4", {2, 4}},
      {"1 2 | 3", {1, 2, 3}},
      {"TO 3", {1, 2, 3}},
      {"-3", {1, 2, 3}},
      {"12", {12}},
      {"3 TO 3", {3}},
      {"5 TO 7 TO 9", {5, 6, 7, 8, 9}},
      {"4 TO", {4}},
      {"", {}},
  };
  for (const auto& c : cases) {
    tivec v;
    EXPECT_TRUE(parseindexlist(v, c.text, 1, 10)) << c.text;
    EXPECT_EQ(values(v), c.expect) << c.text;
  }
}

TEST_F(NumList, IndexListsRefuseWhatIsNoWholeNumberByName) {
  // A word, a fraction or a missing word would be skipped and the list read
  // without it: refused in one box naming it.
  for (const auto& [text, odd] : std::vector<std::pair<const char*, const char*>>{
           {"x 5", "X"}, {"2 TO x 4", "X"}, {"1 1.4 2", "1.4"}, {"1 ? 2", "?"}, {"1E-3", "1E"}}) {
    sys::scriptedhandler().clear();
    tivec v;
    EXPECT_FALSE(parseindexlist(v, text, 1, 10)) << text;
    ASSERT_EQ(shown().size(), 1u) << text;
    EXPECT_TRUE(shown()[0].starts_with(std::string("ERROR: The list \"") + text + "\" holds " + odd + ","))
        << shown()[0];
  }
}

TEST_F(NumList, IndexListRangesAndStorage) {
  tivec lag;
  ASSERT_TRUE(parseindexlist(lag, "ALL", -4, 4));
  EXPECT_EQ(values(lag), (ints{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
  // The hyphen goes first, so "first" becomes -4 and stays a number.
  ASSERT_TRUE(parseindexlist(lag, "first TO last", -4, 4));
  EXPECT_EQ(values(lag), (ints{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
  ASSERT_TRUE(parseindexlist(lag, "ALL", 5, 4));
  EXPECT_EQ(values(lag), ints{});

  // A selection list gets the same numbers; a used list is emptied first.
  tdsl sel;
  ASSERT_TRUE(sel.allocate(6, true));
  sel.n = 6;
  ASSERT_TRUE(parseindexlist(sel, "6-4", 1, 6));
  EXPECT_EQ(values(sel), (ints{6, 5, 4}));

  // Ends of the 32-bit range neither wrap nor loop.
  tivec big;
  ASSERT_TRUE(parseindexlist(big, "2147483645 TO 2147483647", 1, 10));
  EXPECT_EQ(values(big), (ints{2147483645, 2147483646, 2147483647}));
}

TEST_F(NumList, IndexListsStopAtWhatTheyCanSelect) {
  // 32767 numbers, or the size selected from when that is more; the number
  // that would pass the bound ends the list with a message.
  struct boundcase {
    const char* text;
    std::int32_t max;
    std::int32_t limit;
  };
  for (const boundcase& c : {boundcase{"1-2000000000", 10, 32767}, boundcase{"1 TO 2000000000", 10, 32767},
                             boundcase{"5 1 TO 2000000000", 50000, 50000}, boundcase{"ALL ALL", 40000, 40000}}) {
    sys::scriptedhandler().clear();
    tivec v;
    EXPECT_FALSE(parseindexlist(v, c.text, 1, c.max)) << c.text;
    EXPECT_EQ(v.n, c.limit) << c.text;
    EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: A number list holds at most " + std::to_string(c.limit) +
                                                " numbers: " + c.text});
  }
  tivec fits;
  EXPECT_TRUE(parseindexlist(fits, "1 TO 32767", 1, 10));
  EXPECT_EQ(fits.n, 32767);
}

TEST_F(NumList, SelectionsOfTheSecondGeneration) {
  tdsl sel;
  ASSERT_TRUE(parseselectiondsl(sel, "FIRST TO 3", 5));
  EXPECT_EQ(values(sel), (ints{1, 2, 3}));
  ASSERT_TRUE(parseselectiondsl(sel, "2 4", 5));
  EXPECT_EQ(values(sel), (ints{2, 4}));
  ASSERT_TRUE(parseselectiondsl(sel, "all", 4));
  EXPECT_EQ(values(sel), (ints{1, 2, 3, 4}));
  // A range written with a hyphen is a list, not a dataset named "2-4".
  ASSERT_TRUE(parseselectiondsl(sel, "2-4 1", 5));
  EXPECT_EQ(values(sel), (ints{2, 3, 4, 1}));

  // A bare number after the name is a column here; the values come as they are.
  ASSERT_TRUE(parseselectiondsl(sel, ds + " 2", 5));
  EXPECT_EQ(values(sel), (ints{0, 2, 5}));
  ASSERT_TRUE(parseselectiondsl(sel, ds + " r 2", 5));
  EXPECT_EQ(values(sel), (ints{4, 2, 3, 1}));
  ASSERT_TRUE(parseselectiondsl(sel, ds + " C 4", 5));
  EXPECT_EQ(values(sel), (ints{0, 1, 7}));

  // A letter without its index, and an index outside the dataset, fail.
  sel.n = 0;
  EXPECT_FALSE(parseselectiondsl(sel, ds + " C", 5));
  EXPECT_FALSE(parseselectiondsl(sel, ds + " C 9", 5));
  EXPECT_FALSE(parseselectiondsl(sel, file("absent") + " 1", 5));
}

TEST_F(NumList, BareNamesResolveWhateverTheLetterCase) {
  // Names are typed relative to the working folder and often upper-cased.
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  tdsl sel;
  bool ok = parseselectiondsl(sel, "MYDATA 1", 5);
  tivec att;
  bool ok2 = parseattributespec(att, "MyData r 3");
  std::filesystem::current_path(here);
  ASSERT_TRUE(ok);
  EXPECT_EQ(values(sel), (ints{1, 4, 0}));
  ASSERT_TRUE(ok2);
  EXPECT_EQ(values(att), (ints{0, 5, 0, 7}));
}

TEST_F(NumList, AttributeSpecs) {
  tivec v;
  ASSERT_TRUE(parseattributespec(v, "1 1 2 2 3"));
  EXPECT_EQ(values(v), (ints{1, 1, 2, 2, 3}));
  // -32765 is an integer like any other.
  ASSERT_TRUE(parseattributespec(v, "-32765 2"));
  EXPECT_EQ(values(v), (ints{-32765, 2}));

  ASSERT_TRUE(parseattributespec(v, ds + " R 2"));
  EXPECT_EQ(values(v), (ints{4, 2, 3, 1}));
  ASSERT_TRUE(parseattributespec(v, ds + " 0"));  // column 0 means 1
  EXPECT_EQ(values(v), (ints{1, 4, 0}));
  ASSERT_TRUE(parseattributespec(v, ds + " 3"));
  EXPECT_EQ(values(v), (ints{1, 3, 0}));

  for (const std::string& bad : {ds, ds + " R", ds + " R 0", ds + " D 1", ds + " R 4"}) {
    EXPECT_FALSE(parseattributespec(v, bad)) << bad;
  }
}

TEST_F(NumList, RowColumnLoads) {
  tivec v;
  ASSERT_TRUE(loadrowcolvec(v, ds, 'c', 0));  // index 0 means 1
  EXPECT_EQ(values(v), (ints{1, 4, 0}));
  ASSERT_TRUE(loadrowcolvec(v, ds, 'R', 3));
  EXPECT_EQ(values(v), (ints{0, 5, 0, 7}));
  // Another letter loads nothing and succeeds.
  EXPECT_TRUE(loadrowcolvec(v, ds, 'D', 1));
  EXPECT_EQ(values(v), (ints{0, 5, 0, 7}));
  EXPECT_FALSE(loadrowcolvec(v, ds, 'R', 4));
}

TEST_F(NumList, SmallHelpers) {
  tivec v;
  ASSERT_TRUE(parseintlist(v, "3 1,2 5"));
  EXPECT_EQ(values(v), (ints{3, 1, 2, 5}));

  std::string name;
  char letter = '?';
  std::int32_t index = 0;
  splitvectorspec("mydata R 3", name, letter, index);
  EXPECT_EQ(name, "mydata");
  EXPECT_EQ(letter, 'R');
  EXPECT_EQ(index, 3);
  splitvectorspec("mydata", name, letter, index);
  EXPECT_EQ(letter, 'c');
  EXPECT_EQ(index, 1);
  splitvectorspec("net d x", name, letter, index);
  EXPECT_EQ(name, "net");
  EXPECT_EQ(letter, 'D');
  EXPECT_EQ(index, 1);

  tdsl sel;
  const std::vector<std::int32_t> flags = {1, 1, 0, 1, 2, 1};  // position 0 unused
  indicatortolist(sel, flags, 4);
  EXPECT_EQ(values(sel), (ints{1, 3}));
  indicatortolist(sel, flags, -1);
  EXPECT_EQ(values(sel), (ints{1, 3, 5}));
  indicatortolist(sel, flags, 99);  // past the array: its last index
  EXPECT_EQ(values(sel), (ints{1, 3, 5}));

  const std::vector<std::string> dims = {"@ROWS", "@COLUMNS", "@BOTH"};
  EXPECT_EQ(matchkeyword("Columns", dims, 3), 2);
  EXPECT_EQ(matchkeyword("BOTHER", dims, 3), 0);
  EXPECT_EQ(matchkeyword("both", dims, 2), 0);  // only the first n patterns
  EXPECT_EQ(matchkeyword("both", dims, 9), 3);
  EXPECT_EQ(matchkeyword("cols", {"ROW|@COLS"}, 1), 1);

  EXPECT_EQ(dimensionname(1), "ROWS");
  EXPECT_EQ(dimensionname(2), "COLUMNS");
  EXPECT_EQ(dimensionname(3), "BOTH");
  EXPECT_EQ(dimensionname(4), "MATRICES");
  EXPECT_EQ(dimensionname(0), "UNKNOWN");
  EXPECT_EQ(dimensionname(5), "UNKNOWN");
}

}  // namespace
