// VNA files read into the graph and written back: node order, the counting
// relation, scopes and separators, looks and values through a round trip,
// cells that cannot be used, and node attributes matched by id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_vnafiles.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "tests/drawing/model/drawtest.h"
#include "tests/support/permissions.h"
#include "tests/support/roundtripfixture.h"
#include "tests/support/testsupport.h"
#include "core/general/ugeneral.h"

namespace vt::drawing::test {
namespace {

class vnatest : public drawfilestest {
 protected:
  vnatest() : drawfilestest("vnafiles") {}
  static std::string readtext(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<std::string> keys(const TGraph& g) {
    std::vector<std::string> r;
    for (std::int32_t i = 1; i <= g.np; ++i) r.push_back(g.node(i).key());
    return r;
  }
  // Each link as "from>to".
  static std::vector<std::string> ties(const TGraph& g) {
    std::vector<std::string> r;
    for (std::int32_t k = 1; k <= g.nl; ++k) r.push_back(g.node(g.link(k).f).key() + ">" + g.node(g.link(k).t).key());
    return r;
  }
};

// Two nodes with every look set, two ties with two relations and looks.
const char* const fixture =
    "*Node data\r\n"
    "ID, gender\r\n"
    "b M\r\n"
    "A \"F x\"\r\n"
    "*Node properties\r\n"
    "ID x y color shape size labeltext labelsize labelcolor gapx gapy active rimsize rimcolor\r\n"
    "b 100 50 255 1 12 \"Bee b\" 10 0 3 5 -1 1 0\r\n"
    "A 30.6 60 65280 2 9 Ay 11 8421504 2 4 0 2 -16777203\r\n"
    "*Tie data\r\n"
    "from to strength trust\r\n"
    "A b 2.5 1\r\n"
    "b A 123456 0.25\r\n"
    "*Tie properties\r\n"
    "from to color size headcolor headsize active\r\n"
    "A b 255 3 0 7 -1\r\n"
    "b A 0 1 255 9 0\r\n";

// The same saved with every node and link, blanks between values; the
// second tie's 123456 whole, A's rim (the desktop's highlight) as the
// colour it is painted in.
const char* const fixturesaved =
    "*Node data\r\n"
    "\"ID\", \"gender\"\r\n"
    "\"A\" \"F x\"\r\n"
    "\"b\" \"M\"\r\n"
    "*Node properties\r\n"
    "ID x y color shape size labeltext labelsize labelcolor gapx gapy active rimsize rimcolor\r\n"
    "\"A\" 31 60 65280 2 9 \"Ay\" 11 8421504 2 4 0 2 14120960\r\n"
    "\"b\" 100 50 255 1 12 \"Bee b\" 10 0 3 5 -1 1 0\r\n"
    "*Tie data\r\n"
    "FROM TO \"strength\" \"trust\"\r\n"
    "\"A\" \"b\" 2.5 1\r\n"
    "\"b\" \"A\" 123456 0.25\r\n"
    "*Tie properties\r\n"
    "FROM TO color size headcolor headsize active\r\n"
    "\"A\" \"b\" 255 3 0 7 -1\r\n"
    "\"b\" \"A\" 0 1 255 9 0\r\n";

TEST_F(vnatest, ACompleteFileIsReadWithItsLooksAndValues) {
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("fix.vna", fixture)));
  EXPECT_EQ(files.vnafile, file("fix.vna"));
  EXPECT_EQ(keys(g), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "gender"}));
  EXPECT_EQ(g.currentattr, 1);
  EXPECT_EQ(g.attribute(1, 1), "F x");
  EXPECT_EQ(g.attribute(2, 1), "M");
  const tnode& a = g.node(1);
  EXPECT_EQ(a.x, 31);
  EXPECT_EQ(a.y, 60);
  EXPECT_EQ(a.color, 65280u);
  EXPECT_EQ(a.shape, shsquare);
  EXPECT_EQ(a.size, 9);
  EXPECT_EQ(a.labeltext, "Ay");
  EXPECT_EQ(a.font.size, 11);
  EXPECT_EQ(a.font.color, 8421504u);
  EXPECT_EQ(a.gapx, 2);
  EXPECT_EQ(a.gapy, 4);
  EXPECT_FALSE(a.active);
  EXPECT_EQ(a.rimsize, 2);
  EXPECT_EQ(a.rimcolor, colors::highlight);
  EXPECT_TRUE(g.node(2).active);
  EXPECT_EQ(g.node(2).labeltext, "Bee b");

  // The two named relations and the one that counts every tie.
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"strength", "trust", "*fix.vna"}));
  EXPECT_EQ(g.nr, 3);
  EXPECT_EQ(g.currentrel, 1);
  ASSERT_EQ(ties(g), (std::vector<std::string>{"A>b", "b>A"}));
  EXPECT_FLOAT_EQ(g.link(1).getweight(1), 2.5f);
  EXPECT_FLOAT_EQ(g.link(2).getweight(1), 123456.0f);
  EXPECT_FLOAT_EQ(g.link(2).getweight(2), 0.25f);
  EXPECT_FLOAT_EQ(g.link(1).getweight(3), 1.0f);
  EXPECT_FLOAT_EQ(g.link(2).getweight(3), 1.0f);
  EXPECT_EQ(g.link(1).color, 255u);
  EXPECT_EQ(g.link(1).size, 3);
  EXPECT_EQ(g.link(1).headsize, 7);
  EXPECT_TRUE(g.link(1).active);
  EXPECT_EQ(g.link(2).headcolor, 255u);
  EXPECT_FALSE(g.link(2).active);
  EXPECT_TRUE(files.networkloaded);
  EXPECT_TRUE(messages().empty());
}

TEST_F(vnatest, SavingAndReadingBackGivesTheSameFile) {
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("fix.vna", fixture)));
  ASSERT_TRUE(savevna(g, file("one.vna"), vnaall, 0));
  EXPECT_EQ(readtext(file("one.vna")), fixturesaved);
  TGraph h;
  adopt(h);
  ASSERT_TRUE(loadvna(h, files, file("one.vna")));
  // The counting relation is the reader's again, not a second copy.
  EXPECT_EQ(h.rlist, (std::vector<std::string>{"strength", "trust", "*one.vna"}));
  ASSERT_TRUE(savevna(h, file("two.vna"), vnaall, 0));
  EXPECT_EQ(readtext(file("two.vna")), readtext(file("one.vna")));
}

// Labels that hold separators, quotes and characters beyond one byte, an
// isolate, a self-tie and two relations survive a save and a read, by our
// reader and by Python's csv module.
TEST_F(vnatest, QuotedCellsKeepTheirTextThroughASave) {
  const std::vector<std::string> ids = {"likes, commas", "two  blanks",       "say \"hi\"", "O'Brien",
                                        "Zo\xC3\xAB",    "\xE2\x9C\x93 done", "iso"};
  auto q = [](const std::string& t) { return doublequoted(t); };
  std::string text = "*Node data\nID note\n";
  for (const auto& id : ids) text += q(id) + " " + q("of " + id) + "\n";
  text += "*Tie data\nfrom to " + q("r 1") + " " + q("trust, high") + "\n";
  text += q(ids[0]) + " " + q(ids[2]) + " 1 2\n" + q(ids[3]) + " " + q(ids[3]) + " 3 4\n" + q(ids[4]) + " " +
          q(ids[5]) + " 5 0.5\n";
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("in.vna", text)));
  ASSERT_EQ(g.np, 7);
  for (std::int32_t sep : {0, 1}) {
    const std::string out = file("out" + std::to_string(sep) + ".vna");
    ASSERT_TRUE(savevna(g, out, vnaall, sep));
    TGraph h;
    adopt(h);
    ASSERT_TRUE(loadvna(h, files, out));
    ASSERT_EQ(h.np, 7);
    for (const auto& id : ids) {
      const std::int32_t i = h.findnode(id, false);
      ASSERT_GT(i, 0) << id;
      EXPECT_EQ(h.attribute(i, 1), "of " + id);
    }
    EXPECT_EQ(h.rlist[0], "r 1");
    EXPECT_EQ(h.rlist[1], "trust, high");
    ASSERT_EQ(h.nl, 3);
    const std::int32_t self = h.findanylink(h.findnode("O'Brien", false), h.findnode("O'Brien", false));
    ASSERT_GT(self, 0);
    EXPECT_FLOAT_EQ(h.link(self).getweight(2), 4.0f);
    EXPECT_EQ(readtext(out).find("\xEB"), std::string::npos);  // UTF-8, not a code page
  }
  // Python's csv module reads the node data and node properties of the
  // comma-separated save as the same cells.
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::string script =
      writetext("read.py",
                "import csv, sys\n"
                "lines = open(sys.argv[1], encoding='utf-8', newline='').read().split('\\r\\n')\n"
                "out = open(sys.argv[2], 'w', encoding='utf-8')\n"
                "i = lines.index('*Node data') + 2\n"
                "while not lines[i].startswith('*'):\n"
                "    out.write('\\x1f'.join(next(csv.reader([lines[i]], skipinitialspace=True))) + '\\n')\n"
                "    i += 1\n"
                "i += 2\n"
                "while not lines[i].startswith('*'):\n"
                "    row = next(csv.reader([lines[i]], delimiter=' '))\n"
                "    out.write(row[0] + '\\x1f' + row[6] + '\\n')\n"
                "    i += 1\n");
  const std::string cmd = "python3 '" + script + "' '" + file("out1.vna") + "' '" + file("csv.txt") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> rows;
  std::istringstream in(readtext(file("csv.txt")));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 2 * ids.size());
  for (const auto& id : ids) {
    EXPECT_NE(std::find(rows.begin(), rows.begin() + 7,
                        id +
                            "\x1f"
                            "of " +
                            id),
              rows.begin() + 7)
        << id;
    EXPECT_NE(std::find(rows.begin() + 7, rows.end(), id + "\x1f" + id), rows.end()) << id;
  }
}

TEST_F(vnatest, TiesAloneGiveSortedNodesAndTheCountingRelation) {
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("ties.vna", "*Tie data\nfrom to\nb A\nc b\nA c\nb A\n")));
  EXPECT_EQ(keys(g), (std::vector<std::string>{"A", "b", "c"}));
  for (std::int32_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(g.node(i).ID, i);
    EXPECT_EQ(g.node(i).labeltext, g.node(i).key());
    EXPECT_GE(g.node(i).x, 20);
    EXPECT_LE(g.node(i).x, 420);
  }
  EXPECT_EQ(g.rlist, (std::vector<std::string>{"*ties.vna"}));
  EXPECT_EQ(g.nr, 1);
  EXPECT_EQ(ties(g), (std::vector<std::string>{"b>A", "c>b", "A>c", "b>A"}));
  for (std::int32_t k = 1; k <= g.nl; ++k) EXPECT_FLOAT_EQ(g.link(k).getweight(1), 1.0f);
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID"}));
}

TEST_F(vnatest, RowsWithoutTwoNodesAndSelfTiesAreSkipped) {
  const std::string text = "*Node data\nid\nx\ny\n*Tie data\nfrom to w\nx y 1\nx\nx x 2\n? y 3\ny x nothing\n";
  const std::string fn = writetext("skip.vna", text);
  struct row {
    bool ignorereflexive, ignoremissing;
    std::vector<std::string> ties;
    float lastweight;
  };
  // "nothing" is an unknown value either way: kept as missing, not a tie.
  for (const row& r : {row{false, false, {"x>y", "x>x", "Unknown>y", "y>x"}, 1E38f},
                       row{true, true, {"x>y", "Unknown>y", "y>x"}, 1E38f}}) {
    SCOPED_TRACE(r.ignorereflexive);
    files.ignorereflexive = r.ignorereflexive;
    files.ignoremissing = r.ignoremissing;
    TGraph g;
    adopt(g);
    ASSERT_TRUE(loadvna(g, files, fn));
    EXPECT_EQ(keys(g), (std::vector<std::string>{"Unknown", "x", "y"}));
    EXPECT_EQ(ties(g), r.ties);
    EXPECT_FLOAT_EQ(g.link(g.nl).getweight(1), r.lastweight);
    EXPECT_FALSE(g.link(g.nl).active);
  }
}

// An unknown tie is no tie from the moment the file opens: p4-p5 "?" is
// hidden and not counted, as the relation selector would have it, and a
// tie of value 0 likewise; a tie the file hides stays hidden. Saved, the
// unknown is written as unknown and reads back so.
TEST_F(vnatest, AnUnknownTieIsNoTieFromTheStartAndIsSavedAsUnknown) {
  const std::string text =
      "*Tie data\nfrom to w\np1 p3 1\np2 p4 2\np4 p5 ?\np5 p6 4\np1 p2 0\np3 p6 5\n"
      "*Tie properties\nfrom to active\np1 p3 -1\np2 p4 -1\np4 p5 -1\np5 p6 -1\np1 p2 -1\np3 p6 0\n";
  const std::string fn = writetext("unknown.vna", text);
  for (bool ignoremissing : {true, false}) {
    SCOPED_TRACE(ignoremissing);
    files.ignoremissing = ignoremissing;
    TGraph g;
    adopt(g);
    ASSERT_TRUE(loadvna(g, files, fn));
    ASSERT_EQ(ties(g), (std::vector<std::string>{"p1>p3", "p2>p4", "p4>p5", "p5>p6", "p1>p2", "p3>p6"}));
    std::vector<bool> shown;
    for (std::int32_t k = 1; k <= g.nl; ++k) shown.push_back(g.linkavail(k));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(files.tiestatus, "3 ties.");
    EXPECT_TRUE(ismissing(g.link(3).getweight(1)));

    ASSERT_TRUE(savevna(g, file("saved.vna"), vnaall, 1));
    const std::string saved = readtext(file("saved.vna"));
    EXPECT_NE(saved.find("\"p4\",\"p5\",?\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("1E38"), std::string::npos);
    EXPECT_EQ(saved.find("e+38"), std::string::npos);
    TGraph h;
    adopt(h);
    ASSERT_TRUE(loadvna(h, files, file("saved.vna")));
    const std::int32_t k = h.findanylink(h.findnode("p4", false), h.findnode("p5", false));
    ASSERT_GT(k, 0);
    EXPECT_TRUE(ismissing(h.link(k).getweight(1)));
    EXPECT_EQ(files.tiestatus, "3 ties.");
  }
}

// Every tie value is written as the shortest text that reads back as the
// value held (single precision: 2.718281828 is held as 2.7182817), so an
// open and a save change nothing.
TEST_F(vnatest, TieValuesReadBackAsStored) {
  struct row {
    const char* in;
    const char* out;
  };
  const std::vector<row> rows = {{"123456.7", "123456.7"},
                                 {"2.718281828", "2.7182817"},
                                 {"0.1", "0.1"},
                                 {"-3.5", "-3.5"},
                                 {"1E-7", "1e-07"},
                                 {"1E20", "1e+20"},
                                 {"0", "0"},
                                 {"16777217", "16777216"}};
  std::string text = "*Tie data\nfrom to w\n";
  for (std::size_t r = 0; r < rows.size(); ++r) text += "a n" + std::to_string(r) + " " + rows[r].in + "\n";
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("values.vna", text)));
  ASSERT_TRUE(savevna(g, file("values2.vna"), vnaall, 0));
  const std::string saved = readtext(file("values2.vna"));
  for (std::size_t r = 0; r < rows.size(); ++r)
    EXPECT_NE(saved.find("\"a\" \"n" + std::to_string(r) + "\" " + rows[r].out + "\r\n"), std::string::npos)
        << rows[r].in << "\n"
        << saved;
  TGraph h;
  adopt(h);
  ASSERT_TRUE(loadvna(h, files, file("values2.vna")));
  ASSERT_EQ(h.nl, g.nl);
  for (std::int32_t k = 1; k <= g.nl; ++k) EXPECT_EQ(h.link(k).getweight(1), g.link(k).getweight(1)) << k;
}

// The round-trip fixture through Save Data As > Vna and back. Ids name the
// nodes, so what VNA cannot hold is an empty label (no node) and a repeated
// one (one node): the row takes the unique labels without the empty one.
// A zero cell is no tie; every other value, and a missing cell as "?", comes
// back as written, a self-tie included, by either separator.
TEST_F(vnatest, TheRoundTripFixtureReadsBackAsWritten) {
  namespace rt = vt::test::roundtrip;
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < rt::uniquelabels.size(); ++i)
    if (!rt::uniquelabels[i].empty()) kept.push_back(i);
  std::string text = "*Node data\nID\n";
  for (std::size_t i : kept) text += doublequoted(rt::uniquelabels[i]) + "\n";
  text += "*Tie data\nfrom to w\n";
  for (std::size_t i : kept)
    for (std::size_t j : kept) {
      const double v = rt::cells[i][j];
      if (v == 0) continue;
      std::ostringstream cell;
      cell.precision(9);
      if (v >= 1e37) cell << "?";
      else cell << v;
      text += doublequoted(rt::uniquelabels[i]) + " " + doublequoted(rt::uniquelabels[j]) + " " + cell.str() + "\n";
    }
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("fixture.vna", text)));
  for (std::int32_t sep : {0, 1}) {
    SCOPED_TRACE(sep);
    const std::string out = file("fixture" + std::to_string(sep) + ".vna");
    ASSERT_TRUE(savevna(g, out, vnaall, sep));
    TGraph h;
    adopt(h);
    ASSERT_TRUE(loadvna(h, files, out)) << readtext(out);
    ASSERT_EQ(h.np, static_cast<std::int32_t>(kept.size()));
    for (std::size_t i : kept)
      for (std::size_t j : kept) {
        const double v = rt::cells[i][j];
        const std::int32_t f = h.findnode(rt::uniquelabels[i], false), t = h.findnode(rt::uniquelabels[j], false);
        ASSERT_GT(f, 0) << rt::uniquelabels[i];
        ASSERT_GT(t, 0) << rt::uniquelabels[j];
        const std::int32_t k = h.findanylink(f, t);
        if (v == 0) {
          EXPECT_EQ(k, 0) << i + 1 << "," << j + 1;
          continue;
        }
        ASSERT_GT(k, 0) << i + 1 << "," << j + 1;
        if (v >= 1e37) EXPECT_TRUE(ismissing(h.link(k).getweight(1))) << i + 1 << "," << j + 1;
        else EXPECT_EQ(h.link(k).getweight(1), static_cast<float>(v)) << i + 1 << "," << j + 1;
      }
  }
}

// A tab inside a quoted id reads back; a line break cannot, and a save of
// a network holding one is refused, naming it, with nothing written.
TEST_F(vnatest, TabsInIdsReadBackAndLineBreaksAreRefused) {
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("tab.vna", "*Tie data\nfrom to w\n\"a\tb\" c 1\n")));
  ASSERT_TRUE(savevna(g, file("tab2.vna"), vnaall, 1));
  TGraph h;
  adopt(h);
  ASSERT_TRUE(loadvna(h, files, file("tab2.vna")));
  EXPECT_EQ(keys(h), (std::vector<std::string>{"a\tb", "c"}));
  EXPECT_EQ(ties(h), (std::vector<std::string>{"a\tb>c"}));

  for (const char* id : {"two\nlines", "two\r\nlines"}) {
    SCOPED_TRACE(id);
    g.setkey(2, id);
    sys::scriptedhandler().clear();
    EXPECT_FALSE(savevna(g, file("broken.vna"), vnaall, 0));
    EXPECT_FALSE(std::filesystem::exists(file("broken.vna")));
    ASSERT_EQ(messages().size(), 1u);
  }
  g.setkey(2, "c");
  g.node(2).safeputattrib(0, "x\ny");
  sys::scriptedhandler().clear();
  EXPECT_FALSE(savevna(g, file("broken.vna"), vnaall, 0));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Unable to save " + file("broken.vna") +
                                                  ": \"x y\" holds a line break, which a VNA file cannot hold; "
                                                  "nothing was written."}));
}

TEST_F(vnatest, SectionsAreKnownByTheirPatterns) {
  struct row {
    const char* header;
    int kind;  // 0 node data, 1 node properties, 2 tie data, 3 tie properties
  };
  const row rows[] = {{"*Node data", 0},   {"*NODES", 0},    {"*ego", 0},        {"*node properties", 1},
                      {"*Dyadic data", 2}, {"*dyad d", 2},   {"*tie DATA", 2},   {"*ties", 2},
                      {"*Alter", 2},       {"*dyadic p", 3}, {"*dyad props", 3}, {"*Tie properties", 3}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.header);
    std::string text;
    switch (r.kind) {
      case 0:
        text = std::string(r.header) + "\nid age\nq 5\n";
        break;
      case 1:
        text = std::string(r.header) + "\nid x\nq 7\n";
        break;
      case 2:
        text = std::string(r.header) + "\nfrom to\nq r\n";
        break;
      default:
        text = "*Tie data\nfrom to\nq r\n" + std::string(r.header) + "\nfrom to size\nq r 4\n";
        break;
    }
    TGraph g;
    adopt(g);
    ASSERT_TRUE(loadvna(g, files, writetext("p.vna", text)));
    const std::int32_t q = g.findnode("q", false);
    ASSERT_GT(q, 0);
    switch (r.kind) {
      case 0:
        EXPECT_EQ(g.attribute(q, 1), "         5");
        break;
      case 1:
        EXPECT_EQ(g.node(q).x, 7);
        break;
      case 2:
        EXPECT_EQ(ties(g), (std::vector<std::string>{"q>r"}));
        break;
      default:
        EXPECT_EQ(g.link(1).size, 4);
        break;
    }
  }
}

TEST_F(vnatest, ScopesChooseNodesAndTies) {
  // Three nodes, B hidden; ties A>B, B>C, A>C, and C>A hidden.
  TGraph g;
  adopt(g);
  buildgraph(g, 3, {{1, 2}, {2, 3}, {1, 3}, {3, 1}});
  g.alist = {"ID"};
  g.node(2).active = false;
  g.link(4).active = false;
  struct row {
    std::int32_t scope;
    std::string nodes, ties;  // node property and tie data rows, joined
  };
  const row rows[] = {{vnaall, "ABC", "A>B B>C A>C C>A "},
                      {vnaactivenodes, "AC", "A>C C>A "},
                      {vnanodesonly, "AC", ""},
                      {vnaavailable, "AC", "A>C "}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.scope);
    ASSERT_TRUE(savevna(g, file("s.vna"), r.scope, 0));
    std::istringstream in(readtext(file("s.vna")));
    std::string line, section, nodes, tielines, tieprops;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      if (line[0] == '*') {
        section = line;
        std::getline(in, line);  // the column names
        continue;
      }
      if (section == "*Node properties") nodes += line.substr(1, 1);
      if (section == "*Tie data") tielines += line.substr(1, 1) + ">" + line.substr(5, 1) + " ";
      if (section == "*Tie properties") tieprops += line.substr(1, 1) + ">" + line.substr(5, 1) + " ";
    }
    EXPECT_EQ(nodes, r.nodes);
    EXPECT_EQ(tielines, r.ties);
    EXPECT_EQ(tieprops, r.ties);
  }
  // The tie sections are there even when no tie is written.
  ASSERT_TRUE(savevna(g, file("s.vna"), vnanodesonly, 0));
  const std::string text = readtext(file("s.vna"));
  EXPECT_NE(
      text.find("*Tie data\r\nFROM TO \"r\"\r\n*Tie properties\r\nFROM TO color size headcolor headsize active\r\n"),
      std::string::npos);
}

TEST_F(vnatest, CommasSeparateNodeAndTieValuesButNotNodeProperties) {
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("fix.vna", fixture)));
  ASSERT_TRUE(savevna(g, file("c.vna"), vnaall, 1));
  const std::string text = readtext(file("c.vna"));
  EXPECT_NE(text.find("\"ID\", \"gender\"\r\n\"A\",\"F x\"\r\n\"b\",\"M\"\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"A\" 31 60 65280 2 9 \"Ay\" 11"), std::string::npos);
  EXPECT_NE(text.find("FROM TO \"strength\",\"trust\"\r\n\"A\",\"b\",2.5,1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"A\" \"b\" 255 3 0 7 -1"), std::string::npos);
  // And it reads back to the same network, looks and all: a system colour
  // (A's rim, the highlight colour) comes back as the colour it painted.
  TGraph h;
  adopt(h);
  ASSERT_TRUE(loadvna(h, files, file("c.vna")));
  EXPECT_EQ(h.attribute(1, 1), "F x");
  EXPECT_EQ(h.attribute(2, 1), "M");
  EXPECT_FLOAT_EQ(h.link(1).getweight(1), 2.5f);
  EXPECT_FLOAT_EQ(h.link(2).getweight(2), 0.25f);
  EXPECT_EQ(h.node(1).rimcolor, displaycolor(colors::highlight));
  EXPECT_EQ(h.node(1).color, 65280u);
  EXPECT_EQ(h.node(2).labeltext, "Bee b");
  EXPECT_EQ(h.link(1).headsize, 7);
  EXPECT_FALSE(h.link(2).active);
  ASSERT_TRUE(savevna(h, file("c2.vna"), vnaall, 1));
  EXPECT_EQ(readtext(file("c2.vna")), text);
}

TEST_F(vnatest, CellsThatCannotBeUsedKeepTheirDefaults) {
  const std::string text =
      "*Node properties\nid x size labelsize gapy active shape\n"
      "a wide big 11 5 True 3\n"
      "b 10 1000000 0 99999 0 77\n"
      "*Tie data\nfrom to\na b\n"
      "*Tie properties\nfrom to size color active\n"
      "b a 2 255 0\n"
      "a b huge red maybe\n";
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("bad.vna", text)));
  const tnode& a = g.node(1);
  EXPECT_GE(a.x, 20);  // the random position stays
  EXPECT_EQ(a.size, 8);
  EXPECT_TRUE(a.active);
  EXPECT_EQ(a.shape, shuptriangle);
  const tnode& b = g.node(2);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.size, 500);  // held to a drawable size
  EXPECT_EQ(b.font.size, 1);
  EXPECT_EQ(b.gapy, 1000);
  EXPECT_FALSE(b.active);
  EXPECT_EQ(b.shape, shroundedsquare);  // no such shape
  // The second row styles the only tie by its ends; bad cells leave it, a
  // bad active cell makes it active.
  const TLink& l = g.link(1);
  EXPECT_EQ(l.size, 1);
  EXPECT_EQ(l.color, colors::black);
  EXPECT_TRUE(l.active);
  // "wide", "big", and the row for b to a, said once in one box.
  ASSERT_EQ(files.readnotes.size(), 3u);
  EXPECT_EQ(messages(),
            std::vector<std::string>({"Some lines of " + file("bad.vna") + " were passed over:\n" + files.readnotes[0] +
                                      "\n" + files.readnotes[1] + "\n" + files.readnotes[2]}));
  EXPECT_EQ(files.readnotes[2], "Tie properties of \"b\" to \"a\": no such tie; the row is skipped.");
  // A clean read starts the notes over and shows none.
  sys::scriptedhandler().clear();
  ASSERT_TRUE(loadvna(g, files, writetext("good.vna", "*Tie data\nfrom to\na b\n")));
  EXPECT_TRUE(files.readnotes.empty());
  EXPECT_TRUE(messages().empty());
}

// Past five notes the box counts them: the rest stay in readnotes.
TEST_F(vnatest, ManyNotesShowTheFirstFiveAndTheirCount) {
  std::string text = "*Tie data\nfrom to\na b\n*Tie properties\nfrom to size\n";
  for (int r = 1; r <= 7; ++r) text += "x" + std::to_string(r) + " y 1\n";
  TGraph g;
  adopt(g);
  ASSERT_TRUE(loadvna(g, files, writetext("many.vna", text)));
  ASSERT_EQ(files.readnotes.size(), 7u);
  std::string box = "Some lines of " + file("many.vna") + " were passed over:";
  for (int r = 1; r <= 5; ++r)
    box += "\nTie properties of \"x" + std::to_string(r) + "\" to \"y\": no such tie; the row is skipped.";
  box += "\n(7 notes in all; the first 5 are shown.)";
  EXPECT_EQ(messages(), std::vector<std::string>({box}));
}

TEST_F(vnatest, AHeaderWiderThanTheFileIsRefused) {
  std::string text = "*Tie data\nfrom to";
  for (int c = 0; c < 4000; ++c) text += " r" + std::to_string(c);
  text += "\n";
  for (int r = 0; r < 4000; ++r) text += "a b\n";
  TGraph g;
  adopt(g);
  EXPECT_FALSE(loadvna(g, files, writetext("wide.vna", text)));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("Error reading data: ", 0), 0u);
  EXPECT_FALSE(loadvna(g, files, file("none.vna")));
  EXPECT_EQ(messages().back(), "Unable to open file " + file("none.vna"));
}

// A word longer than a label holds refuses the file, naming its line: an id
// cut short could merge two nodes. A line of megabytes costs what it holds.
TEST_F(vnatest, AWordLongerThanALabelRefusesTheFile) {
  const std::string huge(4'000'000, 'x');
  const std::string longest(16383, 'y');
  struct row {
    const char* what;
    std::string text;
    std::string says;  // empty: read
  };
  const std::vector<row> rows = {
      {"a tie id of 4 MB", "*Tie data\nfrom to\na b\n" + huge + " b\n", "Line 4 of the file "},
      {"a node property of 4 MB", "*Node properties\nid labeltext\na " + huge + "\n", "Line 3 of the file "},
      {"an id one too long", "*Tie data\nfrom to\n" + longest + "y b\n", "Line 3 of the file "},
      {"an id as long as a label holds", "*Tie data\nfrom to\n" + longest + " z\n", ""},
  };
  for (const row& r : rows) {
    sys::scriptedhandler().clear();
    TGraph g;
    adopt(g);
    bool ok = false;
    vt::test::expectwithinbudget(
        r.what, [&] { ok = loadvna(g, files, writetext("long.vna", r.text)); }, 5, 100);
    EXPECT_EQ(ok, r.says.empty()) << r.what;
    if (r.says.empty()) {
      EXPECT_TRUE(messages().empty()) << r.what;
      ASSERT_EQ(g.np, 2) << r.what;
      EXPECT_TRUE(g.node(1).key() == longest) << r.what;
      continue;
    }
    ASSERT_EQ(messages().size(), 1u) << r.what;
    EXPECT_EQ(
        messages()[0].rfind(
            "Error reading data: " + r.says + file("long.vna") + " holds a word of more than 16383 characters", 0),
        0u)
        << r.what << ": " << messages()[0];
  }
}

// Files of one line of 64 MB, walked over as they are read and never held:
// refused in the time of their reading and a small part of their size; a
// line with words past its header's is read, with a note.
TEST_F(vnatest, AOneLineFileIsRefusedAsItIsRead) {
  constexpr std::size_t size = 64u << 20;
  struct row {
    const char* what;
    std::string head, unit, tail;
    std::string says;  // the start of the one message
  };
  const std::vector<row> rows = {
      {"one word", "", "x", "\n", "Error reading data: no node or tie sections in "},
      {"an id of 64 MB", "*Tie data\nfrom to\n", "x", " b\n", "Error reading data: Line 3 of the file "},
      {"a header of 32 million names", "*Tie data\nfrom to ", "r ", "\na b\n",
       "Error reading data: a line of " + file("long.vna") + " holds 33554434 words, more than the 32769 columns"},
      {"a tie line of 32 million words", "*Tie data\nfrom to\na b ", "1 ", "\n",
       "Error reading data: a line of " + file("long.vna") + " holds 33554434 words"},
  };
  for (const row& r : rows) {
    sys::scriptedhandler().clear();
    const std::string fn = vt::test::writerepeated(file("long.vna"), r.head, r.unit, size, r.tail);
    TGraph g;
    adopt(g);
    bool ok = true;
    vt::test::expectwithinbudget(
        r.what, [&] { ok = loadvna(g, files, fn); }, 5, 24);
    EXPECT_FALSE(ok) << r.what;
    ASSERT_EQ(messages().size(), 1u) << r.what;
    EXPECT_EQ(messages()[0].rfind(r.says, 0), 0u) << r.what << ": " << messages()[0].substr(0, 500);
  }
  sys::scriptedhandler().clear();
  TGraph g;
  adopt(g);
  std::string text = "*Tie data\nfrom to\na b 1 2\nb c\n";
  for (int r = 0; r < 20'000; ++r) text += "a\n";  // no to
  ASSERT_TRUE(loadvna(g, files, writetext("extra.vna", text)));
  EXPECT_EQ(g.nl, 2);
  ASSERT_EQ(files.readnotes.size(), 2u);
  EXPECT_EQ(files.readnotes[0],
            "1 data line holds more words than its section's header names; the words past them "
            "were not read (the first in line 3).");
  EXPECT_EQ(files.readnotes[1], "20000 tie rows name no node and are skipped (the first: \"a\" to \"\").");
  EXPECT_EQ(messages(), std::vector<std::string>({"Some lines of " + file("extra.vna") + " were passed over:\n" +
                                                  files.readnotes[0] + "\n" + files.readnotes[1]}));
}

TEST_F(vnatest, AFileThatCannotBeCreatedIsReported) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  EXPECT_FALSE(savevna(g, file("no/such/folder.vna"), vnaall, 0));
  EXPECT_EQ(messages(), (std::vector<std::string>{"Unable to open output file " + file("no/such/folder.vna") +
                                                  ": No such file or directory"}));
}

TEST_F(vnatest, AFailedSaveLeavesTheOldFileWhole) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  const std::string old = writetext("old.vna", "the old file\r\n");
  {
    // A full disk: the temporary file the save writes first cannot be filled.
    vt::test::filesizelimit full;
    full.on(10);
    EXPECT_FALSE(savevna(g, old, vnaall, 0));
  }
  EXPECT_EQ(messages(), (std::vector<std::string>{"Unable to write output file " + old + ": File too large"}));
  EXPECT_EQ(readtext(old), "the old file\r\n");
}

// A write-protected file is not replaced: said once with the reason, the
// old file byte for byte.
TEST_F(vnatest, AWriteProtectedFileIsNotReplaced) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  const std::string old = writetext("old.vna", "the old file\r\n");
  std::filesystem::permissions(old, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
  {
    vt::test::permissionsbind bound;
    VT_NEEDS(bound.binding(), "permission bits do not bind here");
    EXPECT_FALSE(savevna(g, old, vnaall, 0));
  }
  EXPECT_EQ(messages(), (std::vector<std::string>{"Unable to write output file " + old + ": it is write-protected"}));
  EXPECT_EQ(readtext(old), "the old file\r\n");
}

TEST_F(vnatest, TheSaveDialogPreselectsAndNamesTheFile) {
  TGraph g;
  adopt(g);
  buildgraph(g, 2, {{1, 2}});
  EXPECT_EQ(savecompletevnadefaults(g, files).what2save, vnaavailable);
  EXPECT_EQ(savecompletevnadefaults(g, files).delimiter, 1);
  g.getrelationid("s", true);
  EXPECT_EQ(savecompletevnadefaults(g, files).what2save, vnaall);
  EXPECT_EQ(vnafilename("a/net.txt"), "a/net.vna");
  EXPECT_EQ(vnafilename("a/net"), "a/net.vna");
  tsavecompletevna d{file("out.txt"), vnaall, 1};
  ASSERT_TRUE(savecompletevna(g, d));
  EXPECT_EQ(d.outputfn, file("out.vna"));
  EXPECT_NE(readtext(file("out.vna")).find("*Tie data"), std::string::npos);
}

// ---- attributes --------------------------------------------------------------------

class vnaattributes : public vnatest {
 protected:
  void SetUp() override {
    vnatest::SetUp();
    adopt(g);
    buildgraph(g, 3, {{1, 2}});
    g.alist = {"ID"};
  }
  bool load(const std::string& text) {
    files.attributefile = writetext("attr.vna", text);
    return loadvnaattributes(g, files);
  }
  TGraph g;
};

TEST_F(vnaattributes, RowsAreMatchedByIdWhenTheyDoNotLineUp) {
  struct row {
    std::string text;
    bool ok;
    std::vector<std::string> messages;
    std::vector<std::string> ages;  // of A, B, C
  };
  const std::string nomatch = "Labels in attribute file do not match labels in network at all.";
  const std::string all = "Attributes loaded by matching row labels with network node labels.";
  const std::string some =
      "The labels in the attribute data do not wholly match up with network. Data may be wrong. Danger.";
  const row rows[] = {
      {"*Node data\nid age\nA 1\nB 2\nC 3\n", true, {}, {"1", "2", "3"}},
      {"*Node data\nid age\nC 3\nA 1\nB 2\n", true, {all}, {"1", "2", "3"}},
      {"*Node data\nid age\nC 3\nA 1\n", true, {some}, {"1", "?", "3"}},
      {"*Node data\nid age\nx 3\ny 1\nz 2\n", false, {nomatch}, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    sys::scriptedhandler().clear();
    buildgraph(g, 3, {{1, 2}});
    g.alist = {"ID"};
    EXPECT_EQ(load(r.text), r.ok);
    EXPECT_EQ(messages(), r.messages);
    if (!r.ok) {
      EXPECT_EQ(g.alist, (std::vector<std::string>{"ID"}));
      continue;
    }
    EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "age"}));
    EXPECT_EQ(g.currentattr, 1);
    for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(g.attribute(i, 1), r.ages[static_cast<std::size_t>(i - 1)]);
  }
}

TEST_F(vnaattributes, WithoutAnIdColumnTheUserNamesIt) {
  const std::string text = "*Node data\nage name\n5 C\n6 A\n7 B\n";
  // Headless: the first column, which matches no node.
  EXPECT_FALSE(load(text));
  // Asked through the input box, answered from the script.
  sys::scriptedhandler().clear();
  const bool wasscripted = sys::scriptedmode();
  sys::setscriptedmode(true);
  forms::resetscript();
  forms::queue(forms::answerinput("NAME"));
  files.askinput = [](const std::string& c, const std::string& p, std::string& v) {
    return forms::inputquery(c, p, v);
  };
  EXPECT_TRUE(load(text));
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_NE(forms::transcripttext().find("Can't find ID column -- which is it? (enter variable label)"),
            std::string::npos);
  EXPECT_EQ(g.alist, (std::vector<std::string>{"ID", "age"}));
  EXPECT_EQ(g.attribute(1, 1), "6");
  EXPECT_EQ(g.attribute(3, 1), "5");
  forms::resetscript();
  sys::setscriptedmode(wasscripted);
}

}  // namespace
}  // namespace vt::drawing::test
