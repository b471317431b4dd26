// Frequency tables of texts and of integer codes on hand-counted cases.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "kernels/stats/utfreq.h"
#include "kernels/stats/utifreq.h"
#include "tests/support/testsupport.h"
#include "textio/ufreqtable.h"
#include "textio/utextfile.h"
#include "textio/utlogfile.h"

namespace vt::test {
namespace {

tfreq bab() {
  tfreq t;
  for (const char* s : {"b", "a", "b"}) EXPECT_TRUE(t.build(s));
  return t;
}

TEST(tfreq, CountsInOrderOfFirstAppearanceAndMapsCases) {
  tfreq t = bab();
  ASSERT_EQ(t.readn(), 2);
  EXPECT_EQ(t.dvn.getvalue(1), "b");
  EXPECT_EQ(t.dvn.getvalue(2), "a");
  EXPECT_EQ(t.f[1], 2);
  EXPECT_EQ(t.f[2], 1);
  EXPECT_EQ(t.tot, 3);
  EXPECT_EQ(t.gettot(), 3);
  ASSERT_EQ(t.map.n, 3);
  EXPECT_EQ(t.map[1], 1);
  EXPECT_EQ(t.map[2], 2);
  EXPECT_EQ(t.map[3], 1);
  EXPECT_EQ(t.dvnofmap(3), "b");
  EXPECT_FLOAT_EQ(t.prop(1), 2.0f / 3);
  EXPECT_FLOAT_EQ(t.pct(2), 100.0f / 3);

  // An unknown value with existingonly counts nothing.
  EXPECT_LE(t.addcase("c", true), 0);
  EXPECT_EQ(t.addcase("a", true), 2);
  EXPECT_EQ(t.readn(), 2);
  EXPECT_EQ(t.tot, 4);
  EXPECT_EQ(t.map.n, 4);

  // clearvals keeps the values, clearall drops them; neither empties map.
  t.clearvals();
  EXPECT_EQ(t.tot, 0);
  EXPECT_EQ(t.readn(), 2);
  EXPECT_EQ(t.gettot(), 0);
  EXPECT_EQ(t.prop(1), 0.0f);
  t.clearall();
  EXPECT_EQ(t.readn(), 0);
  EXPECT_EQ(t.map.n, 4);
  EXPECT_EQ(t.addcase("z", false), 1);
  EXPECT_EQ(t.f[1], 1);
}

TEST(tfreq, Heterogeneity) {
  double het = 0, iqv = 0;
  bab().getheterogeneity(het, iqv);
  EXPECT_NEAR(het, 4.0 / 9, 1e-12);  // 1 - (4/9 + 1/9)
  EXPECT_NEAR(iqv, 8.0 / 9, 1e-12);  // het / (1 - 1/2)

  tfreq one;
  one.build("x");
  one.build("x");
  one.getheterogeneity(het, iqv);
  EXPECT_EQ(het, 0.0);
  EXPECT_EQ(iqv, 0.0);

  tfreq none;
  none.getheterogeneity(het, iqv);
  EXPECT_EQ(het, 1E38);
  EXPECT_EQ(iqv, 1E38);
}

TEST(tfreq, SortsCarryTheOtherColumn) {
  tfreq t;
  tstrvec v;
  for (const char* s : {"x", "y", "y", "y", "z", "z"}) v.appendstr(s);
  t.codevector(v);
  t.sortbyfreq('D');
  EXPECT_EQ(t.dvn.getvalue(1), "y");
  EXPECT_EQ(t.dvn.getvalue(2), "z");
  EXPECT_EQ(t.dvn.getvalue(3), "x");
  EXPECT_EQ(t.f[1], 3);
  EXPECT_EQ(t.f[3], 1);
  t.sortbyvalue('A');
  EXPECT_EQ(t.dvn.getvalue(1), "x");
  EXPECT_EQ(t.f[1], 1);
  EXPECT_EQ(t.f[2], 3);
  EXPECT_EQ(t.f[3], 2);
}

TEST(tfreq, DisplaysTableAndNothingWhenEmpty) {
  tempfolder dir("tfreq");
  const std::string a = dir.file("a.txt"), b = dir.file("b.txt");
  {
    textfile f;
    ASSERT_EQ(opentextfile(f, a, 'W', false), 0);
    writefrequencytable(f, tstrvec(), tivec(), 0, "Empty", "Value", "Freq", "Prop", 8);
    {
      const tfreq t = bab();
      writefrequencytable(f, t.dvn, t.f, t.tot, "Frequencies", "Value", "Freq", "Prop", 8);
    }
    closetextfile(f);
  }
  EXPECT_EQ(readfile(a),
            "\r\nFrequencies\r\n\r\n"
            "   Value    Freq    Prop\r\n"
            " ------- ------- -------\r\n"
            "       b       2   0.667\r\n"
            "       a       1   0.333\r\n"
            "\r\n");
  {
    tstreamwriter sw;
    ASSERT_EQ(sw.create(b), 0);
    const tfreq t = bab();
    writefrequencytable(sw, t.dvn, t.f, t.tot, "Frequencies", "Value", "Freq", "Prop", 6);
    sw.close();
  }
  std::string bytes = readfile(b), text;
  ASSERT_GE(bytes.size(), 2u);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i];  // ASCII only
  EXPECT_EQ(text,
            "Frequencies\r\n"
            " Value  Freq  Prop\r\n"
            " ----- ----- -----\r\n"
            "     b     2 0.667\r\n"
            "     a     1 0.333\r\n"
            "\r\n");
}

TEST(tfreq, SavesCountsAndProportionsWithLabels) {
  tempfolder dir("tfreq");
  const std::string name = dir.file("freq");
  ASSERT_TRUE(bab().save(name));
  tsmatds m;
  ASSERT_TRUE(m.load(name));
  ASSERT_EQ(m.nr, 2);
  ASSERT_EQ(m.nc, 2);
  EXPECT_EQ(m.getrowlabel(1), "b");
  EXPECT_EQ(m.getrowlabel(2), "a");
  EXPECT_EQ(m.getcollabel(1), "Freq");
  EXPECT_EQ(m.getcollabel(2), "Prop");
  EXPECT_EQ(m.fget(1, 1), 2);
  EXPECT_EQ(m.fget(2, 1), 1);
  EXPECT_NEAR(static_cast<double>(m.fget(1, 2)), 2.0 / 3, 1e-6);
  EXPECT_NEAR(static_cast<double>(m.fget(2, 2)), 1.0 / 3, 1e-6);
}

TEST(tifreq, TabulatesCodesInAscendingOrder) {
  tifreq t;
  for (int c : {3, 1, 3, 2}) t.addcase(c, 7.5);
  t.calc();
  ASSERT_EQ(t.bign, 4);
  ASSERT_EQ(t.ncats, 3);
  const int codes[] = {1, 2, 3}, counts[] = {1, 1, 2};
  const float props[] = {0.25f, 0.25f, 0.5f};
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(t.map[c], codes[c - 1]);
    EXPECT_EQ(t.vals[c].f, counts[c - 1]);
    EXPECT_EQ(t.vals[c].p, props[c - 1]);
  }
  EXPECT_EQ(t.attrib[1], 1);  // the caller's vector is sorted in place
  t.calcheterogeneity();
  EXPECT_FLOAT_EQ(t.het, 0.625f);

  tsmat m;
  ASSERT_TRUE(t.saveasmatrix(m));
  EXPECT_EQ(failflag, 0);
  ASSERT_EQ(m.nr, 3);
  ASSERT_EQ(m.nc, 2);
  EXPECT_EQ(m.title, "Frequencies");
  EXPECT_EQ(m.getrowlabel(3), "3");
  EXPECT_EQ(m.getcollabel(1), "Frequency");
  EXPECT_EQ(m.getcollabel(2), "Proportion");
  EXPECT_EQ(m.fget(3, 1), 2);
  EXPECT_EQ(m.fget(3, 2), 0.5);

  // Negative and repeated codes; an empty run leaves the table as it was.
  tivec v;
  for (int c : {-2, 5, -2, -2}) v.iappend(c);
  t.run(v);
  ASSERT_EQ(t.ncats, 2);
  EXPECT_EQ(t.map[1], -2);
  EXPECT_EQ(t.vals[1].f, 3);
  EXPECT_EQ(t.vals[2].f, 1);
  tivec empty;
  t.run(empty);
  EXPECT_EQ(t.ncats, 2);
  EXPECT_EQ(t.bign, 0);
}

}  // namespace
}  // namespace vt::test
