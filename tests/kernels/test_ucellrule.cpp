// The two-operand cell rule, code by code, and the pairwise symmetrizer.
#include <gtest/gtest.h>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/graphs/ucellrule.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::test {
namespace {

TEST(cellrule, FifteenCodes) {
  struct row {
    std::int32_t code;
    extended a, b, want;
  };
  const row rows[] = {
      {1, 2, 5, 5},           {1, 5, 2, 5},
      {2, 2, 5, 2},           {3, 2, 5, 3.5},
      {4, 2, 5, 7},           {5, 5, 2, 3},
      {5, 2, 5, 3},           {6, 2, 5, 10},
      {7, 2, 5, 2.5},         {7, 0.0002L, 0.0004L, 2},  // small units divide as large ones
      {7, 2e-8L, -4e-8L, -2}, {7, 0, 5, 1e37L},
      {7, 1e-37L, 5, 1e37L},  // a quotient too large to store
      {7, -1e-37L, 5, 1e37L}, {8, 2, 5, 2},
      {9, 2, 5, 5},           {10, 2, 5, 1},
      {10, 5, 5, 0},          {11, 5, 5, 1},
      {11, 6, 5, 0},          {12, 5, 5, 1},
      {12, 5, 5.0001L, 0},    {13, 6, 5, 1},
      {13, 5, 5, 0},          {14, 5, 5, 1},
      {14, 4, 5, 0},          {15, 5, 5.0002L, 0},
      {15, 5, 5.0004L, 1},
  };
  for (const row& r : rows)
    EXPECT_DOUBLE_EQ(static_cast<double>(arith1(r.code, r.a, r.b)), static_cast<double>(r.want)) << r.code;
  // A missing operand: missing, except that codes 8 and 9 hand their operand back.
  for (std::int32_t code = 1; code <= 15; ++code) {
    if (code == 8 || code == 9) continue;
    EXPECT_EQ(arith1(code, missingvalue, 1), missingvalue) << code;
    EXPECT_EQ(arith1(code, 1, 1e37L), missingvalue) << code;
  }
  EXPECT_EQ(arith1(8, missingvalue, 1), missingvalue);
  EXPECT_EQ(arith1(9, 1, missingvalue), missingvalue);
  EXPECT_EQ(arith1(8, 3, missingvalue), 3);
}

TEST(cellrule, UnknownCodeThrowsItsText) {
  for (std::int32_t code : {16, 0}) {
    try {
      arith1(code, 1, 2);
      ADD_FAILURE() << code;
    } catch (const efailure& e) {
      EXPECT_EQ(std::string(e.what()), "ERROR in ARITH1: " + std::to_string(code));
    }
  }
}

TEST(cellrule, SymmetrizeCountsPairsAndAppliesTheMissingRule) {
  // 1 -> 2, 2 -> 1, 2 -> 3; cell (1, 3) missing.
  smatrix x;
  ASSERT_EQ(x.allocsize(3, 3), 0);
  x.fput(1, 2, 1);
  x.fput(2, 1, 1);
  x.fput(2, 3, 1);
  extended same = 0, recip = 0;
  symmetrizebyop(x, same, recip, 1, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(same), 2.0 / 3);  // (1,2) and (1,3) agree, (2,3) does not
  EXPECT_DOUBLE_EQ(static_cast<double>(recip), 0.5);
  EXPECT_EQ(x.fget(3, 2), 1);
  EXPECT_EQ(x.fget(1, 3), 0);

  smatrix y;
  ASSERT_EQ(y.allocsize(2, 2), 0);
  y.fput(1, 2, missingvalue);
  y.fput(2, 1, 4);
  symmetrizebyop(y, same, recip, 1, 1);
  EXPECT_EQ(y.fget(1, 2), 4);  // rule 1: the value that is there
  EXPECT_EQ(same, missingvalue);
  EXPECT_EQ(recip, missingvalue);
  y.fput(1, 2, missingvalue);
  y.fput(2, 1, 4);
  symmetrizebyop(y, same, recip, 2, 1);
  EXPECT_GE(y.fget(2, 1), missingthreshold);  // rule 2: both missing
  y.fput(1, 2, missingvalue);
  y.fput(2, 1, 4);
  symmetrizebyop(y, same, recip, 0, 1);
  EXPECT_EQ(y.fget(2, 1), 4);  // any other rule leaves the pair
  EXPECT_GE(y.fget(1, 2), missingthreshold);
}

}  // namespace
}  // namespace vt::test
