// The commands that save several datasets, each killed at every step of its
// commit (VT_KILLSAVE stops the driver once its n-th rename is made, or
// once the group's note is written for 0): the next open of any output, or
// the next save in the folder, completes the group, so every output is
// what a whole run writes; none is left beside the old file of another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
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

class savekillsvtrun : public analysisvtrun, public ::testing::WithParamInterface<killrow> {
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

}  // namespace
}  // namespace vt::test
