// Data > Import text file > Pajek: small files read by hand, and the command
// saving both datasets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "tests/support/testsupport.h"
#include "formats/pajek/upajek.h"
#include "workbench/exchange/ximppajek.h"
#include "workbench/exchange/ximppajekform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

class pajekimporttest : public scriptedformtest {
 protected:
  pajekimporttest() : scriptedformtest("pajekimport") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    importpajek = importpajeksettings{};
  }
  static std::string messages() {
    std::string all;
    for (const std::string& m : shownmessages()) all += m + "\n";
    return all;
  }
  void TearDown() override {
    importpajek = importpajeksettings{};
    scriptedformtest::TearDown();
  }
  // The network's cells as rows.
  static std::vector<std::vector<float>> cells(const smatrix& m) {
    std::vector<std::vector<float>> out(static_cast<std::size_t>(m.nr));
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j) out[i - 1].push_back(static_cast<float>(m.fget(i, j)));
    return out;
  }
  bool read(const std::string& text, smatrix& net, smatrix& crd, bool& hascoords,
            std::vector<std::string>* notes = nullptr) {
    std::ofstream(file("in.net"), std::ios::binary) << text;
    return readpajek(file("in.net"), net, crd, hascoords, notes);
  }
};

TEST_F(pajekimporttest, SectionsFillOneNetwork) {
  using rows = std::vector<std::vector<float>>;
  const auto m = static_cast<float>(missingvalue);
  struct row {
    const char* what;
    std::string text;
    rows expected;
  };
  const std::vector<row> cases = {
      {"an edge sets both cells", "*Vertices 3\n*Edges\n1 2 3\n", {{0, 3, 0}, {3, 0, 0}, {0, 0, 0}}},
      {"an arc one cell", "*Vertices 3\n*Arcs\n1 2 3\n", {{0, 3, 0}, {0, 0, 0}, {0, 0, 0}}},
      // A value that is no number, or the missing code, is missing, never a
      // tie of 1; no value at all is a tie of 1; 0 and negatives are kept.
      {"unknown values, no value, and out-of-range vertices",
       "*vertices 3\n*arcs\n1 2 NA\n2 3\n3 4 9\n0 1 9\nx y\n3 1 1E38\n2 1 -2\n1 3 nan\n3 2 0\n",
       {{0, m, m}, {-2, 0, 1}, {m, 0, 0}}},
      {"a matrix value that is no number is missing", "*Vertices 2\n*Matrix\n0 ?\n2.5 0\n", {{0, m}, {2.5f, 0}}},
      {"the later relation wins",
       "*Vertices 2\n*Arcs :1 \"a\"\n1 2 4\n2 1 1\n*Arcs :2 \"b\"\n1 2 7\n",
       {{0, 7}, {1, 0}}},
      {"lists stop at a word that is no vertex",
       "*Vertices 3\n*Arcslist\n1 2 3\n*Edgeslist\n3 1 x 2\n",
       {{0, 1, 1}, {0, 0, 0}, {1, 0, 0}}},
      {"sections in any order, the later winning",
       "*Network n\n*Vertices 2\n*Matrix\n0 5\n5 0\n*Edges\n2 1 2\n",
       {{0, 2}, {2, 0}}},
      // 2-mode: rows 1..3, vertices 4..7 are the columns 1..4.
      {"2-mode pairs and lists",
       "*Vertices 7 3\n*Edges\n2 5\n*Arcs\n1 4 2\n*Edgeslist\n3 7 2\n",
       {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}},
  };
  for (const row& c : cases) {
    smatrix net, crd;
    bool hascoords = true;
    ASSERT_TRUE(read(c.text, net, crd, hascoords)) << c.what;
    EXPECT_EQ(cells(net), c.expected) << c.what;
    EXPECT_FALSE(hascoords) << c.what;
  }
}

TEST_F(pajekimporttest, VerticesGiveLabelsAndCoordinates) {
  smatrix net, crd;
  bool hascoords = false;
  ASSERT_TRUE(read("*Vertices 4\n1 \"Ann Lee\" 0.1 0.2 0.3\n4 \"Bo\" 0.5 0.25\n9 \"gone\" 1 1\n", net, crd, hascoords));
  EXPECT_TRUE(hascoords);
  ASSERT_EQ(crd.nr, 4);
  ASSERT_EQ(crd.nc, 3);
  EXPECT_EQ(cells(crd), (std::vector<std::vector<float>>{{0.1f, 0.2f, 0.3f}, {0, 0, 0}, {0, 0, 0}, {0.5f, 0.25f, 0}}));
  EXPECT_EQ(crd.rdvn.sget(1), "Ann Lee");
  EXPECT_EQ(crd.rdvn.sget(4), "Bo");
  EXPECT_EQ(net.rdvn.sget(1), "Ann Lee");
  EXPECT_EQ(net.cdvn.sget(4), "Bo");
  EXPECT_EQ(net.title, "Adjacency matrix from PAJEK file " + file("in.net"));
  EXPECT_EQ(crd.title, "Point coordinates from PAJEK file " + file("in.net"));

  // A quoted label keeps its blanks and commas as written, "" inside is a
  // quote, and an empty label is a label: the coordinates after it stay
  // coordinates.
  smatrix net1, crd1;
  ASSERT_TRUE(
      read("*Vertices 4\n1 \"c,d\" 0.1 0.2 0.3\n2 \"\" 0.5 0.25 0.75\n3 \"a  b\t c\" 1 2 3\n"
           "4 \"q\"\"t\" 4 5 6\n",
           net1, crd1, hascoords));
  EXPECT_EQ(crd1.rdvn.sget(1), "c,d");
  EXPECT_EQ(crd1.rdvn.sget(2), "");
  EXPECT_EQ(crd1.rdvn.sget(3), "a  b\t c");
  EXPECT_EQ(crd1.rdvn.sget(4), "q\"t");
  EXPECT_EQ(cells(crd1),
            (std::vector<std::vector<float>>{{0.1f, 0.2f, 0.3f}, {0.5f, 0.25f, 0.75f}, {1, 2, 3}, {4, 5, 6}}));

  smatrix net2, crd2;
  ASSERT_TRUE(read("*Vertices 5 2\n1 a\n3 b\n5 c\n", net2, crd2, hascoords));
  EXPECT_EQ(net2.nr, 2);
  EXPECT_EQ(net2.nc, 3);
  EXPECT_EQ(net2.rdvn.sget(1), "a");
  EXPECT_EQ(net2.cdvn.sget(1), "b");
  EXPECT_EQ(net2.cdvn.sget(3), "c");
  EXPECT_EQ(net2.title, "2-mode matrix from PAJEK file " + file("in.net"));
}

TEST_F(pajekimporttest, BadFilesFailOrSkipWithAReason) {
  smatrix net, crd;
  bool hascoords = false;
  // No count: the read fails and says so.
  EXPECT_FALSE(read("*Vertices\n*Arcs\n1 2\n", net, crd, hascoords));
  EXPECT_EQ(messages(), "Error: The vertices line of the Pajek file (line 1) gives no vertex count.\n");
  sys::scriptedhandler().clear();
  // Ties to vertices that do not exist are dropped, counted and the first
  // one named: two pair lines, two targets of a list, and a list line of
  // two targets whose vertex is not there.
  std::vector<std::string> dropped;
  smatrix net1, crd1;
  ASSERT_TRUE(
      read("*Vertices 3\n*Arcs\n1 2\n3 4 9\n0 1\n*Edgeslist\n1 2 7 8\n9 1 2\n", net1, crd1, hascoords, &dropped));
  EXPECT_EQ(dropped, std::vector<std::string>{"NOTE: 6 ties name vertices that do not exist and were dropped (the "
                                              "first in line 4: 3 4 9)."});
  EXPECT_EQ(cells(net1), (std::vector<std::vector<float>>{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(messages(), "");
  // Arcs before any vertices are skipped and said so.
  std::vector<std::string> notes;
  smatrix net2, crd2;
  ASSERT_TRUE(read("*Arcs\n1 2\n*Vertices 2\n*Edges\n1 2\n", net2, crd2, hascoords, &notes));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("no vertices section before its arcs"), std::string::npos) << notes[0];
  EXPECT_EQ(cells(net2), (std::vector<std::vector<float>>{{0, 1}, {1, 0}}));
  // A count no network can hold is refused before anything is allocated.
  smatrix net3, crd3;
  EXPECT_FALSE(read("*Vertices 2000000000\n", net3, crd3, hascoords));
  EXPECT_FALSE(crd3.hasval());
  EXPECT_NE(messages().find("more than a network matrix can hold"), std::string::npos);
  // A file that is not there.
  sys::scriptedhandler().clear();
  EXPECT_FALSE(readpajek(file("none.net"), net3, crd3, hascoords));
  EXPECT_NE(messages().find("Can't seem to open " + file("none.net")), std::string::npos);
}

TEST_F(pajekimporttest, OtherLineEndsBytesAndMatrixBodies) {
  using rows = std::vector<std::vector<float>>;
  bool hascoords = false;
  // CR alone (as older Mac programs write) and CR LF end lines as LF does.
  for (const std::string eol : {"\r", "\r\n"}) {
    smatrix net, crd;
    ASSERT_TRUE(read("*Vertices 2" + eol + "1 \"a\"" + eol + "*Arcs" + eol + "1 2 3" + eol, net, crd, hascoords));
    EXPECT_EQ(cells(net), (rows{{0, 3}, {0, 0}}));
    EXPECT_EQ(crd.rdvn.sget(1), "a");
  }
  // A UTF-8 mark, and UTF-16 with its mark, begin a file as plain text does.
  {
    smatrix net, crd;
    ASSERT_TRUE(read("\xEF\xBB\xBF*Vertices 2\n1 \"Zo\xC3\xAB\"\n*Arcs\n1 2\n", net, crd, hascoords));
    EXPECT_EQ(crd.rdvn.sget(1), "Zo\xC3\xAB");
    const std::string ascii = "*Vertices 2\n1 \"Zo\xEB\"\n*Arcs\n1 2\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : ascii) (utf16 += c) += '\0';
    smatrix net16, crd16;
    ASSERT_TRUE(read(utf16, net16, crd16, hascoords));
    EXPECT_EQ(crd16.rdvn.sget(1), "Zo\xC3\xAB");
    EXPECT_EQ(cells(net16), (rows{{0, 1}, {0, 0}}));
    // Bytes that are not UTF-8 are Windows-1252.
    smatrix net8, crd8;
    ASSERT_TRUE(read(ascii, net8, crd8, hascoords));
    EXPECT_EQ(crd8.rdvn.sget(1), "Zo\xC3\xAB");
  }
  // A matrix section row by row; a short body is said.
  std::vector<std::string> notes;
  smatrix m1, c1;
  ASSERT_TRUE(read("*Vertices 3\n*Matrix\n0 1 2\n3 0\n", m1, c1, hascoords, &notes));
  EXPECT_EQ(cells(m1), (rows{{0, 1, 2}, {3, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(notes, std::vector<std::string>{"NOTE: The *Matrix section in line 2 is short: it gives 5 of the 9 values "
                                            "of its 3 x 3 matrix; the cells it does not give are 0."});
  // 2-mode: vertices 1 and 2 are the rows, 3 to 5 the columns.
  smatrix m2, c2;
  ASSERT_TRUE(read("*Vertices 5 2\n*Matrix\n1 0 2\n0 4.5 0\n", m2, c2, hascoords, &notes));
  EXPECT_EQ(cells(m2), (rows{{1, 0, 2}, {0, 4.5f, 0}}));
  EXPECT_TRUE(notes.empty());
  // A NUL byte (a label of UTF-16 text, or binary): refused, never cut.
  sys::scriptedhandler().clear();
  smatrix m3, c3;
  EXPECT_FALSE(read(std::string("*Vertices 2\n1 \"a\0b\"\n", 20), m3, c3, hascoords));
  EXPECT_NE(messages().find("Error: Line 2 of the Pajek file " + file("in.net") + " holds a NUL byte"),
            std::string::npos)
      << messages();
}

// The file is read a block at a time (of 64 KiB): a line longer than a
// block, a CR LF split between two blocks, a lone CR ending one, and lines
// of every ending between come out as one whole text split at LF, CR LF or
// CR; a NUL far into the file names its line.
TEST_F(pajekimporttest, LinesAcrossTheReadingBlocks) {
  // n bytes of words of nine letters.
  auto wordsof = [](std::size_t n, char c) {
    std::string s;
    while (s.size() < n) s += s.size() % 10 == 9 && s.size() + 1 < n ? ' ' : c;
    return s;
  };
  std::string text = wordsof(65535, 'x') + "\r\n" + wordsof(65534, 'y') + "\rz\n";
  const char* const ends[] = {"\n", "\r\n", "\r"};
  for (int k = 0; k < 3000; ++k) text += " " + std::to_string(k * 37 % 1000) + std::string(k % 90, 'w') + ends[k % 3];
  text += "last";
  // What a split of the whole text gives.
  std::vector<std::string> want;
  for (std::size_t b = 0; b < text.size();) {
    std::size_t e = std::min(text.find_first_of("\r\n", b), text.size());
    want.push_back(trimcontrols(text.substr(b, e - b)));
    b = e + (e + 1 < text.size() && text[e] == '\r' && text[e + 1] == '\n' ? 2 : 1);
  }
  ASSERT_EQ(want.size(), 3004u);
  std::ofstream(file("blocks.net"), std::ios::binary) << text;
  std::vector<std::string> lines;
  ASSERT_TRUE(readpajeklines(file("blocks.net"), lines));
  EXPECT_EQ(lines, want);
  pajeklines packed;
  ASSERT_TRUE(readpajeklines(file("blocks.net"), packed));
  ASSERT_EQ(packed.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(packed[k], want[k]) << k;
  // Line 3 is "z": a NUL in line 2003 of the file.
  text[text.find(" " + std::to_string(2000 * 37 % 1000) + std::string(2000 % 90, 'w'))] = '\0';
  std::ofstream(file("blocks.net"), std::ios::binary) << text;
  sys::scriptedhandler().clear();
  EXPECT_FALSE(readpajeklines(file("blocks.net"), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(messages().find("Error: Line 2004 of the Pajek file " + file("blocks.net") + " holds a NUL byte"),
            std::string::npos)
      << messages();
}

TEST_F(pajekimporttest, TheCommandSavesBothDatasetsAndLogs) {
  std::ofstream(file("g.net"), std::ios::binary)
      << "*Vertices 2\n1 \"a\" 0.5 0.5\n2 \"b\" 0.1 0.9\n*Arcs\n1 2 2\n2 7\n";
  queue({answerform("TImportPajekDlg", [&](tform& f) {
    f.set("pifn", file("missing.net"));
    f.press("OkBtn");  // refused: the dialog stays open
    f.set("pifn", file("g.net"));
    EXPECT_EQ(dynamic_cast<TImportPajekDlg&>(f).Outputfn->text(), file("g"));
    EXPECT_EQ(dynamic_cast<TImportPajekDlg&>(f).pcfn->text(), file("gCrd"));
    return f.press("OkBtn");
  })});
  runimportpajek();
  EXPECT_NE(messages().find("Dataset " + file("missing.net") + " does not exist."), std::string::npos) << messages();
  smatrix net, crd;
  ASSERT_EQ(net.load(file("g")), 0);
  ASSERT_EQ(crd.load(file("gCrd")), 0);
  EXPECT_EQ(cells(net), (std::vector<std::vector<float>>{{0, 2}, {0, 0}}));
  EXPECT_EQ(crd.rdvn.sget(2), "b");
  EXPECT_FLOAT_EQ(static_cast<float>(crd.fget(2, 2)), 0.9f);
  EXPECT_EQ(lastoutput, file("g"));
  EXPECT_NE(lastlogtext(base).find("NOTE: 1 tie names a vertex that does not exist and was dropped (line 6: 2 7)."),
            std::string::npos)
      << lastlogtext(base);
}

// A folder standing where the network's data file goes fails the import
// before anything is renamed: the coordinates beside it stay as they were,
// and the one box says why.
TEST_F(pajekimporttest, AFolderInATargetsPlaceKeepsEveryOutputOld) {
  std::ofstream(file("g.net"), std::ios::binary) << "*Vertices 2\n1 \"a\" 0.5 0.5\n2 \"b\" 0.1 0.9\n*Arcs\n1 2 2\n";
  smatrix old;
  ASSERT_EQ(old.allocsize(1, 1), 0);
  old.fput(1, 1, 42);
  ASSERT_EQ(old.save(file("gCrd")), 0);
  const std::string before = readfile(file("gCrd.##h")) + "|" + readfile(file("gCrd.##d"));
  std::filesystem::create_directory(file("g.##d"));
  importpajeksettings s;
  s.inputfn = file("g.net");
  s.outputfn = file("g");
  s.crdfn = file("gCrd");
  EXPECT_FALSE(importpajekfile(s));
  EXPECT_EQ(readfile(file("gCrd.##h")) + "|" + readfile(file("gCrd.##d")), before);
  EXPECT_FALSE(std::filesystem::exists(file("g.##h")));
  ASSERT_EQ(shownmessages().size(), 1u) << messages();
  EXPECT_NE(messages().find("Is a directory"), std::string::npos) << messages();
}

}  // namespace
}  // namespace vt::test
