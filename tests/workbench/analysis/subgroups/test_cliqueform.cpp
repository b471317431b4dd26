// The cliques dialog run in scripted mode: the main window's memo hears when
// the search starts and ends, and the button beside the partition box fills
// that box.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/system/messages.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/pacedstop.h"
#include "textforms/shellservices.h"
#include "workbench/analysis/subgroups/xcliques.h"
#include "workbench/analysis/subgroups/xcliquesform.h"

namespace vt::test {
namespace {

// Runs the cliques dialog from queued answers and checks what reaches the memo, the message
// handler and the output files. The shell services and the clique options outlive a single test,
// so the fixture puts both back afterwards and no test inherits the hook or the dialog choices of
// another.
class cliqueform : public scriptedformtest {
 protected:
  cliqueform() : scriptedformtest("cliqueform") {}
  void TearDown() override {
    // The memo hook holds a reference to a vector local to the test body, which is already
    // destroyed here, so the hook is dropped before the rest of the teardown runs.
    clearshellservices();
    cliqueoptions() = cliquesettings();
    scriptedformtest::TearDown();
  }
};

TEST_F(cliqueform, MemoHearsTheSearchStartAndEnd) {
  std::vector<std::string> memo;
  shellservices s;
  s.addmemoline = [&memo](const std::string& line) { memo.push_back(line); };
  setshellservices(std::move(s));
  writeliteraldataset(file("tri"), levels{{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  forms::queueanswers("form TCliqueDlg\nset \"Input dataset:\" = " + file("tri") +
                      "\nset \"Analyze pattern of overlaps:\" = No\nset \"(Output) Clique indicator matrix:\" = " +
                      file("sets") + "\nset \"(Output) Clique proximities:\" = " + file("prox") + "\npress OK\n");
  std::string name;
  runcliques(name);
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(memo, (std::vector<std::string>{"Starting to extract cliques.", "Cliques extracted."}));
  // Three mutually tied nodes form one clique, hence a single indicator column.
  EXPECT_EQ(readliteraldataset(file("sets")).nc, 1);
}

// A file that can't be opened reads as an empty string, so two missing files would compare equal;
// the caller therefore first asserts that the header isn't empty.
std::string bytesof(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(cliqueform, AStopDuringTheLoadEndsTheRunWithoutABoxAndKeepsTheOldOutputs) {
  std::vector<std::string> memo;
  shellservices s;
  s.addmemoline = [&memo](const std::string& line) { memo.push_back(line); };
  setshellservices(std::move(s));
  writeliteraldataset(file("tri"), levels{{{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}});
  const std::string answers =
      "form TCliqueDlg\nset \"Input dataset:\" = " + file("tri") +
      "\nset \"Analyze pattern of overlaps:\" = No\nset \"(Output) Clique indicator matrix:\" = " + file("sets") +
      "\nset \"(Output) Clique proximities:\" = " + file("prox") + "\npress OK\n";
  // This first, unstopped run writes the outputs that the stopped run must leave alone.
  forms::queueanswers(answers);
  std::string name;
  runcliques(name);
  const std::string header = bytesof(file("sets") + ".##h"), data = bytesof(file("sets") + ".##d");
  ASSERT_FALSE(header.empty());
  // Memo lines and boxes from the first run are dropped, so the emptiness checks below speak for
  // the stopped run alone.
  memo.clear();
  sys::scriptedhandler().clear();
  {
    // The inner scope confines the stop to the second run.
    pacedstop stop;
    forms::queueanswers(answers);
    runcliques(name);
  }
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_TRUE(sys::scriptedhandler().shown.empty());  // stopped, not failed: no box
  EXPECT_TRUE(memo.empty());                          // the search never started
  EXPECT_EQ(bytesof(file("sets") + ".##h"), header);
  EXPECT_EQ(bytesof(file("sets") + ".##d"), data);
}

TEST_F(cliqueform, PartitionButtonBrowsesIntoThePartitionBox) {
  TCliqueDlg d;
  // Filling the neighbouring box first shows that the button changes only its own.
  d.OutputProx->settext("prox");
  forms::queueanswers("file " + file("chosen") + "\n");
  d.SpeedButton5->click();
  EXPECT_NE(d.OutputPar->text().find("chosen"), std::string::npos) << d.OutputPar->text();
  EXPECT_EQ(d.OutputProx->text(), "prox");
}

}  // namespace
}  // namespace vt::test
