// Hostile files made by code, each run through its import command: the
// command ends soon, holds no more memory than the file can justify, says
// what it refused, and leaves a dataset of the output's name as it was. The
// fuzz targets keep to inputs of a few kilobytes and lowered ceilings; these
// are the sizes they cannot reach (a quadratic loop, an allocation made
// before the check).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "workbench/exchange/vt_importvnadlg.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/exchange/ximportdlform.h"
#include "workbench/exchange/ximportmultipledl.h"
#include "workbench/exchange/ximppajek.h"
#include "workbench/exchange/ximportraw.h"
#include "workbench/shell/shellsettings.h"

namespace vt::test {
namespace {

// Processor seconds, generous for a slow machine (the header of 10^7 names
// takes about 2 s to read); the faults these cases once had took from 10 s
// to over a minute, and from 700 MB to 4 GB.
constexpr double budgetseconds = 8;
constexpr long budgetmegabytes = 300;

class hostileimports : public scriptedformtest {
 protected:
  hostileimports() : scriptedformtest("hostileimports") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
  }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }
  // A dataset pair of the given name that a refused import must not touch.
  void plant(const std::string& name) const {
    write(name + ".##h", "header kept");
    write(name + ".##d", "data kept");
  }
  bool untouched(const std::string& name) const {
    return readfile(file(name + ".##h")) == "header kept" && readfile(file(name + ".##d")) == "data kept";
  }
  static std::string messages() {
    std::string all;
    for (const std::string& m : shownmessages()) all += m + "\n";
    return all;
  }
  // Runs the command within the budget of time and memory.
  static void withinbudget(const std::string& what, const std::function<void()>& command) {
    expectwithinbudget(what, command, budgetseconds, budgetmegabytes);
  }
};

// n words w1 .. wn, blank-separated.
std::string words(std::int64_t n, const std::string& w) {
  std::string s;
  s.reserve(static_cast<std::size_t>(n) * (w.size() + 1));
  for (std::int64_t i = 0; i < n; ++i) (s += w) += ' ';
  return s;
}

// Lines "1<tail>" .. "<n><tail>".
std::string numbered(std::int64_t n, const std::string& tail) {
  std::string s;
  for (std::int64_t i = 1; i <= n; ++i) (s += std::to_string(i) + tail) += '\n';
  return s;
}

TEST_F(hostileimports, RefusalsComeBeforeTheCostAndAreSaid) {
  struct row {
    const char* what;
    std::function<void()> run;  // writes the file, runs the command
    std::string kept;           // the planted dataset that must stay
    std::string says;           // in the messages shown
  };
  auto vna = [this](const std::string& text) {
    importvnasettings s;
    s.inputfn = write("in.vna", text);
    s.outputfn = file("net");
    s.afn = file("attr");
    return s;
  };
  const std::vector<row> cases = {
      {"a node data header of 10^7 attributes",
       [&] { importvna(vna("*node data\nid " + words(10'000'000, "a") + "\n1 2\n")); }, "attr",
       "ERROR: Cannot save dataset " + file("attr") + ": 10000000 columns exceed the 32767 a dataset header holds."},
      {"a tie data header of 10^7 relations and no ties",
       [&] { importvna(vna("*tie data\nfrom to " + words(10'000'000, "r") + "\n")); }, "net",
       "ERROR: Cannot save dataset " + file("net") + ": 10000000 levels exceed the 32767 a dataset header holds."},
      // A header as wide as a dataset holds over short lines: no grid of
      // names x rows, no matrix the file cannot fill.
      {"a node data header of 32,767 attributes over 5,000 ids",
       [&] { importvna(vna("*node data\nid " + words(32'767, "a") + "\n" + numbered(5'000, ""))); }, "attr",
       "ERROR: Cannot save dataset " + file("attr") + ": the sections of " + file("in.vna") +
           " name more columns than the file holds values for."},
      {"a tie data header of 32,000 relations over 5,000 ties",
       [&] { importvna(vna("*tie data\nfrom to " + words(32'000, "r") + "\n" + numbered(5'000, " x"))); }, "net",
       "ERROR: Cannot save dataset " + file("net") + ": the sections of " + file("in.vna") +
           " name more columns than the file holds values for."},
      {"a tie line of 40,000 columns",
       [&] { importvna(vna("*tie data\nfrom to " + words(39'998, "r") + "\na b " + words(39'998, "1") + "\n")); },
       "net", "39998 levels exceed the 32767 a dataset header holds."},
      {"a list declaring N=32767, one dataset per file",
       [&] { runmultiplefiles({write("big.txt", "DL N=32767\nDATA:\n1 2 3\n")}); }, "big",
       "bytes cannot hold the 1073676289 values"},
      {"a list declaring N=32767, one dataset for all",
       [&] { runsinglefile({write("big.txt", "DL N=32767\nDATA:\n1 2 3\n")}, "out"); }, "out",
       "bytes cannot hold the 1073676289 values"},
      {"an edge list declaring N=32767",
       [&] { runmultiplefiles({write("edges.txt", "DL N=32767 FORMAT=EDGELIST1\nDATA:\n1 2\n3 4\n")}); }, "edges",
       // Refused by the machine's memory or by the list bound, whichever is smaller.
       "32767 x 32767 x 1 cells"},
  };
  for (const row& c : cases) {
    sys::scriptedhandler().clear();
    plant(c.kept);
    withinbudget(c.what, c.run);
    EXPECT_NE(messages().find(c.says), std::string::npos) << c.what << ":\n" << messages();
    EXPECT_TRUE(untouched(c.kept)) << c.what;
  }
}

TEST_F(hostileimports, PajekCountsNoNetworkHasAreSaid) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2147483648", "gives \"2147483648\" where a vertex count from 0 to 2147483647 belongs."},
      {"-1", "gives \"-1\" where a vertex count"},
      {"many", "gives \"many\" where a vertex count"},
      {"", "gives no vertex count."},
      {"5 9", "gives 9 row vertices of its 5; a 2-mode file has from 0 to 5."},
  };
  for (const auto& [count, says] : cases) {
    sys::scriptedhandler().clear();
    plant("out");
    importpajeksettings s;
    s.inputfn = write("in.net", "*Network x\n*Vertices " + count + "\n*Arcs\n1 2\n");
    s.outputfn = file("out");
    s.crdfn = file("outCrd");
    withinbudget(count.c_str(), [&] { EXPECT_FALSE(importpajekfile(s)) << count; });
    EXPECT_NE(messages().find("Error: The vertices line of the Pajek file (line 2) " + says), std::string::npos)
        << count << ":\n"
        << messages();
    EXPECT_TRUE(untouched("out")) << count;
    EXPECT_FALSE(std::filesystem::exists(file("outCrd.##h"))) << count;
  }
}

// A large sparse network whose last nodes are isolates is data, not an
// attack: 12,000 nodes (549 MB of cells) from two edges are saved a block of
// rows at a time, and a highest node named only as a target counts.
TEST_F(hostileimports, SparseListsWithIsolatesAreData) {
  importdl.inputfn = write("sparse.txt", "DL N=12000 FORMAT=EDGELIST1\nDATA:\n1 2 1\n3 11000 2\n");
  importdl.outputfn = file("sparse");
  withinbudget("12,000 nodes, two edges", [&] { EXPECT_EQ(importdlfile(nullptr), 0); });
  EXPECT_EQ(messages(), "");
  // The cells straight from the data file, singles row after row.
  std::ifstream d(file("sparse.##d"), std::ios::binary);
  auto cell = [&](std::int64_t i, std::int64_t j) {
    float x = -1;
    d.seekg(((i - 1) * 12000 + (j - 1)) * 4);
    d.read(reinterpret_cast<char*>(&x), 4);
    return x;
  };
  EXPECT_EQ(std::filesystem::file_size(file("sparse.##d")), std::uintmax_t{12000} * 12000 * 4);
  EXPECT_EQ(cell(1, 2), 1);
  EXPECT_EQ(cell(3, 11000), 2);
  EXPECT_EQ(cell(2, 1), 0);
  EXPECT_EQ(cell(12000, 12000), 0);
}

// Within the bounds a dataset has, many relations are read in time linear
// in the file: three ties of 32,000 values each.
TEST_F(hostileimports, ManyRelationsAreReadInOnePass) {
  constexpr std::int32_t m = 32'000;
  std::string text = "*tie data\nfrom to " + words(m, "r") + "\na b " + words(m, "2") + "\nc d " + words(m, "3") +
                     "\ne f " + words(m, "4") + "\n";
  importvnasettings s;
  s.inputfn = write("many.vna", text);
  s.outputfn = file("net");
  s.afn = file("attr");
  s.absentmissing = true;
  withinbudget("32,000 relations", [&] { importvna(s); });
  EXPECT_EQ(messages(), "");
  tsmat3ds net;
  ASSERT_TRUE(net.load(file("net")));
  ASSERT_EQ(net.nm, m);
  ASSERT_EQ(net.nr, 6);
  // Nodes a to f in that order: a->b holds 2, c->d 3 and e->f 4 on every
  // level, every other cell is missing.
  for (std::int32_t k : {1, m / 2, m}) {
    EXPECT_EQ(net.getvalue(k, 1, 2), 2) << k;
    EXPECT_EQ(net.getvalue(k, 3, 4), 3) << k;
    EXPECT_EQ(net.getvalue(k, 5, 6), 4) << k;
    EXPECT_GE(net.getvalue(k, 2, 1), 1e37) << k;
    EXPECT_GE(net.getvalue(k, 6, 5), 1e37) << k;
  }
}

// Lines of megabytes: a word no label can hold refuses a VNA file (an id cut
// short could merge two nodes), naming its line; a Pajek label is cut to
// what a label keeps, said once in the log; a DL label line costs its size.
TEST_F(hostileimports, LongLinesCostTheirSizeAndAreSaid) {
  const std::string huge(4'000'000, 'x');
  const std::string longest(16383, 'y');
  auto vna = [this](const std::string& text) {
    importvnasettings s;
    s.inputfn = write("in.vna", text);
    s.outputfn = file("net");
    s.afn = file("attr");
    importvna(s);
  };
  struct row {
    const char* what;
    std::function<void()> run;
    std::string says;  // in the messages shown; empty: none
  };
  const std::vector<row> cases = {
      {"a tie id of 4 MB", [&] { vna("*Tie data\nfrom to r\nb c 1\n" + huge + " b 1\n"); },
       "Line 4 of the file " + file("in.vna") + " holds a word of more than 16383 characters"},
      {"a node id one longer than a label holds",
       [&] { vna("*Node data\nid age\n" + longest + "y 3\n*Tie data\nfrom to\na b\n"); }, "Line 3 of the file"},
      {"an attribute name of 4 MB", [&] { vna("*Node data\nid " + huge + "\na 3\n"); }, "Line 2 of the file"},
      {"a node id as long as a label holds",
       [&] { vna("*Node data\nid age\n" + longest + " 3\n*Tie data\nfrom to\n" + longest + " z\n"); }, ""},
  };
  for (const row& c : cases) {
    sys::scriptedhandler().clear();
    plant("net");
    plant("attr");
    withinbudget(c.what, c.run);
    if (c.says.empty()) {
      EXPECT_EQ(messages(), "") << c.what;
      continue;
    }
    EXPECT_NE(messages().find(c.says), std::string::npos) << c.what << ":\n" << messages();
    EXPECT_EQ(shownmessages().size(), 1u) << c.what << ":\n" << messages();
    EXPECT_TRUE(untouched("net") && untouched("attr")) << c.what;
  }
  // The id as long as a label holds is kept whole, the first row of both
  // (compared whole: a failure would print 16 KB).
  tsmatds attr;
  ASSERT_TRUE(attr.load(file("attr")));
  EXPECT_TRUE(attr.getrowlabel(1) == longest) << attr.getrowlabel(1).size();
  tsmat3ds net;
  ASSERT_TRUE(net.load(file("net")));
  EXPECT_TRUE(net.getrowlabel(1) == longest) << net.getrowlabel(1).size();
  EXPECT_EQ(net.getrowlabel(2), "z");
}

// A file of one line of 64 MB, in the shapes no VNA file has: the line is
// walked over as it is read, never held, so each is refused in the time of
// its reading and a small part of its size. (Held whole, the line cost
// twice its size before any rule looked at it.)
TEST_F(hostileimports, AOneLineFileIsRefusedAsItIsRead) {
  constexpr std::size_t size = 64u << 20;
  constexpr long megabytes = 24;
  struct row {
    const char* what;
    std::string head, unit, tail;
    std::string says;
  };
  const std::vector<row> cases = {
      {"one word", "", "x", "\n", "No node or tie data could be read from " + file("long.vna")},
      // Lines before the first section are no part of it: passed over, the file is read.
      {"words before any section", "", "a ", "\n*Node data\nid age\n1 30\n", ""},
      {"a star line of 64 MB", "*Node data ", "x", "\n", "No node or tie data could be read from "},
      {"an id of 64 MB", "*Node data\nid\n", "x", "\n", "Line 3 of the file " + file("long.vna") + " holds a word"},
      {"a header of 32 million names", "*Tie data\nfrom to ", "r ", "\na b\n",
       "levels exceed the 32767 a dataset header holds."},
      {"a data line of 32 million words", "*Node data\nid\n", "x ", "\n",
       "columns exceed the 32767 a dataset header holds."},
      {"a comment of 64 MB", "*Node data\nid\n// ", "x", "\n", "No node or tie data could be read from "},
  };
  for (const row& c : cases) {
    importvnasettings s;
    s.inputfn = writerepeated(file("long.vna"), c.head, c.unit, size, c.tail);
    s.outputfn = file("net");
    s.afn = file("attr");
    sys::scriptedhandler().clear();
    plant("net");
    plant("attr");
    expectwithinbudget(
        c.what, [&] { importvna(s); }, budgetseconds, megabytes);
    if (c.says.empty()) {
      EXPECT_EQ(messages(), "") << c.what;
      tsmatds attr;
      ASSERT_TRUE(attr.load(file("attr"))) << c.what;
      EXPECT_EQ(attr.getvalue(1, 1), 30) << c.what;
      continue;
    }
    EXPECT_NE(messages().find(c.says), std::string::npos) << c.what << ":\n" << messages().substr(0, 2000);
    EXPECT_EQ(shownmessages().size(), 1u) << c.what << ":\n" << messages().substr(0, 2000);
    EXPECT_TRUE(untouched("net") && untouched("attr")) << c.what;
  }
}

// Words past a section's header are not read, and the log says so; tie rows
// naming an id not in the list are one box with the count and the first
// five, every row in the log.
TEST_F(hostileimports, DroppedWordsAndUnknownIdsAreSaidOnce) {
  importvnasettings s;
  s.inputfn = write("in.vna", "*Node data\nid age\nx 1 z\nw 2\n");
  s.outputfn = file("net");
  s.afn = file("attr");
  sys::scriptedhandler().clear();
  importvna(s);
  EXPECT_EQ(messages(), "");
  const std::string log = lastlogtext(base);
  EXPECT_NE(log.find("NOTE: 1 data line holds more words than its section's header names; the words past them were "
                     "not read (the first in line 3)."),
            std::string::npos)
      << log;
  std::string ties = "*Tie data\nfrom to\na b\n";
  for (int r = 1; r <= 20'000; ++r) ties += "a\n";
  s.inputfn = write("in.vna", ties);
  sys::scriptedhandler().clear();
  withinbudget("20,000 rows without a to", [&] { importvna(s); });
  std::string first;
  for (int r = 1; r <= 5; ++r) first += "\na or  not found in node id list.";
  EXPECT_EQ(shownmessages(),
            std::vector<std::string>{"Problem: 20000 tie rows name an id not found in node id list and were skipped; "
                                     "the first 5:" +
                                     first + "\nThe others are in the log."});
  const std::string tielog = lastlogtext(base);
  std::size_t lines = 0;
  for (std::size_t at = tielog.find("Problem: a or  not found"); at != std::string::npos;
       at = tielog.find("Problem: a or  not found", at + 1))
    ++lines;
  EXPECT_EQ(lines, 20'000u);
  tsmat3ds net;
  ASSERT_TRUE(net.load(file("net")));  // the one good row
  EXPECT_EQ(net.getvalue(1, 1, 2), 1);
}

// A file of one line of 64 MB through the Pajek reader (the workbench's
// import and the drawing program's File > Open read its lines alike) and
// the new raw matrix reader: a line is walked over as it is read, keeping
// what the reader needs, so a line of too many words is refused naming it
// and the rest cost a part of the file's size, never the gigabytes a split
// of the whole line took.
TEST_F(hostileimports, AOneLinePajekOrRawFileCostsAFewTimesItsSize) {
  constexpr std::size_t size = 64u << 20;
  // The peak memory only: speed is for the benchmarks.
  auto withinmemory = [](const std::string& what, long megabytes, const std::function<void()>& run) {
    const bool fromhere = resetpeakmemory();
    const long before = fromhere ? procmegabytes("VmRSS") : peakmegabytes();
    run();
    EXPECT_LT((fromhere ? procmegabytes("VmHWM") : peakmegabytes()) - before, megabytes) << what;
  };
  struct row {
    const char* what;
    std::string head, unit, tail;
    std::string says;  // the one box shown
  };
  const std::string net = file("long.net");
  const std::vector<row> cases = {
      {"numbers and no section", "", "1 ", "\n",
       "Error: Line 1 of the Pajek file " + net +
           " holds 33554432 words, more than the 1048576 a line of a network file can hold: the file is not read."},
      {"a list line of 32 million vertices", "*Vertices 3\n*Arcslist\n1 ", "2 ", "\n",
       "Error: Line 3 of the Pajek file " + net + " holds 33554433 words"},
      {"one word and no section", "", "x", "\n", "Error reading data: " + net + " has no vertices section."},
  };
  for (const row& c : cases) {
    importpajeksettings s;
    s.inputfn = writerepeated(net, c.head, c.unit, size, c.tail);
    s.outputfn = file("net");
    s.crdfn = file("crd");
    sys::scriptedhandler().clear();
    plant("net");
    plant("crd");
    withinmemory(c.what, 48, [&] { EXPECT_FALSE(importpajekfile(s)) << c.what; });
    ASSERT_EQ(shownmessages().size(), 1u) << c.what << ":\n" << messages().substr(0, 2000);
    EXPECT_EQ(shownmessages()[0].substr(0, c.says.size()), c.says) << c.what;
    EXPECT_TRUE(untouched("net") && untouched("crd")) << c.what;
  }
  // A label of 64 MB is read and cut to what a label keeps.
  importpajeksettings s;
  s.inputfn = writerepeated(net, "*Vertices 2\n1 \"", "x", size, "\" 0.5 0.25\n2 b\n*Edges\n1 2\n");
  s.outputfn = file("net");
  s.crdfn = file("crd");
  sys::scriptedhandler().clear();
  withinmemory("a label of 64 MB", 48, [&] { EXPECT_TRUE(importpajekfile(s)); });
  EXPECT_EQ(messages(), "");
  tsmatds crd;
  ASSERT_TRUE(crd.load(file("crd")));
  EXPECT_EQ(crd.getrowlabel(1), std::string(255, 'x'));
  EXPECT_EQ(crd.getvalue(1, 2), 0.25);  // the words after the cut label are read
  tsmatds edges;
  ASSERT_TRUE(edges.load(file("net")));
  EXPECT_EQ(edges.getvalue(2, 1), 1);

  // The raw reader holds the file's text and the cells it fills, not a list
  // of its 32 million fields.
  importrawmatrixsettings r;
  r.inputfn = writerepeated(file("long.txt"), "", "7,", size, "\n");
  r.outputfn = file("raw");
  r.rows = r.cols = "3";
  sys::scriptedhandler().clear();
  withinmemory("a raw line of 32 million fields", 3 * 64, [&] { EXPECT_TRUE(importrawmatrix(r)); });
  EXPECT_EQ(messages(), "");
  tsmatds raw;
  ASSERT_TRUE(raw.load(file("raw")));
  EXPECT_EQ(raw.nr, 3);
  EXPECT_EQ(raw.getvalue(3, 3), 7);

  // One number of 64 MB of digits is no number: a missing cell, its text
  // held once.
  r.inputfn = writerepeated(file("long.txt"), "", "9", size, "\n");
  r.rows = r.cols = "1";
  sys::scriptedhandler().clear();
  withinmemory("a raw number of 64 MB", 3 * 64, [&] { EXPECT_TRUE(importrawmatrix(r)); });
  EXPECT_EQ(messages(), "");
  ASSERT_TRUE(raw.load(file("raw")));
  EXPECT_GE(raw.getvalue(1, 1), 1e37);

  // A DL edge list on one line: a line gives its node, node and value, the
  // rest of it is never split into words.
  importdl.inputfn = writerepeated(file("long.dl"), "DL N=3 FORMAT=EDGELIST1\nDATA:\n1 3 5 ", "2 ", size, "\n2 1\n");
  importdl.outputfn = file("edges");
  sys::scriptedhandler().clear();
  withinmemory("a DL edge list of one line", 3 * 64, [&] { EXPECT_EQ(importdlfile(nullptr), 0); });
  EXPECT_EQ(messages(), "");
  tsmatds dl;
  ASSERT_TRUE(dl.load(file("edges")));
  EXPECT_EQ(dl.getvalue(1, 3), 5);
  EXPECT_EQ(dl.getvalue(2, 1), 1);
}

TEST_F(hostileimports, ALongPajekLabelIsCutWithOneNote) {
  sys::scriptedhandler().clear();
  importpajeksettings s;
  // Two labels too long, the second with quotes inside; one note names the first.
  s.inputfn = write("in.net", "*Vertices 3\n1 a\n2 \"" + std::string(4'000'000, 'x') + "\"\n3 \"q\"\"" +
                                  std::string(300, 'z') + "\"\n*Arcs\n1 2 1\n");
  s.outputfn = file("out");
  s.crdfn = file("outCrd");
  withinbudget("a label of 4 MB", [&] { EXPECT_TRUE(importpajekfile(s)); });
  EXPECT_EQ(messages(), "");
  const std::string log = lastlogtext(base);
  EXPECT_NE(log.find("NOTE: 2 vertex labels are longer than the 255 characters a label keeps and were cut (the first "
                     "in line 3: 2 \"xxx"),
            std::string::npos)
      << log.substr(0, 2000);
  tsmatds net;
  ASSERT_TRUE(net.load(file("out")));
  EXPECT_EQ(net.getrowlabel(1), "a");
  EXPECT_EQ(net.getrowlabel(2), std::string(255, 'x'));
  EXPECT_EQ(net.getrowlabel(3), "q\"" + std::string(253, 'z'));
}

// Readers never save what they could not read. A node number past the
// nodes declared (or no number) refuses the DL list or edge array, naming
// the item, its line and the file; a raw file short of the cells asked,
// empty, or holding bytes no text holds is refused by name. Nothing is
// written: the planted dataset stays, into one dataset or one a file.
TEST_F(hostileimports, WhatAReaderCannotReadIsRefusedAndNothingSaved) {
  std::string junk;
  std::uint32_t seed = 12345;
  for (int k = 0; k < 3000; ++k) junk += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  auto dl = [this](const std::string& text) {
    importdl.inputfn = write("in.txt", text);
    importdl.outputfn = file("out");
    importdl.outputtype = 3;
    EXPECT_EQ(importdlfile(nullptr), 33);
  };
  auto oldraw = [this](const std::string& text, std::int32_t nr, std::int32_t nc) {
    importrawsettings s;
    s.inputfn = write("in.txt", text);
    s.outputfn = file("out");
    s.nr = nr;
    s.nc = nc;
    EXPECT_FALSE(importrawfile(s));
  };
  auto newraw = [this](const std::string& text, const std::string& rows, const std::string& cols) {
    importrawmatrixsettings s;
    s.inputfn = write("in.txt", text);
    s.outputfn = file("out");
    s.rows = rows;
    s.cols = cols;
    EXPECT_FALSE(importrawmatrix(s));
  };
  const std::string in = file("in.txt"), read = "Problems reading data portion of input file.\nERROR: Item ";
  struct row {
    const char* what;
    std::function<void()> run;
    std::string says;  // the one box
  };
  const std::vector<row> cases = {
      {"EDGELIST1 naming node 7 of 3", [&] { dl("DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n7 1\n2 3\n"); },
       read + "[7] on line 4 of " + in + " is not a number between 1 and 3."},
      {"EDGELIST1 naming node 0", [&] { dl("DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n2 0 4\n"); },
       read + "[0] on line 4 of " + in + " is not a number between 1 and 3."},
      {"EDGELIST2 naming column 4 of 3", [&] { dl("DL NR=2 NC=3 FORMAT=EDGELIST2\nDATA:\n1 3\n2 4\n"); },
       read + "[4] on line 4 of " + in + " is not a number between 1 and 3."},
      {"NODELIST1 naming alter 9", [&] { dl("DL N=3 FORMAT=NODELIST1\nDATA:\n1 2 9\n"); },
       read + "[9] on line 3 of " + in + " is not a number between 1 and 3."},
      {"NODELIST2 naming row 3 of 2", [&] { dl("DL NR=2 NC=3 FORMAT=NODELIST2\nDATA:\n3 1\n"); },
       read + "[3] on line 3 of " + in + " is not a number between 1 and 2."},
      {"RANKEDLIST1 naming alter 0", [&] { dl("DL N=3 FORMAT=RANKEDLIST1\nDATA:\n1 3 0 2\n"); },
       read + "[0] on line 3 of " + in + " is not a number between 1 and 3."},
      {"EDGEARRAY1 naming node 7 of 3", [&] { dl("DL N=3 NM=2 FORMAT=EDGEARRAY1\nDATA:\n1 2 1 1\n7 2 1 1\n"); },
       read + "[7] on line 4 of " + in + " is not a number between 1 and 3."},
      {"EDGEARRAY2 naming column x", [&] { dl("DL NR=2 NC=2 NM=2 FORMAT=EA2\nDATA:\n1 x 1 1\n"); },
       read + "[x] on line 3 of " + in + " is not a number between 1 and 2."},
      {"EDGELIST3 naming matrix 3 of 2", [&] { dl("DL N=2 NM=2 FORMAT=EDGELIST3\nDATA:\n1 2 1\n1 2 3 4\n"); },
       read + "[3] on line 4 of " + in + " is not a number between 1 and 2."},
      {"NORVEL naming row 3 of 2", [&] { dl("DL N=2 NM=2 FORMAT=NORVEL\nDATA:\n1 1 2\n3 0 1\n"); },
       read + "[3] on line 4 of " + in + " is not a number between 1 and 2."},
      {"old raw, 5 of 6 numbers", [&] { oldraw("1 2 3\n4 5 \n", 2, 3); },
       "ERROR: " + in + " holds 5 numbers, where the 2 x 3 matrix asked needs 6: nothing was saved."},
      {"new raw, 5 of 6 numbers", [&] { newraw("1 2 3\n4 5\n", "2", "3"); },
       "ERROR: " + in + " holds 5 numbers, where the 2 x 3 matrix asked needs 6: nothing was saved."},
      {"old raw, an empty file", [&] { oldraw("", 0, 0); }, "ERROR: " + in + " holds no numbers: nothing was saved."},
      {"new raw, an empty file", [&] { newraw("", "0", "0"); },
       "ERROR: " + in + " holds no numbers: nothing was saved."},
      {"new raw, no cells asked", [&] { newraw("1 2\n", "0", "2"); },
       "ERROR: The 0 x 2 matrix asked of " + in + " holds no cells: nothing was saved."},
      {"old raw, UTF-16 text",
       [&] {
         oldraw(std::string("\xFF\xFE"
                            "1\0 \0"
                            "2\0\n\0",
                            10),
                1, 2);
       },
       "ERROR: " + in +
           " is UTF-16 text, which this routine does not read (the new raw matrix reader does): "
           "nothing was saved."},
      {"old raw, 3,000 random bytes", [&] { oldraw(junk, 3, 3); },
       "ERROR: " + in + " is not a text file: line 1 holds"},
      {"new raw, 3,000 random bytes", [&] { newraw(junk, "3", "3"); },
       "ERROR: " + in + " is not a text file: line 1 holds"},
  };
  for (const row& c : cases) {
    sys::scriptedhandler().clear();
    plant("out");
    c.run();
    ASSERT_EQ(shownmessages().size(), 1u) << c.what << ":\n" << messages();
    EXPECT_EQ(shownmessages()[0].substr(0, c.says.size()), c.says) << c.what;
    EXPECT_TRUE(untouched("out")) << c.what;
  }

  // The same refusal through the DL dataset class: into one dataset nothing
  // is written; a dataset a file keeps the good file's and writes none for
  // the bad one.
  const std::string good = write("good.txt", "DL N=3\nDATA:\n0 1 0\n1 0 1\n0 1 0\n");
  const std::string bad = write("bad.txt", "DL N=3 FORMAT=EDGELIST1\nDATA:\n1 2\n7 1\n");
  const std::string why = "ERROR: Item [7] on line 4 of " + bad + " is not a number between 1 and 3.";
  for (bool one : {true, false}) {
    sys::scriptedhandler().clear();
    plant("out");
    plant("bad");
    std::filesystem::remove(file("good.##h"));
    std::filesystem::remove(file("good.##d"));
    EXPECT_FALSE(one ? runsinglefile({good, bad}, "out") : runmultiplefiles({good, bad}));
    EXPECT_EQ(shownmessages(), std::vector<std::string>{why}) << one;
    EXPECT_TRUE(untouched("out") && untouched("bad")) << one;
    EXPECT_EQ(std::filesystem::exists(file("good.##h")), !one);
  }
}

// What a reader can read but not hold, or passes over, it says: a value
// beyond single precision is stored as missing with a log line, in Import
// DL and both raw imports alike; labels, values and matrices past those the
// header declares, and header words passed over, are a box; a byte-order
// mark is no part of a value.
TEST_F(hostileimports, WhatAReaderPassesOverIsSaid) {
  constexpr double na = 1e37;  // at or above: missing
  auto dl = [this](const std::string& text) {
    sys::scriptedhandler().clear();
    importdl.inputfn = write("in.txt", text);
    importdl.outputfn = file("out");
    importdl.outputtype = 3;
    EXPECT_EQ(importdlfile(nullptr), 0) << text;
    return readliteraldataset(file("out"));
  };
  const std::string in = file("in.txt");

  // 1e39 and -1e39, beyond the 3.4e38 a single holds, in a matrix and a list.
  dsvalues v = dl("DL N=2\nDATA:\n1 1e39\n-1e39 3\n");
  ASSERT_EQ(v.nr, 2);
  EXPECT_EQ(v.cells[0][0][0], 1);
  EXPECT_GE(v.cells[0][0][1], na);
  EXPECT_GE(v.cells[0][1][0], na);
  EXPECT_EQ(v.cells[0][1][1], 3);
  EXPECT_NE(lastlogtext(base).find("WARNING: 2 values of matrix 1 lie beyond the range of single-precision cells and "
                                   "were read as missing; the first is [1e39] on line 3 of " +
                                   in + "."),
            std::string::npos)
      << lastlogtext(base);
  v = dl("DL N=2 FORMAT=EDGELIST1\nRECODENA=NO\nDATA:\n1 2 1e39\n2 1 4\n");
  EXPECT_GE(v.cells[0][0][1], na);
  EXPECT_EQ(v.cells[0][1][0], 4);
  EXPECT_NE(lastlogtext(base).find("WARNING: 1 value of matrix 1 lies beyond the range of single-precision cells and "
                                   "was read as missing; the first is [1e39] on line 4 of " +
                                   in + "."),
            std::string::npos)
      << lastlogtext(base);
  EXPECT_EQ(messages(), "");

  // The raw imports read them alike, and take a byte-order mark.
  for (bool newer : {false, true}) {
    sys::scriptedhandler().clear();
    const std::string text =
        "\xEF\xBB\xBF"
        "1 1e39\n-1e39 3\n";
    if (newer) {
      importrawmatrixsettings s;
      s.inputfn = write("in.txt", text);
      s.outputfn = file("out");
      s.rows = s.cols = "2";
      EXPECT_TRUE(importrawmatrix(s));
    } else {
      importrawsettings s;
      s.inputfn = write("in.txt", text);
      s.outputfn = file("out");
      s.nr = s.nc = 2;
      EXPECT_TRUE(importrawfile(s));
    }
    EXPECT_EQ(messages(), "") << newer;
    v = readliteraldataset(file("out"));
    ASSERT_EQ(v.nr, 2) << newer;
    EXPECT_EQ(v.cells[0][0][0], 1) << newer;
    EXPECT_GE(v.cells[0][0][1], na) << newer;
    EXPECT_GE(v.cells[0][1][0], na) << newer;
    EXPECT_EQ(v.cells[0][1][1], 3) << newer;
    const std::string where = newer ? "in cell (1, 2)" : "on line 1";
    EXPECT_NE(lastlogtext(base).find("WARNING: 2 values lie beyond the range of single-precision cells and were read "
                                     "as missing; the first is [1e39] " +
                                     where + " of " + in + "."),
              std::string::npos)
        << lastlogtext(base);
  }

  // Past what the header declares: a box each, the data as declared saved.
  struct row {
    const char* what;
    std::string dl;
    std::string says;
    std::vector<std::vector<double>> level1, level2;
  };
  const std::vector<row> cases = {
      {"4 x 4 values for N=3",
       "DL N=3\nDATA:\n1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n",
       "WARNING: The data of " + in +
           " hold 7 words past the 3 x 3 matrix the header declares, from line 5; they "
           "were not read.",
       {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
       {}},
      {"3 labels for N=2",
       "DL N=2\nLABELS:\na,b,c\nDATA:\n1 2\n3 4\n",
       "WARNING: 3 row labels were given where the header declares 2: the last, [c], was ignored.",
       {{1, 2}, {3, 4}},
       {}},
      {"3 matrix labels for NM=2",
       "DL N=2 NM=2\nMATRIX LABELS:\nx y\nz\nDATA:\n1 2\n3 4\n5 6\n7 8\n",
       "WARNING: 3 matrix labels were given where the header declares 2: the last, [z], was ignored.",
       {{1, 2}, {3, 4}},
       {{5, 6}, {7, 8}}},
      {"a word the header does not know",
       "DL N=2\nfoo\nDATA:\n1 2\n3 4\n",
       "ERROR: The word [foo] was unexpectedly encountered and is being ignored.",
       {{1, 2}, {3, 4}},
       {}},
      {"an NM=2 edge list without its second matrix",
       "DL N=2 NM=2 FORMAT=EDGELIST1\nDATA:\n1 2 5\n",
       "WARNING: The data of " + in + " end before matrix 2 of the 2 the header declares: matrix 2 holds no ties.",
       {{0, 5}, {0, 0}},
       {{0, 0}, {0, 0}}},
  };
  for (const row& c : cases) {
    v = dl(c.dl);
    EXPECT_EQ(shownmessages(), std::vector<std::string>{c.says}) << c.what;
    ASSERT_EQ(v.nm, c.level2.empty() ? 1 : 2) << c.what;
    EXPECT_EQ(v.cells[0], c.level1) << c.what;
    if (!c.level2.empty()) {
      EXPECT_EQ(v.cells[1], c.level2) << c.what;
    }
  }
  // The Multiple DL import notes the same for each file, in its box.
  const std::string more = write("more.txt", "DL N=2\nDATA:\n1 2\n3 4\n5\n");
  const std::string absent = write("absent.txt", "DL N=2 NM=2 FORMAT=EDGELIST1\nDATA:\n1 2 5\n");
  sys::scriptedhandler().clear();
  EXPECT_TRUE(runmultiplefiles({more, absent}));
  EXPECT_EQ(shownmessages(),
            (std::vector<std::string>{"Reading " + more + " noted:\nWARNING: The data of " + more +
                                          " hold 1 word past the 2 x 2 matrix the header declares, from line 5; it "
                                          "was not read.",
                                      "Reading " + absent + " noted:\nWARNING: The data of " + absent +
                                          " end before matrix 2 of the 2 the header declares: matrix 2 holds no "
                                          "ties."}));
  v = readliteraldataset(file("more"));
  EXPECT_EQ(v.cells[0], (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));
  v = readliteraldataset(file("absent"));
  ASSERT_EQ(v.nm, 2);
  EXPECT_EQ(v.cells[0], (std::vector<std::vector<double>>{{0, 5}, {0, 0}}));
  EXPECT_EQ(v.cells[1], (std::vector<std::vector<double>>{{0, 0}, {0, 0}}));
  // One matrix label for NM=2 stays refused: the header is read no further.
  sys::scriptedhandler().clear();
  importdl.inputfn = write("in.txt", "DL N=2 NM=2\nMATRIX LABELS:\nx\nDATA:\n1 2\n3 4\n5 6\n7 8\n");
  EXPECT_EQ(importdlfile(nullptr), 11);
  EXPECT_EQ(shownmessages(), std::vector<std::string>{"Problems reading dl/vt header information.\nERROR: Only 1 of "
                                                      "the 2 matrix labels were found."});
}

// 20,000 row labels of 200 characters on one line of 4 MB.
TEST_F(hostileimports, ADlLabelLineIsReadInOnePass) {
  std::string labels;
  for (int i = 1; i <= 20'000; ++i) labels += (i > 1 ? "," : "") + std::to_string(i) + std::string(200, 'w');
  std::string ones;
  for (int i = 0; i < 20'000; ++i) ones += "1\n";
  importdl.inputfn =
      write("labels.txt", "DL NR=20000 NC=1 FORMAT=FULLMATRIX\nROW LABELS:\n" + labels + "\nDATA:\n" + ones);
  importdl.outputfn = file("labels");
  withinbudget("20,000 labels on a line", [&] { EXPECT_EQ(importdlfile(nullptr), 0); });
  EXPECT_EQ(messages(), "");
  tsmatds m;
  ASSERT_TRUE(m.load(file("labels")));
  ASSERT_EQ(m.nr, 20000);
  EXPECT_EQ(m.getrowlabel(20000), "20000" + std::string(200, 'w'));
}

}  // namespace
}  // namespace vt::test
