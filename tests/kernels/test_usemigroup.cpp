// The semigroup of relations: Boolean products against a plain triple loop,
// the generator and pass rules, the table completion and the element limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernels/graphs/usemigroup.h"

namespace vt::test {
namespace {

using sgdense = std::vector<std::vector<int>>;

boolrelation sgfromdense(const sgdense& d) {
  boolrelation r(static_cast<std::int32_t>(d.size()));
  for (std::size_t i = 0; i < d.size(); ++i)
    for (std::size_t j = 0; j < d.size(); ++j)
      if (d[i][j] != 0) r.set(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1));
  return r;
}

sgdense sgtodense(const boolrelation& r) {
  sgdense d(static_cast<std::size_t>(r.size()), std::vector<int>(static_cast<std::size_t>(r.size()), 0));
  for (std::int32_t i = 1; i <= r.size(); ++i)
    for (std::int32_t j = 1; j <= r.size(); ++j) d[i - 1][j - 1] = r.get(i, j) ? 1 : 0;
  return d;
}

sgdense sgboolmul(const sgdense& a, const sgdense& b) {
  const std::size_t n = a.size();
  sgdense c(n, std::vector<int>(n, 0));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t j = 0; j < n; ++j) c[i][j] = c[i][j] || (a[i][k] && b[k][j]);
  return c;
}

// The cycle 1 -> 2 -> ... -> n -> 1 on n nodes.
sgdense sgcycle(std::size_t n) {
  sgdense d(n, std::vector<int>(n, 0));
  for (std::size_t i = 0; i < n; ++i) d[i][(i + 1) % n] = 1;
  return d;
}

TEST(semigroup, ProductsMatchRepeatedBooleanMultiplication) {
  // Two relations on 70 nodes, so rows span two words.
  const std::size_t n = 70;
  sgdense a(n, std::vector<int>(n, 0)), b = a;
  std::uint32_t x = 12345;
  const auto bit = [&x] {
    x = x * 1103515245U + 12345U;
    return ((x >> 16) % 7) == 0 ? 1 : 0;
  };
  for (auto& row : a)
    for (int& v : row) v = bit();
  for (auto& row : b)
    for (int& v : row) v = bit();
  const semigroupresult r = buildsemigroup({sgfromdense(a), sgfromdense(b)}, 4);
  ASSERT_EQ(r.generators, 2);
  ASSERT_GT(r.elements.size(), 2U);
  const sgdense gens[2] = {a, b};
  for (std::size_t e = 0; e < r.elements.size(); ++e) {
    sgdense want = gens[r.words[e][0] - 1];
    for (std::size_t k = 1; k < r.words[e].size(); ++k) want = sgboolmul(want, gens[r.words[e][k] - 1]);
    EXPECT_EQ(sgtodense(r.elements[e]), want) << "element " << e + 1;
  }
}

TEST(semigroup, GeneratorsIdempotentsAndShortWords) {
  const sgdense r = {{0, 1, 1}, {0, 0, 0}, {0, 0, 0}};  // r x r is empty
  const semigroupresult same = buildsemigroup({sgfromdense(r), sgfromdense(r)}, 9);
  EXPECT_EQ(same.generators, 1);
  // A complete relation is idempotent: one element, the table {1}.
  const sgdense full = {{1, 1}, {1, 1}};
  const semigroupresult one = buildsemigroup({sgfromdense(full)}, 9);
  ASSERT_EQ(one.elements.size(), 1U);
  EXPECT_EQ(one.table, (std::vector<std::vector<std::int32_t>>{{1}}));
  // Words of length 1: no product at all.
  const semigroupresult none = buildsemigroup({sgfromdense(sgcycle(3)), sgfromdense(r)}, 1);
  EXPECT_EQ(none.elements.size(), 2U);
  EXPECT_EQ(none.table, (std::vector<std::vector<std::int32_t>>{{0, 0}, {0, 0}}));
}

TEST(semigroup, CyclicGroupTableByWordLength) {
  // P, P^2 = element 2, P^3 = I = element 3. Elements first found at the
  // last length are not multiplied; the completion reads words through the
  // table and stops at a product not formed.
  const boolrelation p = sgfromdense(sgcycle(3));
  using table = std::vector<std::vector<std::int32_t>>;
  EXPECT_EQ(buildsemigroup({p}, 2).table, (table{{2, 0}, {0, 0}}));
  EXPECT_EQ(buildsemigroup({p}, 3).table, (table{{2, 3, 0}, {3, 0, 0}, {0, 0, 0}}));
  const semigroupresult z3 = buildsemigroup({p}, 9);
  EXPECT_EQ(z3.table, (table{{2, 3, 1}, {3, 1, 2}, {1, 2, 3}}));
  EXPECT_EQ(semigroupword(z3.words[2]), "111");
  EXPECT_FALSE(z3.incomplete);
}

TEST(semigroup, ElementLimitWideRelationsAndLongNames) {
  // The symmetric group on 6 points (720 elements) from a transposition
  // and a 6-cycle stops at 255 elements.
  sgdense t(6, std::vector<int>(6, 0));
  for (std::size_t i = 0; i < 6; ++i) t[i][i] = 1;
  t[0][0] = t[1][1] = 0;
  t[0][1] = t[1][0] = 1;
  const semigroupresult s6 = buildsemigroup({sgfromdense(t), sgfromdense(sgcycle(6))}, 255);
  EXPECT_TRUE(s6.incomplete);
  EXPECT_EQ(s6.elements.size(), 255U);
  // 300 nodes: the shift twice is the shift by two.
  const semigroupresult wide = buildsemigroup({sgfromdense(sgcycle(300))}, 2);
  ASSERT_EQ(wide.elements.size(), 2U);
  EXPECT_TRUE(wide.elements[1].get(1, 3));
  EXPECT_TRUE(wide.elements[1].get(299, 1));
  EXPECT_FALSE(wide.elements[1].get(1, 2));
  // Generator numbers above 9 are kept whole.
  EXPECT_EQ(semigroupword({1, 12, 3}), "1.12.3");
  EXPECT_EQ(semigroupword({1, 2}), "12");
}

}  // namespace
}  // namespace vt::test
