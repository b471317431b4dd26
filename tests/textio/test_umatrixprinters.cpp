// The labelled and partitioned printers, the cluster diagrams and the
// partition recoding, against layouts worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/firstgen/ulmatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "core/firstgen/uvector.h"
#include "platform/system/parallel.h"
#include "tests/textio/textiotest.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/upartitionrecode.h"

using namespace vt;

namespace {

using textlines = std::vector<std::string>;

class Printers : public vt::test::textiotest {
 protected:
  // The lines a log got between its header and its closing block.
  textlines logged(const std::function<void(logfile&)>& print) {
    logfile log("Test", "");
    const std::string name = log.fn;
    print(log);
    log.closelogfile();
    std::string text = readall(name);
    std::erase(text, '\r');
    textlines all;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
      all.push_back(text.substr(start, p - start));
    return textlines(all.begin() + std::min<std::size_t>(3, all.size()), all.end());  // after title, rule, empty line
  }
};

using vt::test::fillmatrix;
using vt::test::setlabels;

void mpsetclasses(tdsl& v, const std::vector<std::int32_t>& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()));
  for (std::size_t k = 0; k < l.size(); ++k) v.cell[k + 1] = l[k];
}

void mpsetsi(sivector& v, const std::vector<int>& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()));
  for (std::size_t k = 0; k < l.size(); ++k) v[static_cast<std::int32_t>(k) + 1] = static_cast<smallint>(l[k]);
}

std::vector<int> mpvalues(const sivector& v) {
  std::vector<int> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v[i]);
  return r;
}

// The 2 x 3 "Example" with rows a and bb.
void mpexample(tsmat& m) {
  fillmatrix(m, {{1, 0, 2.5}, {0, 3, 9}});
  m.title = "Example";
  setlabels(m.rdvn, {"a", "bb"});
}

}  // namespace

TEST_F(Printers, LabelledExample) {
  tsmat m;
  mpexample(m);
  EXPECT_EQ(printed([&](textfile& f) { writelabelledtsmat(f, m, 80, "0", 1, 1, 4); }),
            (textlines{"", "Example", "", "          1   2   3", "        --- --- ---", "  1  a  1.0 0.0 2.5",
                       "  2 bb  0.0 3.0 9.0", ""}));
  // The same matrix in the first generation, with a multiplier and a zero text.
  smatrix g;
  ASSERT_EQ(g.allocsize(2, 3), 0);
  for (std::int32_t i = 1; i <= 2; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) g.fput(i, j, m.fget(i, j));
  g.title = "Example";
  g.rdvn.allocsize(2);
  g.rdvn.lput(1, "a");
  g.rdvn.lput(2, "bb");
  EXPECT_EQ(printed([&](textfile& f) { writelabelledmatrix(f, g, 80, ".", 2, 0, 3); }),
            (textlines{"", "Example", "", "         1  2  3", "        -- -- --", "  1  a   2  .  5",
                       "  2 bb   .  6 18", ""}));
}

TEST_F(Printers, LabelledBlocksFitThePage) {
  struct row {
    std::int32_t cols, page;
    std::vector<std::size_t> blocks;
  } cases[] = {
      {3, 20, {3}},  // (20 - 4 - 4) div 4 = 3
      {10, 20, {3, 3, 3, 1}},
      {10, 10, {10}},  // a quotient of 0: one block
      {10, 80, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cols);
    tsmat m;
    fillmatrix(m, {std::vector<double>(static_cast<std::size_t>(c.cols), 1),
                   std::vector<double>(static_cast<std::size_t>(c.cols), 2)});
    setlabels(m.rdvn, {"a", "bb"});
    std::vector<std::size_t> widths;
    for (const std::string& l : printed([&](textfile& f) { writelabelledtsmat(f, m, c.page, "0", 1, 0, 4); }))
      if (l.find("---") != std::string::npos) widths.push_back((l.size() - 7) / 4);
    EXPECT_EQ(widths, c.blocks);
  }
}

TEST_F(Printers, VerticalColumnNumbers) {
  tsmat m;
  fillmatrix(m, {std::vector<double>(120, 1)});
  const textlines l = printed([&](textfile& f) { writelabelledtsmat(f, m, 100000, "0", 1, 0, 2); });
  // No labels: L = 1, so the numbers start after 4 blanks, one digit a field.
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[1].substr(0, 4 + 2 * 10), std::string(24, ' '));  // hundreds: only from 100 on
  EXPECT_EQ(l[2].substr(0, 4 + 2 * 10), std::string(23, ' ') + "1");
  EXPECT_EQ(l[3].substr(0, 4 + 2 * 10), "     1 2 3 4 5 6 7 8 9 0");
  EXPECT_EQ(l[2].substr(4 + 2 * 9, 2 * 2), " 1 1");   // tens of 10 and 11
  EXPECT_EQ(l[1].substr(4 + 2 * 99, 2 * 2), " 1 1");  // 100 and 101
  EXPECT_EQ(l[4].substr(0, 6), "     -");
}

TEST_F(Printers, PartitionedColumnClasses) {
  tsmat m;
  mpexample(m);
  tdsl none, cols;
  mpsetclasses(cols, {1, 2, 1});
  EXPECT_EQ(printed([&](textfile& f) { writepartitionedtsmat(f, m, none, "0", 1, 1, 4, 80, cols); }),
            (textlines{"Example", "", "           1   3     2  ", "        --------------- ",
                       "  1  a | 1.0 2.5 |   0 |", "  2 bb |   0 9.0 | 3.0 |", "        ----------------", "", ""}));
}

TEST_F(Printers, PartitionedRowClassesAndFirstGeneration) {
  smatrix g;
  ASSERT_EQ(g.allocsize(3, 2), 0);
  const float v[3][2] = {{1, 2}, {3, 4}, {5, 1E38f}};
  for (std::int32_t i = 1; i <= 3; ++i)
    for (std::int32_t j = 1; j <= 2; ++j) g.fput(i, j, v[i - 1][j - 1]);
  missingsymbol = "?";
  sivector rows, none;
  mpsetsi(rows, {2, 1, 2});
  // Without labels L = 1: " |" right-aligned in 2; a rule between the classes.
  EXPECT_EQ(printed([&](textfile& f) { writepartitionedmatrix(f, g, rows, "0", 1, 0, 3, 80, none); }),
            (textlines{"       1  2  ", "     ------- ", "  2 |  3  4 |", "    ---------", "  1 |  1  2 |",
                       "  3 |  5  ? |", "     --------", "", ""}));
  // A partition that does not cover every row prints nothing.
  sivector shortp;
  mpsetsi(shortp, {1, 2});
  bool printedit = true;
  EXPECT_EQ(printed([&](textfile& f) { printedit = writepartitionedmatrix(f, g, shortp, "0", 1, 0, 3, 80, none); }),
            textlines{});
  EXPECT_FALSE(printedit);
}

// ---- cluster diagrams -------------------------------------------------------------

namespace {

// Levels {1,2}{3}{4}, {1,2}{3,4}, {1,2,3,4}.
void fourlevels(simatrix& p) {
  ASSERT_EQ(p.allocsize(3, 4), 0);
  const int lab[3][4] = {{2, 2, 3, 4}, {2, 2, 4, 4}, {4, 4, 4, 4}};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i) p.setvalue(k + 1, i + 1, static_cast<std::int16_t>(lab[k][i]));
  p.rdvn.allocsize(3);
  p.rdvn.lput(1, "1.000");
  p.rdvn.lput(2, "2.000");
  p.rdvn.lput(3, "3.000");
}

}  // namespace

TEST_F(Printers, LandscapeDiagram) {
  simatrix p;
  fourlevels(p);
  sivector order;
  EXPECT_EQ(sortclustercolumns(p, order, true, 0), 0);
  EXPECT_EQ(mpvalues(order), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(printed([&](textfile& f) {
              writeclusterdiagram(f, p, order, "Level", "Hierarchical Clustering", false, 'X', 80, 0);
            }),
            (textlines{"HIERARCHICAL CLUSTERING", "", "Level   1 2 3 4", "-----   - - - -", "1.000   XXX . .",
                       "2.000   XXX XXX", "3.000   XXXXXXX", "", ""}));
}

TEST_F(Printers, LandscapeLabelsAndNodeNumbers) {
  simatrix p;
  ASSERT_EQ(p.allocsize(1, 10), 0);
  for (std::int32_t i = 1; i <= 10; ++i) p.setvalue(1, i, static_cast<std::int16_t>(i <= 2 ? 2 : i));
  p.cdvn.allocsize(10);
  for (std::int32_t i = 1; i <= 10; ++i) p.cdvn.lput(i, i == 1 ? "Abcdefghijklmn" : "n");
  sivector order;
  sortclustercolumns(p, order, true, 0);
  const textlines l = printed([&](textfile& f) { writeclusterdiagram(f, p, order, "Lev", "", false, '#', 80, 0); });
  // 11 label lines (the 14-character label cut), an empty line, tens and units, the rule.
  ASSERT_EQ(l.size(), 11u + 1 + 2 + 1 + 1 + 2);
  EXPECT_EQ(l[0], "      A                  ");
  EXPECT_EQ(l[10], "      k n n n n n n n n n");
  EXPECT_EQ(l[12], "                        1");
  EXPECT_EQ(l[13], "Lev   1 2 3 4 5 6 7 8 9 0");
  EXPECT_EQ(l[15], "      ### . . . . . . . .");
}

// A long landscape diagram of a 16-bit matrix has its lines made on several
// threads; it prints line for line as the same levels in a 32-bit matrix,
// whose lines are made one by one.
TEST_F(Printers, LongLandscapeDiagramOnSeveralThreads) {
  const std::int32_t n = 700;
  simatrix p;
  lmatrix q;
  ASSERT_EQ(p.allocsize(n - 1, n), 0);
  ASSERT_EQ(q.allocsize(n - 1, n), 0);
  p.rdvn.allocsize(n - 1);
  q.rdvn.allocsize(n - 1);
  // Level k joins node k + 1 into the cluster of a node before it.
  std::vector<std::int32_t> lab(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) lab[static_cast<std::size_t>(i)] = i;
  for (std::int32_t k = 1; k < n; ++k) {
    const std::int32_t from = lab[static_cast<std::size_t>(k + 1)],
                       to = lab[static_cast<std::size_t>((k * 37 + 11) % k + 1)];
    for (std::int32_t i = 1; i <= n; ++i)
      if (lab[static_cast<std::size_t>(i)] == from) lab[static_cast<std::size_t>(i)] = to;
    for (std::int32_t i = 1; i <= n; ++i) {
      p.setvalue(k, i, static_cast<std::int16_t>(lab[static_cast<std::size_t>(i)]));
      q.setvalue(k, i, lab[static_cast<std::size_t>(i)]);
    }
    p.rdvn.lput(k, std::to_string(k) + ".0");
    q.rdvn.lput(k, std::to_string(k) + ".0");
  }
  sivector order;
  ASSERT_EQ(sortclustercolumns(p, order, true, 0), 0);
  sys::setthreadcount(4);
  const textlines many =
      printed([&](textfile& f) { writeclusterdiagram(f, p, order, "Level", "T", false, 'X', 80, 0); });
  sys::setthreadcount(0);
  const textlines one =
      printed([&](textfile& f) { writeclusterdiagram(f, q, order, "Level", "T", false, 'X', 80, 0); });
  ASSERT_EQ(many.size(), static_cast<std::size_t>(n - 1) + 8);
  EXPECT_EQ(many, one);
  // Title, empty line, hundreds, tens, units, rule; then level 1 joins nodes 1 and 2.
  EXPECT_EQ(many[6].substr(0, 14), "  1.0   XXX . ");
}

TEST_F(Printers, PortraitDiagram) {
  simatrix p;
  fourlevels(p);
  sivector order;
  sortclustercolumns(p, order, true, 0);
  EXPECT_EQ(printed([&](textfile& f) { writeclusterdiagramint(f, p, order, "Level", "", false, 'X', 0, 0); }),
            (textlines{"  321", "  ...", "  000", "  000", "  000", "  ---", "1 XXX", "  XXX", "2 XXX", "  X  ",
                       "3 XX:", "  XX ", "4 XX:", "", ""}));
}

TEST_F(Printers, SortMakesClustersContiguous) {
  // Levels fine to coarse over 5 nodes: {1,4}{2}{3,5}, then {1,4}{2,3,5}.
  simatrix p;
  ASSERT_EQ(p.allocsize(2, 5), 0);
  const int lab[2][5] = {{4, 2, 5, 4, 5}, {4, 5, 5, 4, 5}};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 5; ++i) p.setvalue(k + 1, i + 1, static_cast<std::int16_t>(lab[k][i]));
  sivector order;
  sortclustercolumns(p, order, true, 5);
  const std::vector<int> o = mpvalues(order);
  auto pos = [&](int node) { return std::find(o.begin(), o.end(), node) - o.begin(); };
  EXPECT_EQ(std::abs(pos(1) - pos(4)), 1);
  EXPECT_EQ(std::abs(pos(3) - pos(5)), 1);
  EXPECT_LT(std::max(pos(1), pos(4)), std::min({pos(2), pos(3), pos(5)}));
}

TEST_F(Printers, SortComparesLabelsLevelByLevel) {
  // Labels that are not nested, nodes 2 and 4 alike. The Shell sort (gaps 2,
  // 1) worked by hand on the label pairs: coarse level first with reverse,
  // the given order of levels without.
  simatrix p;
  ASSERT_EQ(p.allocsize(2, 4), 0);
  const int lab[2][4] = {{3, 1, 2, 1}, {1, 2, 1, 2}};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 4; ++i) p.setvalue(k + 1, i + 1, static_cast<std::int16_t>(lab[k][i]));
  sivector order;
  sortclustercolumns(p, order, true, 4);
  EXPECT_EQ(mpvalues(order), (std::vector<int>{3, 1, 2, 4}));
  sortclustercolumns(p, order, false, 4);
  EXPECT_EQ(mpvalues(order), (std::vector<int>{2, 4, 3, 1}));
}

// Random levels, nested (each level joins two clusters of the last) or not
// (few labels, many nodes alike): the order is the Shell sort of the nodes'
// dense ranks among their label sequences, the ranks found here by sorting
// the sequences whole.
TEST_F(Printers, SortMatchesTheRanksOfWholeLabelSequences) {
  std::uint32_t seed = 77;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (bool nested : {true, false})
    for (bool reverse : {true, false}) {
      const std::int32_t n = 90, K = nested ? n - 1 : 12;
      simatrix p;
      ASSERT_EQ(p.allocsize(K, n), 0);
      std::vector<int> lab(static_cast<std::size_t>(n) + 1);
      for (std::int32_t i = 1; i <= n; ++i) lab[static_cast<std::size_t>(i)] = i;
      for (std::int32_t k = 1; k <= K; ++k) {
        if (nested) {
          const int a = lab[static_cast<std::size_t>(1 + next() % n)];
          int b = a;
          while (b == a) b = lab[static_cast<std::size_t>(1 + next() % n)];
          for (int& l : lab)
            if (l == b) l = a;
        } else {
          for (std::int32_t i = 1; i <= n; ++i) lab[static_cast<std::size_t>(i)] = static_cast<int>(1 + next() % 3);
        }
        for (std::int32_t i = 1; i <= n; ++i)
          p.setvalue(k, i, static_cast<std::int16_t>(lab[static_cast<std::size_t>(i)]));
      }
      std::vector<std::vector<int>> seq(static_cast<std::size_t>(n) + 1);
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t s = 1; s <= K; ++s)
          seq[static_cast<std::size_t>(i)].push_back(p.getvalue(reverse ? K + 1 - s : s, i));
      std::vector<std::vector<int>> distinct(seq.begin() + 1, seq.end());
      std::sort(distinct.begin(), distinct.end());
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      std::vector<int> want(static_cast<std::size_t>(n) + 1), rank(static_cast<std::size_t>(n) + 1);
      for (std::int32_t i = 1; i <= n; ++i) {
        want[static_cast<std::size_t>(i)] = i;
        rank[static_cast<std::size_t>(i)] = static_cast<int>(
            std::lower_bound(distinct.begin(), distinct.end(), seq[static_cast<std::size_t>(i)]) - distinct.begin());
      }
      for (std::int32_t gap = n / 2; gap > 0; gap /= 2)
        for (std::int32_t i = 1; i <= n - gap; ++i)
          for (std::int32_t j = i; j >= 1 && rank[static_cast<std::size_t>(want[static_cast<std::size_t>(j + gap)])] <
                                                 rank[static_cast<std::size_t>(want[static_cast<std::size_t>(j)])];
               j -= gap)
            std::swap(want[static_cast<std::size_t>(j)], want[static_cast<std::size_t>(j + gap)]);
      sivector order;
      ASSERT_EQ(sortclustercolumns(p, order, reverse, 0), 0);
      SCOPED_TRACE(testing::Message() << "nested " << nested << " reverse " << reverse);
      EXPECT_EQ(mpvalues(order), std::vector<int>(want.begin() + 1, want.end()));
    }
}

// ---- partition recoding -------------------------------------------------------------

TEST_F(Printers, Recoding) {
  sivector v, t;
  mpsetsi(v, {5, 3, 5, 9});
  ASSERT_EQ(recodeascending(v, t), 0);
  EXPECT_EQ(mpvalues(v), (std::vector<int>{2, 1, 2, 3}));
  EXPECT_EQ(mpvalues(t), (std::vector<int>{3, 5, 9}));

  sivector w;
  mpsetsi(w, {5, 3, 5, 9});
  dslvector tr, fr;
  ASSERT_EQ(recodeascendingfreq(w, tr, fr), 0);
  EXPECT_EQ(tr.n, 3);
  EXPECT_EQ((std::vector<int>{fr.iget(1), fr.iget(2), fr.iget(3)}), (std::vector<int>{1, 2, 1}));

  sivector a;
  mpsetsi(a, {5, 3, 5, 9});
  smallint k = 0;
  ASSERT_EQ(recodebyappearance(a, k), 0);
  EXPECT_EQ(mpvalues(a), (std::vector<int>{1, 2, 1, 3}));
  EXPECT_EQ(k, 3);

  tivec iv, itr, ifr;
  iv.allocsize(4);
  iv.setvalue(1, 70000), iv.setvalue(2, -4), iv.setvalue(3, 70000), iv.setvalue(4, 12);
  ASSERT_TRUE(recodeascendingivec(iv, itr, ifr));
  EXPECT_EQ((std::vector<int>{iv.getvalue(1), iv.getvalue(2), iv.getvalue(3), iv.getvalue(4)}),
            (std::vector<int>{3, 1, 3, 2}));
  EXPECT_EQ((std::vector<int>{itr.getvalue(1), itr.getvalue(2), itr.getvalue(3)}), (std::vector<int>{-4, 12, 70000}));
  EXPECT_EQ((std::vector<int>{ifr.getvalue(1), ifr.getvalue(2), ifr.getvalue(3)}), (std::vector<int>{1, 1, 2}));

  sivector e, et;
  ASSERT_EQ(recodeascending(e, et), 0);
  EXPECT_EQ(et.n, 0);

  sivector s, sf, sv;
  mpsetsi(s, {7, 7, 2, 7});
  ASSERT_EQ(tallyvalues(s, sf, sv), 0);
  EXPECT_EQ(mpvalues(sv), (std::vector<int>{7, 2}));
  EXPECT_EQ(mpvalues(sf), (std::vector<int>{3, 1}));
  EXPECT_EQ(mpvalues(s), (std::vector<int>{7, 7, 2, 7}));
}

TEST_F(Printers, TranslationReports) {
  dslvector tr, fr;
  tr.allocsize(2);
  tr[1] = 3;
  tr[2] = 5;
  fr.allocsize(2);
  fr[1] = 4;
  fr[2] = 1;
  EXPECT_EQ(logged([&](logfile& log) { writetranslation(log, tr, "Row partition"); }).size() >= 8, true);
  const textlines l = logged([&](logfile& log) { writetranslation(log, tr, "Row partition"); });
  EXPECT_EQ(textlines(l.begin(), l.begin() + 8),
            (textlines{"Warning: Row partition vector has been recoded.", "Here is a translation table:", "",
                       "  Old Code    New Code", "  ========    ========", "      3    =>     1", "      5    =>     2",
                       ""}));
  const textlines g = logged([&](logfile& log) { writetranslationfreq(log, tr, fr, "Row partition"); });
  EXPECT_EQ(textlines(g.begin(), g.begin() + 9),
            (textlines{"Warning: Row partition vector has been recoded.", "", "Here is a translation table:", "",
                       "  Old Code    New Code   Frequency", "  ========    ========   =========",
                       "      3    =>     1           4", "      5    =>     2           1", ""}));
}

TEST_F(Printers, ClassListing) {
  tivec part, tr, fr;
  part.allocsize(4);
  part.setvalue(1, 2), part.setvalue(2, 1), part.setvalue(3, 2), part.setvalue(4, 2);
  tr.allocsize(2);
  tr.setvalue(1, 0), tr.setvalue(2, 17);
  fr.allocsize(2);
  fr.setvalue(1, 1), fr.setvalue(2, 3);
  tstrvec labels;
  setlabels(labels, {"ann", "bob", "cy", "di"});
  const textlines l = logged([&](logfile& log) { writepartitionblocks(log, part, tr, labels, "Groups", fr); });
  EXPECT_EQ(
      textlines(l.begin(), l.begin() + 7),
      (textlines{"GROUPS", "", "Block    Value     Freq       Members:", "----- -------- --------   ---------------",
                 "    1       0       1    bob", "    2      17       3    ann cy di", ""}));
}

TEST_F(Printers, IntersectLabels) {
  tstrvec a, b, c, out;
  setlabels(a, {"a", "b", "c"});
  setlabels(b, {"b", "c", "d"});
  setlabels(c, {"c", "b"});
  EXPECT_TRUE(intersectlabels(out, {&a, &b, &c}, 3));
  ASSERT_EQ(out.n, 2);
  EXPECT_EQ(out.getvalue(1), "b");
  EXPECT_EQ(out.getvalue(2), "c");
}
