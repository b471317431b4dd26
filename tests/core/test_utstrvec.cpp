/*
 * Checks the string vector tstrvec against literal expected texts, from splitting and joining
 * through labels, lookups and sorting to conversions and copies. Vectors are mostly built by
 * maketexts, which appends one text at a time, and read back by items, which stops at the count n.
 * Cells beyond n are therefore invisible to items, and tests that care about them ask for the cell
 * directly. The copy test also changes the global missingsymbol and has to restore the settings,
 * since the other tests share them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/general/uconverterror.h"
#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utsvec.h"

using namespace vt;

namespace {

using textlist = std::vector<std::string>;

// Cells are one-based, so the loop runs from 1 to n inclusive.
textlist items(const tstrvec& v) {
  textlist r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.sget(i));
  return r;
}

// An empty list appends nothing and gives a vector without storage, just as if it had been default
// constructed.
tstrvec maketexts(const textlist& x) {
  tstrvec v;
  for (const std::string& s : x) v.appendstr(s);
  return v;
}

}  // namespace

TEST(StringVector, Defaults) {
  tstrvec v;
  EXPECT_EQ(v.dt, stringdt);
  EXPECT_EQ(v.delims, "\t\n\r ,|");
  EXPECT_FALSE(v.compareasnumbers);
  // -1 means that no array exists.
  EXPECT_EQ(v.getallocn(), -1);
  EXPECT_TRUE(v.missingvalue.identical(tvariant(std::int32_t{0})));
  EXPECT_EQ(v.appendstr("a"), 1);
  EXPECT_EQ(v.getallocn(), 1);
  // A count of 0 or less does not free the array.
  v.setallocn(0);
  EXPECT_EQ(v.getallocn(), 1);
  // Growing to three cells keeps "a" and leaves n at 1; the added cells read as empty text.
  v.reallocate(3, true);
  EXPECT_EQ(items(v), (textlist{"a"}));
  EXPECT_EQ(v.getvalue(3), "");
}

TEST(StringVector, SplitDelimitedText) {
  struct row {
    std::string s;
    textlist want;
  };
  // A delimiter ends an item: two in a row enclose an empty one, but nothing is added after a
  // delimiter that closes the text. So "a,," gives "a" and "", and "," gives a single empty item.
  // A carriage return and line feed count as two delimiters.
  const row rows[] = {
      {"a,b c|d", {"a", "b", "c", "d"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a"}},
      {"a,,", {"a", ""}},
      {"a\r\nb", {"a", "", "b"}},
      {"a\tb\t", {"a", "b"}},
      {",", {""}},
      {"", {}},
      {"Zo\u00eb,\u00c5sa", {"Zo\u00eb", "\u00c5sa"}},
  };
  // One vector serves all rows and starts with three items, so a split that failed to replace the
  // old contents would show.
  tstrvec v = maketexts({"old", "older", "oldest"});
  for (const row& r : rows) {
    v.setdelimitedtext(r.s);
    EXPECT_EQ(items(v), r.want) << r.s;
  }
  // The earlier items do not linger in the cells.
  v.setdelimitedtext("x");
  // The last row of the table left "Åsa" in cell 2. The count is now 1, and the cell past it must
  // have been emptied as well.
  EXPECT_EQ(v.getvalue(2), "");

  v.delims = "";
  // Without delimiters the whole text becomes one item.
  v.setdelimitedtext("a,b");
  EXPECT_EQ(items(v), (textlist{"a,b"}));
  // Delimiters are characters, also beyond ASCII.
  v.delims = ";\u00b7";
  v.setdelimitedtext("a\u00b7b;c");
  EXPECT_EQ(items(v), (textlist{"a", "b", "c"}));
  // The same set in the other order: the match must not depend on whether the multibyte character
  // comes first.
  v.delims = "\u00b7;";
  v.setdelimitedtext("a;b\u00b7");
  EXPECT_EQ(items(v), (textlist{"a", "b"}));

  tstrvec w;
  // fillwith splits at "|" alone, so the blank and the comma stay inside the second item, and
  // delims keeps its default.
  w.fillwith("a|b c,d", "");
  EXPECT_EQ(items(w), (textlist{"a", "b c,d"}));
  EXPECT_EQ(w.delims, "\t\n\r ,|");
}

TEST(StringVector, JoinDelimitedText) {
  tstrvec v = maketexts({"a", "b"});
  v.delims = ",";
  EXPECT_EQ(v.getdelimitedtext(), "a,b");
  v.delims = "\t\n\r ,|";
  // The whole delims string goes between two items, not just its first character. Splitting this
  // result again would give five empty items between "a" and "b", so a round trip needs a single
  // delimiter.
  EXPECT_EQ(v.getdelimitedtext(), "a\t\n\r ,|b");
  EXPECT_EQ(tstrvec().getdelimitedtext(), "");
}

TEST(StringVector, Labels) {
  tstrvec none;
  // Without cells the label is the position, preceded by the prefix. The second argument is the
  // width: 0 takes the label at its own length, a larger one pads on the left.
  EXPECT_EQ(none.getlabel(3, 0), "3");
  none.prefix = "V";
  EXPECT_EQ(none.lget(3), "V3");
  EXPECT_EQ(none.getlabel(3, 4), "  V3");
  none.returnblank = true;
  // returnblank suppresses the default label, but the width is still filled with blanks.
  EXPECT_EQ(none.getlabel(3, 0), "");
  EXPECT_EQ(none.getlabel(3, 2), "  ");

  tstrvec v = maketexts({"x", "ab", "y", "z", "w"});
  EXPECT_EQ(v.getlabel(2, 5), "   ab");
  // A width below the length keeps the beginning of the text.
  EXPECT_EQ(v.getlabel(2, 1), "a");
  EXPECT_EQ(v.labelget(2, 0), "ab");
  EXPECT_EQ(v.getlabel(7, 0), "7");  // past n: the default label
  EXPECT_EQ(v.getlabel(0, 0), "0");

  // Widths count characters and never cut inside one.
  tstrvec u = maketexts({"Zo\u00eb", "\u00eb\u00eb\u00eb"});
  EXPECT_EQ(u.getlabel(1, 2), "Zo");
  EXPECT_EQ(u.getlabel(1, 3), "Zo\u00eb");
  EXPECT_EQ(u.getlabel(1, 4), " Zo\u00eb");
  EXPECT_EQ(u.getlabel(2, 2), "\u00eb\u00eb");
  EXPECT_EQ(u.getmaxlength(0), 3);
  // A stray byte counts as one character, as padding elsewhere counts it.
  tstrvec stray =
      maketexts({"a\xff"
                 "b"});
  // "a", the stray byte and "b" are three characters, so width 2 drops the "b" and width 4 adds
  // one blank. The literal is split because "b" is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(stray.getlabel(1, 2), "a\xff");
  EXPECT_EQ(stray.getlabel(1, 4),
            " a\xff"
            "b");

  EXPECT_EQ(maketexts({"ab", "Zo\u00eb!", ""}).getmaxlength(0), 4);
  // Without cells the argument says how many default labels to measure; with cells their texts are
  // measured.
  EXPECT_EQ(tstrvec().getmaxlength(12), 2);  // "10" to "12"
  EXPECT_EQ(tstrvec().getmaxlength(0), 0);

  tstrvec g;
  // Storing past the end raises both n and the allocation to 4, with empty texts in the cells
  // before it.
  g.safesetvalue(4, "s");
  EXPECT_EQ(g.n, 4);
  EXPECT_EQ(g.getallocn(), 4);
  EXPECT_EQ(items(g), (textlist{"", "", "", "s"}));
}

TEST(StringVector, HeadingsInPiecesOfAWidth) {
  tstrvec v = maketexts({"abcde", "fghijklmnopq"});
  std::vector<tstrvec> list;
  // The result holds one vector per heading line, as many as the longest label needs: 12
  // characters at width 5 give pieces of 5, 5 and 2. Shorter labels are blank in the later lines,
  // so positions stay aligned.
  v.binbywidth(list, 5, 99);  // n > 0 wins over num
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(items(list[0]), (textlist{"abcde", "fghij"}));
  EXPECT_EQ(items(list[1]), (textlist{"", "klmno"}));
  EXPECT_EQ(items(list[2]), (textlist{"", "pq"}));

  // Without labels the default ones are cut; pieces are characters.
  std::vector<tstrvec> nums;
  tstrvec().binbywidth(nums, 1, 12);
  ASSERT_EQ(nums.size(), 2u);
  EXPECT_EQ(nums[0].n, 12);
  EXPECT_EQ(nums[0].sget(9), "9");
  EXPECT_EQ(nums[0].sget(12), "1");
  EXPECT_EQ(nums[1].sget(9), "");
  EXPECT_EQ(nums[1].sget(12), "2");

  std::vector<tstrvec> accents;
  maketexts({"\u00e9t\u00e9"}).binbywidth(accents, 2, 0);
  ASSERT_EQ(accents.size(), 2u);
  EXPECT_EQ(accents[0].sget(1), "\u00e9t");
  EXPECT_EQ(accents[1].sget(1), "\u00e9");

  list.clear();
  // A width of 0 gives no pieces at all.
  v.binbywidth(list, 0, 0);
  EXPECT_TRUE(list.empty());
}

TEST(StringVector, Lookups) {
  tstrvec v = maketexts({"bob", "Bob", "Bob", "12"});
  // Plain lookups respect case and return the first match, or 0 when there is none.
  EXPECT_EQ(v.lookup(tvariant("Bob")), 2);
  EXPECT_EQ(v.lookupstr("BOB"), 0);
  EXPECT_EQ(v.count("Bob"), 2);
  // A number is looked up by its text.
  EXPECT_EQ(v.lookup(tvariant(std::int32_t{12})), 4);
  // Keyword patterns ignore case; "@" asks for the whole word.
  EXPECT_EQ(v.lookupkeystr("BOB"), 1);
  // "BO" is found as part of "bob", but with "@" it is not a whole word there. "|" separates
  // alternative patterns, so "x|@12" succeeds through its second one.
  EXPECT_EQ(v.lookupkeystr("BO"), 1);
  EXPECT_EQ(v.lookupkeystr("@BO"), 0);
  EXPECT_EQ(v.lookupkeystr("x|@12"), 4);
  EXPECT_EQ(v.appendifnewstr("Bob"), 2);
  EXPECT_EQ(v.appendifnewstr("Al"), 5);
}

TEST(StringVector, SortedLookupAndInsertion) {
  // A found text gives its position; an absent one gives minus the position where it belongs, here
  // -1 and below -4, just past three items.
  EXPECT_EQ(tstrvec().sortedlookupstr("a"), -1);
  tstrvec v = maketexts({"a", "b", "d"});
  EXPECT_EQ(v.sortedlookupstr("e"), -4);
  EXPECT_EQ(v.sortedlookup(tvariant("b")), 2);
  EXPECT_EQ(v.sortedlookupstr("B"), -1);  // ordinal: capitals first

  // The variant form reports an insertion with a negative position, while sortedappendifnewstr
  // below returns a positive one whether the text was new or not.
  EXPECT_EQ(v.sortedappendifnew(tvariant("c")), -3);
  EXPECT_EQ(items(v), (textlist{"a", "b", "c", "d"}));
  EXPECT_EQ(v.sortedappendifnew(tvariant("b")), 2);
  EXPECT_EQ(v.n, 4);

  tstrvec w = maketexts({"a", "b", "d"});
  EXPECT_EQ(w.sortedappendifnewstr("c"), 3);
  EXPECT_EQ(w.sortedappendifnewstr("d"), 4);
  EXPECT_EQ(w.sortedappendstr("b"), 2);  // before the first equal text
  EXPECT_EQ(items(w), (textlist{"a", "b", "b", "c", "d"}));
  EXPECT_EQ(w.sortedappend(tvariant("z")), 6);

  tstrvec x = maketexts({"a", "b", "c", "d"});
  // A negative result of a sorted lookup can be passed on directly: its size gives the place, and
  // it is returned unchanged.
  EXPECT_EQ(x.insertbefore(-3, tvariant(2.5)), -3);
  EXPECT_EQ(items(x), (textlist{"a", "b", "2.5", "c", "d"}));
  tstrvec y;
  EXPECT_EQ(y.insertbeforestr(1, "z"), 1);
  EXPECT_EQ(y.getallocn(), 1);
  EXPECT_EQ(y.insertbeforestr(2, "end"), 2);
  EXPECT_EQ(items(y), (textlist{"z", "end"}));

  tstrvec d = maketexts({"a", "b", "c"});
  d.Delete(1, "");
  EXPECT_EQ(items(d), (textlist{"b", "c"}));
  // A position past the end changes nothing.
  d.Delete(5, "");
  EXPECT_EQ(items(d), (textlist{"b", "c"}));
}

TEST(StringVector, SortAsTextsOrAsNumbers) {
  tstrvec v = maketexts({"10", "9", "2"});
  // As texts "10" comes before "2", because the first characters decide.
  v.sort('A');
  EXPECT_EQ(items(v), (textlist{"10", "2", "9"}));
  v.compareasnumbers = true;
  v.sort('A');
  EXPECT_EQ(items(v), (textlist{"2", "9", "10"}));
  v.sort('d');
  EXPECT_EQ(items(v), (textlist{"10", "9", "2"}));
  // A text that is no number compares as a text.
  tstrvec m = maketexts({"b", "10", "a"});
  m.compareasnumbers = true;
  m.sort('A');
  EXPECT_EQ(items(m), (textlist{"10", "a", "b"}));
}

TEST(StringVector, CellConversions) {
  tstrvec v = maketexts({"12", "1.5", "abc", "-3", " 7"});
  // Whole numbers are right-aligned in 7 characters, others in 10 with three decimals, and text
  // that is no number passes unchanged.
  EXPECT_EQ(v.formatted(1), "     12");
  EXPECT_EQ(v.formatted(2), "     1.500");
  EXPECT_EQ(v.formatted(3), "abc");
  EXPECT_EQ(v.formatted(4), "     -3");
  tstrvec r = maketexts({"-2.25E1", "1E300"});
  EXPECT_EQ(r.formatted(1), "   -22.500");
  // 301 digits, a point and three decimals: a number too long for its width is not cut.
  EXPECT_EQ(r.formatted(2).size(), 305u);
  EXPECT_EQ(v.iget(1), 12);
  EXPECT_EQ(v.fget(4), -3);
  EXPECT_EQ(v.iget(5), 7);
  // A fraction is refused, not truncated, whereas the leading blank in " 7" was accepted.
  EXPECT_THROW(v.iget(2), econverterror);
  EXPECT_THROW(v.fget(3), econverterror);

  v.fput(1, 2.5, 0);
  EXPECT_EQ(v.sget(1), "2.5");
  v.fput(1, 1E38L, 0);
  EXPECT_EQ(v.sget(1), "1E38");
  v.iput(2, -7, 0);
  EXPECT_EQ(v.sget(2), "-7");
  v.vput(3, tvariant(true));
  EXPECT_EQ(v.sget(3), "True");
  v.sput(4, "t", "unused");
  EXPECT_EQ(v.sget(4), "t");
  std::string s = "raw";
  v.put(5, &s);
  EXPECT_EQ(v.sget(5), "raw");
  EXPECT_TRUE(v.equalsv(2, tvariant(std::int32_t{-7})));
  EXPECT_FALSE(v.equal(1, 2));
}

TEST(StringVector, Tests) {
  // Cell i must hold exactly the text of i, so "01" fails; an empty vector passes.
  EXPECT_TRUE(maketexts({"1", "2", "3"}).ordinal());
  EXPECT_FALSE(maketexts({"1", "3"}).ordinal());
  EXPECT_FALSE(maketexts({"01", "2"}).ordinal());
  EXPECT_TRUE(tstrvec().ordinal());

  EXPECT_TRUE(maketexts({"1", "2.5", "-3E2"}).allnumeric());
  EXPECT_FALSE(maketexts({"1", "NA"}).allnumeric());
  EXPECT_FALSE(maketexts({"1,5"}).allnumeric());
  EXPECT_TRUE(tstrvec().allnumeric());
  tstrvec empty = maketexts({"x"});
  empty.empty();
  EXPECT_TRUE(empty.allnumeric());
}

TEST(StringVector, Copies) {
  tstrvec v = maketexts({"keep"});
  // An empty source is refused with false and the target keeps its items.
  EXPECT_FALSE(v.copy(tstrvec()));
  EXPECT_EQ(items(v), (textlist{"keep"}));
  EXPECT_FALSE(v.copytstrvec(tstrvec()));

  // Other kinds copy through their own textlist.
  resetsettings();
  // The symbol is global, so the settings are reset before and after; otherwise "NA" would reach
  // later tests. The 1E38 appended below counts as missing and is copied as this symbol.
  missingsymbol = "NA";
  tsvec s;
  s.append(tvariant(1.5));
  s.append(tvariant(1E38L));
  ASSERT_TRUE(v.copy(s));
  EXPECT_EQ(items(v), (textlist{"1.500", "NA"}));
  resetsettings();
  tivec iv;
  iv.iappend(3);
  iv.iappend(4);
  ASSERT_TRUE(v.copy(iv));
  EXPECT_EQ(items(v), (textlist{"3", "4"}));

  // copytstrvec takes the spare cells too.
  tstrvec wide;
  wide.allocate(4, true);
  wide.appendstr("a");
  wide.appendstr("b");
  ASSERT_TRUE(v.copytstrvec(wide));
  // wide has n 2 but four cells. copytstrvec turns the allocation into the count, while copy takes
  // only the two counted items.
  EXPECT_EQ(v.n, 4);
  EXPECT_EQ(items(v), (textlist{"a", "b", "", ""}));
  ASSERT_TRUE(v.copy(wide));
  EXPECT_EQ(v.n, 2);

  // Through a selection list, as the base does it.
  tdsl sel;
  sel.iappend(2);
  tstrvec picked;
  EXPECT_EQ(picked.copydsl(maketexts({"x", "y"}), sel), 1);
  EXPECT_EQ(items(picked), (textlist{"y"}));
}

TEST(StringVector, ExchangesWithAnotherVector) {
  tstrvec rows = maketexts({"r1", "r2"});
  tstrvec cols = maketexts({"c1", "c2", "c3"});
  rows.swapwith(cols);
  EXPECT_EQ(items(rows), (textlist{"c1", "c2", "c3"}));
  EXPECT_EQ(items(cols), (textlist{"r1", "r2"}));
  // One side without labels: they change sides, nothing is duplicated.
  tstrvec none;
  none.swapwith(cols);
  EXPECT_EQ(items(none), (textlist{"r1", "r2"}));
  // The storage itself has moved across, so cols has no array left, not merely a count of 0.
  EXPECT_FALSE(cols.hasval(0));
  EXPECT_EQ(cols.n, 0);
}

TEST(StringVector, ExchangesWithStringLists) {
  tstrvec v;
  ASSERT_TRUE(v.copystringlist({"p", "q"}));
  EXPECT_EQ(items(v), (textlist{"p", "q"}));
  // An empty list is accepted with true, yet the items stay as they were.
  ASSERT_TRUE(v.copystringlist({}));
  EXPECT_EQ(items(v), (textlist{"p", "q"}));

  tstringlist list{"old"};
  v.copytostrings(list, false);
  EXPECT_EQ(list, (tstringlist{"p", "q"}));
  tstrvec none;
  // A count without storage: with true the list receives default labels for 1 to n, with false it
  // ends up empty. Either way its old contents go.
  none.n = 3;
  none.prefix = "R";
  none.copytostrings(list, true);
  EXPECT_EQ(list, (tstringlist{"R1", "R2", "R3"}));
  none.copytostrings(list, false);
  EXPECT_TRUE(list.empty());

  tstringlist s{"z"};
  // The result is the length of the whole list, including the "z" already there.
  EXPECT_EQ(v.addtostrings(s), 3);
  EXPECT_EQ(s, (tstringlist{"z", "p", "q"}));
}
