#include <gtest/gtest.h>

#include "platform/system/clock.h"

using namespace vt::sys;

TEST(Clock, DayOfWeekOfKnownDates) {
  struct known {
    int y, m, d, dow;
  };  // 1 Sunday .. 7 Saturday
  for (const known& k :
       {known{1900, 1, 1, 2}, known{1970, 1, 1, 5}, known{2000, 1, 1, 7}, known{2000, 2, 29, 3}, known{2024, 2, 29, 5},
        known{2024, 3, 1, 6}, known{2023, 12, 31, 1}, known{1601, 1, 1, 2}, known{9999, 12, 31, 6}}) {
    datetime t;
    t.year = k.y;
    t.month = k.m;
    t.day = k.d;
    EXPECT_EQ(t.dayofweek(), k.dow) << k.y << "-" << k.m << "-" << k.d;
  }
}

TEST(Clock, DayOfWeekStaysInRangeForOddDates) {
  for (int month : {-13, -1, 0, 13, 25})
    for (int year : {-400, -1, 0, 2024}) {
      datetime t;
      t.year = year;
      t.month = month;
      t.day = 1;
      int d = t.dayofweek();
      EXPECT_TRUE(d >= 1 && d <= 7) << year << "-" << month;
    }
}

TEST(Clock, FixedClockIsReturnedWhole) {
  datetime t;
  t.year = 2026;
  t.month = 3;
  t.day = 4;
  t.hour = 5;
  t.minute = 6;
  t.second = 7;
  t.millisecond = 8;
  setfixedclock(t);
  datetime n = now();
  EXPECT_EQ(n.year, 2026);
  EXPECT_EQ(n.month, 3);
  EXPECT_EQ(n.day, 4);
  EXPECT_EQ(n.hour, 5);
  EXPECT_EQ(n.minute, 6);
  EXPECT_EQ(n.second, 7);
  EXPECT_EQ(n.millisecond, 8);
  EXPECT_EQ(perfcounter(), perfcounter());
  clearfixedclock();
}

TEST(Clock, RealClockIsPlausible) {
  clearfixedclock();
  datetime n = now();
  EXPECT_GE(n.year, 2024);
  EXPECT_TRUE(n.month >= 1 && n.month <= 12);
  EXPECT_TRUE(n.day >= 1 && n.day <= 31);
  EXPECT_TRUE(n.hour >= 0 && n.hour <= 23);
  EXPECT_TRUE(n.millisecond >= 0 && n.millisecond <= 999);
  std::uint64_t a = tickcount(), b = tickcount();
  EXPECT_LE(a, b);
  std::uint64_t p = perfcounter(), q = perfcounter();
  EXPECT_LE(p, q);
}
