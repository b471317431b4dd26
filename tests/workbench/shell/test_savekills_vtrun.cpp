// The commands that save several datasets, each killed at every step of its
// commit (VT_KILLSAVE stops the driver once its n-th rename is made, or
// once the group's note is written for 0): the next open of any output, or
// the next save in the folder, completes the group, so every output is
// what a whole run writes; none is left beside the old file of another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "platform/system/failures.h"
#include "tests/support/permissions.h"
#include "tests/workbench/shell/savekills.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

struct killrow {
  const char* handler;  // as the menu table names it
  const char* answers;
};

std::ostream& operator<<(std::ostream& os, const killrow& r) { return os << r.handler; }

const killrow killrows[] = {
    {"VNA1Click", "form TImportVnaDlg\nset \"Input file:\" = friends.vna\npress OK\n"},
    {"Union1Click", "form TUnionDlg\nset Memo1 = \"ab\\nbc\"\nset pOutputfn = un\nset pnetworkidfn = unid\npress OK\n"},
    {"imeStack1Click",
     "form Ttimestackdlg\nset Memo1 = \"ab\\nbc\"\nset pOutputfn = st\nset pnetworkidfn = stid\npress OK\n"},
    {"Semigroup1Click",
     "form TSemigroupsDlg\nset InputFn = cyc\nset Save = Yes\nset OutputMult = tab\nset OutputSemi = elems\n"
     "set MaxLen = 9\npress OK\n"},
    {"P11Click", "form TP1Dialog\nset InputFn = six\npress OK\n"},
    {"otalCentralitydecomposition1Click",
     "form TTotalCentrality\nset \"Input Network:\" = star\nset \"For directed data use ...\" = OUT version (e.g., "
     "outdegree)\nset \"BaseMeasure\" = Outdegree\nset \"Output Measures:\" = tc\nset \"(Output) Dyadic "
     "Contributions:\" = tc-d\npress OK\n"},
    {"N2ModeCentrality1Click", "form TTwoModeCentrality\nset \"Input 2-mode matrix:\" = tm\npress OK\n"},
    {"Optimization5Click",
     "form TFactionsDlg\nset \"Input dataset:\" = twok\nset \"Number of blocks:\" = 2\nset \"Measure of fit:\" = "
     "Hamming\nset \"Random number seed:\" = 5\nset \"Number of random starts:\" = 3\nset \"Output partition "
     "dataset:\" = twok-part\nset \"Output sets dataset:\" = twok-sets\npress OK\n"},
    {"MatchMultipleDatasets1Click",
     "form TMatchMultipleDatasets\nset PrimaryFn = ab\nset Memo1 = bc\nset Method = \"Union - all datasets will "
     "contain all rows/cols found in any dataset\"\npress OK\n"},
    {"MultipleDLfiles1Click",
     "form Timportmultipledl\nset Memo1 = \"a.txt\\nb.txt\"\nset RadioGroup1 = 1\npress OkButton\n"},
};

class savefolder : public analysisvtrun {
 protected:
  // Every command's inputs, small: the same folder serves each row.
  void writeinputs() const {
    writedataset("ab", {{{0, 1}, {1, 0}}}, {"A", "B"}, {"A", "B"});
    writedataset("bc", {{{0, 2}, {3, 0}}}, {"B", "C"}, {"B", "C"});
    const std::vector<std::vector<double>> p = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, q = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    writedataset("cyc", {p, q}, {"a", "b", "c"}, {"a", "b", "c"});
    writedataset(
        "six",
        graph(
            6,
            {{1, 2}, {1, 3}, {2, 1}, {2, 4}, {2, 6}, {3, 4}, {3, 5}, {4, 6}, {4, 1}, {5, 6}, {5, 2}, {6, 3}, {6, 5}}));
    writedataset("star", graph(4, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}}));
    writedataset("tm", {{{1, 1, 0}, {0, 1, 1}}});
    writedataset(
        "twok",
        graph(6, {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 4}, {4, 6}, {6, 4}, {5, 6}, {6, 5}}));
    std::ofstream(path("work/friends.vna"), std::ios::binary)
        << "*node data\nID sex age\n1 M 20\n2 F 22\n10 M 30\n*tie data\nfrom to friend advice\n1 2 1 0\n2 10 3 "
           "1\n10 1 1 5\n";
    std::ofstream(path("work/a.txt"), std::ios::binary) << "DL N=2\nDATA:\n0 1\n1 0\n";
    std::ofstream(path("work/b.txt"), std::ios::binary) << "DL N=3\nDATA:\n0 1 1\n1 0 0\n1 0 0\n";
  }
  std::set<std::string> entries() const {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(path("work"))) s.insert(e.path().filename().string());
    return s;
  }
  std::map<std::string, std::string> contents(const std::vector<std::string>& names) const {
    std::map<std::string, std::string> m;
    for (const std::string& n : names) m[n] = readfile(path("work/" + n));
    return m;
  }
};

class savekillsvtrun : public savefolder, public ::testing::WithParamInterface<killrow> {};

TEST_P(savekillsvtrun, AKillAtEveryRenameLeavesEveryOutputOfOneRun) {
  const killrow& row = GetParam();
  writeinputs();
  const std::set<std::string> inputs = entries();
  const result whole = runanswers(row.answers, {row.handler});
  ASSERT_EQ(whole.code, 0) << whole.err;
  std::vector<std::string> outputs;
  for (const std::string& e : entries())
    if (!inputs.count(e) && e.find(".~") == std::string::npos) outputs.push_back(e);
  ASSERT_GE(outputs.size(), 4u) << whole.out;  // two datasets at least
  const std::map<std::string, std::string> fresh = contents(outputs);

  // Before each run the outputs stand as an earlier save left them.
  auto reset = [&] {
    for (const std::string& e : entries())
      if (!inputs.count(e)) fs::remove(path("work/" + e));
    for (const std::string& o : outputs)
      if (o.size() > 4 && o.compare(o.size() - 4, 4, ".##h") == 0) writedataset(o.substr(0, o.size() - 4), {{{42}}});
  };
  reset();
  const std::map<std::string, std::string> old = contents(outputs);
  ASSERT_EQ(old.size(), fresh.size());

  std::size_t kills = 0;
  for (int step = 0; step < 64; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    reset();
    launcher = "env VT_KILLSAVE=" + std::to_string(step) + " ";
    const result r = runanswers(row.answers, {row.handler});
    if (r.code == 0) {  // past the last rename: a whole run
      EXPECT_EQ(contents(outputs), fresh);
      break;
    }
    ++kills;
    // Every stop point lies after the note: the group is completed, by an
    // open of one output or by the next save beside them.
    if (step % 2 == 0) completekilledsave(path("work/" + outputs.back()));
    else completekilledsaves(path("work/another"));
    EXPECT_EQ(contents(outputs), fresh);
    for (const std::string& e : entries()) EXPECT_EQ(e.find(".~commit"), std::string::npos) << e;
  }
  // The note, then one rename a file at least.
  EXPECT_GE(kills, outputs.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(commands, savekillsvtrun, ::testing::ValuesIn(killrows),
                         [](const ::testing::TestParamInfo<killrow>& i) { return std::string(i.param.handler); });

// A folder the user may not write: each command says once which file it
// could not open and why, then opens its log so far, and the folder keeps its
// old datasets byte for byte. A dialog that ran its command is shown again
// after the failure: Cancel.
struct readonlyrow {
  const char* handler;
  const char* answers;
  const char* file;   // the file the message names
  const char* title;  // the first line of the log shown after it
};

std::ostream& operator<<(std::ostream& os, const readonlyrow& r) { return os << r.handler; }

const readonlyrow readonlyrows[] = {
    {"DL1Click",
     "form TImportdldlg\nset \"Input text file in DL format\" = a.txt\nset \"Output dataset:\" = ro/imp\npress OK\n",
     "ro/imp", "IMPORT DL TEXT FILE"},
    {"Union1Click",
     "form TUnionDlg\nset Memo1 = \"ab\\nbc\"\nset pOutputfn = ro/un\nset pnetworkidfn = ro/unid\npress OK\n"
     "form TUnionDlg\npress Cancel\n",
     "ro/un", "GRAPH UNION"},
    {"P11Click",
     "form TP1Dialog\nset InputFn = six\nset OutputPar = ro/p1par\nset OutputExp = ro/p1exp\nset OutputRes = "
     "ro/p1res\n"
     "set OutputPart = ro/p1part\npress OK\nform TP1Dialog\npress Cancel\n",
     "ro/p1", "P1"},
    // Commands that closed their log themselves after the failed save.
    {"Reachcentrality1Click",
     "form TReachCentralityDlg\nset \"Input dataset:\" = six\nset \"Output node-by-dist mat:\" = ro/rnbd\n"
     "set \"Output reach centrality:\" = ro/rreach\npress OK\n",
     "ro/", "REACH CENTRALITY"},
    {"HierarchicalReduction1Click",
     "form Taskhierbet\nset \"Input Dataset: \" = six\nset \"(Output) Core sets:\" = ro/h\nset \"(Output) Partition\" "
     "= "
     "ro/p\npress OK\n",
     "ro/p", "SUCCESSIVE NODE ELIMINATION BY BETWEENNESS"},
};

class readonlyvtrun : public savefolder, public ::testing::WithParamInterface<readonlyrow> {};

TEST_P(readonlyvtrun, ASaveIntoAReadOnlyFolderSaysWhyOnceAndChangesNothing) {
  VT_NEEDS(permissionsbind::programsbind(), "permission bits do not bind vtrun here");
  const readonlyrow& row = GetParam();
  writeinputs();
  fs::create_directories(path("work/ro"));
  for (const char* n : {"imp", "un", "unid", "p1par", "p1exp", "p1res", "p1part"})
    writedataset(std::string("ro/") + n, {{{42}}});
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(path("work/ro")))
    before[e.path().filename().string()] = readfile(e.path());
  fs::permissions(path("work/ro"), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  launcher = permissionsbind::programprefix();
  const result r = runanswers(row.answers, {row.handler});
  fs::permissions(path("work/ro"), fs::perms::owner_all, fs::perm_options::replace);
  EXPECT_EQ(r.code, sys::exitsaverefused) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> messages;
  for (std::size_t at = r.out.find("=== message "); at != std::string::npos; at = r.out.find("=== message ", at + 1))
    messages.push_back(r.out.substr(at, r.out.find('\n', at) - at));
  ASSERT_EQ(messages.size(), 1u) << r.out;
  EXPECT_TRUE(has(messages[0], row.file)) << messages[0];
  EXPECT_TRUE(has(messages[0], "Permission denied")) << messages[0];
  // The log so far, after the box: one, ended by its closing block.
  const std::size_t box = r.out.find(messages[0]);
  EXPECT_EQ(occurrences(r.out, "=== log "), 1u) << r.out;
  const std::string log = logtext(r.out, 1);
  EXPECT_GT(r.out.find("=== log "), box) << r.out;
  EXPECT_EQ(log.substr(log.find('\n') + 1, std::string(row.title).size() + 1), std::string(row.title) + "\n") << log;
  EXPECT_TRUE(has(log, "Running time:")) << log;
  std::map<std::string, std::string> after;
  for (const auto& e : fs::directory_iterator(path("work/ro")))
    after[e.path().filename().string()] = readfile(e.path());
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(commands, readonlyvtrun, ::testing::ValuesIn(readonlyrows),
                         [](const ::testing::TestParamInfo<readonlyrow>& i) { return std::string(i.param.handler); });

// Density loads its input twice; while another process saves that dataset
// again and again with Graph Union (two outputs, two sizes in turn), every
// read is the density of one whole dataset or says that it is being saved.
TEST_F(savefolder, DensityWhileGraphUnionSavesItsInputReadsOneWholeDataset) {
  writeinputs();
  writedataset("cd", {{{0, 5, 1}, {0, 0, 0}, {2, 0, 0}}}, {"C", "D", "E"}, {"C", "D", "E"});
  // Built by appending: GCC 12 takes a chain of + on a temporary for a
  // write past its bounds.
  auto union_ = [](const char* second) {
    std::string a = "form TUnionDlg\nset Memo1 = \"ab\\n";
    a += second;
    a += "\"\nset pOutputfn = un\nset pnetworkidfn = unid\npress OK\n";
    return a;
  };
  const std::string density = "form TNetworkDensity\nset \"Network Dataset:\" = un\npress OK\n";
  // The log of a density of each whole dataset, without its file name.
  auto reference = [&](const char* second) {
    const result r = runanswers(union_(second) + density, {"Union1Click", "newOverallDensity1Click"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string log = logtext(r.out, 2);
    return log.substr(log.find('\n') + 1);
  };
  const std::string small = reference("bc"), large = reference("cd");
  ASSERT_TRUE(has(small, "DENSITY")) << small;
  ASSERT_NE(small, large);

  const int saves = 60, reads = 100;
  std::string writes;
  std::vector<std::string> args = {"--cwd", "work", "--config", "writer", "--answers", path("writes.txt")};
  for (int i = 0; i < saves; ++i) {
    writes += union_(i % 2 ? "bc" : "cd");
    args.push_back("Union1Click");
  }
  std::ofstream(path("writes.txt"), std::ios::binary) << writes;
  FILE* writer = popen((commandline(args, path("writer.txt")) + " >/dev/null").c_str(), "r");
  ASSERT_NE(writer, nullptr);
  std::string readsanswers;
  for (int i = 0; i < reads; ++i) readsanswers += density;
  const result r = runanswers(readsanswers, std::vector<std::string>(reads, "newOverallDensity1Click"));
  EXPECT_EQ(pclose(writer), 0) << readfile(path("writer.txt"));
  EXPECT_EQ(r.code, 0) << r.err;

  // The dataset as the command names it: by its path or as typed.
  auto busy = [](const std::string& part) {
    for (const char* name : {"@ROOT@/work/un", "un"})
      if (part == "=== message ERROR: Cannot read dataset " + std::string(name) + ": it is being saved, try again.\n")
        return true;
    return false;
  };
  int whole = 0, refused = 0;
  for (std::size_t at = r.out.find("=== "); at != std::string::npos;) {
    const std::size_t next = r.out.find("\n=== ", at);
    const std::string part = r.out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    at = next == std::string::npos ? next : next + 1;
    if (part.rfind("=== message ", 0) == 0) {
      EXPECT_TRUE(busy(part)) << part;
      ++refused;
      continue;
    }
    const std::string log = part.substr(part.find('\n') + 1);
    if (log == small || log == large) ++whole;
    else EXPECT_TRUE(refused > 0 && !has(log, "Density")) << part;  // the log a refused read cut short
  }
  EXPECT_EQ(whole + refused, reads) << r.out;
  EXPECT_GT(whole, 0);
}

}  // namespace

std::vector<std::string> savekillhandlers() {
  std::vector<std::string> out;
  for (const killrow& r : killrows) out.emplace_back(r.handler);
  return out;
}

}  // namespace vt::test
