// End to end: an output name typed with blanks at either end names the same
// dataset for its header, its data and its log; a name the disk would not
// keep is refused with nothing written; and a save refused with nothing
// written ends the run with the one exit status of a refused save, whatever
// kind of command it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/system/failures.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

class outputnames : public analysisvtrun {
 protected:
  void SetUp() override {
    analysisvtrun::SetUp();
    copyin(std::string(VT_SHELLTESTDATA), {"abc.dl"});
    writedataset("ab", {{{0, 1}, {1, 0}}}, {"A", "B"}, {"A", "B"});
    writedataset("bc", {{{0, 2}, {3, 0}}}, {"B", "C"}, {"B", "C"});
  }
  std::set<std::string> entries() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(path("work"))) out.insert(e.path().filename().string());
    return out;
  }
  static std::string importdl(const std::string& output) {
    std::string quoted;
    for (char c : output) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\nset \"Output dataset:\" = \"" + quoted +
           "\"\npress OK\n";
  }
};

// The name as the box holds it after OK: the new data under the new header,
// never the old dataset's data under a new header.
TEST_F(outputnames, ImportDLGivenANameWithBlanksReplacesTheWholeDatasetOfTheNameWithoutThem) {
  const result plain = runanswers(importdl("lead"), {"DL1Click"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  const std::string fresh = pairbytes("lead");
  for (const char* typed : {" lead", "lead ", "\tlead "}) {
    SCOPED_TRACE(std::string("\"") + typed + "\"");
    writedataset("lead", {{{42}}});
    const result r = runanswers(importdl(typed), {"DL1Click"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(pairbytes("lead"), fresh);
    EXPECT_EQ(entries(),
              (std::set<std::string>{"ab.##d", "ab.##h", "abc.dl", "bc.##d", "bc.##h", "lead.##d", "lead.##h"}));
    EXPECT_EQ(r.out, plain.out);  // the log names lead as the plain run does
    const dsvalues v = readdataset("lead");
    ASSERT_EQ(v.cells.size(), 1u);
    EXPECT_EQ(v.cells[0], (matrixrows{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}));
  }
}

// Refused by the box's name, the form open for another answer; a refused
// input, as a blank name is, so the run that then cancels ends well.
TEST_F(outputnames, ANameTheDiskWouldChangeIsRefusedByTheBoxWithNothingWritten) {
  writedataset("a", {{{42}}});
  const std::set<std::string> before = entries();
  const std::string old = pairbytes("a");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a.", "Output dataset: a dataset name cannot end in a full stop: a."},
      {"..", "Output dataset: a dataset name cannot end in a full stop: .."},
      {".", "Output dataset: a dataset name cannot end in a full stop: ."},
      {"nofolder/a", "Output dataset: the folder \"nofolder\" does not exist: nofolder/a"},
      {"nofolder\\a", "Output dataset: the folder \"nofolder\" does not exist: nofolder\\a"},
      {"work/", "Output dataset: a folder alone names no dataset: work/"},
  };
  for (const auto& [typed, said] : cases) {
    SCOPED_TRACE(typed);
    const result r = runanswers(importdl(typed) + "form TImportdldlg\nclose\n", {"DL1Click"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "=== message " + said + "\n");
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(pairbytes("a"), old);
  }
  // Graph Union, whose two outputs are one save: neither "a." nor "." from "..".
  for (const char* typed : {"a.", ".."}) {
    SCOPED_TRACE(typed);
    const std::string answers = std::string("form TUnionDlg\nset Memo1 = \"ab\\nbc\"\nset pOutputfn = \"") + typed +
                                "\"\nset pnetworkidfn = unid\npress OK\nform TUnionDlg\nclose\n";
    const result r = runanswers(answers, {"Union1Click"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, std::string("a dataset name cannot end in a full stop: ") + typed)) << r.out;
    EXPECT_EQ(entries(), before);
  }
}

// A save refused with nothing written ends vtrun with exitsaverefused, from
// an older command's save, a newer command's, a save group of two datasets
// and a matrix algebra line; the datasets of the names stay as they were.
TEST_F(outputnames, ARefusedSaveEndsTheRunWithOneExitStatusInEveryKindOfCommand) {
  writedataset("lead", {{{42}}});
  writedataset("un", {{{42}}});
  writedataset("unid", {{{42}}});
  writedataset("dens", {{{42}}});
  const std::string old = pairbytes("lead") + pairbytes("un") + pairbytes("unid") + pairbytes("dens");
  const std::set<std::string> before = entries();
  struct refusedcase {
    const char* kind;
    std::vector<std::string> handlers;
    std::string answers;
    std::string again;  // the answer of a form shown again after the failed save
  };
  const std::vector<refusedcase> cases = {
      {"Import DL", {"DL1Click"}, importdl("lead"), ""},
      {"Density Overall",
       {"newOverallDensity1Click"},
       "form TNetworkDensity\nset \"Network Dataset:\" = ab\nset \"Output densities:\" = dens\npress OK\n",
       ""},
      {"Graph Union",
       {"Union1Click"},
       "form TUnionDlg\nset Memo1 = \"ab\\nbc\"\nset pOutputfn = un\nset pnetworkidfn = unid\npress OK\n",
       "form TUnionDlg\nclose\n"},
  };
  for (const refusedcase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The first rename of the save fails.
    launcher = "env VT_FAILSAVE=1 ";
    const result r = runanswers(c.answers + c.again, c.handlers);
    launcher.clear();
    EXPECT_EQ(r.code, sys::exitsaverefused) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "=== message ")) << r.out;
    EXPECT_EQ(pairbytes("lead") + pairbytes("un") + pairbytes("unid") + pairbytes("dens"), old);
    // The same run saving ends well.
    const result whole = runanswers(c.answers, c.handlers);
    EXPECT_EQ(whole.code, 0) << whole.out << whole.err;
    for (const std::string& e : entries())
      if (!before.count(e)) fs::remove(path("work/" + e));
    for (const char* n : {"lead", "un", "unid", "dens"}) writedataset(n, {{{42}}});
  }
  // A name the save itself refuses: an algebra line has no box.
  const std::string lines = "AB2. = ADD(AB AB)\n";
  std::ofstream(path("lines.txt"), std::ios::binary) << lines;
  const result r = run({"--cwd", "work", "--config", "config", "--algebra", path("lines.txt")});
  EXPECT_EQ(r.code, sys::exitsaverefused) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "ERROR: Cannot save dataset AB2.: a dataset name cannot end in a full stop.")) << r.out;
  EXPECT_EQ(entries(), before);
}

}  // namespace
}  // namespace vt::test
