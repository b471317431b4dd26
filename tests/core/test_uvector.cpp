/*
 * Runs the vector kinds through allocation, conversion, sorting, scanning, copying, queue and
 * stack use, labels and files. A vector's length n and its block are separate: with a length but
 * no block, a selection list stands for 1..n and labels read as their numbers. Positions start at
 * 1, calls that can fail return a status with 0 for success, and 1E38 marks a missing value. The
 * usual path is to load values with fillvector or setlabels, run one operation, then compare the
 * whole vector through values or texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/firstgen/uvector.h"
#include "platform/system/messages.h"
#include "tests/core/corefixture.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

using test::setlabels;
using test::texts;
using test::values;

class Vector1 : public test::corefiletest {
 protected:
  Vector1() : corefiletest("vt_vector1", false) {}
};

// Allocates v afresh and stores x[k] at position k + 1, since vectors count from 1. A failed
// ASSERT leaves just this helper, so the calling test would carry on with a vector that was not
// filled.
template <class V>
void fillvector(V& v, const std::vector<extended>& x) {
  ASSERT_EQ(v.allocsize(static_cast<std::int32_t>(x.size())), 0);
  for (std::size_t k = 0; k < x.size(); ++k) v.fput(static_cast<std::int32_t>(k + 1), x[k]);
}

// ---- allocation and growth -----------------------------------------------------

TEST_F(Vector1, AllocationFillsAndSizes) {
  dslvector d;
  sivector s;
  EXPECT_EQ(d.allocsize(5), 0);
  EXPECT_EQ(s.allocsize(5), 0);
  EXPECT_EQ(values(d), (std::vector<extended>{1, 2, 3, 4, 5}));
  EXPECT_EQ(values(s), (std::vector<extended>{0, 0, 0, 0, 0}));
  EXPECT_EQ(d.dt, smallintdt);
  // a selection list without a block selects position i itself
  dslvector none;
  EXPECT_FALSE(none.hasval());
  EXPECT_EQ(none.iget(7), 7);
  // fewer than one element fails and leaves no block
  EXPECT_EQ(s.alloc(0), 1);
  // The failure is reported twice, as the return value and in the shared statuscode.
  EXPECT_EQ(statuscode, 1);
  EXPECT_FALSE(s.hasval());
  EXPECT_EQ(s.n, 5);  // alloc leaves n alone
}

TEST_F(Vector1, ReallocKeepsLeadingValuesAndAppendGrowsBy200) {
  svector v;
  fillvector(v, {1, 2, 3, 4, 5});
  // After this call n still says 5 while two cells exist, so setsize(2) has to come before the
  // vector is read as a whole.
  EXPECT_EQ(v.realloc(2), 0);
  EXPECT_EQ(v.allocn, 2);
  EXPECT_EQ(v.n, 5);  // realloc does not change n
  v.setsize(2);
  EXPECT_EQ(values(v), (std::vector<extended>{1, 2}));
  // Unlike realloc, reallocsize moves n along with the block; the two cells gained read as 0.
  EXPECT_EQ(v.reallocsize(4), 0);
  EXPECT_EQ(values(v), (std::vector<extended>{1, 2, 0, 0}));

  sivector s;
  fillvector(s, {7, 8, 9});
  ASSERT_EQ(s.allocn, 3);
  EXPECT_EQ(s.append(smallint(10)), 0);
  // The full block of 3 grows by 200 in one step, while n rises by one. The next appends then find
  // room without another allocation.
  EXPECT_EQ(s.allocn, 203);
  EXPECT_EQ(s.n, 4);
  EXPECT_EQ(values(s), (std::vector<extended>{7, 8, 9, 10}));
  std::int32_t pos = -1;
  EXPECT_EQ(s.appendifnew(smallint(8), pos), 0);
  // The 8 is already at position 2, so nothing is added and n stays 4. The 11 is new and goes to
  // position 5.
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(s.appendifnew(smallint(11), pos), 0);
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(s.n, 5);
}

TEST_F(Vector1, PositionsBeyond32767DoNotWrap) {
  // positions are 32-bit; the 16-bit kinds keep their values in 16 bits
  dslvector d;
  ASSERT_EQ(d.allocsize(40000), 0);
  EXPECT_EQ(d.iget(40000), 40000);
  std::int32_t p = 39999;
  // Forced into 16 bits, 39999 would turn into -25537, so both the stored position and the result
  // have to be 32-bit.
  EXPECT_EQ(d.lookup(&p), 39999);
  sivector s;
  ASSERT_EQ(s.allocsize(40000), 0);
  s.iput(40000, 5);
  // The upper bound 0 lets the scan run to the end of the vector, here to position 40000.
  EXPECT_EQ(s.largest(1, 0), 40000);
  EXPECT_EQ(s.lookup(smallint(5)), 40000);
  iqueue q;
  // One slot more than the 40000 entries, so the queue does not fill up and the full flag stays
  // false.
  ASSERT_EQ(q.allocsize(40001), 0);
  q.empty();
  for (std::int32_t k = 1; k <= 40000; ++k) q.enqueue(k);
  EXPECT_EQ(q.full, false);
  std::int32_t last = 0;
  while (!q.isempty()) last = q.dequeue();
  EXPECT_EQ(last, 40000);
}

// ---- conversions by kind -------------------------------------------------------

TEST_F(Vector1, ConversionsOfEachKind) {
  // One case of the table: in is stored with fput and out is what fget must return. The calls go
  // through a vector pointer, so the kind behind v decides the conversion.
  struct row {
    const char* what;
    vector* v;
    extended in;
    extended out;
  };
  sivector si;
  bvector by;
  blvector bl;
  svector sv;
  evector ev;
  dslvector dl;
  for (vector* v : std::initializer_list<vector*>{&si, &by, &bl, &sv, &ev, &dl}) v->allocsize(1);
  // The narrow kinds round first and then keep their low bits. So 40000 becomes 40000 - 65536 =
  // -25536 as a smallint, 255.6 rounds to 256 and its low eight bits are 0, and -1 gives 255 as a
  // byte. Missing has no code in a smallint and is stored as 0. A boolean is not a plain test for
  // non-zero, as -1 gives false and 0.5 gives true.
  const row rows[] = {
      {"smallint halves to even down", &si, 2.5, 2},
      {"smallint halves to even up", &si, 3.5, 4},
      {"smallint keeps the low 16 bits", &si, 40000, 40000 - 65536},
      {"smallint missing becomes 0", &si, 1E38, 0},
      {"byte rounds to 256 and keeps 0", &by, 255.6, 0},
      {"byte keeps the low 8 bits", &by, -1, 255},
      {"boolean of -1 is false", &bl, -1, 0},
      {"boolean of 0.5 is true", &bl, 0.5, 1},
      {"single", &sv, 0.1L, static_cast<float>(0.1L)},
      {"extended", &ev, 0.1L, 0.1L},
      {"selection positions are 32-bit", &dl, 70000, 70000},
  };
  for (const row& r : rows) {
    r.v->fput(1, r.in);
    EXPECT_EQ(r.v->fget(1), r.out) << r.what;
  }
  si.iput(1, 70000);
  // iput cuts in the same way as fput: 70000 - 65536 = 4464.
  EXPECT_EQ(si.iget(1), 70000 - 65536);
  by.iput(1, 300);
  // 300 - 256 = 44.
  EXPECT_EQ(by.iget(1), 44);
  sv.fput(1, 2.5);
  // iget rounds a stored real with halves to even, so 2.5 gives 2 and -3.5 gives -4. A missing
  // value reads as 0, which a caller cannot tell from a real 0.
  EXPECT_EQ(sv.iget(1), 2);
  ev.fput(1, -3.5);
  EXPECT_EQ(ev.iget(1), -4);
  sv.fput(1, 1E38);
  EXPECT_EQ(sv.iget(1), 0);
}

TEST_F(Vector1, TextsOfTheNumericKinds) {
  svector sv;
  fillvector(sv, {1234, -0.5, 0});
  // The width is fixed at 23: a blank or minus sign, one digit, the point, 14 decimals, E, the
  // exponent's sign and four exponent digits. The blank for positive values keeps columns aligned.
  EXPECT_EQ(sv.sget(1), " 1.23400000000000E+0003");
  EXPECT_EQ(sv.sget(1).size(), 23u);
  EXPECT_EQ(sv.sget(2), "-5.00000000000000E-0001");
  EXPECT_EQ(sv.sget(3), " 0.00000000000000E+0000");
  sv.sput(3, "2.5E1");
  EXPECT_EQ(sv.fget(3), 25);
  sv.sput(3, "abc");  // not a number: unchanged
  EXPECT_EQ(sv.fget(3), 25);

  sivector si;
  fillvector(si, {-12, 0});
  EXPECT_EQ(si.sget(1), "-12");
  si.sput(2, " 42");
  EXPECT_EQ(si.iget(2), 42);
  // An integer kind takes just integer text, so 4.5 is refused like any unreadable text and the 42
  // stays.
  si.sput(2, "4.5");
  EXPECT_EQ(si.iget(2), 42);
}

TEST_F(Vector1, ComparisonsAgainstValues) {
  svector sv;
  fillvector(sv, {1, 2});
  // Floats just above 1 are about 1.2E-7 apart, so the first literal is stored as exactly 1.
  float a = 1.00000005f, b = 1.5f;
  EXPECT_TRUE(sv.equalto(1, &a));
  EXPECT_FALSE(sv.equalto(1, &b));
  EXPECT_TRUE(sv.lessthanval(1, &b));
  EXPECT_TRUE(sv.morethanval(2, &b));
  evector ev;
  fillvector(ev, {1});
  // The two offsets enclose the tolerance of the extended kind: a difference of 1E-16 still counts
  // as equal, 1E-14 does not.
  extended c = 1 + 1E-16L, d = 1 + 1E-14L;
  EXPECT_TRUE(ev.equalto(1, &c));
  EXPECT_FALSE(ev.equalto(1, &d));
  blvector bl;
  ASSERT_EQ(bl.allocsize(2), 0);
  bl.bput(2, true);
  EXPECT_TRUE(bl.lessthan(1, 2));  // false before true
  EXPECT_FALSE(bl.lessthan(2, 1));
  EXPECT_EQ(bl.lookup(true), 2);
  // allocsize left element 1 at false, so it is the first match.
  EXPECT_EQ(bl.lookup(false), 1);
  // the base equality is |a - b| < 1E-7 on every kind
  EXPECT_TRUE(sv.equal(1, 1));
  EXPECT_FALSE(sv.equal(1, 2));
}

// ---- sorting -------------------------------------------------------------------

TEST_F(Vector1, SortCarriesTheSelectionList) {
  svector v;
  dslvector d;
  fillvector(v, {3, 1, 2});
  d.allocsize(3);
  // The sort moves the entries of d together with those of v, so d tells where each value came
  // from. Here 3, 2, 1 came from positions 1, 3, 2. The direction letter works in either case.
  v.sort('d', &d);
  EXPECT_EQ(values(v), (std::vector<extended>{3, 2, 1}));
  EXPECT_EQ(values(d), (std::vector<extended>{1, 3, 2}));
  // d is carried on from its present order and not reset, so it still refers to the original
  // positions: 1 was at 2, 2 at 3 and 3 at 1.
  v.sort('A', &d);
  EXPECT_EQ(values(v), (std::vector<extended>{1, 2, 3}));
  EXPECT_EQ(values(d), (std::vector<extended>{2, 3, 1}));
  // a selection list without a block is taken as 1..n
  dslvector all;
  // The list has a length but no block, so the sort has to give it one to hold the new order. 9,
  // 7, 5 came from positions 2, 3, 1.
  all.setsize(3);
  fillvector(v, {5, 9, 7});
  v.sort('D', &all);
  EXPECT_EQ(values(all), (std::vector<extended>{2, 3, 1}));
}

TEST_F(Vector1, SortOrdersLikeTheLibraryAndKeepsThePairing) {
  // The fixed seed makes each run draw the same data. Values from -50 to 50 in vectors of up to 1
  // + 19 * 7 = 134 elements force duplicates in the longest ones.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> pick(-50, 50);
  for (int trial = 0; trial < 20; ++trial) {
    const std::int32_t count = 1 + trial * 7;
    std::vector<extended> x(static_cast<std::size_t>(count));
    for (auto& e : x) e = pick(gen);
    svector v;
    dslvector d;
    fillvector(v, x);
    d.allocsize(count);
    const char dir = trial % 2 ? 'D' : 'a';
    v.sort(dir, &d);
    std::vector<extended> want = x;
    // Sorting through reverse iterators leaves the vector in descending order.
    if (dir == 'D') std::sort(want.rbegin(), want.rend());
    else std::sort(want.begin(), want.end());
    EXPECT_EQ(values(v), want);
    // Checks the pairing without fixing the order of equal values: whichever duplicate comes
    // first, its position in d must lead back to the same value in x.
    for (std::int32_t i = 1; i <= count; ++i) EXPECT_EQ(v.fget(i), x[static_cast<std::size_t>(d.iget(i) - 1)]);
  }
}

TEST_F(Vector1, SortbyOrdersPositionsByAnotherVector) {
  svector c;
  fillvector(c, {5, 1, 3});
  dslvector d;
  d.allocsize(3);
  // d is ordered by the values of c at the positions it holds, and c itself stays put. With c = 5,
  // 1, 3 the ascending order is position 2 (1), 3 (3), 1 (5).
  d.sortby('A', c);
  EXPECT_EQ(values(d), (std::vector<extended>{2, 3, 1}));
  d.sortby('D', c);
  EXPECT_EQ(values(d), (std::vector<extended>{1, 3, 2}));
  // a position outside c would read past it: nothing moves
  d.iput(1, 9);
  d.sortby('A', c);
  EXPECT_EQ(values(d), (std::vector<extended>{9, 3, 2}));

  lvector l;
  setlabels(l, {"b", "C", "a"});
  l.sort('A');
  EXPECT_EQ(texts(l), (std::vector<std::string>{"C", "a", "b"}));  // code-unit order
  l.reverseorder();
  EXPECT_EQ(texts(l), (std::vector<std::string>{"b", "a", "C"}));
}

TEST_F(Vector1, RankGivesDenseRanksInPlace) {
  sivector s;
  fillvector(s, {30, 10, 30, 20});
  std::int32_t nb = 0;
  // Each value is replaced by its place among the distinct values 10, 20, 30, so both 30s get rank
  // 3 and no rank is skipped. nb returns the number of distinct values, not of elements.
  EXPECT_EQ(s.rank(nb, 'A'), 0);
  EXPECT_EQ(values(s), (std::vector<extended>{3, 1, 3, 2}));
  EXPECT_EQ(nb, 3);
  svector v;
  fillvector(v, {0.5, -1, 0.5, 7});
  // Descending, 7 takes rank 1, both 0.5 share rank 2 and -1 gets rank 3.
  v.rank(nb, 'd');
  EXPECT_EQ(values(v), (std::vector<extended>{2, 3, 2, 1}));
  EXPECT_EQ(nb, 3);
}

// ---- scans ---------------------------------------------------------------------

TEST_F(Vector1, LargestAndSmallestSkipMissing) {
  svector v;
  fillvector(v, {1E38, 4, 4});
  // Among equal values the first position wins, so the 4 at position 2 is reported and not the one
  // at 3.
  EXPECT_EQ(v.largest(1, 0), 2);
  EXPECT_EQ(v.smallest(1, 0), 2);
  // A lower bound above the upper one is an empty range. It gives 0, which is no valid position
  // here and is also the answer when all values are missing.
  EXPECT_EQ(v.largest(3, 2), 0);
  fillvector(v, {1E38, 1E38});
  EXPECT_EQ(v.largest(1, 0), 0);
  EXPECT_EQ(v.smallest(1, 0), 0);
  fillvector(v, {-2E36, 5, -3, 5});
  EXPECT_EQ(v.largest(1, 0), 2);
  EXPECT_EQ(v.smallest(1, 0), 1);  // -2E36 does not pass the largest's start of -1E36, but is the smallest
  EXPECT_EQ(v.largest(3, 4), 4);
  sivector empty;
  smallint k = 1;
  EXPECT_EQ(empty.lookup(k), 0);
  // Both start with values that differ from the expected ones, so the test notices if the call
  // leaves either unset.
  std::int32_t pos = 5;
  extended mx = 0;
  fillvector(v, {2, 9, 9});
  v.getlargest(pos, mx);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(mx, 9);
}

TEST_F(Vector1, NafillAndStandardize) {
  svector v;
  fillvector(v, {1, 2, 3});
  EXPECT_EQ(v.standardize(0, 1), 0);
  // The deviation divides by n and not by n - 1: around the mean 2 the squares are 1, 0, 1, which
  // gives sqrt(2/3), about 0.816. The first value then becomes about -1.22.
  const extended sd = std::sqrt(2.0L / 3);
  EXPECT_NEAR(v.fget(1), -1 / sd, 1E-6);
  EXPECT_NEAR(v.fget(2), 0, 1E-6);
  EXPECT_NEAR(v.fget(3), 1 / sd, 1E-6);
  fillvector(v, {4, 4, 1E38});
  EXPECT_EQ(v.standardize(10, 1), 1);  // no spread: shifted to a, status 1
  // The missing value takes no part in mean or deviation and stays missing. The two 4s have
  // deviation 0, so they cannot be scaled and are just moved to the new mean 10.
  EXPECT_EQ(values(v), (std::vector<extended>{10, 10, static_cast<float>(1E38)}));
  v.nafill();
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(v.fget(i), static_cast<float>(1E38));
}

// ---- copies ---------------------------------------------------------------------

TEST_F(Vector1, CopiesOfEveryForm) {
  svector a, b;
  fillvector(a, {1.5, 2.5, 3.5});
  EXPECT_EQ(b.copy(a), 0);
  EXPECT_EQ(values(b), values(a));
  // Source and target share one block here, so the copy must not free or resize the target before
  // reading the source.
  EXPECT_EQ(b.copy(b), 0);  // a copy of itself keeps the values
  EXPECT_EQ(values(b), values(a));
  svector none;
  EXPECT_EQ(b.copy(none), 1);  // nothing to copy

  // another storage kind goes through the conversions
  evector e;
  EXPECT_EQ(e.copy(a), 0);
  EXPECT_EQ(values(e), (std::vector<extended>{1.5, 2.5, 3.5}));

  // the integer copy goes through iget and frees first
  sivector s;
  fillvector(s, {9, 9, 9, 9});
  EXPECT_EQ(s.copy(a), 0);
  EXPECT_EQ(values(s), (std::vector<extended>{2, 2, 4}));  // halves to even
  EXPECT_EQ(s.copy(none), 0);                              // without values: empty, status 0
  EXPECT_FALSE(s.hasval());
  EXPECT_EQ(s.n, 0);

  // copydsl takes the selected elements in list order
  dslvector d;
  d.allocsize(2);
  d.iput(1, 3);
  d.iput(2, 1);
  EXPECT_EQ(b.copydsl(a, d), 0);
  EXPECT_EQ(values(b), (std::vector<extended>{3.5, 1.5}));
  // Reading and writing in place would go wrong: element 1 becomes 3.5 first, and element 2, which
  // selects position 1, would then pick up that 3.5 and not the old 1.5.
  EXPECT_EQ(a.copydsl(a, d), 0);  // from itself
  EXPECT_EQ(values(a), (std::vector<extended>{3.5, 1.5}));
  // a selection outside the source is refused and changes nothing
  d.iput(1, 4);
  EXPECT_EQ(b.copydsl(a, d), 1);
  EXPECT_EQ(values(b), (std::vector<extended>{3.5, 1.5}));
  dslvector blockless;
  blockless.setsize(1);
  // copydsl refuses a list without a block, although sort takes such a list as 1..n.
  EXPECT_EQ(b.copydsl(a, blockless), 1);

  // copyelementsdsl into an allocated vector
  sivector t;
  t.allocsize(2);
  d.iput(1, 2);
  // a now holds 3.5, 1.5 and d selects 2, 1, so 1.5 rounds to 2 and 3.5 to 4. This form does not
  // allocate: the target needs room for the whole list, and the one-cell vector below gets status
  // 1.
  EXPECT_EQ(t.copyelementsdsl(a, d), 0);
  EXPECT_EQ(values(t), (std::vector<extended>{2, 4}));  // 1.5 and 3.5 through iget
  sivector small;
  small.allocsize(1);
  EXPECT_EQ(small.copyelementsdsl(a, d), 1);

  // become takes the block over
  svector c;
  // No values are copied; ownership of the block passes to c and a is left without one.
  c.become(a);
  EXPECT_EQ(values(c), (std::vector<extended>{3.5, 1.5}));
  EXPECT_FALSE(a.hasval());
}

// ---- queue and stack -------------------------------------------------------------

TEST_F(Vector1, QueueGrowsKeepingOrder) {
  iqueue q;
  ASSERT_EQ(q.allocsize(4), 0);
  q.empty();
  for (std::int32_t k = 1; k <= 5; ++k) q.enqueue(k);
  // The fifth entry does not fit into four slots, so the block doubles to 8.
  EXPECT_EQ(q.allocn, 8);
  EXPECT_TRUE(q.full);
  for (std::int32_t k = 1; k <= 5; ++k) EXPECT_EQ(q.dequeue(), k);
  EXPECT_TRUE(q.isempty());
  // A stored 0 looks the same as this answer, so a caller has to ask isempty before relying on the
  // value.
  EXPECT_EQ(q.dequeue(), 0);  // empty: nothing changes
  EXPECT_TRUE(q.isempty());
}

TEST_F(Vector1, QueueMatchesAFifoThroughWrapsAndGrowth) {
  std::mt19937 gen(11);
  // Small starts make the queue wrap and grow early, and 0 begins without any block, so enqueue
  // has to create it.
  for (std::int32_t start : {0, 1, 3}) {
    iqueue q;
    if (start > 0) q.allocsize(start);
    std::deque<std::int32_t> model;
    std::int32_t next = 1;
    for (int step = 0; step < 2000; ++step) {
      // Two steps in three add an entry on average, so the queue grows over the 2000 steps while
      // its front keeps moving. An empty model forces an enqueue, because front on an empty deque
      // is undefined.
      if (gen() % 3 != 0 || model.empty()) {
        ASSERT_EQ(q.enqueue(next), 0);
        model.push_back(next++);
      } else {
        ASSERT_EQ(q.dequeue(), model.front());
        model.pop_front();
      }
      ASSERT_EQ(q.isempty(), model.empty());
    }
    // Emptying the queue also checks the entries the random steps left behind, in their order.
    while (!model.empty()) {
      ASSERT_EQ(q.dequeue(), model.front());
      model.pop_front();
    }
  }
}

TEST_F(Vector1, StackIsLastInFirstOut) {
  istack s;
  for (std::int32_t k = 1; k <= 3; ++k) s.push(k * 10);
  // The first push onto a stack without a block allocates 200 cells at once.
  EXPECT_EQ(s.allocn, 200);
  EXPECT_EQ(s.pop(), 30);
  EXPECT_EQ(s.pop(), 20);
  s.push(40);
  EXPECT_EQ(s.pop(), 40);
  EXPECT_EQ(s.pop(), 10);
  EXPECT_TRUE(s.isempty());
  EXPECT_EQ(s.pop(), 0);  // an empty stack stays empty
  // The extra pop must not take n to -1, or the next push would land before the first position.
  EXPECT_EQ(s.n, 0);
}

// ---- labels ----------------------------------------------------------------------

TEST_F(Vector1, LabelsWithoutABlock) {
  lvector l;
  l.setsize(3);
  l.prefix = "V";
  EXPECT_EQ(texts(l), (std::vector<std::string>{"V1", "V2", "V3"}));
  l.returnblank = true;
  // returnblank wins over the prefix, which is still V at this point.
  EXPECT_EQ(texts(l), (std::vector<std::string>{"", "", ""}));
  l.returnblank = false;
  l.prefix.clear();
  EXPECT_EQ(texts(l), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(l.lookup("2"), 2);
  // setting one label keeps the others as they read
  l.sput(2, "b");
  // Storing one text needs a block, so the default texts of the other positions are written into
  // it; otherwise 1 and 3 would turn blank.
  EXPECT_TRUE(l.hasval());
  EXPECT_EQ(texts(l), (std::vector<std::string>{"1", "b", "3"}));
  // appending to a vector without a block keeps its numbers too
  lvector m;
  m.setsize(2);
  // The two numbers have to be stored as texts before x is added, since the vector now gets a
  // block.
  m.append("x");
  EXPECT_EQ(texts(m), (std::vector<std::string>{"1", "2", "x"}));
  // a copy of a vector without a block has no block and the same length
  lvector c;
  lvector none;
  none.setsize(4);
  EXPECT_EQ(c.copy(none), 0);
  EXPECT_FALSE(c.hasval());
  EXPECT_EQ(c.n, 4);
  EXPECT_EQ(c.sget(4), "4");
}

TEST_F(Vector1, LabelsAreCutAt256Characters) {
  lvector l;
  l.allocsize(1);
  std::string s;
  for (int k = 0; k < 300; ++k) s += "\xC3\xA9";  // é, two bytes each
  l.sput(1, s);
  // The limit counts characters and not bytes: 256 two-byte letters make 512 bytes. A cut at 256
  // bytes would keep just 128 of them.
  EXPECT_EQ(l.sget(1), s.substr(0, 512));
  l.put(1, std::string(300, 'x'));
  EXPECT_EQ(l.sget(1), std::string(256, 'x'));
}

TEST_F(Vector1, RemoveNumericLabels) {
  struct row {
    std::vector<std::string> in;
    bool freed;
    std::vector<std::string> out;
  };
  // Three outcomes: labels equal to their own positions carry no information, so the block is
  // dropped and they read the same. If all are numbers but out of place, each gets an N in front
  // so that it cannot be taken for a position. One label that is not a number leaves the whole
  // vector as it is.
  const row rows[] = {
      {{"1", "2", "3"}, true, {"1", "2", "3"}},
      {{"2", "1", "3"}, false, {"N2", "N1", "N3"}},
      {{"a", "1"}, false, {"a", "1"}},
  };
  for (const row& r : rows) {
    lvector l;
    setlabels(l, r.in);
    l.removenumericlabels();
    EXPECT_EQ(!l.hasval(), r.freed);
    EXPECT_EQ(texts(l), r.out);
  }
}

TEST_F(Vector1, LabelsFromAnyKindAndAddIfNew) {
  sivector s;
  fillvector(s, {4, 5});
  lvector l;
  EXPECT_EQ(l.copy(s), 0);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"4", "5"}));
  lvector more;
  setlabels(more, {"5", "6", "4", "7"});
  // 5 and 4 are already there, so 6 and 7 are appended in the order they come.
  EXPECT_EQ(l.addifnew(more), 0);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"4", "5", "6", "7"}));
  lvector sel;
  dslvector d;
  d.allocsize(2);
  d.iput(1, 3);
  d.iput(2, 1);
  EXPECT_EQ(sel.copydsl(l, d), 0);
  EXPECT_EQ(texts(sel), (std::vector<std::string>{"6", "4"}));
  // Both calls resize the vector as well: true writes the numbers, false writes blanks.
  EXPECT_EQ(sel.setdefaultvalues(3, true), 0);
  EXPECT_EQ(texts(sel), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(sel.setdefaultvalues(2, false), 0);
  EXPECT_EQ(texts(sel), (std::vector<std::string>{"", ""}));
}

TEST_F(Vector1, LabelsFromATextFile) {
  const std::string fn = dir.file("labels.txt");
  {
    std::ofstream o(fn, std::ios::binary);
    // One input for several rules: the byte order mark is dropped, CRLF, LF and a lone CR each end
    // a line, empty lines give no label, and a tab inside a label disappears. The byte E9 is not
    // valid UTF-8 here and comes out as the letter it stands for in Latin-1.
    o << "\xEF\xBB\xBF"
      << "first\r\n\r\nsec\tond\n\ncaf\xE9\rlast";
  }
  lvector l;
  EXPECT_EQ(l.readtextfile(fn, 2), 0);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"first", "second", "caf\xC3\xA9", "last"}));
  EXPECT_EQ(l.readtextfile(dir.file("none.txt"), 2), 2);  // ENOENT
  EXPECT_EQ(shown(), (std::vector<std::string>{"ERROR: Unable to open file " + dir.file("none.txt") + " for INPUT."}));
  // The failed open is reported, but the four labels read before stay.
  EXPECT_EQ(texts(l).size(), 4u);
}

TEST_F(Vector1, StringVectorSlots) {
  strvector s;
  EXPECT_EQ(s.sget(2), "2");
  s.returnblank = true;
  EXPECT_EQ(s.sget(2), "");
  ASSERT_EQ(s.allocsize(3), 0);
  s.sput(0, "zero");
  s.sput(3, std::string(300, 'y'));  // kept whole
  // Slot 0 can hold a text, beside the positions 1..n.
  EXPECT_EQ(s.sget(0), "zero");
  EXPECT_EQ(s.sget(3).size(), 300u);
  EXPECT_EQ(s.lookup("zero"), 0);  // lookup runs over 1..n
  s.sput(5, "five");               // past the block: it grows
  EXPECT_EQ(s.sget(5), "five");
  EXPECT_EQ(s.sget(3).size(), 300u);
}

// ---- files -----------------------------------------------------------------------

TEST_F(Vector1, SaveAndLoadThroughTypedFiles) {
  const std::string fn = dir.file("v.##d");
  sivector s;
  fillvector(s, {-3, 7, 300});
  {
    ufile f;
    ASSERT_EQ(f.open(fn, 'W'), 0);
    EXPECT_EQ(s.savefile(f), 0);
    EXPECT_EQ(f.dt, smallintdt);  // unset: the vector's own type
    f.closeufile();
  }
  // Three smallints of two bytes each and nothing else: the file has no header.
  EXPECT_EQ(std::filesystem::file_size(fn), 6u);
  svector v;
  // Gives the length without a block. loadfile takes the number of elements to read from n and
  // creates the block itself.
  v.setsize(3);
  {
    ufile f;
    ASSERT_EQ(f.open(fn, 'R'), 0);
    // The bytes do not say what they are, so the reader has to be told the type. The values are
    // then converted from it to the single vector.
    f.dt = smallintdt;
    EXPECT_EQ(v.loadfile(f), 0);
  }
  EXPECT_EQ(values(v), (std::vector<extended>{-3, 7, 300}));
  // a short file fails with status 1 and leaves the vector as it was
  v.setsize(4);
  {
    ufile f;
    ASSERT_EQ(f.open(fn, 'R'), 0);
    f.dt = smallintdt;
    // Four smallints need eight bytes and the file has six. Setting the size back to 3 afterwards
    // shows that the old values were not overwritten by a partial read.
    EXPECT_EQ(v.loadfile(f), 1);
  }
  v.setsize(3);
  EXPECT_EQ(values(v), (std::vector<extended>{-3, 7, 300}));

  // booleans and labels
  blvector b;
  b.allocsize(3);
  b.bput(2, true);
  lvector l;
  l.setsize(2);  // no block: saved as its default labels
  {
    ufile f, g;
    ASSERT_EQ(f.open(dir.file("b.##d"), 'W'), 0);
    EXPECT_EQ(b.savefile(f), 0);
    EXPECT_EQ(f.dt, booleandt);
    f.closeufile();
    ASSERT_EQ(g.open(dir.file("l.##d"), 'W'), 0);
    EXPECT_EQ(l.savefile(g), 0);
    EXPECT_EQ(g.dt, labeldt);
    g.closeufile();
  }
  EXPECT_EQ(std::filesystem::file_size(dir.file("b.##d")), 3u);
  // Labels are stored at a fixed width of 256 bytes, so two take 512 whatever their text; booleans
  // take one byte each.
  EXPECT_EQ(std::filesystem::file_size(dir.file("l.##d")), 512u);
  blvector b2;
  b2.setsize(3);
  lvector l2;
  l2.setsize(2);
  {
    ufile f, g;
    ASSERT_EQ(f.open(dir.file("b.##d"), 'R'), 0);
    f.dt = booleandt;
    EXPECT_EQ(b2.loadfile(f), 0);
    ASSERT_EQ(g.open(dir.file("l.##d"), 'R'), 0);
    g.dt = labeldt;
    EXPECT_EQ(l2.loadfile(g), 0);
  }
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(values(b2), (std::vector<extended>{0, 1, 0}));
  EXPECT_EQ(texts(l2), (std::vector<std::string>{"1", "2"}));
  // The texts look like default labels, but they were read from the file and are stored in a
  // block.
  EXPECT_TRUE(l2.hasval());
}

TEST_F(Vector1, TblWritesIntoTheScratchFolder) {
  scratchfolder = dir.path().string() + "/";
  svector v;
  fillvector(v, {1, 1E38, -2.5});
  v.tbl();
  std::ifstream i(dir.file("tbl.txt"), std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(i)), {});
  // Three decimals with a blank in the place of a plus sign, NA for the missing value, and a CRLF
  // line end.
  EXPECT_EQ(got, " 1.000 NA -2.500\r\n");
  EXPECT_FALSE(std::filesystem::exists("tbl.txt"));

  lvector l;
  l.setsize(2);
  // For labels tbl prints to standard output and not to the file, so the output is captured before
  // the call.
  testing::internal::CaptureStdout();
  l.tbl();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "|1|2\n");
}

TEST_F(Vector1, TextHelpers) {
  EXPECT_EQ(replicatestr("ab", 3), "ababab");
  EXPECT_EQ(replicatestr("ab", 0), "");
  // A negative count gives an empty text, so it must not reach an unsigned length.
  EXPECT_EQ(replicatestr("ab", -2), "");
  EXPECT_EQ(dashline(4), "----");
  EXPECT_EQ(dashline(0), "");
}

}  // namespace
