// Pajek files in the drawing program: the sections of a network file, the
// vertices a file may not make, the writers, and partition and vector files
// as node attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/general/ucommon.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_pajekfiles.h"
#include "drawing/model/vs_selectors.h"
#include "drawing/model/vs_analyses.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/testsupport.h"

namespace vt::drawing::test {
namespace {

class pajektest : public drawfilestest {
 protected:
  pajektest() : drawfilestest("pajekfiles") {}
  static std::string readtext(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    std::erase(s, '\r');  // the text writer ends lines the platform's way
    return s;
  }
  // Each link as "from>to:weight in relation 1".
  static std::vector<std::string> ties(const TGraph& g) {
    std::vector<std::string> r;
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      std::ostringstream s;
      s << g.node(g.link(k).f).key() << ">" << g.node(g.link(k).t).key() << ":" << g.link(k).getweight(1);
      r.push_back(s.str());
    }
    return r;
  }
};

TEST_F(pajektest, SectionsGiveTheirTiesAndOtherLinesArePassedOver) {
  const std::string fn = writetext("trade.net",
                                   "A title line\n\n*Vertices 3\n1 \"a\" 0.1 0.2 0.5\n2 \"b b\" 0.9 0.8\n"
                                   "3 \"c\"\"q\"\n*Network other\n*Arcs\n1 2\n\n2 3 2.5\n*Edges\n1 3 4\n"
                                   "*Edgeslist\n2 1\n");
  TGraph g;
  adopt(g);
  bool hascoords = false;
  ASSERT_TRUE(readpajeknet(g, files, fn, hascoords));
  EXPECT_TRUE(hascoords);
  ASSERT_EQ(g.np, 3);
  EXPECT_EQ(g.node(2).key(), "b b");
  EXPECT_EQ(g.node(3).labeltext, "c\"q");
  EXPECT_EQ(g.attribute(1, 0), "a");
  EXPECT_EQ(g.alist, std::vector<std::string>({"ID"}));
  EXPECT_EQ(g.rlist, std::vector<std::string>({"trade"}));
  // An arc one link, an edge two, an edge list two per partner.
  EXPECT_EQ(ties(g),
            std::vector<std::string>({"a>b b:1", "b b>c\"q:2.5", "a>c\"q:4", "c\"q>a:4", "b b>a:1", "a>b b:1"}));
  // Coordinates: node 1 left of node 2 and above it.
  EXPECT_LT(g.node(1).x, g.node(2).x);
  EXPECT_LT(g.node(1).y, g.node(2).y);
  EXPECT_TRUE(messages().empty());
}

// An unknown tie is no tie from the moment the file opens: a value that is
// no number, and the missing code, are held as unknown (never as 1), and
// the links that fail the relation selector's test (> 0 by default) are
// hidden at once, as a click in the relation list would hide them. Known
// ties p1-p3, p2-p4, p5-p6 alone: degree 1 and betweenness 0 for every
// node (networkx agrees); with the hidden links counted p6 had degree 3.
TEST_F(pajektest, UnknownZeroAndNegativeTiesAreHiddenFromTheStart) {
  const std::string fn = writetext("unknown.net",
                                   "*Vertices 6\n1 \"p1\"\n2 \"p2\"\n3 \"p3\"\n4 \"p4\"\n5 \"p5\"\n6 \"p6\"\n"
                                   "*Edges\n1 3 1\n2 4 2\n4 5 ?\n5 6 4\n3 6 0\n2 6 -1\n*Arcs\n1 4 1E38\n6 1 x\n");
  TGraph g;
  adopt(g);
  bool hascoords = true;
  ASSERT_TRUE(readpajeknet(g, files, fn, hascoords));
  ASSERT_EQ(g.nl, 14);
  std::vector<std::string> shown;
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) shown.push_back(g.node(g.link(k).f).key() + ">" + g.node(g.link(k).t).key());
  EXPECT_EQ(shown, (std::vector<std::string>{"p1>p3", "p3>p1", "p2>p4", "p4>p2", "p5>p6", "p6>p5"}));
  // The values stay as read: 0 and -1 kept, the unknowns unknown.
  EXPECT_EQ(g.link(9).getweight(1), 0.0f);
  EXPECT_EQ(g.link(11).getweight(1), -1.0f);
  for (std::int32_t k : {5, 6, 13, 14}) EXPECT_TRUE(ismissing(g.link(k).getweight(1))) << k;
  setnetworkstatus(g, files);
  EXPECT_EQ(files.tiestatus, "6 ties.");
  // The selector applied afterwards shows the same links.
  ttieselector sel;
  ASSERT_TRUE(ts_refresh(g, sel));
  EXPECT_EQ(ts_apply(g, sel, files), 6);

  undirectedcentrality(g, nullptr, -1);
  const auto at = [&](const std::string& name) {
    return static_cast<std::int32_t>(std::find(g.alist.begin(), g.alist.end(), name) - g.alist.begin());
  };
  for (std::int32_t v = 1; v <= 6; ++v) {
    EXPECT_EQ(g.attribute(v, at("Degree")), "1") << v;
    EXPECT_NEAR(std::stod(g.attribute(v, at("Betweenness"))), 0, 1e-9) << v;
  }
}

TEST_F(pajektest, TwoModeVerticesAreMarkedAndStyledByMode) {
  const std::string fn =
      writetext("aff.net", "*Vertices 6 2\n1 \"p1\"\n2 \"p2\"\n3 \"p3\"\n4 \"p4\"\n5 \"e1\"\n6 \"e2\"\n*Arcs\n1 5\n");
  TGraph g;
  adopt(g);
  bool hascoords = true;
  ASSERT_TRUE(readpajeknet(g, files, fn, hascoords));
  EXPECT_FALSE(hascoords);  // the caller lays it out
  ASSERT_EQ(g.alist, std::vector<std::string>({"ID", "*Mode"}));
  for (std::int32_t v = 1; v <= 6; ++v) EXPECT_EQ(g.attribute(v, 1), v <= 4 ? "1" : "2") << v;
  EXPECT_EQ(g.node(1).color, g.node(4).color);
  EXPECT_EQ(g.node(5).color, g.node(6).color);
  EXPECT_NE(g.node(1).color, g.node(5).color);
  EXPECT_NE(g.node(1).shape, g.node(5).shape);
  EXPECT_EQ(ties(g), std::vector<std::string>({"p1>e1:1"}));
}

TEST_F(pajektest, VerticesAndTiesOutsideTheHeaderAreRefusedAndReported) {
  const std::string fn =
      writetext("bad.net", "*Vertices 2\n1 \"x\"\n999999999 \"y\"\nzz \"w\"\n2 \"z\"\n*Arcs\n1 7\n1 2\n0 1\n");
  TGraph g;
  adopt(g);
  bool hascoords = false;
  ASSERT_TRUE(readpajeknet(g, files, fn, hascoords));
  EXPECT_EQ(g.np, 2);  // no node beyond the header's count
  EXPECT_EQ(g.node(2).key(), "z");
  EXPECT_EQ(ties(g), std::vector<std::string>({"x>z:1"}));
  ASSERT_EQ(files.readnotes.size(), 2u);
  EXPECT_NE(files.readnotes[0].find("2 ties"), std::string::npos) << files.readnotes[0];
  EXPECT_NE(files.readnotes[1].find("2 vertex lines"), std::string::npos) << files.readnotes[1];
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].find("line 7: 1 7"), std::string::npos) << messages()[0];
}

// "*Vertices 2 2" makes a 2 x 2 matrix of which only the rows have vertices:
// a matrix value in a column is a tie to a vertex that does not exist.
TEST_F(pajektest, MatrixCellsOfAColumnWithoutAVertexAreDropped) {
  const std::string fn = writetext("cols.net", "*Vertices 2 2\n1 \"a\"\n2 \"b\"\n*Matrix\n0 1\n2.5 0\n");
  TGraph g;
  adopt(g);
  bool hascoords = false;
  ASSERT_TRUE(readpajeknet(g, files, fn, hascoords));
  EXPECT_EQ(g.np, 2);
  EXPECT_TRUE(ties(g).empty());
  ASSERT_EQ(files.readnotes.size(), 1u);
  EXPECT_NE(files.readnotes[0].find("2 ties"), std::string::npos) << files.readnotes[0];
}

// A label longer than a label keeps is cut, said once for the file.
TEST_F(pajektest, LongLabelsAreCutWithOneNote) {
  const std::string fn = writetext("long.net", "*Vertices 3\n1 \"" + std::string(4'000'000, 'x') + "\"\n2 b\n3 " +
                                                   std::string(256, 'z') + "\n*Arcs\n1 2\n");
  TGraph g;
  adopt(g);
  bool hascoords = false;
  bool ok = false;
  vt::test::expectwithinbudget(
      "a label of 4 MB", [&] { ok = readpajeknet(g, files, fn, hascoords); }, 5, 100);
  ASSERT_TRUE(ok);
  ASSERT_EQ(g.np, 3);
  EXPECT_EQ(g.node(1).key(), std::string(255, 'x'));
  EXPECT_EQ(g.node(3).key(), std::string(255, 'z'));
  ASSERT_EQ(files.readnotes.size(), 1u);
  EXPECT_EQ(files.readnotes[0].rfind("NOTE: 2 vertex labels are longer than the 255 characters a label keeps and "
                                     "were cut (the first in line 2: 1 \"xxx",
                                     0),
            0u)
      << files.readnotes[0];
}

// File > Open of a file of one line of 64 MB: the line is walked over, its
// words counted, and the file refused naming it, in a part of its size.
TEST_F(pajektest, AOneLineFileIsRefusedNamingItsLine) {
  const std::string fn =
      vt::test::writerepeated(file("long.net"), "*Vertices 3\n*Arcslist\n1 ", "2 ", std::size_t{64} << 20, "\n");
  TGraph g;
  adopt(g);
  bool hascoords = false;
  const bool fromhere = vt::test::resetpeakmemory();
  const long before = fromhere ? vt::test::procmegabytes("VmRSS") : vt::test::peakmegabytes();
  EXPECT_FALSE(readpajeknet(g, files, fn, hascoords));
  EXPECT_LT((fromhere ? vt::test::procmegabytes("VmHWM") : vt::test::peakmegabytes()) - before, 48);
  EXPECT_EQ(messages(), std::vector<std::string>({"Error: Line 3 of the Pajek file " + fn +
                                                  " holds 33554433 words, more than the 1048576 a line of a network "
                                                  "file can hold: the file is not read."}));
}

TEST_F(pajektest, UnreadableFilesFail) {
  TGraph g;
  bool hascoords = false;
  const std::string missing = file("none.net");
  EXPECT_FALSE(readpajeknet(g, files, missing, hascoords));
  EXPECT_EQ(messages(), std::vector<std::string>({"Can't seem to open " + missing}));
  sys::scriptedhandler().clear();
  // A count the lines cannot hold sizes nothing.
  smatrix m;
  EXPECT_FALSE(readpajekvector(writetext("short.clu", "*Vertices 1000000000\n1\n"), m));
  EXPECT_EQ(messages().size(), 1u);
}

// A link whose value in the current relation is missing (a VNA tie read
// with missing values kept) is no tie there: no arc, and one box says how
// many were left out.
TEST_F(pajektest, NetFileLeavesOutTiesMissingInTheCurrentRelation) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}, {2, 3}, {1, 3}});
  g.currentrel = 1;
  g.link(1).safeputweight(1, 1E38f);
  g.link(3).safeputweight(1, 2.5f);
  const std::string fn = file("missing.net");
  ASSERT_TRUE(savepajeknet(g, fn));
  const std::string text = readtext(fn);
  EXPECT_EQ(text.substr(text.find("*Arcs")), "*Arcs\n      2      3    1.0000\n      1      3    2.5000\n");
  EXPECT_EQ(messages(), std::vector<std::string>{"1 tie has a missing value in the current relation and was left "
                                                 "out of " +
                                                 fn + "."});
}

TEST_F(pajektest, NetFileHoldsTheVisibleNodesRenumberedAndReadsBack) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}, {2, 3}, {1, 3}});
  g.currentrel = 1;
  g.link(3).safeputweight(1, 2.5f);
  g.node(2).active = false;
  const std::string fn = file("out.net");
  ASSERT_TRUE(savepajeknet(g, fn));
  // x 40, 80, 120 rescale to 0.1, 0.5, 0.9; equal y's to the middle.
  EXPECT_EQ(readtext(fn),
            "*Vertices 2\n     1 \"A\"    0.1000    0.5000\n     2 \"C\"    0.9000    0.5000\n*Arcs\n"
            "      1      2    2.5000\n");
  TGraph back;
  adopt(back);
  bool hascoords = false;
  ASSERT_TRUE(readpajeknet(back, files, fn, hascoords));
  EXPECT_TRUE(hascoords);
  ASSERT_EQ(back.np, 2);
  EXPECT_EQ(back.node(1).key(), "A");
  EXPECT_EQ(back.node(2).key(), "C");
  EXPECT_EQ(ties(back), std::vector<std::string>({"A>C:2.5"}));
}

TEST_F(pajektest, PartitionsRankTextsAndKeepNumbers) {
  TGraph g;
  adopt(g);
  buildgraph(g, 4, {});
  g.alist = {"ID", "kind", "score"};
  const char* kinds[] = {"a", "b", "a", "c"};
  const char* scores[] = {"7.3125", "2", "0.000123456789", "zz"};
  for (std::int32_t i = 1; i <= 4; ++i) {
    g.node(i).safeputattrib(1, kinds[i - 1]);
    g.node(i).safeputattrib(2, scores[i - 1]);
  }
  g.node(4).active = false;  // its text neither counts for numbers nor is written
  const std::string clu = file("kind.clu"), vec = file("score.vec");
  ASSERT_TRUE(savepajekpartition(g, clu, 1, 0));
  EXPECT_EQ(readtext(clu), "*Vertices 3\n1\n2\n1\n");
  g.currentattr = 2;
  ASSERT_TRUE(savepajekpartition(g, vec, -1, 7));
  // Every digit kept, so the values read back as they were.
  EXPECT_EQ(readtext(vec), "*Vertices 3\n7.3125\n2\n0.000123456789\n");
  std::vector<double> v;
  EXPECT_FALSE(getnumericattribute(g, 0, v));
  EXPECT_FALSE(getnumericattribute(g, 3, v));
  EXPECT_FALSE(getnumericattribute(g, 1, v));
}

// An unknown value ("?" or empty) is written as Pajek's unknown code, not
// as a 0 or a class of its own, said once, and read back as unknown.
TEST_F(pajektest, UnknownValuesAreWrittenAsPajeksCode) {
  TGraph g;
  adopt(g);
  buildgraph(g, 4, {});
  g.alist = {"ID", "kind", "age"};
  const char* kinds[] = {"a", "?", "b", ""};
  const char* ages[] = {"23", "?", "40", ""};
  for (std::int32_t i = 1; i <= 4; ++i) {
    g.node(i).safeputattrib(1, kinds[i - 1]);
    g.node(i).safeputattrib(2, ages[i - 1]);
  }
  const std::string clu = file("kind.clu"), vec = file("age.vec");
  ASSERT_TRUE(savepajekpartition(g, clu, 1, 0));
  EXPECT_EQ(readtext(clu), "*Vertices 4\n1\n9999998\n2\n9999998\n");
  EXPECT_EQ(messages().back(), "2 missing values of attribute kind were written to " + clu +
                                   " as 9999998, Pajek's code for an unknown value.");
  ASSERT_TRUE(savepajekpartition(g, vec, 2, 7));
  // Still a number column: 23 and 40 as they are, not ranks.
  EXPECT_EQ(readtext(vec), "*Vertices 4\n23\n9999998\n40\n9999998\n");
  g.alist = {"ID"};
  files.attributefile = vec;
  ASSERT_TRUE(loadattributefile(g, files, 2));
  EXPECT_EQ(g.attribute(1, 1), "    23.000");
  EXPECT_EQ(g.attribute(2, 1), "?");
  EXPECT_EQ(g.attribute(4, 1), "?");
}

TEST_F(pajektest, PartitionAndVectorFilesBecomeAttributes) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {});
  g.alist = {"ID"};
  files.attributefile = writetext("groups.clu", "*Vertices 3\n2\n\n1\nx\n");
  ASSERT_TRUE(loadattributefile(g, files, 2));
  ASSERT_EQ(g.alist, std::vector<std::string>({"ID", "groups"}));
  EXPECT_EQ(g.attribute(1, 1), "     2.000");
  EXPECT_EQ(g.attribute(2, 1), "     1.000");
  EXPECT_EQ(g.attribute(3, 1), "?");
}

TEST_F(pajektest, ExportDialogsAppendTheirExtension) {
  TGraph g;
  g.alist = {"ID", "kind"};
  tsavepajekcolumn d;
  choosepajekattribute(g, d, 1, ".clu");
  EXPECT_EQ(d.filename, "kind.clu");
  EXPECT_EQ(pajekcolumnname("my.file", ".vec"), "my.file");
  EXPECT_EQ(pajekcolumnname("scores", ".vec"), "scores.vec");
}

}  // namespace
}  // namespace vt::drawing::test
