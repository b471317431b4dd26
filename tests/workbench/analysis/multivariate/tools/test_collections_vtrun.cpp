// End to end: column correlations across datasets and the experimental
// collaboration routines on their fixed files, with hand-worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

constexpr double CM = static_cast<double>(1E38f);  // missing, as saved

class collectionsvtrun : public analysisvtrun {
 protected:
  static std::string correlate(const std::string& list, const std::string& output = "") {
    return "form TCorrColsAcrossDatasets\nset Memo1 = \"" + list + "\"\n" +
           (output.empty() ? std::string() : "set OutputFn = " + output + "\n") + "press OKBtn\n";
  }
};

TEST_F(collectionsvtrun, EveryColumnKeptUnderItsOwnName) {
  writedataset("alpha", {{{1, 1}, {2, 3}, {3, 2}, {4, 4}}}, {}, {"x", "y"});
  writedataset("beta", {{{4}, {3}, {2}, {1}}});
  // Five rows: only the first four enter, so gamma-2 rises with x.
  writedataset("gamma", {{{7, 1, 2}, {7, 2, 2}, {7, 3, 3}, {7, 4, 3}, {7, 100, 0}}});
  writedataset("delta", {{{4}, {3}, {2}, {1}}}, {}, {"y"});  // a second y: both kept, by dataset
  writedataset("short", {{{1}, {2}}});
  const result r = runanswers(correlate("alpha\\n\\n  nosuch \\nbeta\\ngamma\\ndelta") +
                                  correlate("alpha\\nshort", "cut") + correlate("nosuch\\n"),
                              std::vector<std::string>(3, "Correlationsamongcolumnsacrossdatasets1Click"));
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = logtext(r.out, 1);
  EXPECT_FALSE(has(log, "nosuch")) << log;
  EXPECT_TRUE(has(log, "Dataset gamma does not have the right number of rows.")) << log;
  EXPECT_TRUE(has(log, "Correlation matrix saved as dataset CorrelationMatrix")) << log;
  const dsvalues c = readdataset("CorrelationMatrix");
  EXPECT_EQ(c.rows, (std::vector<std::string>{"x", "alpha-y", "beta", "gamma-1", "gamma-2", "gamma-3", "delta-y"}));
  EXPECT_EQ(c.cols, c.rows);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(c.at(1, i, i), 1) << i;
  // alpha's y (1 3 2 4) against x (1 2 3 4): cov 1, both variances 1.25.
  EXPECT_NEAR(c.at(1, 2, 1), 0.8, 1e-6);
  EXPECT_NEAR(c.at(1, 7, 1), -1, 1e-6);  // delta's y
  EXPECT_NEAR(c.at(1, 7, 2), -0.8, 1e-6);
  EXPECT_NEAR(c.at(1, 1, 3), -1, 1e-6);
  EXPECT_NEAR(c.at(1, 5, 1), 1, 1e-6);
  // 2 2 3 3 against 1 2 3 4: cov 0.5, sd 0.5 and sqrt 1.25.
  EXPECT_NEAR(c.at(1, 6, 1), 0.5 / (0.5 * std::sqrt(1.25)), 1e-6);
  for (int j = 1; j <= 7; ++j)
    if (j != 4) {
      EXPECT_EQ(c.at(1, 4, j), CM) << j;  // the constant column
    }
  EXPECT_TRUE(has(logtext(r.out, 2), "Dataset short does not have the right number of rows."));
  EXPECT_FALSE(exists("cut"));
  EXPECT_TRUE(has(r.out, "=== message No datasets to correlate")) << r.out;
  EXPECT_TRUE(logtext(r.out, 3).empty());
}

TEST_F(collectionsvtrun, BrowsedDatasetsOfASubfolderKeepTheirFolder) {
  // Chosen from the working folder and one under it: the second keeps its
  // folder, so the run finds it (a bare name would name no dataset here).
  writedataset("alpha", {{{1, 1}, {2, 3}, {3, 2}, {4, 4}}}, {}, {"x", "y"});
  std::filesystem::create_directories(path("work/sub"));
  writedataset("sub/beta", {{{4}, {3}, {2}, {1}}});
  const result r = runanswers("form TCorrColsAcrossDatasets\npress BrowseBtn\nfile \"" + path("work/alpha.##h") +
                                  "\" \"" + path("work/sub/beta.##h") + "\"\npress OKBtn\n",
                              {"Correlationsamongcolumnsacrossdatasets1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  const dsvalues c = readdataset("CorrelationMatrix");
  EXPECT_EQ(c.rows, (std::vector<std::string>{"x", "y", "beta"})) << r.out;
  EXPECT_NEAR(c.at(1, 3, 1), -1, 1e-6);  // 4 3 2 1 against 1 2 3 4
}

TEST_F(collectionsvtrun, ExperimentalRoutinesOnTheirFiles) {
  // Films by year: e 1990, f 1991, n 9000, m 9100, z 9200; "q" is too short
  // for a year and "b7900x" ends in no number, so both are year 0. Only
  // labels with 7 and 9 fifth- and fourth-last enter the sample: n, m, z, b.
  writedataset("ab", {{{1, 1, 0, 1, 0, 0, 1}, {1, 1, 0, 1, 0, 0, 1}, {1, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 0, 1, 0, 0}}},
               {"p1", "p2", "p3", "p4"}, {"e71990", "f71991", "n79000", "m79100", "z79200", "q", "b7900x"});
  {
    std::ofstream execs(path("work/execs.txt"));
    execs << "p2\nnobody\n";
  }
  const result r = runanswers(
      "", {"MakeSample1Click", "MakeSequence1Click", "InternalMeasures1Click", "MakeExecSample1Click", "Clean1Click"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(logtext(r.out, 1), "Film label too short for a year: q")) << r.out;
  const dsvalues sample = readdataset("sample");
  EXPECT_EQ(sample.rows, (std::vector<std::string>{"n79000", "m79100", "z79200", "b7900x"}));
  EXPECT_EQ(sample.at(1, 1, 1), 3);
  EXPECT_EQ(sample.at(1, 4, 1), 7);
  const std::string seqlog = logtext(r.out, 2);
  EXPECT_TRUE(has(seqlog, "Error:  Film #6:q|q")) << seqlog;
  EXPECT_TRUE(has(seqlog, "Error:  Film #7:b7900x|900x")) << seqlog;
  const dsvalues seq = readdataset("seq");
  EXPECT_EQ(seq.cols, std::vector<std::string>{"Seq"});
  EXPECT_EQ(seq.at(1, 1, 1), 1990);
  EXPECT_EQ(seq.at(1, 7, 1), 0);
  const std::string internal = logtext(r.out, 3);
  EXPECT_TRUE(has(internal, "loaded main dataset: 4 persons by 7 films.")) << internal;
  EXPECT_TRUE(has(internal, "4 films in the present-day sample."));
  // n's pair p3, p4 never met but lies at the unreachable distance 2.
  EXPECT_TRUE(has(internal, "\n1 1 0")) << internal;
  const dsvalues in = readdataset("internals");
  EXPECT_EQ(in.cols, (std::vector<std::string>{"Size", "Density", "AvgTie", "CloseTies", "Collab", "Concent"}));
  EXPECT_EQ(in.rows, sample.rows);
  const double want[4][6] = {{2, 0, 0, 0, 0, 0},
                             // m: T = 9 appearances in 4 earlier films (e, f, n, b), S = 9+4+1+9 = 23,
                             // M = 9 x 3 = 27; pair counts 3, 2, 2.
                             {3, 100, 7.0 / 3, 100, 100 * (1 - 4.0 / 9), 100 * 14.0 / 18},
                             {1, CM, CM, CM, CM, CM},
                             // b: no earlier film at all; three apart, so none close.
                             {3, 0, 0, 0, 0, 0}};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(in.at(1, i, j), want[i - 1][j - 1], 1e-3) << i << " " << j;
  EXPECT_TRUE(has(logtext(r.out, 4), "error: 0 nobody"));
  const dsvalues head = readdataset("head");
  ASSERT_EQ(head.nr, 1);
  EXPECT_EQ(head.at(1, 1, 1), 2);
  const dsvalues ind = readdataset("headind");
  EXPECT_EQ(ind.rows, (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
  EXPECT_EQ(ind.at(1, 2, 1), 1);
  EXPECT_EQ(ind.at(1, 1, 1), 0);
  const std::string clean = logtext(r.out, 5);
  EXPECT_TRUE(has(clean, "199| e71990")) << clean;
  EXPECT_TRUE(has(clean, "----------------------"));
}

}  // namespace
}  // namespace vt::test
