// The truth, variant and 64-bit vectors.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/general/uconverterror.h"
#include "core/datasets/ufile.h"
#include "core/vectors/uti64vec.h"
#include "core/vectors/utbvec.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utvvec.h"
#include "foundation/uglobalrandom.h"
#include "tests/core/corefixture.h"

using namespace vt;

namespace {

constexpr std::int64_t two33 = std::int64_t{1} << 33;

std::vector<bool> truths(const tbvec& v) {
  std::vector<bool> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.getvalue(i));
  return r;
}

std::vector<std::int64_t> values64(const ti64vec& v) {
  std::vector<std::int64_t> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.getvalue(i));
  return r;
}

ti64vec make64(const std::vector<std::int64_t>& x) {
  ti64vec v;
  v.allocsize(static_cast<std::int32_t>(x.size()));
  for (std::size_t k = 0; k < x.size(); ++k) v.setvalue(static_cast<std::int32_t>(k + 1), x[k]);
  return v;
}

class VectorKinds : public test::coretest {};

TEST_F(VectorKinds, TruthWritersAndTexts) {
  tbvec b;
  b.allocsize(1);
  struct textcase {
    const char* s;
    bool want;
  };
  for (auto c : {textcase{"yes", true}, {"True", true}, {"TRUE", true}, {"1", false}, {"y", false}, {"no", false}}) {
    b.sput(1, c.s, "TRUE");  // the fallback is not used
    EXPECT_EQ(b.getvalue(1), c.want) << c.s;
  }
  struct realcase {
    extended x;
    bool want;
  };
  for (auto c : {realcase{0.5, true}, {0, false}, {-3, false}}) {
    b.fput(1, c.x, 0);
    EXPECT_EQ(b.getvalue(1), c.want) << static_cast<double>(c.x);
  }
  b.setvalue(1, true);
  EXPECT_EQ(b.sget(1), "True");
  EXPECT_EQ(b.fget(1), 1);
  b.setvalue(1, false);
  EXPECT_EQ(b.sget(1), "False");
  EXPECT_EQ(b.vget(1).kind(), varkind::boolean);
  EXPECT_THROW(b.vput(1, tvariant("perhaps")), evarianterror);
}

TEST_F(VectorKinds, ThroughTheBaseEveryKindKeepsItsCells) {
  tbvec b;
  tvvec v;
  ti64vec w;
  for (tvec* x : std::initializer_list<tvec*>{&b, &v, &w}) x->allocsize(3);
  tvec& rb = b;
  rb.vput(2, tvariant(true));
  EXPECT_EQ(truths(b), (std::vector<bool>{false, true, false}));
  rb.fill(tvariant(true), -1);
  EXPECT_EQ(truths(b), (std::vector<bool>{true, true, true}));

  tvec& rv = v;
  rv.vput(1, tvariant("text"));
  rv.vput(2, tvariant(std::int32_t{3}));
  EXPECT_EQ(v.getvalue(1).tostring(), "text");
  EXPECT_EQ(rv.sget(1), "text");  // a word prints as it stands
  EXPECT_EQ(rv.formatted(1), "      text");
  EXPECT_EQ(rv.sget(2), "3.000");
  EXPECT_EQ(rv.formatted(2), "     3.000");

  tvec& rw = w;
  rw.vput(1, tvariant(std::int32_t{-7}));
  EXPECT_EQ(w.getvalue(1), -7);
  EXPECT_EQ(rw.formatted(1), "     -7");
  EXPECT_THROW(rw.vput(1, tvariant(two33)), evarianterror);  // the variant writer is 32-bit
  w.setvalue(2, two33);
  w.setvalue(3, 5);
  rw.sort('a');
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{-7, 5, two33}));
  EXPECT_EQ(rw.lookup(tvariant(std::int32_t{5})), 2);
}

TEST_F(VectorKinds, CopiesAndGrowth) {
  tivec src;
  src.allocsize(3);
  src.setvalue(1, 0);
  src.setvalue(2, 2);
  src.setvalue(3, 256);
  tbvec b;
  ASSERT_TRUE(b.copy(src));
  EXPECT_EQ(truths(b), (std::vector<bool>{false, true, true}));
  tbvec none;
  EXPECT_FALSE(b.copy(none));  // no storage: false, nothing changes
  EXPECT_EQ(b.n, 3);
  tivec sel;
  sel.allocsize(2);
  sel.setvalue(1, 3);
  sel.setvalue(2, 1);
  ASSERT_TRUE(b.copydsl(src, sel));
  EXPECT_EQ(truths(b), (std::vector<bool>{true, false}));

  tbvec g;
  EXPECT_EQ(g.append(tvariant(true)), 1);
  EXPECT_EQ(g.append(tvariant(std::int32_t{0})), 2);
  EXPECT_EQ(truths(g), (std::vector<bool>{true, false}));

  tvvec v;
  EXPECT_EQ(v.append(tvariant("abc")), 1);
  EXPECT_EQ(v.getallocn(), 1);
  EXPECT_EQ(v.append(tvariant(2.5)), 2);
  EXPECT_EQ(v.getallocn(), 2);  // n + 2 cells, cell 0 included
  EXPECT_EQ(v.getvalue(1).tostring(), "abc");

  tivec pair;
  pair.allocsize(2);
  pair.setvalue(1, 1);
  pair.setvalue(2, -2);
  ti64vec w;
  ASSERT_TRUE(w.copy(pair));
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{1, -2}));
  ti64vec big = make64({two33, 4});
  ASSERT_TRUE(w.copy(big));
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{two33, 4}));
  tivec pick;
  pick.allocsize(1);
  pick.setvalue(1, 1);
  ti64vec picked;
  EXPECT_EQ(picked.copydsl(big, pick), 1);
  EXPECT_EQ(values64(picked), (std::vector<std::int64_t>{two33}));  // beyond 32 bits, whole
  w.append(tvariant(std::int32_t{9}));                              // the base append: storage exactly n
  EXPECT_EQ(w.getallocn(), 3);
}

TEST_F(VectorKinds, VariantCells) {
  tvvec v;
  v.allocsize(2);
  v.setvalue(1, tvariant(std::int32_t{2}));
  v.setvalue(2, tvariant(3.5));
  v.swap(1, 2);
  EXPECT_EQ(v.getvalue(1).todouble(), 3.5);
  EXPECT_EQ(v.getvalue(2).kind(), varkind::real);  // the second becomes a real
  EXPECT_EQ(v.getvalue(2).todouble(), 2.0);
  v.setvalue(1, tvariant("word"));
  EXPECT_THROW(v.swap(1, 2), evarianterror);
  EXPECT_EQ(v.getvalue(1).tostring(), "word");  // nothing changed
  EXPECT_EQ(v.getvalue(2).todouble(), 2.0);

  // The sorts exchange cells whole: a text sorts, an integer stays one.
  tvvec s;
  for (tvariant x : {tvariant("b"), tvariant(std::int32_t{3}), tvariant(1.5)}) s.append(x);
  s.sort('a');
  EXPECT_EQ(s.getvalue(1).todouble(), 1.5);
  EXPECT_EQ(s.getvalue(2).kind(), varkind::integer);
  EXPECT_EQ(s.getvalue(3).tostring(), "b");

  tvvec z;
  z.allocate(3, true);
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_TRUE(z.getvalue(i).isnull());
  z.nafill();  // n is 0: the allocated cells
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(z.getvalue(i).todouble(), 1E38);
  z.n = 3;
  EXPECT_EQ(z.sget(1), missingsymbol);

  tvvec w;
  w.allocsize(3);
  w.setvalue(1, tvariant(3.0));
  w.setvalue(2, tvariant(1E38));
  w.setvalue(3, tvariant(std::int32_t{4}));
  w.normalize();
  EXPECT_NEAR(w.getvalue(1).todouble(), 0.6, 1e-12);
  EXPECT_EQ(w.getvalue(2).todouble(), 1E38);
  EXPECT_NEAR(w.getvalue(3).todouble(), 0.8, 1e-12);
  w.max1();
  EXPECT_NEAR(w.getvalue(1).todouble(), 0.75, 1e-12);
  EXPECT_NEAR(w.getvalue(3).todouble(), 1.0, 1e-12);

  w.sput(1, "2.5", "0");
  EXPECT_EQ(w.getvalue(1).todouble(), 2.5);
  w.sput(1, "x", "7");
  EXPECT_EQ(w.getvalue(1).todouble(), 7);
  EXPECT_THROW(w.sput(1, "x", "y"), econverterror);
  w.setvalue(1, tvariant(2.0001));
  w.setvalue(2, tvariant(std::int32_t{2}));
  EXPECT_TRUE(w.equal(1, 2));
  EXPECT_EQ(w.lookup(tvariant(2.0)), 2);
  w.setvalue(1, tvariant(2.5));
  EXPECT_EQ(w.iget(1), 2);  // halves to even
}

TEST_F(VectorKinds, SixtyFourBitValues) {
  ti64vec w = make64({two33, 3});
  EXPECT_EQ(w.sget(1), "8589934592");
  EXPECT_EQ(w.iget(1), 0);  // the low 32 bits
  EXPECT_EQ(w.fget(1), static_cast<extended>(two33));
  w.swap(1, 2);
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{3, two33}));
  w.sput(1, "8589934592", "7");  // beyond 32 bits: the fallback
  EXPECT_EQ(w.getvalue(1), 7);
  w.sput(1, "-12", "7");
  EXPECT_EQ(w.getvalue(1), -12);
  w.fput(1, 2.5, 0);
  EXPECT_EQ(w.getvalue(1), 2);
  EXPECT_TRUE(w.equalsv(2, tvariant(two33)));
  EXPECT_EQ(w.ilookup(-12), 0);
  EXPECT_EQ(make64({5, two33, 7}).largest(), 2);
  EXPECT_EQ(make64({5}).largest(), 1);
  w.n = 2;
  w.one2n(9);
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(VectorKinds, SixtyFourBitFrequenciesAndOrder) {
  ti64vec w = make64({two33, 1, two33, 2, 1, two33});
  ti64vec freq, value;
  ASSERT_TRUE(w.frequencies(freq, &value));
  EXPECT_EQ(values64(value), (std::vector<std::int64_t>{two33, 1, 2}));
  EXPECT_EQ(values64(freq), (std::vector<std::int64_t>{3, 2, 1}));
  ti64vec l = make64({2, 99, two33});
  ASSERT_TRUE(w.updatefrequencies(freq, l));
  EXPECT_EQ(values64(freq), (std::vector<std::int64_t>{1, 0, 3}));

  tivec keys;
  keys.allocsize(3);
  keys.setvalue(1, 30);
  keys.setvalue(2, 10);
  keys.setvalue(3, 20);
  ti64vec pos = make64({1, 2, 3});
  pos.sortby('a', keys);
  EXPECT_EQ(values64(pos), (std::vector<std::int64_t>{2, 3, 1}));
  pos.sortby('D', keys);
  EXPECT_EQ(values64(pos), (std::vector<std::int64_t>{1, 3, 2}));
}

TEST_F(VectorKinds, ShuffleIsUniformAndSeeded) {
  // Each of the 6 orders of 3 cells in 6000 draws: about 1000 each.
  std::vector<int> count(6, 0);
  globalseed = 12345;
  for (int t = 0; t < 6000; ++t) {
    ti64vec w = make64({1, 2, 3});
    w.randomlypermute();
    auto v = values64(w);
    int code = static_cast<int>((v[0] - 1) * 2 + (v[1] > v[2] ? 1 : 0));
    ++count[static_cast<std::size_t>(code)];
  }
  for (int c : count) EXPECT_NEAR(c, 1000, 150);
  globalseed = 7;
  ti64vec a = make64({1, 2, 3, 4, 5});
  a.randomlypermute();
  globalseed = 7;
  ti64vec b = make64({1, 2, 3, 4, 5});
  b.randomlypermute();
  EXPECT_EQ(values64(a), values64(b));
}

class VectorKindFiles : public test::singlesfile {
 protected:
  VectorKindFiles() : singlesfile("vt_vectorkinds") {}
};

// The stored 2 x 3 matrix 1 2 3 / 4.5 missing 6.
TEST_F(VectorKindFiles, ColumnsAndRowsOfTheNewKinds) {
  ufile f;
  ASSERT_EQ(f.open(fn, 'R'), 0);
  f.dt = singledt;
  ti64vec w;
  w.allocsize(5);
  w.n = 5;
  ASSERT_TRUE(w.loadcol(f, 1, 2, 3));
  EXPECT_EQ(w.n, 5);  // no sizing, n kept
  EXPECT_EQ(w.getvalue(1), 1);
  EXPECT_EQ(w.getvalue(2), 4);  // 4.5 as a 32-bit integer: halves to even
  ti64vec small;
  small.allocsize(1);
  EXPECT_FALSE(small.loadcol(f, 1, 2, 3));  // too little storage: refused, not written past
  ASSERT_TRUE(w.loadrow(f, 1, 3));
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{1, 2, 3}));

  tvvec v;
  ASSERT_TRUE(v.loadcol(f, 2, 2, 3));
  ASSERT_EQ(v.n, 2);
  EXPECT_EQ(v.getvalue(1).kind(), varkind::real);
  EXPECT_EQ(v.getvalue(1).todouble(), 2);
  EXPECT_GE(v.getvalue(2).todouble(), 1E37);
  tvec& base = v;
  ASSERT_TRUE(base.loadrow(f, 2, 3));
  EXPECT_EQ(v.getvalue(1).todouble(), 4.5);
  EXPECT_EQ(v.getvalue(3).todouble(), 6);
}

TEST_F(VectorKindFiles, SixtyFourBitBodyWidens) {
  std::string b = fn + ".small";
  {
    ufile o;
    ASSERT_EQ(o.open(b, 'W'), 0);
    o.dt = smallintdt;
    std::int16_t x[3] = {-2, 300, 32767};
    o.savetyped(x, smallintdt, 3);
    o.closeufile();
  }
  ufile f;
  ASSERT_EQ(f.open(b, 'R'), 0);
  f.dt = smallintdt;
  ti64vec w;
  w.n = 3;
  ASSERT_TRUE(w.load(f));
  EXPECT_EQ(values64(w), (std::vector<std::int64_t>{-2, 300, 32767}));
  ti64vec more;
  more.n = 2;
  EXPECT_FALSE(more.load(f));  // past the end
}

}  // namespace
