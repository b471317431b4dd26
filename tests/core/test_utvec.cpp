/*
 * Checks the algorithms of the vector base class tvec through trealvec, a small kind that supplies
 * storage and cell access and leaves sorting, searching, copying, labels and loading to the base.
 * A test typically fills a vector from a list, runs a base operation and compares the cells, read
 * back as reals by values. The integer vector tivec serves as sort companion and selection list,
 * and as a second kind for range checks and loads. The load tests read a stored matrix of singles
 * and find the outcome both in the return value and in the global statuscode.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utvec.h"
#include "tests/core/corefixture.h"

using namespace vt;

namespace {

using test::NA;
using test::values;

// A minimal real-valued kind: only the storage and cell operations, so every
// other slot runs the base algorithm. Missing values are 1E38 as in the real kinds.
class trealvec : public tvec {
 public:
  // Slot 0 is unused so that positions 1 to n index directly; the size is the allocation plus one,
  // and an empty vector means no storage.
  std::vector<extended> cell;

  trealvec() { dt = extendeddt; }
  trealvec(std::initializer_list<extended> v) : trealvec() {
    allocsize(static_cast<std::int32_t>(v.size()), true);
    std::int32_t i = 0;
    for (extended x : v) cell[++i] = x;
  }

  // A count of 0 or less frees the cells. n is left alone, so setting it is the caller's business.
  bool allocate(std::int32_t num, bool zero) override {
    if (num <= 0) {
      cell.clear();
      return true;
    }
    cell.resize(static_cast<std::size_t>(num) + 1, 0);
    // resize clears only the cells it adds, so the ones already there need this fill.
    if (zero) std::fill(cell.begin() + 1, cell.end(), 0);
    return true;
  }
  // Contents up to the new size survive, because allocate is told not to zero.
  bool reallocate(std::int32_t num, bool) override { return allocate(num, false); }
  std::int32_t getallocn() const override { return cell.empty() ? -1 : static_cast<std::int32_t>(cell.size()) - 1; }
  void setallocn(std::int32_t x) override {
    // A count of 0 or less is ignored instead of freeing the cells; a smaller positive one does
    // cut them.
    if (x > 0) cell.resize(static_cast<std::size_t>(x) + 1, 0);
  }
  void dealloc() override {
    cell.clear();
    n = 0;
  }
  // Asking for position 0 tells whether there is any storage.
  bool hasval(std::int32_t num) const override { return !cell.empty() && getallocn() >= num; }
  // at() throws for a position beyond the storage.
  extended fget(std::int32_t j) const override { return cell.at(j); }
  void fput(std::int32_t j, extended x, extended) override { cell.at(j) = x; }
  std::int32_t iget(std::int32_t j) const override { return static_cast<std::int32_t>(cell.at(j)); }
  void iput(std::int32_t j, std::int32_t x, std::int32_t) override { cell.at(j) = x; }
  tvariant vget(std::int32_t j) const override { return tvariant(cell.at(j)); }
  void vput(std::int32_t j, const tvariant& x) override { cell.at(j) = x.toextended(); }
  std::string sget(std::int32_t j) const override { return tvariant(cell.at(j)).tostring(); }
  // The text is tried first, then the replacement e, and 0 is stored when neither converts.
  void sput(std::int32_t j, const std::string& s, const std::string& e) override {
    long double v;
    cell.at(j) = texttoextended(s, v) ? v : (texttoextended(e, v) ? v : 0);
  }
  bool lessthan(std::int32_t i, std::int32_t j) const override { return cell.at(i) < cell.at(j); }
  bool morethan(std::int32_t i, std::int32_t j) const override { return cell.at(i) > cell.at(j); }
  bool equal(std::int32_t i, std::int32_t j) const override { return cell.at(i) == cell.at(j); }
  // Points at cell 1, past the unused slot.
  void* vptr() override { return cell.data() + 1; }
  datatype celltype() const override { return extendeddt; }
};

using reals = std::vector<extended>;

}  // namespace

TEST(VectorBase, Defaults) {
  trealvec v;
  EXPECT_EQ(v.n, 0);
  EXPECT_EQ(v.idx, 0);
  EXPECT_EQ(v.name, "Item");
  EXPECT_EQ(v.prefix, "");
  EXPECT_FALSE(v.returnblank);
  EXPECT_TRUE(v.missingvalue.identical(tvariant(0)));
  EXPECT_EQ(v.getallocn(), -1);
  EXPECT_FALSE(v.hasval(0));
  EXPECT_TRUE(v.lastvalue().isempty());
}

TEST(VectorBase, AppendAndLabelputGrowByOneCell) {
  trealvec v;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(v.append(tvariant(i * 1.5)), i);
    EXPECT_EQ(v.getallocn(), i);
  }
  EXPECT_EQ(values(v), (reals{1.5, 3, 4.5}));
  // The integer 3 matches the real 3 already in cell 2, so nothing is appended.
  EXPECT_EQ(v.appendifnew(tvariant(3)), 2);
  EXPECT_EQ(v.n, 3);

  trealvec w{1, 2};
  // Writing past the end raises both the allocation and n to 7.
  w.labelput(7, "2.5");
  EXPECT_EQ(w.getallocn(), 7);
  EXPECT_EQ(w.n, 7);
  EXPECT_EQ(w.fget(7), 2.5L);
  w.labelput(3, "x");  // unconvertible text: the kind's conversion of "0"
  EXPECT_EQ(w.fget(3), 0);
}

TEST(VectorBase, InsertBefore) {
  trealvec v{1, 2, 4};
  // The place may come negative, as a sorted lookup returns it, and is handed back with its sign.
  EXPECT_EQ(v.insertbefore(-3, tvariant(3)), -3);
  EXPECT_EQ(values(v), (reals{1, 2, 3, 4}));
  EXPECT_EQ(v.insertbefore(5, tvariant(5)), 5);  // at the end
  EXPECT_EQ(values(v), (reals{1, 2, 3, 4, 5}));
  EXPECT_EQ(v.insertbefore(1, tvariant(0)), 1);
  EXPECT_EQ(values(v), (reals{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(v.getallocn(), 6);
}

TEST(VectorBase, SortedLookupAndAppend) {
  trealvec e;
  EXPECT_EQ(e.sortedlookup(tvariant(5)), -1);

  trealvec v{1, 3, 3, 7};
  // Of equal values the first is found. An absent value gives minus the place where it belongs: 5
  // fits before the 7 in cell 4, hence -4, and 9 goes after the last cell, hence -5.
  EXPECT_EQ(v.sortedlookup(tvariant(3)), 2);
  EXPECT_EQ(v.sortedlookup(tvariant(5)), -4);
  EXPECT_EQ(v.sortedlookup(tvariant(0)), -1);
  EXPECT_EQ(v.sortedlookup(tvariant(9)), -5);

  // An equal value goes before the first of its equals; ifnew finds the first.
  EXPECT_EQ(v.sortedappend(tvariant(3.0)), 2);
  EXPECT_EQ(values(v), (reals{1, 3, 3, 3, 7}));
  EXPECT_EQ(v.sortedappendifnew(tvariant(3)), 2);
  EXPECT_EQ(v.n, 5);
  // The base returns a positive position even for a value it has just inserted, so the sign does
  // not tell new from found.
  EXPECT_EQ(v.sortedappendifnew(tvariant(8)), 6);
  EXPECT_EQ(v.sortedappendifnew(tvariant(5)), 5);
  EXPECT_EQ(values(v), (reals{1, 3, 3, 3, 5, 7, 8}));
}

TEST(VectorBase, ShellSortMovesTheCompanionAlike) {
  trealvec v{30, 10, 20};
  tivec c;
  // The companion starts as 1, 2, 3 and follows the exchanges, so afterwards it names the original
  // position of each value: 10 came from position 2.
  c.allocsizedsl(3);
  v.sort('a', &c);
  EXPECT_EQ(values(v), (reals{10, 20, 30}));
  EXPECT_EQ(values(c), (reals{2, 3, 1}));

  // The Shell sort is not stable: worked by hand, gap 2 swaps positions 2 and
  // 4, then gap 1 finds nothing to do, leaving the ties as 1, 4, 3.
  trealvec t{1, 2, 1, 1};
  tivec ct;
  ct.allocsizedsl(4);
  t.sortascending(&ct);
  EXPECT_EQ(values(t), (reals{1, 1, 1, 2}));
  EXPECT_EQ(values(ct), (reals{1, 4, 3, 2}));

  trealvec same{5, 5, 5};
  tivec cs;
  cs.allocsizedsl(3);
  // Equal values are not exchanged, so the companion keeps its order in a descending sort too.
  same.sort('D', &cs);
  EXPECT_EQ(values(cs), (reals{1, 2, 3}));
}

TEST(VectorBase, SortDirectionLetters) {
  for (char d : {'D', 'd'}) {
    trealvec v{2, 9, 4};
    v.sort(d);
    EXPECT_EQ(values(v), (reals{9, 4, 2})) << d;
  }
  // Letters other than D and d sort ascending, even ones without a meaning.
  for (char d : {'A', 'a', 'x', ' '}) {
    trealvec v{2, 9, 4};
    v.sort(d);
    EXPECT_EQ(values(v), (reals{2, 4, 9})) << d;
  }
}

TEST(VectorBase, CopyAndCopydsl) {
  trealvec target{7, 8};
  trealvec none;
  // An empty source counts as success but leaves the target as it was.
  EXPECT_TRUE(target.copy(none));
  EXPECT_EQ(values(target), (reals{7, 8}));

  trealvec src{1.5, 2.5, 3.5};
  EXPECT_TRUE(target.copy(src));
  EXPECT_EQ(values(target), (reals{1.5, 2.5, 3.5}));

  tivec dsl;
  // The order of the selection decides the order of the result: position 3 first, then 1.
  dsl.iappend(3);
  dsl.iappend(1);
  trealvec d;
  EXPECT_EQ(d.copydsl(src, dsl), 2);
  EXPECT_EQ(values(d), (reals{3.5, 1.5}));
  EXPECT_EQ(d.copydsl(none, dsl), 0);
  // The selection may pick from the vector itself.
  EXPECT_EQ(src.copydsl(src, dsl), 2);
  // Copying cell by cell in place would overwrite cell 1 with 3.5 before it is picked and give 3.5
  // twice, so the source values must be read before they are replaced.
  EXPECT_EQ(values(src), (reals{3.5, 1.5}));
}

TEST(VectorBase, Labels) {
  trealvec v;
  v.prefix = "V";
  EXPECT_EQ(v.labelget(3), "V3");
  v.prefix.clear();
  EXPECT_EQ(v.labelget(3), "3");
  v.returnblank = true;
  EXPECT_EQ(v.labelget(3), "");
  trealvec s{1.5, 2};
  // With storage the label is the cell's own text; prefix and returnblank concern only the default
  // label.
  EXPECT_EQ(s.labelget(1), "1.5");
  EXPECT_EQ(s.labelget(2), "2");
  EXPECT_EQ(s.labelget(9), "9");  // past the storage: the default label
}

TEST(VectorBase, SumsAndExtremesSkipMissing) {
  trealvec v{1, NA, 2.5};
  // An end of 0 means up to n. The missing cell is left out, giving 1 + 2.5.
  tvariant s = v.getsum(1, 0);
  EXPECT_EQ(s.kind(), varkind::real);
  EXPECT_EQ(s.toextended(), 3.5L);
  trealvec m{NA, NA};
  // With nothing to add the sum is the integer 0, not a real one.
  EXPECT_TRUE(m.getsum(1, 0).identical(tvariant(0)));
  trealvec e;
  EXPECT_TRUE(e.getsum(1, 0).identical(tvariant(0)));

  trealvec x{NA, 4, 9, 9, 1};
  // The 1E38 in cell 1 is not taken for the largest value, and of the two nines the first wins.
  EXPECT_EQ(x.indexoflargest(1, 0), 3);
  EXPECT_EQ(x.smallest(1, 0), 5);
  EXPECT_EQ(x.indexoflargest(2, 2), 2);  // a single position
  EXPECT_EQ(m.indexoflargest(1, 0), 1);  // nothing but missing
  EXPECT_EQ(m.smallest(1, 0), 1);
}

TEST(VectorBase, ReverseValues) {
  trealvec v{1, 5, NA, 3};
  // Each value becomes smallest + largest - value: with 1 and 5 as extremes, 1 turns into 5, 5
  // into 1 and 3 stays 3. The missing cell takes no part.
  v.reversevalues(1, 0);
  EXPECT_EQ(values(v), (reals{5, 1, NA, 3}));
  trealvec w{1, 2, 3, 10};
  // The extremes come from the given range only, so the 10 outside it has no influence: 2 + 3 - 2
  // = 3.
  w.reversevalues(2, 3);
  EXPECT_EQ(values(w), (reals{1, 3, 2, 10}));
  trealvec r{1, 2, 3};
  r.reverseorder();
  EXPECT_EQ(values(r), (reals{3, 2, 1}));
}

TEST(VectorBase, UnionAppendsToExistingContents) {
  trealvec a{1, 2}, b{2, 3, 4};
  trealvec u;
  EXPECT_EQ(u.getunion(a, b), 4);
  EXPECT_EQ(values(u), (reals{1, 2, 3, 4}));
  trealvec w{9, 3};
  // Values already present are skipped, whether they were there before or came from the first
  // source, and the result is the new n.
  EXPECT_EQ(w.getunion(a, b), 5);
  EXPECT_EQ(values(w), (reals{9, 3, 1, 2, 4}));
}

TEST(VectorBase, FillCounts) {
  trealvec v;
  v.allocfill(5);
  EXPECT_EQ(v.n, 0);
  // A count of -1 means n, but with n at 0 it covers the whole allocation.
  v.fill(tvariant(7), -1);  // n 0: every cell
  EXPECT_EQ(v.n, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(v.cell[i], 7);
  v.n = 2;
  v.nafill();  // the base missing value is integer 0; fills 1..n
  EXPECT_EQ(v.cell[2], 0);
  EXPECT_EQ(v.cell[3], 7);
  // An explicit count may reach beyond n, which is 2 here.
  v.zerofill(5);
  EXPECT_EQ(v.cell[5], 0);
  // clear resets the count and keeps the cells, unlike done, which frees them.
  v.clear();
  EXPECT_EQ(v.n, 0);
  EXPECT_EQ(v.getallocn(), 5);
  v.one2n(4);
  EXPECT_EQ(values(v), (reals{1, 2, 3, 4}));
}

TEST(VectorBase, Allocation) {
  trealvec v;
  // alloc provides cells without counting them; allocsize also sets n.
  EXPECT_TRUE(v.alloc(4, false, true));
  EXPECT_EQ(v.n, 0);
  EXPECT_TRUE(v.allocsize(3));
  EXPECT_EQ(v.n, 3);
  v.cell[1] = 5;
  EXPECT_TRUE(v.allocifneeded(2, true, true));  // big enough: cells untouched
  EXPECT_EQ(v.n, 2);
  EXPECT_EQ(v.cell[1], 5);
  // The fill replaces the 5 in cell 1 with the base missing value, 0.
  EXPECT_TRUE(v.allocsizefill(3));
  EXPECT_EQ(v.cell[1], 0);
  EXPECT_TRUE(v.allocsizedsl(3));
  EXPECT_EQ(values(v), (reals{1, 2, 3}));
  EXPECT_TRUE(v.allocsize(-2));
  EXPECT_EQ(v.n, 0);  // never a negative count
  v.done();
  EXPECT_EQ(v.getallocn(), -1);
}

TEST(VectorBase, AbstractIteratorAndDelete) {
  trealvec v{1, 2};
  // The base has no iteration of its own, so a kind that is to be iterated must override MoveNext.
  EXPECT_THROW(v.MoveNext(), eabstracterror);
  v.idx = 2;
  v.DeleteCurrent();
  EXPECT_EQ(v.idx, 0);
  EXPECT_EQ(v.n, 2);  // the base Delete only resets the iterator
}

TEST(VectorBase, Statistics) {
  trealvec v{1, 2, NA, 3};
  tstatsrec r = v.getstats();
  // The mean covers the three present values, (1 + 2 + 3) / 3; the missing one is only counted.
  EXPECT_DOUBLE_EQ(static_cast<double>(r.mean), 2.0);
  EXPECT_EQ(r.nmiss, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(r.max), 3.0);
}

TEST(VectorBase, Display) {
  trealvec v{2.5, -1};
  std::ostringstream a;
  // display writes the title, a blank line and three decimals; displaywriter below gets an empty
  // title, leaves out the heading and writes plain numbers.
  v.display(a, "Scores");
  EXPECT_EQ(a.str(), "Scores\n\n    1 2.500\n    2 -1.000\n\n");
  std::ostringstream b;
  v.displaywriter(b, "");
  EXPECT_EQ(b.str(), "    1 2.5\n    2 -1\n\n");
}

TEST(VectorBase, BaseSwapGoesThroughReals) {
  trealvec v{1, 2};
  v.tvec::swap(1, 2);
  EXPECT_EQ(values(v), (reals{2, 1}));
}

TEST(VectorBaseDeath, OutOfRangeCellIsCaught) {
  tivec v;
  v.allocsize(3);
  // A death test runs its statement in a child process, so the failed range check does not end the
  // test program.
  EXPECT_DEATH(v.iget(4), "out of range");
  EXPECT_DEATH(v.iput(-1, 0, 0), "out of range");
}

// Row and column loads from a stored 2 x 3 matrix of singles.
class VectorLoad : public test::singlesfile {
 protected:
  VectorLoad() : singlesfile("vt_vecload") {}
};

TEST_F(VectorLoad, RowsAndColumns) {
  ufile f;
  ASSERT_EQ(f.open(fn, 'R'), 0);
  // The element type must be set before loading, since it tells how the stored cells are to be
  // read.
  f.dt = singledt;
  trealvec r;
  EXPECT_TRUE(r.loadrow(f, 2, 3));
  EXPECT_EQ(statuscode, 0);
  ASSERT_EQ(r.n, 3);
  EXPECT_EQ(r.fget(1), 4.5L);
  // The bound is below 1E38 because a single holds that value only approximately, so equality with
  // the extended constant would fail.
  EXPECT_GE(r.fget(2), 1E37L);
  EXPECT_EQ(r.fget(3), 6);

  trealvec c;
  // The arguments are the column, the number of rows to read and the number of columns in a stored
  // row.
  EXPECT_TRUE(c.loadcol(f, 3, 2, 3));
  EXPECT_EQ(values(c), (reals{3, 6}));

  // The integer kind reads straight into its cells with the file's conversion.
  tivec i;
  EXPECT_TRUE(i.loadcol(f, 1, 2, 3));
  EXPECT_EQ(i.n, 2);
  EXPECT_EQ(i.iget(1), 1);
  EXPECT_EQ(i.iget(2), 4);
  EXPECT_TRUE(i.loadrow(f, 2, 3));
  EXPECT_EQ(i.n, 3);
  EXPECT_EQ(i.iget(2), 0);  // missing becomes 0
}

TEST_F(VectorLoad, ShortOrBadReadsLeaveTheVector) {
  ufile f;
  ASSERT_EQ(f.open(fn, 'R'), 0);
  f.dt = singledt;
  // Known contents, so that a read which fails partway would show if it had already stored
  // something.
  trealvec v{7, 8};
  EXPECT_FALSE(v.loadrow(f, 3, 3));  // past the end of the body
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(values(v), (reals{7, 8}));
  EXPECT_FALSE(v.loadcol(f, 1, 5, 3));  // more rows than stored
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(values(v), (reals{7, 8}));
  // Column 4 of a row of three would fall on the first cell of the next row, so the column must be
  // checked against the row length and not only against the end of the data.
  EXPECT_FALSE(v.loadcol(f, 4, 2, 3));  // no such column
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(values(v), (reals{7, 8}));
  tivec i;
  i.iappend(5);
  // This kind reads directly into its cells, so keeping the old value after a failed read needs
  // its own check.
  EXPECT_FALSE(i.loadrow(f, 9, 3));
  EXPECT_EQ(i.n, 1);
  EXPECT_EQ(i.iget(1), 5);
}
