// End to end: the network exports that write ties (Pajek, Mage) through the
// test driver, on a network with missing cells worked by hand. A missing
// cell is not known to be a tie and the files have no code for it: it is
// left out of the arcs, of the isolates test and of the cut-off, and the
// count is said once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using missingtiesvtrun = vtrunner;

std::size_t countof(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Ties 1 -> 2 (1) and 2 -> 3 (2.5); cells (1, 3), (2, 1) and (4, 1)
// missing, so node 4 has no tie.
const char* const netdl = "DL N=4\nFORMAT = FULLMATRIX\nDATA:\n0 1 ? 0\n? 0 2.5 0\n0 0 0 0\n? 0 0 0\n";
const char* const crddl = "DL NR=4, NC=3\nFORMAT = FULLMATRIX\nDATA:\n0 0 0\n1 0 0\n1 1 0\n0 1 1\n";
const char* const importboth =
    "form TImportdldlg\nset \"Input text file in DL format\" = net.dl\npress OK\n"
    "form TImportdldlg\nset \"Input text file in DL format\" = crd.dl\npress OK\n";

TEST_F(missingtiesvtrun, PajekAndMageLeaveMissingCellsOut) {
  {
    std::ofstream(path("work/net.dl"), std::ios::binary) << netdl;
    std::ofstream(path("work/crd.dl"), std::ios::binary) << crddl;
  }
  struct exportcase {
    const char* name;
    const char* handler;
    std::string answers;
    std::string file;
    std::string want;  // the arcs of the Pajek file, or the count of Mage's tie lines
    std::string box;
  };
  const std::string pajek =
      "form TAskExport2Pajek\nset \"(Input) - Network dataset:\" = net\nset \"(Input) - Coordinate dataset:\" = "
      "crd\nset \"Output network file:\" = out.net\nset \"Launch Pajek on exit?\" = No\n";
  const std::string pajekbox =
      "=== message Export to Pajek: 3 missing cells of net are not ties and were left out of out.net.\n";
  const exportcase cases[] = {
      // Every node kept; the values as stored.
      {"pajek", "Network2Click", pajek + "press OK\nform TLogOutput\npress CloseButton\n", "out.net",
       "*Vertices      4\n", pajekbox},
      // A cut-off of 0.5 makes both ties 1 and leaves the missing cells
      // missing; node 4, whose only cell is missing, is an isolate.
      {"pajek cut-off", "Network2Click",
       pajek + "set \"Dichotomize vals > than:\" = 0.5\nset \"Delete isolates?\" = Yes\npress OK\n"
               "form TLogOutput\npress CloseButton\n",
       "out.net", "*Vertices      3\n", pajekbox},
      {"mage", "Mage1Click",
       "form Taskexp2mage\nset \"Network dataset (if any):\" = net\nset \"Coordinate dataset (if any):\" = crd\n"
       "set \"Output file:\" = out.kin\nset \"Launch Mage on exit?\" = No\npress OK\n"
       "form TLogOutput\npress CloseButton\n",
       "out.kin", "2",
       "=== message Export Network to Mage: 3 missing cells of net are not ties and were left out of out.kin.\n"},
  };
  for (const exportcase& c : cases) {
    { std::ofstream(path("work/answers.txt"), std::ios::binary) << importboth << c.answers; }
    const result r = run(path("work/answers.txt"), {"DL1Click", "DL1Click", c.handler});
    ASSERT_EQ(r.code, 0) << c.name << "\n" << r.err << r.out;
    EXPECT_EQ(countof(r.out, "=== message"), 1u) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.box), std::string::npos) << c.name << "\n" << r.out;
    const std::string text = lftext(path("work/" + c.file));
    if (c.file == "out.net") {
      EXPECT_NE(text.find(c.want), std::string::npos) << c.name << "\n" << text;
      const std::string arcs = text.substr(text.find("*Arcs\n"));
      const bool cut = std::string(c.name) == "pajek cut-off";
      EXPECT_EQ(arcs,
                std::string("*Arcs\n      1      2    1.0000\n      2      3    ") + (cut ? "1.0000\n" : "2.5000\n"))
          << c.name;
    } else {
      // One "P " line a tie drawn: 1 -> 2 and 2 -> 3 as arrows.
      EXPECT_NE(text.find("@arrowlist {ties}"), std::string::npos) << text;
      EXPECT_EQ(std::to_string(countof(text, "\nP ")), c.want) << text;
    }
  }
}

}  // namespace
}  // namespace vt::test
