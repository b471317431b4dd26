// The older structural-holes command: dichotomizing, missing cells, the
// display limit and a failed save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "workbench/analysis/ego/vt_structuralholes.h"
#include "workbench/analysis/ego/xstructuralholes.h"

namespace vt::test {
namespace {

class oldholes : public scriptedformtest {
 protected:
  oldholes() : scriptedformtest("oldholes") {}
  oldholessettings settings(const std::string& in) const {
    oldholessettings s;
    s.inputfn = file(in);
    s.outputfn = file(in + "-SH");
    s.outputrfn = file(in + "-DR");
    s.outputcfn = file(in + "-DC");
    return s;
  }
  std::string logtext() const {
    std::ifstream in(file(logprefix + std::to_string(lognumber) + ".txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(oldholes, DichotomizedValuedTiesAndMissingCells) {
  // A valued path 1 - 2 - 3 with a missing cell beside a real tie, and an
  // isolate 4. Dichotomized, it is the 0/1 path; a missing cell is no tie
  // (it would otherwise count as a tie of strength 1E38).
  const double M = 1E38;
  writeliteraldataset(file("valued"), levels{{{0, 5, M, 0}, {2, 0, 7, 0}, {0, 1, 0, M}, {0, 0, 0, 0}}});
  writeliteraldataset(file("binary"), levels{{{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}});
  oldholessettings s = settings("valued");
  s.dichotomize = true;
  EXPECT_TRUE(runoldholes(s));
  EXPECT_NE(logtext().find("Data dichotomized (all values larger than zero counted as a tie)."), std::string::npos);
  runoldholes(settings("binary"));
  const dsvalues a = readliteraldataset(file("valued-SH")), b = readliteraldataset(file("binary-SH"));
  ASSERT_EQ(a.nc, 4);
  EXPECT_EQ(a.cells, b.cells);
  // The middle node: two unconnected alters, constraint 2 x (1/2)^2.
  EXPECT_NEAR(b.at(1, 2, 1), 2, 1e-6);
  EXPECT_NEAR(b.at(1, 2, 3), 0.5, 1e-6);
  EXPECT_NEAR(b.at(1, 1, 4), 1, 1e-6);
  // No ties: effective size, efficiency and constraint 0, hierarchy missing.
  EXPECT_EQ(b.at(1, 4, 1), 0);
  EXPECT_EQ(b.at(1, 4, 2), 0);
  EXPECT_EQ(b.at(1, 4, 3), 0);
  EXPECT_GE(b.at(1, 4, 4), 1E37);

  // Without dichotomizing the missing cells are still no tie: node 1's one
  // tie (5 + 2) makes its constraint 1.
  runoldholes(settings("valued"));
  EXPECT_NEAR(readliteraldataset(file("valued-SH")).at(1, 1, 3), 1, 1e-6);
}

TEST_F(oldholes, LargeNetworksKeepNoDyadicDatasets) {
  matrixrows ring(250, std::vector<double>(250, 0));
  for (std::size_t i = 0; i < 250; ++i) ring[i][(i + 1) % 250] = ring[(i + 1) % 250][i] = 1;
  writeliteraldataset(file("ring"), levels{ring});
  EXPECT_TRUE(runoldholes(settings("ring")));
  const std::string log = logtext();
  EXPECT_NE(log.find("Dyadic redundancy too big to save on disk"), std::string::npos);
  EXPECT_NE(log.find("Dyadic constraint too big to save on disk"), std::string::npos);
  EXPECT_NE(log.find("Display of dyadic constraint matrix automatically suppressed due to large size."),
            std::string::npos);
  EXPECT_EQ(log.find("Dyadic redundancy measures saved"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file("ring-DR.##h")));
  EXPECT_FALSE(std::filesystem::exists(file("ring-DC.##h")));
  const dsvalues nodes = readliteraldataset(file("ring-SH"));
  ASSERT_EQ(nodes.nr, 250);
  EXPECT_NEAR(nodes.at(1, 17, 3), 0.5, 1e-6);

  // The newer command saves them, printing the suppression lines instead.
  structuralholessettings n;
  n.inputfn = file("ring");
  n.outputfn = file("ring-SH");
  n.outputrfn = file("ring-DR");
  n.outputcfn = file("ring-DC");
  n.method = 0;
  runwholenetwork(n);
  EXPECT_TRUE(std::filesystem::exists(file("ring-DR.##h")));
  EXPECT_NE(logtext().find("Display of dyadic redundancy matrix automatically suppressed due to large size."),
            std::string::npos);
}

TEST_F(oldholes, AFailedSaveIsReportedInTheShownLog) {
  writeliteraldataset(file("pair"), levels{{{0, 1}, {1, 0}}});
  oldholessettings s = settings("pair");
  s.outputrfn = file("nosuchfolder/pair-DR");
  EXPECT_FALSE(runoldholes(s));
  EXPECT_NE(logtext().find("ERROR: Dataset " + s.outputrfn + " could not be saved."), std::string::npos);
  EXPECT_NE(forms::transcripttext().find("start"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file("pair-SH.##h")));

  structuralholessettings n;
  n.inputfn = file("pair");
  n.outputfn = file("nosuchfolder/pair-SH");
  n.outputrfn = file("pair-DR");
  n.outputcfn = file("pair-DC");
  n.method = 0;
  runwholenetwork(n);
  EXPECT_NE(logtext().find("ERROR: Dataset " + n.outputfn + " could not be saved."), std::string::npos);
}

}  // namespace
}  // namespace vt::test
