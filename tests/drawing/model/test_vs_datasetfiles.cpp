// Networks, 2-mode networks, attributes and coordinates read from datasets
// and DL files into the graph, and the graph written back as datasets, with
// round trips through the core dataset classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/utsmatds.h"
#include "drawing/model/vs_datasetfiles.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"

namespace vt::drawing::test {
namespace {

using vt::test::dsvalues;
using vt::test::readliteraldataset;
using vt::test::writeliteraldataset;

// Serves as both row and column labels: a network's two label sets name the same nodes. "c" is
// node 3, since nodes count from 1.
const std::vector<std::string> sixlabels = {"a", "b", "c", "d", "e", "f"};

// Fixture for reading and writing networks. The state in files outlives a single load, so a second
// load in the same test can add to the network already there. Tests that need a fresh start set
// files.networkloaded to false first.
class filestest : public drawfilestest {
 protected:
  filestest() : drawfilestest("vsfiles") {}
  // Type 1 reads a dataset and type 3 a DL file. A cell becomes a tie only when it lies strictly
  // between lo and hi. hascoords starts as true so that the check below proves the loader cleared
  // it, also when the load fails.
  bool loadnet(TGraph& g, const std::string& fn, std::int32_t type = 1, double lo = 0.0001, double hi = 1E36) {
    files.networkfile = fn;
    bool hascoords = true;
    const bool ok = loadnetworkfile(g, files, hascoords, type, lo, hi);
    EXPECT_FALSE(hascoords);
    return ok;
  }
  // Relation rel of g as a matrix over its nodes (0 where there is no link).
  static vt::test::matrixrows tiesof(const TGraph& g, std::int32_t rel) {
    // Pairs without a link keep the 0 set here, so a link whose weight in rel is 0 and a pair with
    // no link look the same in the result.
    vt::test::matrixrows m(static_cast<std::size_t>(g.np), std::vector<double>(static_cast<std::size_t>(g.np), 0));
    // Links and nodes count from 1 and matrix cells from 0, hence the shifts by one. Hidden links
    // are included, so this shows what the graph stores and not what is on view.
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      const TLink& l = g.link(k);
      m[static_cast<std::size_t>(l.f - 1)][static_cast<std::size_t>(l.t - 1)] = l.getweight(rel);
    }
    return m;
  }
};

// Two relations among six nodes: a ring and its reverse with values.
const vt::test::levels tworelations = {{{0, 1, 0, 0, 0, 0},
                                        {0, 0, 1, 0, 0, 0},
                                        {0, 0, 0, 1, 0, 0},
                                        {0, 0, 0, 0, 1, 0},
                                        {0, 0, 0, 0, 0, 1},
                                        {1, 0, 0, 0, 0, 0}},
                                       {{0, 0, 0, 0, 0, 2},
                                        {3, 0, 0, 0, 0, 0},
                                        {0, 4, 0, 0, 0, 0},
                                        {0, 0, 5, 0, 0, 0},
                                        {0, 0, 0, 6, 0, 0},
                                        {0, 0, 0, 0, 7, 0}}};

// Covers the three outcomes of loading over an existing graph: a first load builds it, files with
// the same labels add relations to it, and a file with other labels replaces it.
TEST_F(filestest, ADatasetIsReadAsRelationsAndReadAgainAddsThem) {
  const std::string fn = file("net");
  writeliteraldataset(fn, tworelations, sixlabels, sixlabels, {"ring", "back"});
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadnet(g, fn));
  EXPECT_EQ(g.np, 6);
  // The ring ties 1 to 2, the reverse ties 2 to 1, and so on. No directed pair occurs in both
  // matrices, so 6 + 6 links are made, each with a weight for both relations.
  EXPECT_EQ(g.nl, 12);
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"ring", "back"}));
  EXPECT_EQ(g.nr, 2);
  EXPECT_EQ(g.currentrel, 1);
  EXPECT_EQ(tiesof(g, 1), tworelations[0]);
  EXPECT_EQ(tiesof(g, 2), tworelations[1]);
  // The current relation's ties alone show from the start.
  EXPECT_EQ(files.tiestatus, "6 ties.");
  // Links that belong only to "back" exist but stay hidden, because their weight in the current
  // relation is 0.
  for (std::int32_t k = 1; k <= g.nl; ++k) EXPECT_EQ(g.linkavail(k), g.link(k).getweight(1) > 0) << k;
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID"}));
  EXPECT_EQ(g.node(3).key(), "c");
  EXPECT_EQ(g.node(3).labeltext, "c");
  EXPECT_EQ(g.attribute(3, 0), "c");
  // Positions are fitted into 0 .. 0.99 x image height.
  for (std::int32_t i = 1; i <= g.np; ++i) {
    EXPECT_GE(g.node(i).x, 0);
    // 0.99 x 340 is 336.6, which rounds to 337.
    EXPECT_LE(g.node(i).y, 337);
  }
  EXPECT_TRUE(files.networkloaded);

  // Kept to show that adding relations leaves the layout alone; positions are fitted only when the
  // graph is built.
  const auto where = g.node(4).x;
  ASSERT_TRUE(loadnet(g, fn));
  EXPECT_EQ(g.np, 6);
  EXPECT_EQ(g.nl, 12);  // the same pairs: weights added to the links there
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"ring", "back", "ring", "back"}));
  // The first relation just added becomes the current one. The second copy of "ring" is number 3
  // and that of "back" number 4.
  EXPECT_EQ(g.currentrel, 3);
  EXPECT_EQ(tiesof(g, 4), tworelations[1]);
  EXPECT_EQ(files.tiestatus, "6 ties.");
  EXPECT_EQ(g.node(4).x, where);

  // A file of the second relation alone, added: its ties, hidden until
  // now, show; the ring's links hide.
  writeliteraldataset(file("back"), {tworelations[1]}, sixlabels);
  ASSERT_TRUE(loadnet(g, file("back")));
  EXPECT_EQ(g.nl, 12);
  EXPECT_EQ(g.currentrel, 5);
  EXPECT_EQ(files.tiestatus, "6 ties.");
  // Relation 5 holds the same matrix as relation 2, so the weight in relation 2 tells which links
  // should now be on view.
  for (std::int32_t k = 1; k <= g.nl; ++k) EXPECT_EQ(g.linkavail(k), g.link(k).getweight(2) > 0) << k;

  // Other labels: the graph is rebuilt, one matrix named after the file.
  writeliteraldataset(file("other"), {tworelations[0]}, {"u", "v", "w", "x", "y", "z"});
  ASSERT_TRUE(loadnet(g, file("other")));
  // The five relations gathered so far are gone, which shows a rebuild and not an addition.
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"other"}));
  EXPECT_EQ(g.node(1).key(), "u");
}

TEST_F(filestest, TiesAreCellsBetweenTheBoundsAndNeverMissing) {
  const std::string fn = file("cells");
  // Each odd cell tests one rule: 5 on the diagonal, 0.25 equal to the lower bound, 10 equal to
  // the upper bound, and 1E38 as the missing value. 0.5 and 3 lie inside the bounds and must
  // survive.
  writeliteraldataset(fn, {{{5, 0.25, 2}, {1E38, 0, 0.5}, {10, 3, 0}}}, {"1", "2", "3"});
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadnet(g, fn, 1, 0.25, 10));
  // (1,1) a self-loop, (1,2) at the minimum no tie, (2,1) missing, (3,1) at the maximum.
  EXPECT_EQ(tiesof(g, 1), (vt::test::matrixrows{{5, 0, 2}, {0, 0, 0.5}, {0, 3, 0}}));
  EXPECT_EQ(g.attribute(2, 0), "         2");  // a numeric name padded to 10
  files.ignorereflexive = true;
  // Without this the labels would match and the file would be added as relation 2, leaving the
  // self-loop of 5 in relation 1, which is the one checked below.
  files.networkloaded = false;
  ASSERT_TRUE(loadnet(g, fn, 1, 0.25, 10));
  EXPECT_EQ(tiesof(g, 1), (vt::test::matrixrows{{0, 0, 2}, {0, 0, 0.5}, {0, 3, 0}}));
}

// A missing cell is no tie, and where another level ties the pair it stays
// unknown on the link, not 0, whichever level comes first; a DL file of two
// matrices the same. Only the first level's tie shows at opening.
TEST_F(filestest, MissingCellsOfTiedPairsStayUnknown) {
  // The value that marks a missing cell in a dataset. The DL text below writes the same cells as
  // "?".
  constexpr double m = 1E38;
  writeliteraldataset(file("levels"), {{{0, 1, 0}, {0, 0, m}, {0, 0, 0}}, {{0, m, 0}, {0, 0, 2}, {m, 0, 0}}},
                      {"a", "b", "c"}, {"a", "b", "c"}, {"one", "two"});
  const std::string dl = writetext("levels.txt",
                                   "DL N=3 NM=2\nFORMAT = FULLMATRIX\nLABELS:\na,b,c\nDATA:\n"
                                   "0 1 0\n0 0 ?\n0 0 0\n0 ? 0\n0 0 2\n? 0 0\n");
  // The same two levels come once as a dataset and once as a DL file, and every check must hold
  // for both.
  for (const auto& [fn, type] : {std::pair{file("levels"), 1}, std::pair{dl, 3}}) {
    SCOPED_TRACE(fn);
    TGraph g;
    adopt(g);
    // The graph is new in each pass but files is shared, so after the first pass it would still
    // say that a network is loaded.
    files.networkloaded = false;
    ASSERT_TRUE(loadnet(g, fn, type));
    // Only (a,b) and (b,c) get a link. (c,a) is missing in the second level and 0 in the first, so
    // no level ties it and nothing is stored.
    ASSERT_EQ(g.nl, 2);
    // findanylink also finds hidden links. The link from b to c is hidden, as its tie is in the
    // second level only.
    const std::int32_t ab = g.findanylink(1, 2), bc = g.findanylink(2, 3);
    ASSERT_GT(ab, 0);
    ASSERT_GT(bc, 0);
    EXPECT_EQ(g.link(ab).getweight(1), 1.0f);
    EXPECT_TRUE(ismissing(g.link(ab).getweight(2)));
    EXPECT_TRUE(ismissing(g.link(bc).getweight(1)));
    EXPECT_EQ(g.link(bc).getweight(2), 2.0f);
    EXPECT_TRUE(g.linkavail(ab));
    EXPECT_FALSE(g.linkavail(bc));
    EXPECT_EQ(files.tiestatus, "1 ties.");
  }
}

TEST_F(filestest, AnAsymmetricMatrixSwitchesArrowsOn) {
  writeliteraldataset(file("sym"), {{{0, 1}, {1, 0}}});
  writeliteraldataset(file("asym"), {{{0, 1}, {0, 0}}});
  TGraph g;
  adopt(g);
  // Starts switched off, so that only the asymmetric file can be what turns it on.
  g.settings.defaultusearrows = false;
  ASSERT_TRUE(loadnet(g, file("sym")));
  EXPECT_FALSE(g.settings.defaultusearrows);
  EXPECT_FALSE(g.link(1).usearrows);
  // Makes the next file a new network, so link 1 is the single tie of the asymmetric matrix.
  files.networkloaded = false;
  ASSERT_TRUE(loadnet(g, file("asym")));
  EXPECT_TRUE(g.settings.defaultusearrows);
  EXPECT_TRUE(g.link(1).usearrows);
}

TEST_F(filestest, DlFilesReadLikeDatasets) {
  const std::string fn =
      writetext("net.txt", "DL N=3\nFORMAT = FULLMATRIX\nLABELS:\nx,y,z\nDATA:\n0 1 0\n1 0 2\n0 0 0\n");
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadnet(g, fn, 3));
  EXPECT_EQ(g.np, 3);
  EXPECT_EQ(g.node(2).key(), "y");
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"net"}));
  EXPECT_EQ(tiesof(g, 1), (vt::test::matrixrows{{0, 1, 0}, {1, 0, 2}, {0, 0, 0}}));

  EXPECT_TRUE(messages().empty());
  // A value that is no number is said once, in one box, after the read.
  const std::string bad = writetext("bad.txt", "DL N=2\nDATA:\n0 x\n1 0\n");
  ASSERT_TRUE(loadnet(g, bad, 3));
  // The cell that could not be read gives no tie, while the rest of the matrix is kept. The graph
  // now has two nodes, so the three-node network was replaced.
  EXPECT_EQ(tiesof(g, 1), (vt::test::matrixrows{{0, 0}, {1, 0}}));
  ASSERT_EQ(files.readnotes.size(), 1u);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Some lines of " + bad + " were passed over:\n" + files.readnotes[0]}));
  EXPECT_NE(files.readnotes[0].find("[x] on line 3"), std::string::npos) << files.readnotes[0];

  sys::scriptedhandler().clear();
  // A refused file must leave the graph as it was, so the node count is taken before the attempt.
  const std::int32_t before = g.np;
  EXPECT_FALSE(loadnet(g, writetext("rect.txt", "DL NR=2 NC=3\nDATA:\n1 0 1\n0 1 0\n"), 3));
  EXPECT_EQ(messages(), (std::vector<std::string>{"These are not network data. Not a square matrix."}));
  EXPECT_EQ(g.np, before);
  writeliteraldataset(file("rectds"), {{{1, 0, 1}, {0, 1, 0}}});
  EXPECT_FALSE(loadnet(g, file("rectds"), 1));
}

// Each failing load must return false, give its reason and leave the two nodes of the first
// network in place.
TEST_F(filestest, AShortDataFileFailsWithTheReadersMessageAndKeepsTheGraph) {
  TGraph g;
  adopt(g);
  writeliteraldataset(file("small"), {{{0, 1}, {1, 0}}});
  ASSERT_TRUE(loadnet(g, file("small")));
  // The header claims 300 x 300, the data file holds 4 cells.
  writeliteraldataset(file("big"), {vt::test::matrixrows(300, std::vector<double>(300, 1))});
  // At 4 bytes a cell, the 90,000 cells the header calls for need 360,000 bytes. Cutting the file
  // to 16 makes the read fail on the data after the header was accepted.
  std::filesystem::resize_file(file("big.##d"), 16);
  sys::scriptedhandler().clear();
  EXPECT_FALSE(loadnet(g, file("big")));
  EXPECT_EQ(g.np, 2);
  ASSERT_FALSE(messages().empty());
  EXPECT_NE(messages()[0].find("Cannot read dataset"), std::string::npos) << messages()[0];

  // A DL file whose data end before the header's matrix, and a file that
  // is no DL at all: the reader's reason, once.
  sys::scriptedhandler().clear();
  // N=40 calls for 1,600 cells and the file has three.
  EXPECT_FALSE(loadnet(g, writetext("short.txt", "DL N=40\nDATA:\n1 2 3\n"), 3));
  EXPECT_EQ(g.np, 2);
  ASSERT_EQ(messages().size(), 1u);
  // The general text would hide the cause, so the single message has to be the reader's own.
  EXPECT_NE(messages()[0], "Problem reading file");
  sys::scriptedhandler().clear();
  EXPECT_FALSE(loadnet(g, writetext("notes.txt", "Meeting notes\nann bob\n"), 3));
  EXPECT_EQ(messages(), (std::vector<std::string>{"ERROR: Not a DL file."}));
  EXPECT_EQ(g.np, 2);
}

TEST_F(filestest, TwoModeDataGiveRowAndColumnNodes) {
  const std::string fn = file("club");
  writeliteraldataset(fn,
                      {{{1, 0, 0, 2}, {0, 1, 0, 0}, {1, 1, 1E38, 0}}, {{0, 0, 0, 1}, {0, 0, 1, 0}, {1E38, 0, 0, 0}}},
                      {"r1", "r2", "r3"}, {"c1", "c2", "c3", "c4"}, {"x", "y"});
  TGraph g;
  adopt(g);
  files.networkfile = fn;
  ASSERT_TRUE(load2modedataset(g, files));
  // Rows come first, then columns: r1 to r3 are nodes 1 to 3 and c1 to c4 are nodes 4 to 7. The
  // node of a column is thus its number plus 3, which the link checks below rely on.
  ASSERT_EQ(g.np, 7);
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "*Mode"}));
  // Attributes count from 0, with "ID" at 0, so the mode is the attribute on show.
  EXPECT_EQ(g.currentattr, 1);
  for (std::int32_t i = 1; i <= 7; ++i) {
    const bool row = i <= 3;
    EXPECT_EQ(g.attribute(i, 1), row ? "Rows" : "Columns");
    EXPECT_EQ(g.node(i).shape, row ? shcircle : shsquare);
    EXPECT_EQ(g.node(i).color, row ? colors::red : colors::blue);
  }
  EXPECT_EQ(g.node(5).key(), "c2");
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(g.currentrel, 1);
  // Five ties (the missing cell is none); the second level's ties join
  // (r1, c4) and add (r2, c3), which is no tie of the first level and so
  // hidden from the start; (r3, c1) is unknown in the second level.
  EXPECT_EQ(g.nl, 6);
  const std::int32_t k = g.findlink(1, 7);
  ASSERT_GT(k, 0);
  EXPECT_EQ(g.link(k).getweight(1), 2.0f);
  EXPECT_EQ(g.link(k).getweight(2), 1.0f);
  // findlink passes over links hidden in the current relation and returns 0 for them, while
  // findanylink finds them. The pair of calls shows that (r2, c3) is stored but not on view.
  EXPECT_EQ(g.findlink(2, 6), 0);
  EXPECT_GT(g.findanylink(2, 6), 0);
  EXPECT_TRUE(ismissing(g.link(g.findlink(3, 4)).getweight(2)));
  EXPECT_EQ(files.tiestatus, "5 ties.");
  // Every node is inside the image after the fill.
  for (std::int32_t i = 1; i <= 7; ++i) {
    EXPECT_GE(g.node(i).x, 0);
    EXPECT_LE(g.node(i).x, 440);
  }

  const std::string dl = writetext("two.txt", "DL NR=2 NC=2\nDATA:\n1 0\n0 3\n");
  files.networkfile = dl;
  ASSERT_TRUE(load2modefile(g, files, 3));
  EXPECT_EQ(g.np, 4);
  // Cells (1,1) and (2,2) are ordinary ties here, not self-loops, because a row and a column with
  // the same number are different nodes.
  EXPECT_EQ(g.nl, 2);
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"two"}));
}

// Gives every test a loaded network of ann, bob and cy, as nodes 1 to 3, for attributes or
// coordinates to be matched against.
class attributefilestest : public filestest {
 protected:
  void SetUp() override {
    filestest::SetUp();
    adopt(g);
    writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}}, {"ann", "bob", "cy"});
    ASSERT_TRUE(loadnet(g, file("net")));
    // Dropped so that the tests can compare the whole message list with what their own calls
    // produce.
    sys::scriptedhandler().clear();
  }
  bool loadattributes(const std::string& fn, std::int32_t type = 1) {
    files.attributefile = fn;
    return loadattributefile(g, files, type);
  }
  TGraph g;
};

TEST_F(attributefilestest, OneColumnIsNamedAfterTheFile) {
  writeliteraldataset(file("age"), {{{23}, {41.5}, {1E38}}}, {"ann", "bob", "cy"});
  const std::int32_t counter = files.attributechanges;
  ASSERT_TRUE(loadattributes(file("age.##h")));
  // The file has no column labels, so its name without the extension becomes the attribute's name.
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "age"}));
  // Numbers are stored as text with three decimals, padded on the left to ten characters; a
  // missing cell becomes "?".
  EXPECT_EQ(g.attribute(1, 1), "    23.000");
  EXPECT_EQ(g.attribute(2, 1), "    41.500");
  EXPECT_EQ(g.attribute(3, 1), "?");
  EXPECT_EQ(g.currentattr, 1);
  EXPECT_GT(files.attributechanges, counter);
  EXPECT_TRUE(messages().empty());
}

TEST_F(attributefilestest, RowsAreMatchedByLabel) {
  // All matched in another order: the message, and each value at its node.
  writeliteraldataset(file("two"), {{{1, 10}, {2, 20}, {3, 30}}}, {"cy", "ann", "bob"}, {"p", "q"});
  ASSERT_TRUE(loadattributes(file("two")));
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "p", "q"}));
  // ann is node 1 but row 2 of the file, so her p is 2. cy is node 3 and row 1, so q there is 10.
  // Matching by position would have given 1 and 30.
  EXPECT_EQ(g.attribute(1, 1), "     2.000");
  EXPECT_EQ(g.attribute(3, 2), "    10.000");
  EXPECT_EQ(g.currentattr, 2);
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Attributes loaded by matching row labels with network node labels."}));

  // Part matched: the warning, and "?" where no row is.
  sys::scriptedhandler().clear();
  writeliteraldataset(file("part"), {{{5}, {6}}}, {"bob", "zed"});
  // Still a success: bob's 5 goes to node 2, the row of "zed" is dropped, and ann, who has no row,
  // gets "?".
  ASSERT_TRUE(loadattributes(file("part")));
  EXPECT_EQ(g.attribute(1, 3), "?");
  EXPECT_EQ(g.attribute(2, 3), "     5.000");
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "The labels in the attribute data do not fully match up with network. Data may be wrong. Danger."}));

  // No match: the error box, false, and "?" for every node.
  sys::scriptedhandler().clear();
  writeliteraldataset(file("none"), {{{5}, {6}, {7}}}, {"x", "y", "z"});
  // The column is added even though the call returns false, so the attribute list grows and later
  // columns move up by one.
  EXPECT_FALSE(loadattributes(file("none")));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Node labels in attribute file do not match node labels in network at all."}));
  ASSERT_EQ(g.alist.back(), "none");
  for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(g.attribute(i, 4), "?");
  EXPECT_EQ(sys::scriptedhandler().shown[0].kind, sys::msgkind::error);

  // Unlabelled rows belong to the nodes in order; a name already there is appended again.
  writeliteraldataset(file("none"), {{{8}, {9}}});
  ASSERT_TRUE(loadattributes(file("none")));
  EXPECT_EQ(g.alist.back(), "none");
  // ID, p, q, part and "none" twice. The new column is therefore at position 5, and the earlier
  // "none" keeps its place at 4.
  EXPECT_EQ(g.attributecount(), 6);
  EXPECT_EQ(g.attribute(2, 5), "     9.000");
  // Two rows for three nodes: the node left over gets "?".
  EXPECT_EQ(g.attribute(3, 5), "?");
}

TEST_F(attributefilestest, DlAttributesWithSortedLabelsAreSortedFirst) {
  const std::string fn = writetext(
      "attr.txt",
      "DL NR=3 NC=1\nFORMAT = FULLMATRIX\nALPHA = YES\nROW LABELS:\ncy,ann,bob\nCOLUMN LABELS:\nh\nDATA:\n3\n1\n2\n");
  ASSERT_TRUE(loadattributes(fn, 3));
  // The values move with their labels. Were the labels alone sorted to ann, bob, cy, ann would get
  // the 3 that belongs to cy.
  EXPECT_EQ(g.attribute(1, 1), "     1.000");
  EXPECT_EQ(g.attribute(3, 1), "     3.000");
}

TEST_F(attributefilestest, CoordinatesAreFittedAndOddFilesWarned) {
  writeliteraldataset(file("crd"), {{{0, 10}, {1, 20}, {2, 10}}}, {"ann", "bob", "cy"});
  files.coordinatesfile = file("crd");
  ASSERT_TRUE(loadcoordinates(g, files, 1));
  EXPECT_TRUE(messages().empty());
  // Both columns into 0 .. 0.99 x 340 = 336.6.
  EXPECT_EQ(g.node(1).x, 0);
  EXPECT_EQ(g.node(2).x, 168);  // 168.3
  EXPECT_EQ(g.node(3).x, 337);
  // Each column is scaled over its own range: 20 is the largest y and 2 the largest x, and both
  // end at 337.
  EXPECT_EQ(g.node(2).y, 337);

  writeliteraldataset(file("crd2"), {{{0, 0}, {1, 1}}}, {"x", "y"});
  files.coordinatesfile = file("crd2");
  // A wrong number of rows warns but does not fail. The labels differ too, yet only the count is
  // reported.
  ASSERT_TRUE(loadcoordinates(g, files, 1));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "Coordinates file has different number of rows than there are nodes.It is possible that these "
                "data refer to a different group of actors."}));
  sys::scriptedhandler().clear();
  // The number of rows is right this time and only the third label differs, which brings out the
  // message about labels.
  writeliteraldataset(file("crd3"), {{{0, 0}, {1, 1}, {2, 2}}}, {"ann", "bob", "dee"});
  files.coordinatesfile = file("crd3");
  ASSERT_TRUE(loadcoordinates(g, files, 1));
  EXPECT_EQ(messages(),
            (std::vector<std::string>{
                "Coordinates file has different labels than the network nodes.It is possible that these data "
                "refer to a different group of actors."}));
  EXPECT_EQ(sys::scriptedhandler().shown[0].kind, sys::msgkind::warning);

  writeliteraldataset(file("one"), {{{0}, {1}, {2}}});
  files.coordinatesfile = file("one");
  // Coordinates need two columns, so a single one is refused.
  EXPECT_FALSE(loadcoordinates(g, files, 1));
}

TEST_F(filestest, TheVisibleNetworkIsWrittenAndReadBack) {
  TGraph g;
  adopt(g);
  buildgraph(g, 6, {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 1}});
  // 2.5 is exact in single precision, so the value read back can be compared without a tolerance.
  g.link(6).safeputweight(1, 2.5f);
  g.node(5).active = false;
  g.node(6).active = false;
  ASSERT_TRUE(savebinarynetwork(g, file("bin")));
  dsvalues v = readliteraldataset(file("bin"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(v.cols, v.rows);
  // With E and F hidden, the ties from D to E, E to F and F to A have lost an end and are not
  // written. D stays as a node without ties.
  EXPECT_EQ(v.cells[0], (vt::test::matrixrows{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}}));

  g.node(6).active = true;
  ASSERT_TRUE(savevalueddataset(g, file("val"), 1));
  v = readliteraldataset(file("val"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"A", "B", "C", "D", "F"}));
  // E is still left out, so F is the fifth row, at index 4, and its tie to A is in column 0.
  EXPECT_EQ(v.cells[0][4][0], 2.5);
  ASSERT_TRUE(savevalueddataset(g, file("val0"), 0));
  // With 0 in place of a relation number the same tie is written as 1, not 2.5.
  EXPECT_EQ(readliteraldataset(file("val0")).cells[0][4][0], 1.0);

  // Read back into the graph: the same nodes, ties and values.
  TGraph h;
  adopt(h);
  ASSERT_TRUE(loadnet(h, file("val")));
  ASSERT_EQ(h.np, 5);
  EXPECT_EQ(h.node(5).key(), "F");
  EXPECT_EQ(tiesof(h, 1), v.cells[0]);
}

TEST_F(filestest, DatasetsOfTheCoreLibraryRoundTripThroughTheGraph) {
  const vt::test::levels values = {{{0, 1.5, 0, 4}, {2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 1, 0}}};
  const std::vector<std::string> labels = {"p", "q", "r", "s"};
  writeliteraldataset(file("in"), values, labels, labels);
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadnet(g, file("in")));
  ASSERT_TRUE(savevalueddataset(g, file("out"), 1));
  const dsvalues v = readliteraldataset(file("out"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, labels);
  EXPECT_EQ(v.cols, labels);
  // The whole matrix must come back unchanged: values, direction of ties and zeros alike.
  EXPECT_EQ(v.cells, values);
  ASSERT_TRUE(savebinarynetwork(g, file("outbin")));
  EXPECT_EQ(readliteraldataset(file("outbin")).cells[0],
            (vt::test::matrixrows{{0, 1, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}));
}

TEST_F(filestest, AttributesAreWrittenAsNumbersOrRanks) {
  TGraph g;
  adopt(g);
  buildgraph(g, 4, {});
  g.alist = {"ID"};
  // Adds the attribute when the list does not have it yet and returns its position, which is then
  // used to set the values.
  const std::int32_t sex = g.GetAttributePosition("sex", true);
  const std::int32_t age = g.GetAttributePosition("age", true);
  const std::vector<std::string> sexes = {"m", "f", "x", "m"}, ages = {"23", "  7.5", "nope", "-1"};
  for (std::int32_t i = 1; i <= 4; ++i) {
    g.setattributevalue(i, sex, sexes[static_cast<std::size_t>(i - 1)]);
    g.setattributevalue(i, age, ages[static_cast<std::size_t>(i - 1)]);
  }
  g.node(3).active = false;  // its "x" and "nope" are not written
  ASSERT_TRUE(saveattributedataset(g, file("att")));
  const dsvalues v = readliteraldataset(file("att"));
  ASSERT_EQ(v.nm, 1);
  EXPECT_EQ(v.rows, (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(v.cols, (std::vector<std::string>{"sex", "age"}));
  // The text column becomes codes in order of first appearance: m is 1 and f is 2, where
  // alphabetical order would give f the 1. Without the hidden node's "nope" every age is a number,
  // so that column is written as it stands.
  EXPECT_EQ(v.cells[0], (vt::test::matrixrows{{1, 23}, {2, 7.5}, {1, -1}}));

  // Read back as attributes of the same nodes.
  TGraph h;
  adopt(h);
  buildgraph(h, 4, {});
  h.alist = {"ID"};
  files.attributefile = file("att");
  ASSERT_TRUE(loadattributefile(h, files, 1));
  EXPECT_EQ(h.attribute(2, 2), "     7.500");
  // C was hidden when the file was written, so the file has no row for it and the value is unknown
  // here.
  EXPECT_EQ(h.attribute(3, 1), "?");
}

TEST_F(filestest, RefreshRaisesTheCountersAndCountsWhatIsVisible) {
  TGraph g;
  adopt(g);
  buildgraph(g, 5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
  // Hides the tie from 4 to 5 as well, which leaves four nodes and three ties to be counted.
  g.node(5).active = false;
  std::int32_t refreshed = 0;
  files.onrefresh = [&] { ++refreshed; };
  refreshnetworkstate(g, files);
  const tnetworkfilestate& s = files;
  EXPECT_TRUE(s.networkloaded);
  EXPECT_EQ(s.relationchanges, 1);
  EXPECT_EQ(s.attributechanges, 1);
  EXPECT_EQ(s.nodestatus, "4 nodes.");
  EXPECT_EQ(s.tiestatus, "3 ties.");
  EXPECT_EQ(refreshed, 1);

  g.alist = {"ID", "x"};
  // Compares an earlier list of names with the graph's present one; a changed name or a different
  // length counts as a change.
  EXPECT_FALSE(attributelistchanged({"ID", "x"}, g));
  EXPECT_TRUE(attributelistchanged({"ID", "y"}, g));
  EXPECT_TRUE(attributelistchanged({"ID"}, g));
}

TEST_F(filestest, LabelHelpers) {
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {});
  g.setkey(2, "");
  tstrvec l;
  // An empty label list agrees with any network: it counts as a match and not as a mismatch, so
  // unlabelled data raise no warning.
  EXPECT_TRUE(labelsmatchnodes(g, l));
  EXPECT_FALSE(labelsmismatch(g, l));
  l.allocsize(3, true);
  l.setvalue(1, "A");
  l.setvalue(2, "B");  // the label text of node 2, whose key is empty
  l.setvalue(3, "C");
  EXPECT_TRUE(labelsmatchnodes(g, l));
  l.setvalue(3, "c");
  // The two helpers differ in strictness: labelsmatchnodes needs the exact letters, labelsmismatch
  // ignores case. "c" against "C" is therefore neither a match nor a mismatch.
  EXPECT_FALSE(labelsmatchnodes(g, l));
  EXPECT_FALSE(labelsmismatch(g, l));  // letter case aside they agree
  l.setvalue(3, "D");
  EXPECT_TRUE(labelsmismatch(g, l));
  tivec dsl;
  std::int32_t count = 0;
  l.setvalue(1, "B");
  l.setvalue(2, "A");
  // The labels are now B, A, D against nodes A, B, C. The first two are found crosswise, giving a
  // count of 2, and the third slot stays 0. That can mean "no match" because positions count from
  // 1.
  matchrows(g, l, dsl, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(dsl.getvalue(1), 2);
  EXPECT_EQ(dsl.getvalue(2), 1);
  EXPECT_EQ(dsl.getvalue(3), 0);

  EXPECT_EQ(padnumeric("12", 5), "   12");
  EXPECT_EQ(padnumeric("-1.5", 6), "  -1.5");
  // Text that is no number is returned unpadded, even when shorter than the width.
  EXPECT_EQ(padnumeric("bob", 10), "bob");
}

}  // namespace
}  // namespace vt::drawing::test
