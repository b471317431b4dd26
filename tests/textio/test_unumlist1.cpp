// The first-generation number lists, complements, selections and dataset
// vectors. Every expected list is worked by hand from the language's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utdvec.h"
#include "core/vectors/utivec.h"
#include "core/firstgen/uvector.h"
#include "platform/system/messages.h"
#include "tests/core/testbytes.h"
#include "tests/textio/numlisttest.h"
#include "textio/unumlist.h"

using namespace vt;
using vt::test::ints;
using vt::test::NumList;

namespace {

ints values(const vector& v) {
  ints r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.iget(i));
  return r;
}
using vt::test::values;  // the second-generation overload

ints span(std::int32_t a, std::int32_t b) {
  ints r;
  for (std::int32_t x = a; x <= b; ++x) r.push_back(x);
  return r;
}

ints join(ints a, const ints& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct list1case {
  const char* text;
  ints expect;
  std::int32_t status;
};

TEST_F(NumList, NumberListCases) {
  // Over 1..10 with step 1, into real values. A word that is no keyword is
  // the whole range; FIRST or LAST without a count ends the list without
  // error.
  const ints all = span(1, 10);
  const std::vector<list1case> cases = {
      {"1 3 5", {1, 3, 5}, 0},
      {"5 3 1 3", {5, 3, 1, 3}, 0},
      {"3 TO 1", {3, 2, 1}, 0},
      {"2 to 8 by 3", {2, 5, 8}, 0},
      {"1-3 7 9-8", {1, 2, 3, 7, 9, 8}, 0},
      {"1 - 3", {1, 2, 3}, 0},
      {"1 TO 10 BY 3", {1, 4, 7, 10}, 0},
      {"10 TO 1 BY 4", {10, 6, 2}, 0},
      {"3 TO 1 BY 5", {3}, 0},
      {"2 TO 8 BY 0", {}, 0},
      {"1 TO 9 BY 4 10 TO 12", {1, 5, 9, 10, 11, 12}, 0},
      {"1 TO -2", {1, 0, -1, -2}, 0},
      {"FIRST 3", {1, 2, 3}, 0},
      {"LAST 2", {9, 10}, 0},
      {"FIRST 3 BY 2", {1, 3, 5}, 0},
      {"last 3 by 2", {6, 8, 10}, 0},
      {"FIRST 0", {}, 0},
      {"LAST", {}, 0},
      {"FIRST x 2", {}, 0},
      {"ALL", all, 0},
      {"IDENTITY", all, 0},
      {"XYZ", all, 0},
      {"/", all, 0},
      {"TO 3", join(all, {3}), 0},
      {"NOT 2 4", {1, 3, 5, 6, 7, 8, 9, 10}, 0},
      {"NOT 1-3 12", span(4, 10), 0},
      {"NOT", all, 0},
      {"NONE", {}, 0},
      {"none", {}, 0},
      {"1 2 | 3", {1, 2}, 0},
      {"| 1", {}, 0},
      {"12", {12}, 0},
      {"-3", {-3}, 0},
      {"1 -3", {1, -3}, 0},
      // The hyphen of an exponent is cut like a range: "1E", TO and 3.
      {"1E-3", join(join(all, all), {3}), 0},
      // A bad bound or step ends the list with status 1, keeping what came before.
      {"2 TO x", {}, 1},
      {"1 3 TO x 5", {1}, 1},
      {"2 TO 8 BY x", {}, 1},
      {"2 TO", {}, 1},
      {"1 TO NA", {}, 1},
  };
  for (const auto& c : cases) {
    evector v;
    EXPECT_EQ(parsenumlist(c.text, v, 1, 10, 1), c.status) << c.text;
    EXPECT_EQ(values(v), c.expect) << c.text;
    // An empty list gives its storage back.
    EXPECT_EQ(v.hasval(), !c.expect.empty()) << c.text;
  }
  EXPECT_TRUE(shown().empty());
}

TEST_F(NumList, IntoWholeNumbersWhatIsNoWholeNumberIsRefusedByName) {
  // Positions, classes and codes: a word would be the whole range and a
  // fraction a neighbouring number, so each is refused in one box naming
  // it, with nothing read.
  const std::vector<std::pair<const char*, const char*>> refused = {
      {"1 1.4 2", "holds 1.4, and a class or code is a whole number."},
      {"1 ? 2", "holds ?, and a missing value is no class or code."},
      {"1 abc 2", "holds ABC, which is no number."},
      {"XYZ", "holds XYZ, which is no number."},
      {"2 TO x", "holds X, which is no number."},
      {"1 TO NA", "holds NA, and a missing value is no class or code."},
      {"2-4.5", "holds 4.5, and a class or code is a whole number."},
  };
  for (const auto& [text, why] : refused) {
    sys::scriptedhandler().clear();
    sivector v;
    EXPECT_EQ(parsenumlist(text, v, 1, 10, 1), 1) << text;
    EXPECT_EQ(v.n, 0) << text;
    EXPECT_EQ(shown(), std::vector<std::string>{std::string("ERROR: The list \"") + text + "\" " + why});
  }
  // The list words still read in any letter case, and what follows "|" is
  // not read at all.
  sys::scriptedhandler().clear();
  for (const auto& [text, expect] : std::vector<std::pair<const char*, ints>>{
           {"all", span(1, 10)}, {"first 2 by 3", {1, 4}}, {"Not 1 TO 8", {9, 10}}, {"1 2 | abc", {1, 2}}}) {
    dslvector v;
    EXPECT_EQ(parsenumlist(text, v, 1, 10, 1), 0) << text;
    EXPECT_EQ(values(v), expect) << text;
  }
  EXPECT_TRUE(shown().empty());
}

TEST_F(NumList, NegativeStepsAreRefused) {
  // Such a step walks away from its bound; the list keeps what came before.
  for (const char* text : {"1 TO 5 BY -1", "5 TO 1 BY -2", "FIRST 3 BY -1", "1 2 10 TO 1 BY -3"}) {
    sys::scriptedhandler().clear();
    dslvector v;
    EXPECT_EQ(parsenumlist(text, v, 1, 10, 1), 1) << text;
    EXPECT_EQ(shown(), std::vector<std::string>{std::string("ERROR: Step in a number list must be positive: ") + text});
    if (std::string(text).starts_with("1 2")) EXPECT_EQ(values(v), (ints{1, 2}));
    else EXPECT_EQ(v.n, 0) << text;
  }
}

TEST_F(NumList, NumberListRangesAndStorage) {
  // Lags run over -4..4; the complement still counts from 1.
  sivector lag;
  ASSERT_EQ(parsenumlist("ALL", lag, -4, 4, 1), 0);
  EXPECT_EQ(values(lag), span(-4, 4));
  ASSERT_EQ(parsenumlist("FIRST 2 LAST 1", lag, -4, 4, 1), 0);
  EXPECT_EQ(values(lag), (ints{-4, -3, 4}));
  ASSERT_EQ(parsenumlist("NOT 1", lag, -4, 4, 1), 0);
  EXPECT_EQ(values(lag), (ints{2, 3, 4}));

  // A fractional step keeps its last value.
  svector f;
  ASSERT_EQ(parsenumlist("1 TO 2 BY 0.25", f, 1, 10, 1), 0);
  ASSERT_EQ(f.n, 5);
  for (std::int32_t i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(f[i], 1 + 0.25f * static_cast<float>(i - 1));
  ASSERT_EQ(parsenumlist("0 TO 1 BY 0.1", f, 1, 10, 1), 0);
  ASSERT_EQ(f.n, 11);
  EXPECT_NEAR(f[11], 1.0, 1E-6);

  // A list stops at 32767 numbers with a message and status 1.
  sivector big;
  EXPECT_EQ(parsenumlist("1 TO 100000", big, 1, 10, 1), 1);
  ASSERT_EQ(big.n, 32767);
  EXPECT_EQ(big.iget(32767), 32767);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: A number list holds at most 32767 numbers: 1 TO 100000"});
  sys::scriptedhandler().clear();

  // A list that parses reports success whatever the status was; a vector with
  // storage keeps it; a step of 0 from the caller means 1.
  sivector used;
  ASSERT_EQ(used.allocsize(50), 0);
  statuscode = 1;
  EXPECT_EQ(parsenumlist("4 TO 6", used, 1, 10, 0), 0);
  EXPECT_EQ(values(used), (ints{4, 5, 6}));
  EXPECT_EQ(used.allocn, 50);
}

TEST_F(NumList, Complements) {
  sivector v;
  ASSERT_EQ(v.allocsize(3), 0);
  v.iput(1, 3);
  v.iput(2, 1);
  v.iput(3, 12);  // outside 1..5: ignored
  EXPECT_EQ(complementlist(v, 5), 0);
  EXPECT_EQ(values(v), (ints{2, 4, 5}));
  // The complement may be longer than the list was.
  sivector e;
  ASSERT_EQ(e.alloc(1), 0);
  EXPECT_EQ(complementlist(e, 4), 0);
  EXPECT_EQ(values(e), (ints{1, 2, 3, 4}));
}

TEST_F(NumList, SelectionsFromListsAndDatasets) {
  dslvector sel;
  ASSERT_EQ(parseselection(sel, "FIRST 2", 5), 0);
  EXPECT_EQ(values(sel), (ints{1, 2}));
  // A hyphen range or NOT first is a list, not a dataset of that name.
  ASSERT_EQ(parseselection(sel, "1-3 7", 5), 0);
  EXPECT_EQ(values(sel), (ints{1, 2, 3, 7}));
  ASSERT_EQ(parseselection(sel, "NOT 2 4", 5), 0);
  EXPECT_EQ(values(sel), (ints{1, 3, 5}));

  // "name k" is row k here. A vector holding a 0 is an indicator: the
  // positions of its positive values; one without is a list of items.
  struct refcase {
    std::string spec;
    ints expect;
  };
  const std::vector<refcase> refs = {
      {" 2", {4, 2, 3, 1}},  // row 2, no zero
      {" 1", {1, 3}},        // row 1 = 1 0 1 0
      {" R 3", {2, 4}},      // row 3 = 0 5 0 7
      {" c 3", {1, 2}},      // column 3 = 1 3 0
      {" C 2", {2, 3}},      // column 2 = 0 2 5
      {" D 1", {1, 2}},      // diagonal = 1 2 0
  };
  for (const auto& r : refs) {
    dslvector d;
    EXPECT_EQ(parseselection(d, ds + r.spec, 5), 0) << r.spec;
    EXPECT_EQ(values(d), r.expect) << r.spec;
    sivector s;
    EXPECT_EQ(parseselectionsi(s, ds + r.spec, 5), 0) << r.spec;
    EXPECT_EQ(values(s), r.expect) << r.spec;
  }
  for (const std::string& bad : {ds + " C", ds + " C 9", ds + " R 4", ds + " x y", file("absent") + " 1"}) {
    dslvector d;
    EXPECT_NE(parseselection(d, bad, 5), 0) << bad;
  }
}

TEST_F(NumList, VectorSpecsGiveValues) {
  sivector v;
  ASSERT_EQ(parsevectorspec(v, "IDENTITY", 3), 0);
  EXPECT_EQ(values(v), (ints{1, 2, 3}));
  ASSERT_EQ(parsevectorspec(v, ds + " 1", 3), 0);  // row 1 as values, zeros kept
  EXPECT_EQ(values(v), (ints{1, 0, 1, 0}));
  ASSERT_EQ(parsevectorspec(v, ds + " C 3", 3), 0);
  EXPECT_EQ(values(v), (ints{1, 3, 0}));
  ASSERT_EQ(parsevectorspec(v, ds + " d 5", 3), 0);  // the index of a diagonal is not used
  EXPECT_EQ(values(v), (ints{1, 2, 0}));
  svector f;
  ASSERT_EQ(parsevectorspec(f, ds + " r 3", 3), 0);
  EXPECT_EQ(f.n, 4);
  EXPECT_FLOAT_EQ(f[4], 7.0f);
  for (const std::string& bad : {ds, ds + " 0", ds + " C 0", ds + " C x"}) {
    EXPECT_EQ(parsevectorspec(v, bad, 3), 1) << bad;
  }
}

TEST_F(NumList, ListSpecs) {
  // A bare name is column 1 (1 4 0) as values: the callers read a code per
  // node, and the 0 is one of them.
  sivector v;
  ASSERT_EQ(parselistspec(v, ds), 0);
  EXPECT_EQ(values(v), (ints{1, 4, 0}));
  ASSERT_EQ(parselistspec(v, ds + " R 2"), 0);
  EXPECT_EQ(values(v), (ints{4, 2, 3, 1}));
  EXPECT_EQ(parselistspec(v, ds + " 2"), 1);        // the letter "2" has no index
  EXPECT_EQ(parselistspec(v, ds + " R 40000"), 1);  // no 16-bit index
  EXPECT_EQ(parselistspec(v, ""), 1);

  tivec t;
  ASSERT_TRUE(parseivecspec(t, ds));  // column 1 as values
  EXPECT_EQ(values(t), (ints{1, 4, 0}));
  ASSERT_TRUE(parseivecspec(t, ds + " r 3"));
  EXPECT_EQ(values(t), (ints{0, 5, 0, 7}));
  EXPECT_FALSE(parseivecspec(t, ds + " r"));

  // Values beyond 16 bits reach a 32-bit vector whole; a 16-bit one is
  // refused, naming the dataset, the first such value and the range, for
  // the typed file's clamp would make 70000 and 80000 one class (and, from
  // a single file, 32767 and 32766). A missing cell is no value: the load
  // takes it as 0.
  ASSERT_TRUE(savematrix("wide", {{40000, -70000, 3}}, singledt));
  ASSERT_TRUE(loadivecfromdataset(file("wide"), t, 'R', 1));
  EXPECT_EQ(values(t), (ints{40000, -70000, 3}));
  sys::scriptedhandler().clear();
  EXPECT_EQ(loadvecfromdataset(file("wide"), v, 'R', 1), 1);
  EXPECT_EQ(shown(), std::vector<std::string>{"ERROR: " + file("wide") +
                                              " holds 40000, outside the range -32767 to 32766 of the 16-bit values "
                                              "read from it."});
  struct {
    const char* name;
    datatype dt;
    std::int32_t lo, hi;  // the values kept
  } wide[] = {{"wides", singledt, -32767, 32766}, {"widel", integerdt, -32768, 32767}};
  for (const auto& w : wide) {
    const float lo = static_cast<float>(w.lo), hi = static_cast<float>(w.hi);
    ASSERT_TRUE(savematrix(w.name, {{hi, lo, 5}, {70000, 80000, 1}, {hi + 1, lo - 1, 1}}, w.dt)) << w.name;
    sys::scriptedhandler().clear();
    ASSERT_EQ(loadvecfromdataset(file(w.name), v, 'R', 1), 0) << w.name;
    EXPECT_EQ(values(v), (ints{w.hi, w.lo, 5})) << w.name;
    EXPECT_EQ(loadvecfromdataset(file(w.name), v, 'R', 2), 1) << w.name;
    EXPECT_EQ(loadvecfromdataset(file(w.name), v, 'C', 2), 1) << w.name;
    EXPECT_EQ(loadvecfromdataset(file(w.name), v, 'R', 3), 1) << w.name;
    const std::string range = ", outside the range " + std::to_string(w.lo) + " to " + std::to_string(w.hi);
    ASSERT_EQ(shown().size(), 3u) << w.name;
    EXPECT_NE(shown()[0].find(" holds 70000" + range), std::string::npos) << shown()[0];
    EXPECT_NE(shown()[1].find(" holds 80000" + range), std::string::npos) << shown()[1];
    EXPECT_NE(shown()[2].find(" holds " + std::to_string(w.hi + 1) + range), std::string::npos) << shown()[2];
  }
}

TEST_F(NumList, FractionalCodesAreRefusedNotRounded) {
  // Rounded, 1.4 would join class 1 and 1.5, 2.5 and 1.7 would all be 2:
  // into integers (codes, classes) a fraction is refused, naming its place
  // and value; real vectors keep it, and whole numbers of a single file pass.
  ASSERT_TRUE(savematrix("frac", {{1, 1.4, 2}, {1.5, 2.5, 1.7}, {3, 1, 2}}, singledt));
  const std::string f = file("frac");
  struct {
    char letter;
    std::int32_t index;
    const char* refusal;  // empty when read
  } cases[] = {{'R', 1, " holds 1.4 in column 2"},
               {'R', 2, " holds 1.5 in column 1"},
               {'C', 2, " holds 1.4 in row 1"},
               {'C', 3, " holds 1.7 in row 2"},
               {'R', 3, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.index));
    const bool refused = *c.refusal != '\0';
    const std::string head = std::string(c.letter == 'R' ? "Row " : "Column ") + std::to_string(c.index) + " of " + f;
    const std::vector<std::string> box =
        refused ? std::vector<std::string>{"ERROR: " + head + c.refusal + ", and a class or code is a whole number."}
                : std::vector<std::string>{};
    sivector v;
    sys::scriptedhandler().clear();
    EXPECT_EQ(loadvecfromdataset(f, v, c.letter, c.index), refused ? 1 : 0);
    EXPECT_EQ(shown(), box);
    tivec t;
    sys::scriptedhandler().clear();
    EXPECT_EQ(parseivecspec(t, f + " " + c.letter + " " + std::to_string(c.index)), !refused);
    EXPECT_EQ(shown(), box);
    // The second generation's row or column into integers.
    sys::scriptedhandler().clear();
    EXPECT_EQ(loadrowcolvec(t, f, c.letter, c.index), !refused);
    EXPECT_EQ(shown(), box);
  }
  svector reals;
  sys::scriptedhandler().clear();
  ASSERT_EQ(loadvecfromdataset(f, reals, 'R', 2), 0);
  EXPECT_FLOAT_EQ(reals[3], 1.7f);
  EXPECT_TRUE(shown().empty());
}

TEST_F(NumList, MissingCodesAreRefusedByEveryLoader) {
  // A missing value into integers would read as class 0: the first and the
  // second generation refuse it alike, naming the place; reals keep it.
  const float na = 1E38F;
  ASSERT_TRUE(savematrix("na", {{1, na, 2}, {2, 1, 1}, {na, 3, 1}}, singledt));
  const std::string f = file("na");
  const std::string one =
      "ERROR: Row 1 of " + f + " holds a missing value in column 2, and a missing value is no class or code.";
  const std::string col =
      "ERROR: Column 1 of " + f + " holds a missing value in row 3, and a missing value is no class or code.";
  sivector v;
  EXPECT_EQ(loadvecfromdataset(f, v, 'R', 1), 1);
  tivec t;
  EXPECT_FALSE(loadrowcolvec(t, f, 'R', 1));
  EXPECT_FALSE(loadrowcolvec(t, f, 'C', 1));
  EXPECT_FALSE(parseattributespec(t, f + " 1"));
  EXPECT_EQ(shown(), (std::vector<std::string>{one, one, col, col}));
  sys::scriptedhandler().clear();
  ASSERT_TRUE(loadrowcolvec(t, f, 'R', 2));
  EXPECT_EQ(values(t), (ints{2, 1, 1}));
  tdvec reals;
  ASSERT_TRUE(loadrowcolvec(reals, f, 'R', 1));
  EXPECT_GE(reals.fget(2), missingthreshold);
  EXPECT_TRUE(shown().empty());
}

TEST_F(NumList, TypedCodesAreReadAsDatasetCodesAre) {
  // A typed partition holding a fraction, a missing word or a word that is
  // no keyword is refused by name, not rounded, made 0 or the whole range.
  struct {
    const char* text;
    const char* refusal;  // empty when read
  } cases[] = {
      {"1 2 1.4 2", "holds 1.4, and a class or code is a whole number."},
      {"1 ? 2", "holds ?, and a missing value is no class or code."},
      {"1 NA 2", "holds NA, and a missing value is no class or code."},
      {"1 abc 2", "holds ABC, which is no number."},
      {"1 2-3.5", "holds 3.5, and a class or code is a whole number."},
      // A fraction first is a list too, not a dataset named "1.5".
      {"1.5 2", "holds 1.5, and a class or code is a whole number."},
      {"1 2 3 | x", ""},
      {"1 TO 3 4", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sys::scriptedhandler().clear();
    sivector v;
    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(parsevectorspec(v, c.text, 4), refused ? 1 : 0);
    const std::vector<std::string> box =
        refused ? std::vector<std::string>{"ERROR: The list \"" + std::string(c.text) + "\" " + c.refusal}
                : std::vector<std::string>{};
    EXPECT_EQ(shown(), box);
  }
  // Reals keep a typed fraction.
  svector r;
  ASSERT_EQ(parsevectorspec(r, "1 1.4", 2), 0);
  EXPECT_FLOAT_EQ(r[2], 1.4f);

  // Every selection reader names a fraction written first as the list's.
  const std::string first = "ERROR: The list \"1.5 2\" holds 1.5, and a class or code is a whole number.";
  sys::scriptedhandler().clear();
  dslvector sel;
  EXPECT_NE(parseselection(sel, "1.5 2", 4), 0);
  tdsl dsl;
  EXPECT_FALSE(parseselectiondsl(dsl, "1.5 2", 4));
  tivec attr;
  EXPECT_FALSE(parseattributespec(attr, "1.5 2"));
  EXPECT_EQ(shown(), (std::vector<std::string>{first, first, first}));

  // The second generation's list of integers: every token a whole number.
  for (const char* text : {"1 1.4 2", "1 ? 2", "1 x 2", "2 1-3"}) {
    sys::scriptedhandler().clear();
    tivec t;
    EXPECT_FALSE(parseattributespec(t, text)) << text;
    ASSERT_EQ(shown().size(), 1u) << text;
    EXPECT_EQ(shown()[0].rfind(std::string("ERROR: The list \"") + text + "\" holds ", 0), 0u) << shown()[0];
  }
}

TEST_F(NumList, DatasetVectorsOfEveryStoredType) {
  // The same dataset stored as bytes, 16-bit, 32-bit integers and singles
  // gives the same row, column and diagonal (positions are counted in the
  // stored size); a node list stores only which cells are positive.
  struct stored {
    const char* name;
    datatype dt;
  };
  for (const stored& st :
       {stored{"b", bytedt}, stored{"si", smallintdt}, stored{"li", integerdt}, stored{"s", singledt}}) {
    ASSERT_TRUE(savematrix(st.name, {{1, 0, 1, 0}, {4, 2, 3, 1}, {0, 5, 0, 7}}, st.dt)) << st.name;
    sivector v;
    ASSERT_EQ(loadvecfromdataset(file(st.name), v, 'R', 2), 0) << st.name;
    EXPECT_EQ(values(v), (ints{4, 2, 3, 1})) << st.name;
    ASSERT_EQ(loadrcdvector(file(st.name), v, 'c', 4), 0) << st.name;
    EXPECT_EQ(values(v), (ints{0, 1, 7})) << st.name;
    ASSERT_EQ(loadvecfromdataset(file(st.name), v, 'D', 0), 0) << st.name;
    EXPECT_EQ(values(v), (ints{1, 2, 0})) << st.name;
  }
  ASSERT_TRUE(savematrix("nl", {{1, 0, 1, 0}, {4, 2, 3, 1}, {0, 5, 0, 7}}, nodelistdt));
  dslvector d;
  ASSERT_EQ(loadvecfromdataset(file("nl"), d, 'R', 3), 0);
  EXPECT_EQ(values(d), (ints{0, 1, 0, 1}));
  ASSERT_EQ(loadvecfromdataset(file("nl"), d, 'C', 1), 0);
  EXPECT_EQ(values(d), (ints{1, 1, 0}));
  ASSERT_EQ(loadvecfromdataset(file("nl"), d, 'D', 1), 0);
  EXPECT_EQ(values(d), (ints{1, 1, 0}));
  blvector b;
  ASSERT_EQ(loadvecfromdataset(ds, b, 'R', 1), 0);
  EXPECT_EQ(values(b), (ints{1, 0, 1, 0}));

  // Another letter reads nothing and succeeds; R and C need an index of 1 or more.
  sivector v;
  EXPECT_EQ(loadvecfromdataset(ds, v, 'X', 1), 0);
  EXPECT_EQ(v.n, 0);
  EXPECT_EQ(loadvecfromdataset(ds, v, 'R', 0), 1);
  EXPECT_EQ(loadvecfromdataset(file("absent"), v, 'R', 1), 1);
}

TEST_F(NumList, DatasetVectorsAreNotSizedByAHeaderTheDataCannotHold) {
  // 32767 x 32767 singles over an empty data file, and a type no reader knows.
  test::writebytes(file("huge.##h"),
                   test::bb().dated(3).u8(singledt).i16(2).i16(32767).i16(32767).shorttext("").u8(0).u8(0).b);
  test::writebytes(file("huge.##d"), {});
  test::writebytes(file("odd.##h"), test::bb().dated(3).u8(99).i16(2).i16(3).i16(3).shorttext("").u8(0).u8(0).b);
  test::writebytes(file("odd.##d"), test::bytes(64, 1));
  for (char letter : {'R', 'C', 'D'}) {
    svector v;
    EXPECT_EQ(loadvecfromdataset(file("huge"), v, letter, 1), 1);
    EXPECT_FALSE(v.hasval());
    sivector w;
    EXPECT_EQ(loadvecfromdataset(file("odd"), w, letter, 1), 1);
  }
  const std::vector<std::string> s = shown();
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0], "ERROR: Cannot read dataset " + file("huge") + ": the data file is shorter than its header says.");
  EXPECT_EQ(s[1], "ERROR: Cannot read dataset " + file("odd") + ": its values of type 99 cannot be read.");
}

TEST_F(NumList, FirstGenerationNamesResolveWhateverTheLetterCase) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  dslvector sel;
  const smallint st = parseselection(sel, "MYDATA 2", 5);
  std::filesystem::current_path(here);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(values(sel), (ints{4, 2, 3, 1}));
}

}  // namespace
