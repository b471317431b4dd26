// The older block densities: densities and spreads per block, the pre-image,
// the labels of the tables, and the dialog loop after a partition that does
// not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/workbench/analysis/cohesion/cohesiontest.h"
#include "tests/workbench/exchange/vtrunner.h"
#include "workbench/analysis/cohesion/xolddensity.h"
#include "workbench/analysis/cohesion/xolddensityform.h"

namespace vt::test {
namespace {

// 1 <-> 2, 1 -> 3, 2 -> 4, 3 <-> 4, 4 -> 2: blocks {1, 2} and {3, 4}.
const matrixrows olddensitynet = {{0, 1, 1, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 1, 1, 0}};

// The settings live outside the fixture, in the object that olddensitysettingsofrun() hands out by
// reference. Partitions or a diagonal flag set in one test would still be there in the next, so
// SetUp puts the defaults back before naming the three outputs inside the test's own folder.
class olddensitytest : public cohesion::formtest {
 protected:
  olddensitytest() : formtest("olddensity") {}
  void SetUp() override {
    formtest::SetUp();
    olddensitysettings& s = olddensitysettingsofrun();
    // Assigning through the reference resets the shared object itself; a plain copy would leave
    // the last test's values in force.
    s = olddensitysettings();
    s.densityfn = file("den");
    s.sdfn = file("sd");
    s.prefn = file("pre");
  }
  // Looks for each line in the last log on its own, so neither the order of the lines nor text
  // between them is checked. A miss prints the whole log.
  void expectlines(const std::vector<std::string>& lines) const {
    const std::string log = lastlog();
    for (const std::string& line : lines) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
};

TEST_F(olddensitytest, OneBlockGivesTheOverallDensityEverywhere) {
  writeliteraldataset(file("net"), levels{olddensitynet});
  olddensitysettings& s = olddensitysettingsofrun();
  // No partition is set, so all four nodes fall into one block and each output table is a single
  // cell.
  ASSERT_TRUE(olddensityrun(file("net"), s));
  // 7 ties among 12 ordered pairs; the spread of 0/1 values is sqrt(p(1 - p)).
  const double p = 7.0 / 12;
  const dsvalues den = readliteraldataset(file("den")), sd = readliteraldataset(file("sd"));
  ASSERT_EQ(den.nr, 1);
  ASSERT_EQ(den.nc, 1);
  EXPECT_NEAR(den.at(1, 1, 1), p, 1e-6);
  EXPECT_NEAR(sd.at(1, 1, 1), std::sqrt(p * (1 - p)), 1e-6);
  const dsvalues pre = readliteraldataset(file("pre"));
  ASSERT_EQ(pre.nr, 4);
  // The pre-image puts the block's density back into each pair of nodes. The diagonal was left out
  // of the average and comes back as 0, not as 7/12.
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) EXPECT_NEAR(pre.at(1, i, j), i == j ? 0 : p, 1e-6) << i << "," << j;
  // The logged spread is sqrt(7/12 * 5/12) = 0.4930. The block line reads block number, code in
  // the partition, then members.
  expectlines({"BLOCK DENSITIES OR AVERAGES", "Relation: ", "Density (matrix average) = 0.5833",
               "Standard deviation = 0.4930", "Block Old Code       Members:", "----- --------   ---------------",
               "    1       1    1 2 3 4", "Use MATRIX>TRANSFORM>DICHOTOMIZE procedure to get binary image matrix.",
               "Density table(s) saved as dataset " + file("den"), "Standard deviations saved as dataset " + file("sd"),
               "Actor-by-actor pre-image matrix saved as dataset " + file("pre")});
}

TEST_F(olddensitytest, TwoByTwoBlocksFromAListAndADatasetColumn) {
  // Rows by the list 1 1 2 2; columns by a dataset column holding 9 9 5 5
  // (recoded ascending: 5 is block 1), so the column blocks come in the
  // other order.
  writeliteraldataset(file("net"), levels{olddensitynet, olddensitynet}, {"a", "b", "c", "d"}, {"a", "b", "c", "d"},
                      {"first", "second"});
  // One level of four rows and one column, so "col 1" below picks the whole partition.
  writeliteraldataset(file("part"), levels{{{9}, {9}, {5}, {5}}});
  olddensitysettings& s = olddensitysettingsofrun();
  s.rowpart = "1 1 2 2";
  s.colpart = file("part") + " col 1";
  ASSERT_TRUE(olddensityrun(file("net"), s));
  const dsvalues den = readliteraldataset(file("den")), sd = readliteraldataset(file("sd"));
  ASSERT_EQ(den.nm, 2);
  // The tables are labelled with the partition's own codes, not with the block numbers: column 1
  // is code 5, nodes c and d, and column 2 is code 9, nodes a and b.
  EXPECT_EQ(den.rows, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(den.cols, (std::vector<std::string>{"5", "9"}));
  EXPECT_EQ(den.mats, (std::vector<std::string>{"first", "second"}));
  // Worked by hand, diagonal left out: {1,2} to {1,2} 2 of 2, {1,2} to
  // {3,4} 2 of 4, {3,4} to {1,2} 1 of 4, {3,4} to {3,4} 2 of 2.
  const matrixrows wantden = {{0.5, 1}, {1, 0.25}};
  // Each spread is sqrt(p(1 - p)) of the density in the same place: 0.5 gives 0.5, 1 gives 0, and
  // 0.25 gives about 0.433.
  const matrixrows wantsd = {{0.5, 0}, {0, std::sqrt(0.25 * 0.75)}};
  // Both levels hold the same network, so one expected table serves for both.
  for (std::int32_t k = 1; k <= 2; ++k)
    for (std::int32_t i = 1; i <= 2; ++i)
      for (std::int32_t j = 1; j <= 2; ++j) {
        EXPECT_NEAR(den.at(k, i, j), wantden[i - 1][j - 1], 1e-6) << k << ":" << i << "," << j;
        EXPECT_NEAR(sd.at(k, i, j), wantsd[i - 1][j - 1], 1e-6) << k << ":" << i << "," << j;
      }
  const dsvalues pre = readliteraldataset(file("pre"));
  ASSERT_EQ(pre.nm, 2);
  // cells counts levels from 0, so this is the second relation. Rows and columns are back in node
  // order, whatever the block order: a to b is 1, a to c is 0.5. The values are exact in binary,
  // so plain equality works.
  EXPECT_EQ(pre.cells[1], (matrixrows{{0, 1, 0.5, 0.5}, {1, 0, 0.5, 0.5}, {0.25, 0.25, 0, 1}, {0.25, 0.25, 1, 0}}));
  expectlines({"Relation: first", "Relation: second", "Row", "Column", "    1       5    c d", "    2       9    a b",
               "Density / average value within blocks", "Standard Deviations within blocks"});

  // The diagonal counted: the {1,2} block holds 2 ties in 4 cells.
  s.diagonal = true;
  ASSERT_TRUE(olddensityrun(file("net"), s));
  // Column 2 is code 9, so this cell is {1,2} to {1,2}: 2 ties over 4 cells, where it was 2 over 2
  // before.
  EXPECT_NEAR(readliteraldataset(file("den")).at(1, 1, 2), 0.5, 1e-6);
}

TEST_F(olddensitytest, IdentityCopiesTheNetworkAndItsLabels) {
  // Row and column labels differ so that a table taking both from the same side would fail.
  writeliteraldataset(file("net"), levels{olddensitynet}, {"a", "b", "c", "d"}, {"w", "x", "y", "z"});
  olddensitysettings& s = olddensitysettingsofrun();
  s.rowpart = "Identity";
  s.colpart = "IDENTITY";
  // As the pre-image's name, NONE means that no dataset is written, though the log still prints
  // its usual line with that name.
  s.prefn = "NONE";
  ASSERT_TRUE(olddensityrun(file("net"), s));
  const dsvalues den = readliteraldataset(file("den")), sd = readliteraldataset(file("sd"));
  EXPECT_EQ(den.rows, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(den.cols, (std::vector<std::string>{"w", "x", "y", "z"}));
  for (std::int32_t i = 1; i <= 4; ++i)
    for (std::int32_t j = 1; j <= 4; ++j) {
      if (i == j) {
        // A block of one node has only its diagonal cell, which is not counted. With nothing to
        // average, density and spread are both missing, stored as a huge value.
        EXPECT_GE(den.at(1, i, j), 1E37);
        EXPECT_GE(sd.at(1, i, j), 1E37);
      } else {
        EXPECT_EQ(den.at(1, i, j), olddensitynet[i - 1][j - 1]);
        // One counted cell has no spread.
        EXPECT_EQ(sd.at(1, i, j), 0);
      }
    }
  EXPECT_FALSE(dsexists("NONE"));
  EXPECT_FALSE(dsexists(file("pre")));
  expectlines({"Actor-by-actor pre-image matrix saved as dataset NONE"});
}

TEST_F(olddensitytest, NonSquareCountsTheDiagonalAndValuesAverage) {
  // Two rows of valued ties, every cell counted: row block {1, 2} to the
  // column blocks {1} and {2, 3}.
  writeliteraldataset(file("rect"), levels{{{1, 2, 4}, {3, 0, 2}}});
  olddensitysettings& s = olddensitysettingsofrun();
  s.colpart = "1 2 2";
  ASSERT_TRUE(olddensityrun(file("rect"), s));
  // The run itself switches the flag on in the caller's settings when the matrix is not square.
  EXPECT_TRUE(s.diagonal);
  const dsvalues den = readliteraldataset(file("den")), sd = readliteraldataset(file("sd"));
  // Column block {1} holds 1 and 3: mean 2, spread 1. Column block {2, 3} holds 2, 4, 0 and 2:
  // mean 2, squared deviations 0, 4, 4 and 0, so sqrt(8 / 4). The divisor is the number of cells,
  // not one less.
  EXPECT_NEAR(den.at(1, 1, 1), 2, 1e-6);
  EXPECT_NEAR(den.at(1, 1, 2), 2, 1e-6);
  EXPECT_NEAR(sd.at(1, 1, 1), 1, 1e-6);
  EXPECT_NEAR(sd.at(1, 1, 2), std::sqrt(2.0), 1e-6);
  EXPECT_EQ(readliteraldataset(file("pre")).cells[0], (matrixrows{{2, 2, 2}, {2, 2, 2}}));
}

TEST_F(olddensitytest, ShortPartitionReturnsToTheDialog) {
  writeliteraldataset(file("net"), levels{olddensitynet});
  // A partition of 3 entries for 4 nodes: the error box and the dialog
  // again; the row partition emptied (the columns follow), the run completes.
  forms::queueanswers("form TDensityDlg\nset \"Input dataset:\" = " + file("net") +
                      "\nset \"Row partitioning/blocking (if any):\" = \"1 2 2\"\npress OK\n"
                      "form TDensityDlg\n"
                      "set \"Row partitioning/blocking (if any):\" = \"\"\npress OK\n");
  std::string name;
  EXPECT_EQ(rundensity(name), file("net"));
  // No answers left over means that the dialog did come up a second time.
  EXPECT_EQ(forms::pendinganswers(), 0u);
  ASSERT_EQ(sys::scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(sys::scriptedhandler().shown[0].text, "ERROR: Row partition refers to 3 nodes but the data matrix has 4.");
  EXPECT_EQ(olddensitysettingsofrun().colpart, "");
  // With both partitions empty the result is the one-block density again.
  EXPECT_NEAR(readliteraldataset(file("den")).at(1, 1, 1), 7.0 / 12, 1e-6);
}

using olddensityvtrun = vtrunner;

TEST_F(olddensityvtrun, ImportThenIdentityBlocks) {
  // The path a-b-c imported; Identity blocks copy it, the diagonal missing.
  copyin(std::string(VT_COHESIONGOLDEN), {"abc.dl"});
  const std::string answers = path("answers.txt");
  {
    // The inner scope closes the stream, so the answers are fully written before the run reads
    // them.
    std::ofstream out(answers);
    out << "form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n"
           "form TDensityDlg\nset \"Input dataset:\" = abc\n"
           "set \"Row partitioning/blocking (if any):\" = Identity\npress OK\n";
  }
  // The handlers stand in the order of the forms in the answers: the import has to create abc
  // before the density dialog names it.
  const result r = run(answers, {"DL1Click", "Density1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* line : {"BLOCK DENSITIES OR AVERAGES", "Density / average value within blocks",
                           "Density table(s) saved as dataset Density\n",
                           "Actor-by-actor pre-image matrix saved as dataset DensityModel\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  // The answers name no outputs, so the dataset appears under the dialog's default name.
  const dsvalues den = readliteraldataset(path("work/Density"));
  ASSERT_EQ(den.nr, 3);
  EXPECT_EQ(den.rows, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(den.at(1, 1, 2), 1);
  EXPECT_EQ(den.at(1, 1, 3), 0);
  EXPECT_GE(den.at(1, 2, 2), 1E37);
}

}  // namespace
}  // namespace vt::test
