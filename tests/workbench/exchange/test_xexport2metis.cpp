// Data > Export > Metis: the plain and weighted files of small networks
// worked by hand, and the command from its dialog.
#include <gtest/gtest.h>

#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/usimatrix.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "textio/utextfile.h"
#include "workbench/exchange/xexport2metis.h"
#include "workbench/exchange/xexport2metisform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

class metistest : public scriptedformtest {
 protected:
  metistest() : scriptedformtest("metis") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    export2metis = export2metissettings{};
  }
  void TearDown() override {
    export2metis = export2metissettings{};
    scriptedformtest::TearDown();
  }
  // The file a writer makes of the rows, line ends as LF.
  std::string written(const matrixrows& rows, bool weighted) {
    simatrix m;
    const auto nr = static_cast<std::int32_t>(rows.size());
    const auto nc = static_cast<std::int32_t>(rows[0].size());
    EXPECT_EQ(m.allocsize(nr, nc), 0);
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j) m.fput(i, j, rows[i - 1][j - 1]);
    textfile f;
    EXPECT_EQ(opentextfile(f, file("g.graph"), 'W', true), 0);
    if (weighted) writemetisweighted(f, m, std::min(nr, nc));
    else writemetisplain(f, m, std::min(nr, nc));
    closetextfile(f);
    std::string out;
    for (char c : readfile(file("g.graph")))
      if (c != '\r') out += c;
    return out;
  }
};

TEST_F(metistest, PlainAndWeightedFiles) {
  // A path with ties in one direction only: (1, 2) and (2, 3).
  const matrixrows path = {{0, 1, 0}, {0, 0, 4}, {0, 0, 0}};
  EXPECT_EQ(written(path, false), "3 2\n 2\n 1 3\n 2\n");
  // Each pair carries the larger of its two cells on both lines.
  EXPECT_EQ(written(path, true), "3 2 1\n 2 1\n 1 1 3 4\n 2 4\n");
  // Loops are neither written nor counted; an isolate gives an empty line.
  EXPECT_EQ(written({{5, 1, 0}, {1, 0, 0}, {0, 0, 2}}, false), "3 1\n 2\n 1\n\n");
  // A rectangular network: the smaller dimension is the node count.
  EXPECT_EQ(written({{0, 1, 1, 1}, {1, 0, 0, 1}}, false), "2 1\n 2\n 1\n");
}

TEST_F(metistest, TheCommandWritesTheChosenFormatAndShowsIt) {
  writeliteraldataset(file("net"), {{{0, 2}, {0, 0}}});
  std::string caption;
  queue({answerform("TAskExport2Metis",
                    [](tform& f) {
                      f.set("Inputfn", "net");
                      f.set("Outputfn", "net.graph");
                      f.set("Type of data:", "Valued");
                      return f.press("OkBtn");
                    }),
         answerform("TLogOutput", [&](tform& f) {
           caption = f.caption();
           return f.press("CloseButton");
         })});
  runexport2metis();
  EXPECT_EQ(readfile(file("net.graph")), "2 1 1\r\n 2 2\r\n 1 2\r\n");
  EXPECT_EQ(caption, "net.graph");
  EXPECT_EQ(export2metis.format, 2);
  EXPECT_EQ(lastoutput, "net");
  EXPECT_EQ(pendinganswers(), 0u);
}

}  // namespace
}  // namespace vt::test
