/*
 * Exercises the integer vector kinds: plain vectors, a queue, a stack and selection lists, all
 * indexed from 1. Tests build a vector by appending, act on it, then compare the values in 1..n
 * with a plain list; where storage matters they also check getallocn, because n and the allocated
 * size move separately. The shuffle tests share the global seed and set it before drawing so that
 * results repeat. The load tests write a temporary file, set n on the target vector, and only then
 * load, since the body is read against that size.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"

using namespace vt;

namespace {

using ints = std::vector<std::int32_t>;

// Reads through iget from 1 to n, so spare cells beyond n never show up in a comparison. A vector
// with n = 0 gives an empty list.
ints intvalues(const tivec& v) {
  ints r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.iget(i));
  return r;
}

template <class V = tivec>
V makeints(const ints& x) {
  // Appending one value at a time matters for the storage left behind: three values end with four
  // cells allocated, and several tests count on that spare cell.
  V v;
  for (std::int32_t a : x) v.iappend(a);
  return v;
}

}  // namespace

TEST(IntVector, Defaults) {
  tivec v;
  EXPECT_EQ(v.dt, integerdt);
  EXPECT_TRUE(v.missingvalue.identical(tvariant(2147483647)));
  // No storage is reported as -1, not 0, so a check for an unallocated vector has to look for a
  // negative size. The nafill that follows must cope with having no cells.
  EXPECT_EQ(v.getallocn(), -1);
  EXPECT_EQ(v.current, 0);
  v.nafill();
  v.allocsize(2);
  v.nafill();
  EXPECT_EQ(intvalues(v), (ints{2147483647, 2147483647}));
}

TEST(IntVector, WritersTakeTheFallback) {
  tivec v;
  v.allocsize(1);
  struct {
    // x is the value written and e the fallback used when x is missing (1E38). A fallback that is
    // itself 1E38 leaves the integer missing marker. Halves round to even, so 2.5 gives 2 while
    // 3.5 gives 4.
    double x, e;
    std::int32_t want;
  } reals[] = {{1E38, 7, 7},
               {2.5, 0, 2},
               {3.5, 0, 4},
               {-2.5, 0, -2},
               {4294967301.0, 0, 5},  // low 32 bits of 2^32 + 5
               {1E38, 1E38, 2147483647}};
  // Cell 1 is reused and neighbouring cases expect different results, so a write that did nothing
  // would show up as the previous case's value.
  for (auto& c : reals) {
    v.fput(1, c.x, c.e);
    EXPECT_EQ(v.iget(1), c.want) << c.x;
  }
  // The fallback is text here as well. It is used when s is not a whole number that fits in 32
  // bits: "1.5" gives 3 and "99999999999" gives 4.
  struct {
    const char *s, *e;
    std::int32_t want;
  } texts[] = {{"abc", "0", 0}, {"-12", "0", -12}, {"1.5", "3", 3}, {"99999999999", "4", 4}};
  for (auto& c : texts) {
    v.sput(1, c.s, c.e);
    EXPECT_EQ(v.iget(1), c.want) << c.s;
  }
  // vput has no fallback argument, so text that is not a number and the missing value 1E38 both
  // end as the marker 2147483647.
  v.vput(1, tvariant("abc"));
  EXPECT_EQ(v.iget(1), 2147483647);
  v.vput(1, tvariant(1E38));
  EXPECT_EQ(v.iget(1), 2147483647);
  v.vput(1, tvariant(6.5));
  EXPECT_EQ(v.iget(1), 6);
  std::int32_t raw = -9;
  v.put(1, &raw);
  EXPECT_EQ(v.iget(1), -9);
  EXPECT_EQ(v.sget(1), "-9");
  // The formatted text is right-aligned in seven characters: five blanks and "-9".
  EXPECT_EQ(v.formatted(1), "     -9");
}

TEST(IntVector, GrowthKeepsOneSpareCell) {
  tivec v;
  EXPECT_EQ(v.iappend(4), 1);
  // Growth reserves one cell more than is needed: the first append leaves 2 cells, the second uses
  // the spare one, and the third leaves 4.
  EXPECT_EQ(v.getallocn(), 2);
  EXPECT_EQ(v.append(tvariant(5.0)), 2);  // fits the spare cell
  EXPECT_EQ(v.getallocn(), 2);
  EXPECT_EQ(v.iappend(9), 3);
  EXPECT_EQ(v.getallocn(), 4);
  v.Delete(3);
  // The value 4 is already at position 1, so that position is returned and nothing is added.
  EXPECT_EQ(v.iappendifnew(4), 1);
  EXPECT_EQ(v.insertbefore(1, 3), 1);
  EXPECT_EQ(intvalues(v), (ints{3, 4, 5}));
  // A position below 1 appends at the end, and the return value is the position that was passed
  // in, not where the value landed.
  EXPECT_EQ(v.insertbefore(-4, 6), -4);
  EXPECT_EQ(intvalues(v), (ints{3, 4, 5, 6}));
  EXPECT_EQ(v.last(), 6);
  // lookup converts the text to an integer before searching, so "5" finds the 5 at position 3. An
  // absent value gives 0.
  EXPECT_EQ(v.lookup(tvariant("5")), 3);
  EXPECT_EQ(v.indexof(7), 0);
  // Text that cannot be converted throws in lookup and append, unlike vput, which stores the
  // missing marker.
  EXPECT_THROW(v.lookup(tvariant("five")), evarianterror);
  EXPECT_THROW(v.append(tvariant("five")), evarianterror);
}

TEST(IntVector, Deletes) {
  tivec v = makeints({5, 6, 7, 8});
  v.Delete(3);
  EXPECT_EQ(intvalues(v), (ints{5, 6, 8}));
  // Delete gives storage back as well: four cells become three.
  EXPECT_EQ(v.getallocn(), 3);
  // Positions outside 1..n are ignored without an error.
  v.Delete(9);
  v.Delete(0);
  EXPECT_EQ(intvalues(v), (ints{5, 6, 8}));

  tivec w = makeints({2, 1, 2, 3});
  std::int32_t alloc = w.getallocn();
  // Removes both 2s and closes the gaps in order. The storage keeps its size, in contrast to
  // Delete.
  w.iDeletevalue(2);
  EXPECT_EQ(intvalues(w), (ints{1, 3}));
  EXPECT_EQ(w.getallocn(), alloc);
}

TEST(IntVector, Renumber) {
  tivec v = makeints({30, 10, 30, 20});
  tivec codes;
  // Codes follow the ascending order of the distinct values: 10 becomes 1, 20 becomes 2 and 30
  // becomes 3. With a target vector the source stays as it is; with nullptr the codes replace the
  // source values.
  EXPECT_EQ(v.renumber(&codes), 3);
  EXPECT_EQ(intvalues(codes), (ints{3, 1, 3, 2}));
  EXPECT_EQ(intvalues(v), (ints{30, 10, 30, 20}));
  EXPECT_EQ(v.renumber(nullptr), 3);
  EXPECT_EQ(intvalues(v), (ints{3, 1, 3, 2}));
  tivec e;
  EXPECT_EQ(e.renumber(nullptr), 0);
}

TEST(IntVector, RenumberAndCombine) {
  // Codes are given in order of appearance, not of size, so {4, 4, 2, 2} gives 4 the code 1. With
  // combine set, values that occur once share a code: 7 and 9 both become 2, and 8 moves from 4 to
  // 3. k is the number of codes used.
  struct {
    bool combine;
    ints in, out;
    std::int32_t k;
  } cases[] = {{true, {5, 5, 7, 9, 8, 8}, {1, 1, 2, 2, 3, 3}, 3},
               {false, {5, 5, 7, 9, 8, 8}, {1, 1, 2, 3, 4, 4}, 4},
               {true, {4, 4, 2, 2}, {1, 1, 2, 2}, 2},  // no singletons
               {true, {9, 3, 7}, {1, 1, 1}, 1}};
  for (auto& c : cases) {
    tivec v = makeints(c.in);
    EXPECT_EQ(v.renumberandcombine(c.combine), c.k);
    EXPECT_EQ(intvalues(v), c.out);
  }
}

TEST(IntVector, Frequencies) {
  tivec v = makeints({4, 2, 4, 4});
  tivec freq, value;
  EXPECT_TRUE(v.frequencies(freq, &value));
  // The two results run in parallel: freq at position k counts the value at position k, here three
  // 4s and one 2.
  EXPECT_EQ(intvalues(freq), (ints{3, 1}));
  EXPECT_EQ(intvalues(value), (ints{4, 2}));
  EXPECT_EQ(v.numdistinct(), 2);

  // The list may be longer than the vector and freq may hold stale counts.
  tivec l = makeints({1, 2, 3, 4, 5, 6});
  tivec f = makeints({9, 9, 9, 9, 9, 9, 9, 9});
  // Only n is lowered; the eight stale 9s stay in storage. The result must therefore set n to the
  // six list entries and reset the counts before counting.
  f.n = 1;
  EXPECT_TRUE(v.updatefrequencies(f, l));
  EXPECT_EQ(intvalues(f), (ints{0, 1, 0, 3, 0, 0}));
}

TEST(IntVector, LargestSkipsMaxInt) {
  // 2147483647 is the missing marker and is passed over, and the first of two equal values wins. A
  // result of 1 does not prove that a usable value exists, since all-missing and empty vectors
  // return 1 too.
  EXPECT_EQ(makeints({3, 2147483647, 3}).indexoflargest(), 1);
  EXPECT_EQ(makeints({2147483647, 2147483647}).indexoflargest(), 1);
  EXPECT_EQ(makeints({1, 7, 2}).indexoflargest(), 2);
  EXPECT_EQ(tivec().indexoflargest(), 1);
  // The generic scan still sees MaxInt as a value.
  const tvec& b = makeints({3, 2147483647, 3});
  // The const reference keeps the temporary vector alive to the end of the test.
  EXPECT_EQ(b.indexoflargest(1, 0), 2);
}

TEST(IntVector, UnionClearsFirstOnlyThroughTheIntegerKind) {
  tivec a = makeints({1, 2}), b = makeints({2, 3, 4});
  tivec u = makeints({9, 9, 8});
  // The declared type of the object decides which union runs. Through tivec the old contents are
  // dropped first; through tvec& the old 9 stays and the four distinct values follow it.
  EXPECT_EQ(u.getunion(a, b), 4);
  EXPECT_EQ(intvalues(u), (ints{1, 2, 3, 4}));
  tivec w = makeints({9});
  tvec& base = w;
  EXPECT_EQ(base.getunion(a, b), 5);
  EXPECT_EQ(intvalues(w), (ints{9, 1, 2, 3, 4}));
  EXPECT_EQ(a.getunion(a, b), 4);  // a union into one of its inputs
  EXPECT_EQ(intvalues(a), (ints{1, 2, 3, 4}));
}

TEST(IntVector, CopiesAndAssign) {
  tivec src = makeints({1, 2, 3});  // allocn 4: one spare cell
  // Writes directly into the allocated cell beyond n, to show below that copy takes the whole
  // storage block and not just 1..n.
  src.cell[4] = 77;
  tivec d;
  EXPECT_TRUE(d.copy(src));
  EXPECT_EQ(intvalues(d), (ints{1, 2, 3}));
  EXPECT_EQ(d.getallocn(), 4);
  EXPECT_EQ(d.cell[4], 77);  // the whole block
  tivec none;
  // Copying from a vector without storage returns true but leaves the target alone, so true does
  // not mean that the two now match.
  EXPECT_TRUE(d.copy(none));
  EXPECT_EQ(intvalues(d), (ints{1, 2, 3}));
  EXPECT_TRUE(d.isidentical(src));
  d.setvalue(2, 0);
  EXPECT_FALSE(d.isidentical(src));

  // A selection list fills itself with 1..n when allocated, which is why the copy holds {1, 2}
  // although no value was written here.
  tdsl sel;
  sel.allocsize(2);
  tivec fromdsl;
  EXPECT_TRUE(fromdsl.copy(sel));
  EXPECT_EQ(intvalues(fromdsl), (ints{1, 2}));

  tivec a, w = makeints({7, 8});
  // Code 0 copies the first vector, and code 2 puts the second one after it.
  a.assign(src, 0);
  EXPECT_EQ(intvalues(a), (ints{1, 2, 3}));
  a.assign(src, 2, &w);
  EXPECT_EQ(intvalues(a), (ints{1, 2, 3, 7, 8}));
  a.assign(w, 1, &w);  // other codes do nothing
  EXPECT_EQ(a.n, 5);
}

TEST(IntVector, SwapWithIsATrueExchange) {
  tivec a = makeints({1, 2, 3}), b = makeints({9});
  a.swapwith(b);
  EXPECT_EQ(intvalues(a), (ints{9}));
  EXPECT_EQ(intvalues(b), (ints{1, 2, 3}));
  // One side without storage: the values move, they are not duplicated.
  tivec none;
  // n is set without storage. After the exchange a holds that state, so its cells 1..2 must not be
  // read; only its sizes are checked.
  none.n = 2;
  a.swapwith(none);
  EXPECT_EQ(a.getallocn(), -1);
  EXPECT_EQ(a.n, 2);
  EXPECT_EQ(intvalues(none), (ints{9}));
}

TEST(IntVector, SortByAnotherVector) {
  tivec c = makeints({30, 10, 20});
  tivec p;
  p.allocsizedsl(3);
  // sortby rearranges the index list p so that c, read through p, is in order: c[2] = 10, c[3] =
  // 20, c[1] = 30. c itself does not move.
  p.sortby('A', c);
  EXPECT_EQ(intvalues(p), (ints{2, 3, 1}));
  p.sortby('d', c);
  EXPECT_EQ(intvalues(p), (ints{1, 3, 2}));
  EXPECT_EQ(intvalues(c), (ints{30, 10, 20}));
}

TEST(IntVector, IteratorAndSum) {
  tivec v = makeints({4, 0, 2});
  ints seen;
  while (v.MoveNext()) seen.push_back(v.current);
  EXPECT_EQ(seen, (ints{4, 0, 2}));
  // Running off the end sets idx back to 0, so the next pass can start without a reset. In the
  // middle of a pass resetcurrent is needed.
  EXPECT_EQ(v.idx, 0);
  EXPECT_EQ(v.getnextvalue(), 4);
  v.resetcurrent();
  EXPECT_EQ(v.getnextvalue(), 4);
  EXPECT_EQ(v.getnextvalue(), 0);
  EXPECT_EQ(v.getnextvalue(), 2);
  // The end of the vector also yields 0, which looks the same as the stored 0 at position 2.
  EXPECT_EQ(v.getnextvalue(), 0);
  EXPECT_EQ(v.current, 0);
  arrayofsingle w = {0.5f, 1.0f, 2.0f, 4.0f, 8.0f};
  // The vector's values serve as zero-based indexes into w: w[4] + w[0] + w[2] = 8 + 0.5 + 2.
  EXPECT_DOUBLE_EQ(v.Sum(w), 8.0 + 0.5 + 2.0);
}

TEST(IntVector, ShufflesArePermutationsAndRepeatWithTheSeed) {
  tivec a = makeints({10, 20, 30, 40, 50});
  // The shuffle draws from globalseed, so setting the same number before the second shuffle must
  // repeat the order.
  globalseed = 12345;
  a.randomlypermute(false);
  ints first = intvalues(a);
  ints sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (ints{10, 20, 30, 40, 50}));
  tivec b = makeints({10, 20, 30, 40, 50});
  globalseed = 12345;
  b.randomlypermute(false);
  EXPECT_EQ(intvalues(b), first);

  tivec p;
  // p gets a size but no values, yet ends as an order of 1..6: randomlypermute2 writes the numbers
  // itself.
  p.allocsize(6);
  p.randomlypermute2(false);
  ints q = intvalues(p);
  std::sort(q.begin(), q.end());
  EXPECT_EQ(q, (ints{1, 2, 3, 4, 5, 6}));
}

// Swapping each position with one drawn from 1..n favours some orders (for
// n = 3, 5 of 27 draws give three of the orders and 4 of 27 the others); the
// uniform shuffle gives each of the 6 orders 1/6.
TEST(IntVector, ShufflesAreUniform) {
  for (int kind = 0; kind < 3; ++kind) {
    // A fixed seed for each kind makes the counts the same on every run.
    globalseed = 2024 + kind;
    std::map<ints, int> count;
    const int trials = 60000;
    for (int t = 0; t < trials; ++t) {
      tivec v = makeints({1, 2, 3});
      if (kind == 0) v.randomlypermute(false);
      else if (kind == 1) v.randomlypermute2(false);
      else v.sortrandomly(false);
      ++count[intvalues(v)];
    }
    // Each order is expected 10000 times. The allowed 450 is about five standard deviations, while
    // the biased counts would lie 1111 away.
    ASSERT_EQ(count.size(), 6u);
    // 4/27 would be 8889 and 5/27 11111; the standard deviation at 1/6 is about 91.
    for (auto& [perm, c] : count) EXPECT_NEAR(c, trials / 6, 450) << kind;
  }
}

TEST(IntQueue, GrowsOnTheEnqueuePastItsSizeAndKeepsFifo) {
  tiqueue q;
  EXPECT_TRUE(q.isempty());
  // An empty queue gives 0, so callers need isempty to tell that from a stored 0.
  EXPECT_EQ(q.dequeue(), 0);
  q.allocsize(4);
  for (int a : {11, 12, 13}) q.enqueue(a);
  EXPECT_EQ(q.getallocn(), 4);
  EXPECT_FALSE(q.full);
  // Four cells hold three entries without growing; the fourth enqueue enlarges the ring and sets
  // full, which later calls do not clear.
  q.enqueue(14);
  EXPECT_GT(q.getallocn(), 4);
  EXPECT_TRUE(q.full);
  for (int a : {11, 12, 13, 14}) EXPECT_EQ(q.dequeue(), a);
  EXPECT_TRUE(q.isempty());
  EXPECT_EQ(q.dequeue(), 0);
  q.empty();
  EXPECT_TRUE(q.full);  // stays set
}

TEST(IntQueue, GrowthFromAWrappedRing) {
  tiqueue q;
  q.allocsize(4);
  ints out;
  for (int a : {1, 2, 3}) q.enqueue(a);
  out.push_back(q.dequeue());
  out.push_back(q.dequeue());
  // One value, 3, is still waiting when six more arrive. Growth has to unroll the wrapped ring, or
  // the order of arrival would be lost.
  for (int a : {4, 5, 6, 7, 8, 9}) q.enqueue(a);  // wraps, then grows twice
  while (!q.isempty()) out.push_back(q.dequeue());
  EXPECT_EQ(out, (ints{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  tiqueue unsized;
  // Without allocsize the first enqueue has to make its own storage.
  for (int a = 1; a <= 5; ++a) unsized.enqueue(a);
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(unsized.dequeue(), a);
}

TEST(IntStack, PopsInReverseOrder) {
  tistack s;
  EXPECT_TRUE(s.isempty());
  for (int a : {1, 2, 3}) s.push(a);
  EXPECT_EQ(s.pop(), 3);
  s.push(4);
  EXPECT_EQ(s.pop(), 4);
  EXPECT_EQ(s.pop(), 2);
  EXPECT_EQ(s.pop(), 1);
  EXPECT_TRUE(s.isempty());
}

TEST(SelectionList, AllocationSelectsEverything) {
  tdsl d;
  EXPECT_TRUE(d.allocsize(4, false));
  EXPECT_EQ(intvalues(d), (ints{1, 2, 3, 4}));
  EXPECT_EQ(d.FindAndRemove(3), 3);
  EXPECT_EQ(intvalues(d), (ints{1, 2, 4}));
  EXPECT_EQ(d.getallocn(), 4);
  EXPECT_EQ(d.FindAndRemove(9), 0);
  d.removenth(1);
  EXPECT_EQ(intvalues(d), (ints{2, 4}));
  // Allocating through the base type must still reach the list's own filling of 1..n.
  tvec& b = d;
  b.allocate(3, true);  // through the base: still a full selection
  EXPECT_EQ(d.iget(3), 3);
}

class IntVectorLoad : public ::testing::Test {
 protected:
  std::string fn;
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time from sharing the
    // file.
    fn = (std::filesystem::temp_directory_path() / ("vt_ivecload_" + std::to_string(::getpid()) + ".##d")).string();
  }
  void TearDown() override { std::filesystem::remove(fn); }
  // The size is in bytes here, whereas writetyped counts elements. A failed ASSERT_EQ leaves only
  // this helper; the calling test goes on.
  void writeraw(const std::vector<unsigned char>& bytes) {
    ufile f;
    ASSERT_EQ(f.open(fn, 'W'), 0);
    f.saveblock(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    f.closeufile();
  }
  // The caller must pair T with dt, such as float with singledt or std::int16_t with smallintdt,
  // because the data pointer is passed on without a check here.
  template <class T>
  void writetyped(datatype dt, const std::vector<T>& x) {
    ufile f;
    ASSERT_EQ(f.open(fn, 'W'), 0);
    f.dt = dt;
    f.savetyped(x.data(), dt, static_cast<std::int64_t>(x.size()));
    f.closeufile();
  }
  // v.n must be set beforehand, as it says how many values to expect. f.dt tells load how the body
  // is stored.
  bool load(tivec& v, datatype dt) {
    ufile f;
    EXPECT_EQ(f.open(fn, 'R'), 0);
    f.dt = dt;
    return v.load(f);
  }
};

TEST_F(IntVectorLoad, NodeList) {
  // Three little-endian 32-bit integers: a count of 2, then nodes 3 and 5. Loading turns them into
  // a 0/1 vector of length n with ones at those positions.
  writeraw({2, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0});
  tivec v;
  v.n = 5;
  EXPECT_TRUE(load(v, nodelistdt));
  EXPECT_EQ(statuscode, 0);
  EXPECT_EQ(intvalues(v), (ints{0, 0, 1, 0, 1}));
}

TEST_F(IntVectorLoad, CorruptNodeListLeavesTheVector) {
  for (auto body : {std::vector<unsigned char>{1, 0, 0, 0, 7, 0, 0, 0},     // node past n
                    std::vector<unsigned char>{9, 0, 0, 0, 1, 0, 0, 0},     // count past n
                    std::vector<unsigned char>{2, 0, 0, 0, 1, 0, 0, 0}}) {  // short body
    writeraw(body);
    // With n = 3, the node 7 and the count 9 are out of range, and the third body promises two
    // nodes but holds one. The values must survive each failed load.
    tivec v = makeints({4, 4, 4});
    EXPECT_FALSE(load(v, nodelistdt));
    EXPECT_EQ(statuscode, 1);
    EXPECT_EQ(intvalues(v), (ints{4, 4, 4}));
  }
}

TEST_F(IntVectorLoad, StoredTypesAreConverted) {
  // Singles round halves to even, and the missing 1E38 becomes 0 on this path, not the integer
  // missing marker.
  writetyped<float>(singledt, {2.5f, 3.5f, 0.3f, 1E38f, -1.5f});
  tivec v;
  v.n = 5;
  EXPECT_TRUE(load(v, singledt));
  EXPECT_EQ(intvalues(v), (ints{2, 4, 0, 0, -2}));

  writetyped<std::int16_t>(smallintdt, {-3, 300});
  tivec s;
  s.n = 2;
  EXPECT_TRUE(load(s, smallintdt));
  EXPECT_EQ(intvalues(s), (ints{-3, 300}));

  writetyped<std::uint8_t>(bytedt, {200, 1});
  tivec b;
  b.n = 2;
  EXPECT_TRUE(load(b, bytedt));
  EXPECT_EQ(intvalues(b), (ints{200, 1}));

  writetyped<std::int32_t>(integerdt, {-7, 2147483647});
  tivec i;
  i.n = 2;
  EXPECT_TRUE(load(i, integerdt));
  EXPECT_EQ(intvalues(i), (ints{-7, 2147483647}));

  // Short body: the vector stays as it was.
  tivec shortv = makeints({1, 1, 1});
  // The file still holds the two integers written above, while this vector expects three.
  EXPECT_FALSE(load(shortv, integerdt));
  EXPECT_EQ(statuscode, 1);
  EXPECT_EQ(intvalues(shortv), (ints{1, 1, 1}));
}
