// The measures per ego on small star-command fixtures whose results were
// worked out by hand, and the frequency and cross-tabulation tables they
// rest on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "egonet/orb_crosstab.h"
#include "egonet/orb_data.h"
#include "egonet/orb_freq.h"
#include "egonet/orb_measures.h"
#include "platform/excel/workbook.h"
#include "kernels/stats/uchisquare.h"
#include "platform/forms/controls.h"
#include "tests/support/formfixture.h"
#include "tests/support/permissions.h"
#include "tests/support/testsupport.h"
#include "textio/utextfile.h"

namespace vt::egonet {
namespace {

using strings = std::vector<std::string>;

class orbmeasures : public test::scriptedformtest {
 protected:
  orbmeasures() : scriptedformtest("orbmeasures") {}
  std::string write(const std::string& name, const std::string& text) {
    std::string fn = file(name);
    std::ofstream(fn, std::ios::binary) << text;
    return fn;
  }
  void load(tglobaldata& d, const std::string& text) { ASSERT_TRUE(d.loadfromvna(write("f.vna", text))); }
  // Measures cell of the ego in row k under the column named exactly name;
  // "absent" when there is no such column.
  static std::string measure(const tglobaldata& d, const std::string& name, int k) {
    for (int c = 0; c < d.measuresgrid->colcount(); ++c)
      if (d.measuresgrid->cell(c, 0) == name) return d.measuresgrid->cell(c, k);
    return "absent";
  }
  static strings header(const tstringdb& g) {
    strings v;
    for (int c = 0; c < g.colcount(); ++c) v.push_back(g.cell(c, 0));
    return v;
  }
  static std::string slurp(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string t = s.str();  // the reports end their lines with CR LF
    std::erase(t, '\r');
    return t;
  }
};

TEST(orbfreq, categoriesproportionsandheterogeneity) {
  tfreq f;
  f.run({"a", "a", "b"});
  ASSERT_EQ(f.ncats, 2);
  EXPECT_EQ(f.category(1), "a");
  EXPECT_EQ(f.vals[1].f, 2);
  EXPECT_NEAR(f.vals[1].p, 2.0 / 3, 1e-6);
  EXPECT_EQ(f.vals[2].f, 1);
  f.calcheterogeneity();
  EXPECT_NEAR(f.het, 1 - (4.0 / 9 + 1.0 / 9), 1e-6);  // 0.4444
  EXPECT_NEAR(f.iqv, 0.8889, 1e-4);

  f.run({"x", "x"});
  f.calcheterogeneity();
  EXPECT_FLOAT_EQ(f.het, 0);
  EXPECT_FLOAT_EQ(f.iqv, 0);

  f.run({});
  f.calcheterogeneity();
  EXPECT_EQ(f.ncats, 0);
  EXPECT_GE(f.het, 1E37);
  EXPECT_GE(f.iqv, 1E37);

  f.run({"A", "a"});
  EXPECT_EQ(f.ncats, 2);  // letter case counts

  f.starttab(4);
  f.buildhomophily("m", "m");
  f.buildhomophily("f", "f");
  f.buildhomophily("", "");
  f.buildhomophily("m", "f");
  f.endtab();
  EXPECT_FLOAT_EQ(f.same.p, 0.75);
  EXPECT_FLOAT_EQ(f.different.p, 0.25);
}

TEST(orbcrosstab, chisquaredegreesoffreedomandyule) {
  tcrosstab t;
  auto add = [&](const std::string& a, const std::string& b, int times) {
    for (int i = 0; i < times; ++i) t.addstringcase(a, b);
  };
  // Rows b then a as they appear; printed and counted in label order.
  add("b", "y", 5);
  add("b", "z", 10);
  add("a", "y", 10);
  add("a", "z", 5);
  EXPECT_TRUE(t.getstats());
  // Every expected count 7.5: 4 * 2.5^2 / 7.5.
  EXPECT_NEAR(t.chisq, 3.3333, 1e-4);
  EXPECT_EQ(t.df, 1);
  EXPECT_NEAR(t.chisqprob, 0.0679, 1e-4);  // tables: chi-square 3.333, 1 df
  EXPECT_NEAR(t.yulesq, 0.6, 1e-9);        // (100 - 25) / (100 + 25)
  EXPECT_EQ(t.f.getrowlabel(1), "a");
  EXPECT_EQ(t.f.iget(1, 1), 10);

  t.clear();
  for (const char* c : {"p", "q", "r"}) add("1", c, 2), add("2", c, 1);
  add("1", "p", 1);
  t.getstats();
  EXPECT_EQ(t.df, 2);

  // One row: df 0 and a zero chi-square, significance 1.
  t.clear();
  add("x", "u", 3);
  add("x", "v", 2);
  t.getstats();
  EXPECT_EQ(t.df, 0);
  EXPECT_DOUBLE_EQ(t.chisqprob, 1);
}

TEST(orbcrosstab, missingyuleandstatusandgrowth) {
  // Row 1 empty: a = b = 0, so a d + b c = 0 and Q is missing.
  tcrosstab t;
  t.addcase(2, 1);
  t.addcase(2, 2);
  t.getstats();
  EXPECT_GE(t.yulesq, 1E37);
  EXPECT_DOUBLE_EQ(t.chisqprob, 1);

  // 3 x 2 with row 1 empty: df 2 less the two empty cells, chi-square 6.
  t.clear();
  for (int i = 0; i < 3; ++i) t.addcase(2, 1), t.addcase(3, 2);
  EXPECT_FALSE(t.getstats());
  EXPECT_EQ(t.df, 0);
  EXPECT_NEAR(t.chisq, 6, 1e-9);
  EXPECT_DOUBLE_EQ(t.chisqprob, 1);

  std::int32_t status = 0;
  EXPECT_DOUBLE_EQ(chisquareprob(1e-8, 3, status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(chisquareprob(5.991, 2, status), 0.05, 1e-4);  // tables
  EXPECT_NEAR(chisquareprob(30.578, 15, status), 0.01, 1e-4);

  // Growing past the size asked for keeps every count.
  tcrosstab g(2, 2);
  for (int i = 0; i < 300; ++i) g.addstringcase("r" + std::to_string(i), "c" + std::to_string(i % 7));
  g.addstringcase("r0", "c0");
  g.getstats();
  EXPECT_EQ(g.tot, 301);
  EXPECT_EQ(g.f.nr, 300);
  EXPECT_EQ(g.f.iget(1, 1), 2);  // r0 sorts first, c0 first
}

const char* const compositionfile =
    "*Ego data\n"
    "id sex age\n"
    "1 M 30\n"
    "2 F 50\n"
    "*Alter data\n"
    "from to sex age agegroup grp\n"
    "1 A f 2 young a\n"
    "1 B f 4 young a\n"
    "1 C m x old b\n"
    "1 D ? 4x old ?\n"
    "2 E f 40 old b\n";

TEST_F(orbmeasures, compositionpercentagesfrequencesandcontinuous) {
  tglobaldata d({});
  load(d, compositionfile);
  runcomposition(d, {"sex"}, true, {"age"}, {true, true, true, true});
  EXPECT_EQ(measure(d, "sex:f", 1), "66.7");
  EXPECT_EQ(measure(d, "sex:m", 1), "33.3");
  EXPECT_EQ(measure(d, "sex:f", 2), "100.0");
  EXPECT_EQ(measure(d, "sex:m", 2), "");  // a category the ego lacks stays empty, not 0
  EXPECT_EQ(measure(d, "age:Avg", 1), "3.000");
  EXPECT_EQ(measure(d, "age:Tot", 1), "6.000");
  EXPECT_EQ(measure(d, "age:Min", 1), "2.000");
  EXPECT_EQ(measure(d, "age:Max", 1), "4.000");
  EXPECT_EQ(measure(d, "age:Avg", 2), "40.000");
  // Columns sorted by name after the first.
  EXPECT_EQ(header(*d.measuresgrid), (strings{"ID", "age:Avg", "age:Max", "age:Min", "age:Tot", "sex:f", "sex:m"}));

  // A second run writes into the same columns.
  runcomposition(d, {"sex"}, false, {}, {true, true, true, true});
  EXPECT_EQ(measure(d, "sex:f", 1), "2");
  EXPECT_EQ(measure(d, "sex:m", 1), "1");
  EXPECT_EQ(d.measuresgrid->colcount(), 7);
}

TEST_F(orbmeasures, heterogeneitycategoricalandcontinuous) {
  tglobaldata d({});
  load(d, compositionfile);
  runcatheterogeneity(d, {"grp"});
  EXPECT_EQ(measure(d, "grp:Het", 1), "0.444");  // a, a, b; the missing one left out
  EXPECT_EQ(measure(d, "grp:Iqv", 1), "0.889");
  EXPECT_EQ(measure(d, "grp:Het", 2), "0.000");

  runcontheterogeneity(d, {"age"});
  EXPECT_EQ(measure(d, "age:SD", 2), "0.000");  // one alter aged 40
  EXPECT_EQ(measure(d, "age:SD", 1), "1.000");  // 2 and 4 around 3

  // An alter variable is found by its whole name, else as the first column
  // that begins with the name.
  runcontheterogeneity(d, {"ag"});
  EXPECT_EQ(measure(d, "ag:SD", 1), "1.000");
}

TEST_F(orbmeasures, measurecolumnsandvariablesarefoundbytheirwholenames) {
  // Categories "f" and "fem", "1" and "10", "A" and "a" each get their own
  // column, in either order of first appearance; the variable "age" is
  // not the "age2" before it.
  tglobaldata d({});
  load(d,
       "*Ego data\n"
       "id\n"
       "1\n"
       "*Alter data\n"
       "from to age2 c age\n"
       "1 A 10 fem 1\n"
       "1 B 20 f 3\n"
       "1 C 30 f 5\n"
       "1 D 40 10 7\n"
       "1 E 50 1 9\n"
       "1 F 60 a 11\n"
       "1 G 70 A 13\n"
       "1 H 80 a 15\n");
  runcomposition(d, {"c"}, false, {"age"}, {true, false, false, false});
  EXPECT_EQ(measure(d, "c:fem", 1), "1");
  EXPECT_EQ(measure(d, "c:f", 1), "2");
  EXPECT_EQ(measure(d, "c:10", 1), "1");
  EXPECT_EQ(measure(d, "c:1", 1), "1");
  EXPECT_EQ(measure(d, "c:a", 1), "2");
  EXPECT_EQ(measure(d, "c:A", 1), "1");
  EXPECT_EQ(measure(d, "age:Avg", 1), "8.000");  // 1, 3, ..., 15, not age2's 45
  // Run again: the same columns, none added.
  const std::size_t columns = header(*d.measuresgrid).size();
  runcomposition(d, {"c"}, false, {"age"}, {true, false, false, false});
  EXPECT_EQ(header(*d.measuresgrid).size(), columns);
  EXPECT_EQ(measure(d, "c:f", 1), "2");
}

const char* const homophilyfile =
    "*Ego data\n"
    "id sex age\n"
    "1 M 30\n"
    "*Alter data\n"
    "from to sex age\n"
    "1 A M 30\n"
    "1 B M 34\n"
    "1 C F ?\n"
    "1 D ? 31\n";

TEST_F(orbmeasures, homophilysamepropeiandeuclideandistance) {
  tglobaldata d({});
  load(d, homophilyfile);
  const std::string report = file("homophily.txt");
  ASSERT_TRUE(runhomophily(d, {"SEX=SEX"}, {"age=age"}, report));
  // Alters M, M, F and one unknown: the unknown one is left out.
  EXPECT_EQ(measure(d, "SEX:SameProp", 1), "66.7");
  EXPECT_EQ(measure(d, "SEX:E-I", 1), "-0.3");  // (1 - 2) / 3
  // 30 against 30, 34, 31 (C unknown): sqrt(0 + 16 + 1) / 3.
  EXPECT_EQ(measure(d, "age:AvgEucDist", 1), realstr(0, 3, std::sqrt(17.0) / 3));
  // The population index leaves the unknown value out too: (1 - 2) / 3.
  EXPECT_EQ(slurp(report), "HOMOPHILY - Population-Level Statistics\n" + std::string(80, '_') +
                               "\n\n\nE-I index for SEX=SEX = -0.333\n");
}

// Unknown alters are neither the same as ego nor different, and no distance:
// each measure is over the alters with a value. An ego whose own value is
// unknown gets no measure.
TEST_F(orbmeasures, homophilyleavesunknownvaluesout) {
  tglobaldata d({});
  load(d,
       "*Ego data\nid sex age\ne1 F 30\ne2 ? ?\n"
       "*Alter data\nfrom to sex age\ne1 a F 30\ne1 b F 34\ne1 c ? ?\ne1 d ? ?\ne2 x F 20\n");
  const std::string report = file("h.txt");
  ASSERT_TRUE(runhomophily(d, {"SEX=SEX"}, {"age=age"}, report));
  EXPECT_EQ(measure(d, "SEX:SameProp", 1), "100.0");
  EXPECT_EQ(measure(d, "SEX:E-I", 1), "-1.0");          // (0 - 2) / 2
  EXPECT_EQ(measure(d, "age:AvgEucDist", 1), "2.000");  // sqrt(0 + 16) / 2
  EXPECT_EQ(measure(d, "SEX:SameProp", 2), "");
  EXPECT_EQ(measure(d, "SEX:E-I", 2), "");
  EXPECT_EQ(slurp(report), "HOMOPHILY - Population-Level Statistics\n" + std::string(80, '_') +
                               "\n\n\nE-I index for SEX=SEX = -1.000\n");

  // Only continuous pairs: the report holds its title alone.
  ASSERT_TRUE(runhomophily(d, {}, {"age=age"}, file("h2.txt")));
  EXPECT_EQ(slurp(file("h2.txt")), "HOMOPHILY - Population-Level Statistics\n" + std::string(80, '_') + "\n\n");
}

// Every continuous measure reads a cell one way: a missing cell and one
// that is no number ("abc") are left out of its sums and counts alike,
// never taken as 0. By hand: ego 1 (age 30) has alters "abc" and 34, ego 2
// (age 40) has 41, 43 and 45; among ego 2's alters C-D has strength 2 and
// D-E "abc".
TEST_F(orbmeasures, acellthatisnonumberisleftoutofeverycontinuousmeasure) {
  tglobaldata d({});
  load(d,
       "*Ego data\nid age\n1 30\n2 40\n"
       "*Alter data\nfrom to age\n1 A abc\n1 B 34\n2 C 41\n2 D 43\n2 E 45\n"
       "*Alter-Alter Ties\nfrom to s\nA B abc\nC D 2\nD E abc\n");
  // Composition first: "age:Avg" would find a column "age:AvgEucDist".
  runcomposition(d, {}, true, {"age"}, {true, true, true, true});
  runcontheterogeneity(d, {"age"});
  ASSERT_TRUE(runhomophily(d, {}, {"age=age"}, file("h.txt")));
  runstructuralholesperego(d, "", "s");
  struct tcase {
    const char* measure;
    int ego;
    const char* value;
  };
  const tcase cases[] = {
      {"age:AvgEucDist", 1, "4.000"},  // sqrt((34 - 30)^2) / the 1 alter with a number; "abc" as 0 gave 15.133
      {"age:AvgEucDist", 2, "1.972"},  // sqrt(1 + 9 + 25) / 3
      {"age:Avg", 1, "34.000"},       {"age:Tot", 1, "34.000"}, {"age:Min", 1, "34.000"}, {"age:Max", 1, "34.000"},
      {"age:Avg", 2, "43.000"},       {"age:SD", 1, "0.000"},   {"age:SD", 2, "1.633"},  // sqrt(8 / 3)
      {"SH:Density", 2, "0.400"},  // 2 over the 5 cells with a number; "abc" as 0 gave 2/6
  };
  for (const tcase& c : cases) EXPECT_EQ(measure(d, c.measure, c.ego), c.value) << c.measure << " of ego " << c.ego;
}

// A missing number is an empty cell in the grids and in every save, never
// the code 1E38 (which R and spreadsheets read as 10^38): ego 2's age, and
// the heterogeneity of ego 1, whose one alter's sex is unknown.
TEST_F(orbmeasures, missingnumbersareshownandsavedasmissing) {
  tglobaldata d({});
  load(d, "*Ego data\nid age\n1 30\n2 .\n*Alter data\nfrom to sex w\n1 A ? ?\n2 B m 2\n");
  ASSERT_EQ(d.egosgrid->cell(1, 2), "");
  ASSERT_EQ(d.altersgrid->cell(4, 1), "");
  runcatheterogeneity(d, {"SEX"});
  EXPECT_EQ(measure(d, "SEX:Het", 1), "");
  EXPECT_EQ(measure(d, "SEX:Het", 2), "0.000");
  ASSERT_TRUE(d.savetovna(file("back.vna")));
  const std::string vna = test::readfile(file("back.vna"));
  EXPECT_EQ(vna.find("1E38"), std::string::npos) << vna;
  EXPECT_NE(vna.find("\"2\"\t\"\"\t\r\n"), std::string::npos) << vna;
  tglobaldata back({});
  ASSERT_TRUE(back.loadfromvna(file("back.vna")));
  EXPECT_EQ(back.egosgrid->cell(1, 0), "age");  // still numeric
  EXPECT_EQ(back.egosgrid->cell(1, 2), "");
  EXPECT_EQ(back.altersgrid->cell(4, 0), "w");
  EXPECT_EQ(measure(back, "SEX:Het", 1), "");
  for (int tof : {1, 3}) {
    const std::string out = file("s" + std::to_string(tof));
    ASSERT_TRUE(saveall(d, out, tof, tglobaldata::savescope::all));
    EXPECT_EQ(test::readfile(out).find("1E38"), std::string::npos) << tof;
  }
  // The XML packet leaves the missing age out of ego 2's row, as a Null.
  ASSERT_TRUE(savetoxml(d, file("egos.xml")));
  const std::string xml = test::readfile(file("egos.xml"));
  EXPECT_NE(xml.find("<ROW ID=\"1\" age=\"30\"/><ROW ID=\"2\"/>"), std::string::npos) << xml;
  // An older file's measures section holds the code: shown as missing.
  tglobaldata old({});
  load(old, "*Ego data\nid age\n1 30\n2 40\n*Alter data\nfrom to\n1 A\n*Measures\nid m:Avg\n1 1E38\n2 2.5\n");
  EXPECT_EQ(measure(old, "m:Avg", 1), "");
  EXPECT_EQ(measure(old, "m:Avg", 2), "2.5");
}

TEST_F(orbmeasures, automaticpairsneedthesamename) {
  tglobaldata d({});
  load(d, "*Ego data\nid sex age\n1 M 30\n*Alter data\nfrom to sex age\n1 A 1 30\n");
  // The egos' sex is text (SEX), the alters' a number (sex).
  EXPECT_EQ(automaticpairs(d), (strings{"age=age"}));
}

const char* const crosstabfile =
    "*Ego data\n"
    "id sex\n"
    "1 M\n"
    "2 F\n"
    "3 F\n"
    "*Alter data\n"
    "from to sex p txt\n"
    "1 A M 1 u\n"
    "1 B F 2 v\n"
    "1 C ? 1 u\n"
    "2 A M 1 u\n"
    "2 D F 2 v\n"
    "2 E F 2 v\n"
    "3 F F 1 u\n"
    "*Alter-Alter Ties\n"
    "from to\n"
    "A B\n"
    "B C\n"
    "A D\n"
    "D E\n"
    "E A\n";

TEST_F(orbmeasures, egoaltercrosstabscountsthecompletepairs) {
  tglobaldata d({});
  load(d, crosstabfile);
  const std::string fn = file("output.txt");
  textfile out;
  out.assign(fn);
  ASSERT_EQ(out.rewrite(), 0);
  runegoaltercrosstabs(d, {"SEX"}, {"SEX"}, out);
  out.close();
  const std::string text = slurp(fn);
  EXPECT_EQ(text.rfind("CROSSTABS\n" + std::string(80, '_') + "\n", 0), 0u);
  EXPECT_NE(text.find("SEX (rows) versus SEX (cols)"), std::string::npos);
  // Seven pairs less the missing alter: M-M 1, M-F 1, F-M 1, F-F 3.
  EXPECT_NE(text.find("Yule's Q = 0.500"), std::string::npos);  // (3 - 1) / (3 + 1)
  EXPECT_NE(text.find("3.000"), std::string::npos);             // counts print with 3 decimals
  EXPECT_NE(text.find("with 1 degrees of freedom."), std::string::npos);
  EXPECT_NE(text.find("NOTE: Chi-square significance p-values are not adjusted for autocorrelation."),
            std::string::npos);
}

TEST_F(orbmeasures, alteraltercrosstabswithinegos) {
  tglobaldata d({});
  load(d, crosstabfile);
  const std::string fn = file("output.txt");
  textfile out;
  out.assign(fn);
  ASSERT_EQ(out.rewrite(), 0);
  runalteraltercrosstabs(d, {"p", "txt"}, out);
  out.close();
  const std::string text = slurp(fn);
  EXPECT_EQ(text.rfind("ALTER-ALTER CROSSTABS -- (Within egos)\n", 0), 0u);
  // Ego 1: A->B (1, 2) and B->C (2, 1); ego 2: A->D (1, 2), D->E (2, 2), E->A (2, 1).
  EXPECT_NE(text.find("Ego 1| P (rows) versus P (cols)"), std::string::npos);
  EXPECT_EQ(measure(d, "Y_p_p", 1), "-1.000");  // a = 0, b = 1, c = 1, d = 0
  EXPECT_EQ(measure(d, "Y_p_p", 2), "-1.000");  // a = 0, b = 1, c = 1, d = 1: (0 - 1) / (0 + 1)
  // Ego 3 has no alter-alter ties: an empty table, chi-square 0, significance 1.
  EXPECT_NE(text.find("Ego 3| P (rows) versus P (cols)"), std::string::npos);
  // Text alter variables never enter the tables: no Y_ column for them.
  EXPECT_EQ(measure(d, "Y_txt_p", 1), "absent");
  EXPECT_EQ(measure(d, "Y_txt_txt", 1), "absent");
}

TEST_F(orbmeasures, structuralholesofeachego) {
  struct holescase {
    const char* name;
    const char* ties;  // alter-alter ties
    const char* strength;
    const char *degree, *density, *effsize, *efficiency, *constraint, *hierarchy;
  };
  const holescase cases[] = {
      {"tied once", "A B 1\n", "", "2", "0.500", "1.000", "0.500", "1.125", "0.000"},
      // s(A, B) = 2: p(A, B) = 2/3, c(E, A) = (1/2 + 1/2 * 2/3)^2.
      {"tied both ways", "A B 1\nB A 1\n", "", "2", "1.000", "1.000", "0.500", "1.389", "0.000"},
      {"untied", "", "", "2", "0.000", "2.000", "1.000", "0.500", "0.000"},
      {"a row of value 0 is no tie", "A B 0\n", "", "2", "0.000", "2.000", "1.000", "0.500", "0.000"},
      {"strengths 3 and 1", "", "w", "2", "0.000", "2.000", "1.000", "0.625", nullptr},
  };
  for (const holescase& c : cases) {
    SCOPED_TRACE(c.name);
    tglobaldata d({});
    load(d, std::string("*Ego data\nid\nE\nF\n*Alter data\nfrom to w\nE A 3\nE B 1\nF A 1\n"
                        "*Alter-Alter Ties\nfrom to s\nX Y 1\n") +
                c.ties);
    runstructuralholesperego(d, c.strength, "");
    EXPECT_EQ(measure(d, "SH:Degree", 1), c.degree);
    EXPECT_EQ(measure(d, "SH:Density", 1), c.density);
    EXPECT_EQ(measure(d, "SH:Effsize", 1), c.effsize);
    EXPECT_EQ(measure(d, "SH:Efficiency", 1), c.efficiency);
    EXPECT_EQ(measure(d, "SH:Constraint", 1), c.constraint);
    if (c.hierarchy) {
      EXPECT_EQ(measure(d, "SH:Hierarchy", 1), c.hierarchy);
    }
    EXPECT_EQ(measure(d, "SH:Degree", 2), "");  // one alter: nothing written
  }
  // Three alters tied in a cycle: all alike, so Hierarchy is 0 (the float sum
  // rounds it to a tiny negative, which must not print as "-0.000"); each
  // alter's constraint is (1/3 + 2 * 1/3 * 1/3)^2 = 25/81, 75/81 in all.
  tglobaldata d({});
  load(d, "*Ego data\nid\nE\n*Alter data\nfrom to\nE A\nE B\nE C\n*Alter-Alter Ties\nfrom to\nA B\nB C\nC A\n");
  runstructuralholesperego(d, "", "");
  EXPECT_EQ(measure(d, "SH:Constraint", 1), "0.926");
  EXPECT_EQ(measure(d, "SH:Hierarchy", 1), "0.000");
}

// The ego program's saves (text, VNA, workbook) refuse a write-protected
// file and say a failure once, naming the file and the reason; the old file
// stays byte for byte.
TEST_F(orbmeasures, afailedsaveissaidonceandkeepstheoldfile) {
  tglobaldata d({});
  load(d, compositionfile);
  runcomposition(d, {}, true, {"age"}, {true, false, false, false});
  struct kind {
    int tof;
    const char* name;  // as given, and as written
    const char* written;
  };
  for (const kind k : {kind{1, "out.txt", "out.txt"}, kind{3, "out.vna", "out.vna"}, kind{0, "out.xls", "out.xlsx"}}) {
    SCOPED_TRACE(k.written);
    const std::string fn = file(k.written);
    std::ofstream(fn, std::ios::binary | std::ios::trunc) << "the old file";
    std::filesystem::permissions(fn, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    std::vector<std::string> said;
    {
      test::permissionsbind bound;
      VT_NEEDS(bound.binding(), "permission bits do not bind here");
      said = test::messagesinchild([&] { EXPECT_FALSE(saveall(d, file(k.name), k.tof)); });
    }
    EXPECT_EQ(slurp(fn), "the old file");
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? std::string() : said[0]);
    EXPECT_NE(said[0].find(fn), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("it is write-protected"), std::string::npos) << said[0];
    std::filesystem::permissions(fn, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace);
  }
  // A full disk for the text save: once, with the reason.
  const std::string fn = file("out.txt");
  const std::vector<std::string> said = test::messagesinchild([&] { EXPECT_FALSE(saveall(d, fn, 1)); }, 8);
  EXPECT_EQ(said, std::vector<std::string>{"Unable to write file " + fn + ": File too large"});
  EXPECT_EQ(slurp(fn), "the old file");
}

// Save to disk as text: a cell with a line break would split its row in the
// file; the save is refused by file and cell and the old file stays.
TEST_F(orbmeasures, atextsaverefusesacellthatwouldsplititsrow) {
  tglobaldata d({});
  load(d, compositionfile);
  d.egosgrid->setcell(1, 2, "F\nM");
  const std::string fn = file("out.txt");
  std::ofstream(fn, std::ios::binary | std::ios::trunc) << "the old file";
  const std::vector<std::string> said = test::messagesinchild([&] { EXPECT_FALSE(saveall(d, fn, 1)); });
  EXPECT_EQ(said,
            std::vector<std::string>{"ERROR: Cannot save " + fn + ": the cell in row 3, column 2 holds a line break."});
  EXPECT_EQ(slurp(fn), "the old file");
}

TEST_F(orbmeasures, saveallkinds) {
  tglobaldata d({});
  load(d, compositionfile);
  runcomposition(d, {}, true, {"age"}, {true, false, false, false});
  ASSERT_TRUE(saveall(d, file("out.txt"), 1));
  const std::string text = slurp(file("out.txt"));
  EXPECT_EQ(text.substr(0, text.find('\n')), "\"ID\"\t\"SEX\"\t\"age\"\t\"age:Avg\"\t");

  EXPECT_FALSE(saveall(d, file("out.##h"), 2));
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0], "VANTOR output not yet implemented.");
  EXPECT_FALSE(std::ifstream(file("out.##h")).good());

  // The workbook reads back with the same cells, the measure merged in.
  ASSERT_TRUE(saveall(d, file("out.xls"), 0));
  forms::tform holder("holder");
  tstringdb* back = holder.add<tstringdb>("back");
  back->loadfromexcel(file("out.xlsx"), 1, 0, 0, nullptr);
  ASSERT_EQ(back->colcount(), 4);
  ASSERT_EQ(back->rowcount(), 3);
  EXPECT_EQ(back->cell(3, 0), "age:Avg");
  EXPECT_EQ(back->cell(1, 2), "F");
  EXPECT_EQ(back->cell(3, 1), "3");  // a number, shown with its three decimals
  const excel::tcell avg = excel::readworkbook(file("out.xlsx")).sheets.at(0).at(1, 3);
  EXPECT_EQ(avg.kind, excel::cellkind::number);
  EXPECT_EQ(avg.number, 3);
  EXPECT_EQ(avg.decimals, 3);

  std::string written;
  ASSERT_TRUE(savetoxml(d, "\"" + file("data.xls") + "\"", &written));
  EXPECT_EQ(written, file("data.xml"));
  EXPECT_NE(slurp(written).find("DATAPACKET"), std::string::npos);
}

}  // namespace
}  // namespace vt::egonet
