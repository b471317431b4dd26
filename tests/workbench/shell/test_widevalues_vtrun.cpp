// End to end: the commands that compute with the values of their ties read
// a value past 16 bits either as itself or refuse it in one box naming the
// dataset, the cell and the value, writing nothing; never capped to 32766.
// Every case runs in one driver process, the algebra's after the handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

struct widecase {
  const char* what;
  const char* dataset;
  levels cells;
  // A handler with its answers, or "" with a line of the algebra window.
  const char* handler;
  std::string input;
  // The box that refuses the data ("" when the run reads them whole).
  std::string box;
  // What the true values give: a text the output holds.
  std::string output;
  // The files the run writes in the working folder; none after a refusal.
  std::vector<std::string> writes = {};
};

// The written file is shown in the log viewer, which is closed.
std::string metis(const std::string& in, const std::string& out, bool shown) {
  return "form TAskExport2Metis\nset Inputfn = " + in + "\nset Outputfn = " + out +
         "\nset \"Type of data:\" = Valued\npress OK\n" + (shown ? "form TLogOutput\npress CloseButton\n" : "");
}

// Refused, the dialog shows again and is cancelled.
std::string automorphic(const std::string& in) {
  return "form TTabuSearchDlg\nset \"Input dataset:\" = " + in +
         "\nset \"Number of blocks:\" = 2\nset \"For binary data: Convert to geodesic dists:\" = Yes\n"
         "set \"Random number seed:\" = 17\npress OK\nform TTabuSearchDlg\npress Cancel\n";
}

std::string past16(const std::string& name, const std::string& value, const std::string& more = "") {
  return "=== message ERROR: " + name + ": cell (1, 2) holds " + value +
         ", past the whole counts from -32768 to 32767 that can be read" + more + ".";
}

// Refused, the dialog shows again and is cancelled (ExCatRege's does not).
std::string catrege(const std::string& in) {
  return "form TCategoricalDlg\nset \"Input dataset:\" = " + in +
         "\nset \"Convert data to geodesic distances:\" = NO\npress OK\nform TCategoricalDlg\npress Cancel\n";
}

std::string reach(const std::string& in) {
  return "form TReachCentralityDlg\nset \"Input dataset:\" = " + in + "\nset \"Output node-by-dist mat:\" = " + in +
         "-nbd\nset \"Output reach centrality:\" = " + in + "-reach\npress OK\n";
}

std::vector<std::string> pairs(const std::vector<std::string>& datasets) {
  std::vector<std::string> files;
  for (const std::string& d : datasets) files.insert(files.end(), {d + ".##h", d + ".##d"});
  return files;
}

class widevalues : public analysisvtrun {};

TEST_F(widevalues, ValuesPast16BitsAreReadWholeOrRefusedByCell) {
  // A path 1 - 2 - 3 with the pair (1, 2) far past 16 bits; (3, 2) is
  // negative, so the pair (2, 3) carries the larger cell, 1.
  const levels chain = {{{0, 100000, 0}, {0, 0, 1}, {0, -50000, 0}}};
  const levels negative = {{{0, -50000, 0}, {-50000, 0, 1}, {0, 1, 0}}};
  const levels big = {{{0, 1e10}, {0, 0}}};
  // Kinds of ties past a byte: 300 and 400 are two kinds, -1 a third.
  const levels kinds = {{{0, 1, 1}, {0, 0, 0}, {0, 0, 0}}, {{0, 300, 400}, {0, 0, 0}, {0, 0, 0}}};
  const levels signedties = {{{0, -1, 1}, {1, 0, 0}, {1, 0, 0}}};
  // Lengths 2 and 30000 fit: the distances 2, 30000 and 30002 average 20001.333.
  const levels fits = {{{0, 2, 0}, {2, 0, 30000}, {0, 30000, 0}}};
  // Ties both ways of unequal values: not symmetric, so reach goes each way.
  const levels unequal = {{{0, 100000}, {40000, 0}}};
  const std::vector<widecase> cases = {
      {"reach centrality tells 100000 from 40000", "UNEQ", unequal, "Reachcentrality1Click", reach("UNEQ"), "",
       "Note: Data not symmetric, therefore separate in-closeness & out-closeness computed.",
       pairs({"UNEQ-reach", "Out-UNEQ-nbd", "In-UNEQ-nbd"})},
      {"Metis writes the weights as they are",
       "PATH",
       chain,
       "Metis1Click",
       metis("PATH", "path.graph", true),
       "",
       "3 2 1\n 2 100000\n 1 100000 3 1\n 2 1\n",
       {"path.graph"}},
      {"Metis refuses a weight past 32 bits", "BIG", big, "Metis1Click", metis("BIG", "big.graph", false),
       "=== message ERROR: BIG: cell (1, 2) holds 10000000000, past the whole counts from -2147483647 to "
       "2147483647 that can be read.",
       ""},
      {"converted automorphic blockmodel, a long tie", "PATH", chain, "Optimization2Click", automorphic("PATH"),
       past16("PATH", "100000", " (and 1 more such cell)"), ""},
      {"converted automorphic blockmodel, a negative tie", "NEG", negative, "Optimization2Click", automorphic("NEG"),
       past16("NEG", "-50000", " (and 1 more such cell)"), ""},
      {"CATREGE, kinds past a byte in the second relation", "KINDS", kinds, "CATREGE2Click", catrege("KINDS"),
       "=== message ERROR: KINDS: cell (1, 2) of matrix 2 holds 300, past the whole counts from 0 to 255 that can "
       "be read (and 1 more such cell).",
       ""},
      {"ExCatRege, a negative kind", "SIGNED", signedties, "Maxsim1Click",
       "form TExactRegeDlg\nset \"Input dataset:\" = SIGNED\npress OK\n",
       "=== message ERROR: SIGNED: cell (1, 2) holds -1, past the whole counts from 0 to 255 that can be read.", ""},
      {"DIST1 on lengths within 16 bits", "FITS", fits, "", "DIST1 FITS 3", "",
       "Density of FITS is: 10000.6667\nAvg. Distance: 20001.3333", pairs({"distances"})},
      {"DIST1, a long tie", "DPATH", chain, "", "DIST1 DPATH 3", past16("DPATH", "100000", " (and 1 more such cell)"),
       ""},
      {"DIST1, a negative tie", "DNEG", negative, "", "DIST1 DNEG 3",
       past16("DNEG", "-50000", " (and 1 more such cell)"), ""},
  };
  std::string answers, algebra;
  std::vector<std::string> handlers;
  for (const widecase& c : cases) {
    writedataset(c.dataset, c.cells);
    if (*c.handler) {
      handlers.push_back(c.handler);
      answers += c.input;
    } else {
      algebra += c.input + "\n";
    }
  }
  {
    std::ofstream(path("answers.txt")) << answers;
    std::ofstream(path("algebra.txt")) << algebra;
  }
  std::vector<std::string> args = {"--cwd",     "work",
                                   "--config",  "config",
                                   "--clock",   "2026-01-02 03:04:05",
                                   "--answers", path("answers.txt"),
                                   "--algebra", path("algebra.txt")};
  args.insert(args.end(), handlers.begin(), handlers.end());
  const result r = run(args);
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");  // every answer was taken
  std::size_t boxes = 0;
  for (const widecase& c : cases) {
    if (c.box.empty()) {
      std::string seen = replaceall(r.out, "\r", "");
      EXPECT_TRUE(has(seen, c.output)) << c.what << "\n" << r.out;
      continue;
    }
    ++boxes;
    EXPECT_EQ(occurrences(r.out, c.box + "\n"), 1u) << c.what << "\n" << r.out;
  }
  // The refusals are the only boxes, each alone, and wrote nothing: the
  // folder holds the inputs and what the other runs wrote.
  EXPECT_EQ(occurrences(r.out, "=== message "), boxes) << r.out;
  std::set<std::string> expected, seen;
  for (const widecase& c : cases) {
    for (const std::string& f : pairs({c.dataset})) expected.insert(f);
    expected.insert(c.writes.begin(), c.writes.end());
  }
  for (const auto& e : std::filesystem::directory_iterator(path("work"))) seen.insert(e.path().filename().string());
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace vt::test
