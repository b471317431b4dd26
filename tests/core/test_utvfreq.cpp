#include <gtest/gtest.h>

#include <vector>

#include "core/matrices/utsmat.h"
#include "core/vectors/utvfreq.h"
#include "tests/core/corefixture.h"

using namespace vt;

namespace {

class VariantFrequencies : public test::coretest {};

std::vector<double> categories(const tvfreq& t) {
  std::vector<double> r;
  for (std::int32_t i = 1; i <= t.n; ++i) r.push_back(t.vals[i].l.todouble());
  return r;
}
std::vector<std::int32_t> counts(const tvfreq& t) {
  std::vector<std::int32_t> r;
  for (std::int32_t i = 1; i <= t.n; ++i) r.push_back(t.vals[i].f);
  return r;
}

void add2123(tvfreq& t) {
  for (std::int32_t x : {2, 1, 2, 3}) t.addcase(tvariant(x));
}

TEST_F(VariantFrequencies, CountsProportionsAndOrder) {
  tvfreq t;
  add2123(t);
  t.calc(false);
  EXPECT_EQ(t.bign, 4);
  EXPECT_EQ(categories(t), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(counts(t), (std::vector<std::int32_t>{1, 2, 1}));
  EXPECT_FLOAT_EQ(t.vals[1].p, 0.25f);
  EXPECT_FLOAT_EQ(t.vals[2].p, 0.5f);
  EXPECT_FLOAT_EQ(t.vals[3].p, 0.25f);
  EXPECT_EQ(t.stats.mean, 2);
  t.calcheterogeneity();
  EXPECT_DOUBLE_EQ(t.het, 0.625);   // 1 - (1/16 + 1/4 + 1/16)
  EXPECT_DOUBLE_EQ(t.iqv, 0.9375);  // 3 x 0.625 / 2

  tvfreq d;
  add2123(d);
  d.calc(true);
  EXPECT_EQ(categories(d), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(counts(d), (std::vector<std::int32_t>{1, 2, 1}));

  tvfreq one;
  one.addcasewtd(tvariant(5.5), 3);
  one.addcasewtd(tvariant(9), 0);  // nothing
  one.addcasewtd(tvariant(9), -2);
  one.calc(false);
  EXPECT_EQ(one.bign, 3);
  EXPECT_EQ(counts(one), (std::vector<std::int32_t>{3}));
  one.calcheterogeneity();
  EXPECT_EQ(one.het, 0);
  EXPECT_EQ(one.iqv, 0);
}

TEST_F(VariantFrequencies, EarlierRunsAndEmptyRuns) {
  tvfreq t;
  add2123(t);
  t.calc(false);
  t.clear();
  t.calc(false);  // nothing added: bign 0, the categories stay
  EXPECT_EQ(t.bign, 0);
  EXPECT_EQ(t.n, 3);
  EXPECT_EQ(counts(t), (std::vector<std::int32_t>{1, 2, 1}));

  tvvec v;
  v.append(tvariant(std::int32_t{3}));
  v.append(tvariant(std::int32_t{7}));
  t.run(v, false, false);  // the earlier categories stay, count 0 unless met
  EXPECT_EQ(categories(t), (std::vector<double>{1, 2, 3, 7}));
  EXPECT_EQ(counts(t), (std::vector<std::int32_t>{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(t.vals[4].p, 0.5f);
}

TEST_F(VariantFrequencies, TableAndTexts) {
  tvfreq t;
  t.addcase(tvariant("b"));
  t.addcase(tvariant(2.5));
  t.addcase(tvariant("b"));
  t.calc(false);
  ASSERT_EQ(t.n, 2);
  EXPECT_EQ(t.stats.n, 1);  // a text with no number counts as missing
  EXPECT_EQ(t.stats.nmiss, 2);
  tsmat m;
  failflag = 5;
  ASSERT_TRUE(t.saveasmatrix(m));
  EXPECT_EQ(failflag, 0);
  EXPECT_EQ(m.title, "Frequencies");
  EXPECT_EQ(m.nr, 2);
  EXPECT_EQ(m.nc, 2);
  EXPECT_EQ(m.rdvn.getvalue(1), "2.5");  // numbers before texts
  EXPECT_EQ(m.rdvn.getvalue(2), "b");
  EXPECT_EQ(m.getvalue(2, 1), 2);
  EXPECT_FLOAT_EQ(m.getvalue(1, 2), 1.0f / 3);
  EXPECT_EQ(m.cdvn.getvalue(1), "Frequency");
  EXPECT_EQ(m.cdvn.getvalue(2), "Proportion");
}

}  // namespace
