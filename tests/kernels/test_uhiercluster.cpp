#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/names/ufilenames.h"
#include "kernels/cluster/uhiercluster.h"
#include "kernels/cluster/uhierclusterdataset.h"
#include "platform/system/progress.h"
#include "textio/uclusterdiagram.h"
#include "textio/utextfile.h"
#include "tests/support/testsupport.h"

using namespace vt;

namespace {

using hcrows = std::vector<std::vector<int>>;

// A symmetric n x n matrix from its strict lower triangle, row by row.
void hclower(smatrix& m, std::int32_t n, std::initializer_list<float> v) {
  ASSERT_EQ(m.allocsize(n, n), 0);
  auto it = v.begin();
  for (std::int32_t i = 2; i <= n; ++i)
    for (std::int32_t j = 1; j < i; ++j) {
      m.setvalue(i, j, *it);
      m.setvalue(j, i, *it++);
    }
}

hcrows hcpartitions(const simatrix& p, std::int32_t K, std::int32_t n) {
  hcrows r;
  for (std::int32_t k = 1; k <= K; ++k) {
    r.emplace_back();
    for (std::int32_t i = 1; i <= n; ++i) r.back().push_back(p.getvalue(k, i));
  }
  return r;
}

std::vector<float> hclevelvalues(const svector& v, std::int32_t K) {
  std::vector<float> r;
  for (std::int32_t k = 1; k <= K; ++k) r.push_back(v.at(k));
  return r;
}

struct hcjohnsoncase {
  const char* name;
  smallint method;
  bool sim;
  std::vector<float> lower;  // of 4 nodes
  std::vector<float> levels;
  hcrows parts;
};

// The reference: the full pair scan of every step, as the method reads.
void referencejohnson(std::vector<std::vector<float>> c, std::int32_t n, bool sim, smallint method,
                      std::vector<float>& levels, hcrows& parts) {
  std::vector<int> member(n + 1), size(n + 1, 1), active;
  for (int i = 1; i <= n; ++i) member[i] = i, active.push_back(i);
  float last = 1E37f;
  int K = 0;
  for (int step = 1; step < n; ++step) {
    float best = sim ? -1E37f : 1E38f;
    int a = 0, b = 0;
    for (std::size_t i = 1; i < active.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        float v = c[active[i]][active[j]];
        if (sim ? v > best : v < best) best = v, a = active[i], b = active[j];
      }
    if (K == 0 || best != last) {
      ++K;
      if (K > 1) parts.push_back(std::vector<int>(member.begin() + 1, member.end()));
      last = best;
      levels.push_back(best);
    }
    for (int i = 1; i <= n; ++i)
      if (member[i] == b) member[i] = a;
    std::erase(active, b);
    for (int x : active) {
      if (x == a) continue;
      long double pa = c[a][x], pb = c[b][x], r;
      if (method == 1) r = sim ? std::max(pa, pb) : std::min(pa, pb);
      else if (method == 2) r = sim ? std::min(pa, pb) : std::max(pa, pb);
      else if (method == 3) r = (size[a] * pa + size[b] * pb) / (size[a] + size[b]);
      else r = (pa + pb) / 2;
      c[a][x] = c[x][a] = static_cast<float>(r);
    }
    size[a] += size[b];
  }
  parts.push_back(std::vector<int>(member.begin() + 1, member.end()));
}

}  // namespace

TEST(Hiercluster, HandWorkedCases) {
  const std::vector<hcjohnsoncase> cases = {
      // d12 = 1, d13 = 3, d23 = 2 (node 4 far away at 9): 1 and 2 join under 2, then 3 takes them.
      {"single link", singlelink, false, {1, 3, 2, 9, 9, 9}, {1, 2, 9}, {{2, 2, 3, 4}, {3, 3, 3, 4}, {4, 4, 4, 4}}},
      // Two pairs at the best value join at one level.
      {"tied pairs", singlelink, false, {1, 5, 5, 5, 5, 1}, {1, 5}, {{2, 2, 4, 4}, {4, 4, 4, 4}}},
      // d34 = 1 first; {3,4} (label 4, two nodes) then takes 1; to node 2: (2 * 30 + 10) / 3.
      {"weighted average",
       weightedaverage,
       false,
       {10, 3, 20, 3, 40, 1},
       {1, 3, 70.0f / 3},
       {{1, 2, 4, 4}, {4, 2, 4, 4}, {4, 4, 4, 4}}},
      {"simple average",
       simpleaverage,
       false,
       {10, 3, 20, 3, 40, 1},
       {1, 3, 20},
       {{1, 2, 4, 4}, {4, 2, 4, 4}, {4, 4, 4, 4}}},
      {"complete link",
       completelink,
       false,
       {10, 3, 20, 3, 40, 1},
       {1, 3, 40},
       {{1, 2, 4, 4}, {4, 2, 4, 4}, {4, 4, 4, 4}}},
      // Similarities: the largest value joins first.
      {"similarities", singlelink, true, {9, 1, 2, 1, 1, 5}, {9, 5, 2}, {{2, 2, 3, 4}, {2, 2, 4, 4}, {4, 4, 4, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    smatrix m;
    ASSERT_EQ(m.allocsize(4, 4), 0);
    auto it = c.lower.begin();
    for (std::int32_t i = 2; i <= 4; ++i)
      for (std::int32_t j = 1; j < i; ++j) {
        m.setvalue(i, j, *it);
        m.setvalue(j, i, *it++);
      }
    simatrix p;
    svector levels;
    std::int32_t K = -1;
    ASSERT_EQ(hiercluster(p, m, c.sim, levels, K, c.method), 0);
    ASSERT_EQ(K, static_cast<std::int32_t>(c.levels.size()));
    EXPECT_EQ(hclevelvalues(levels, K), c.levels);
    EXPECT_EQ(hcpartitions(p, K, 4), c.parts);
    EXPECT_FALSE(m.rdsl.hasval());
  }
}

TEST(Hiercluster, FewerThanTwoNodesGiveNoLevel) {
  for (std::int32_t n : {0, 1}) {
    smatrix m;
    if (n > 0) {
      ASSERT_EQ(m.allocsize(n, n), 0);
    }
    simatrix p;
    svector levels;
    std::int32_t K = 7;
    EXPECT_EQ(hiercluster(p, m, false, levels, K, singlelink), 0);
    EXPECT_EQ(K, 0);
    EXPECT_EQ(modularitycluster(p, m, true, levels, K, 0), 0);
    EXPECT_EQ(K, 0);
  }
}

TEST(Hiercluster, RefusesWhatItCannotHold) {
  smatrix m;
  hclower(m, 3, {1, 2, 3});
  svector levels;
  std::int32_t K = 0;
  simatrix small;
  ASSERT_EQ(small.alloc(1, 3), 0);  // room for one level of the two needed
  EXPECT_EQ(hiercluster(small, m, false, levels, K, singlelink), 1);
  simatrix p;
  EXPECT_EQ(hiercluster(p, m, false, levels, K, 5), 1);
}

// The per-row bests give exactly the full scan, ties and all, for every method.
TEST(Hiercluster, MatchesTheFullScanOnTiedData) {
  std::uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (smallint method = 1; method <= 4; ++method)
    for (bool sim : {false, true}) {
      const std::int32_t n = 40;
      std::vector<std::vector<float>> c(n + 1, std::vector<float>(n + 1, 0));
      smatrix m;
      ASSERT_EQ(m.allocsize(n, n), 0);
      for (std::int32_t i = 2; i <= n; ++i)
        for (std::int32_t j = 1; j < i; ++j) {
          const float v = static_cast<float>(next() % 6);  // many ties
          c[i][j] = c[j][i] = v;
          m.setvalue(i, j, v);
          m.setvalue(j, i, v);
        }
      std::vector<float> wantlevels;
      hcrows wantparts;
      referencejohnson(c, n, sim, method, wantlevels, wantparts);
      simatrix p;
      svector levels;
      std::int32_t K = 0;
      ASSERT_EQ(hiercluster(p, m, sim, levels, K, method), 0);
      SCOPED_TRACE(testing::Message() << "method " << method << " sim " << sim);
      EXPECT_EQ(hclevelvalues(levels, K), wantlevels);
      EXPECT_EQ(hcpartitions(p, K, n), wantparts);
    }
}

TEST(Hiercluster, ToFileWritesOneRecordPerLevel) {
  test::tempfolder dir;
  const std::string name = dir.file("levels.##d");
  smatrix m;
  hclower(m, 4, {1, 3, 2, 9, 9, 9});
  svector levels;
  std::int32_t K = 0;
  {
    ufile f;
    ASSERT_EQ(f.open(name, 'W'), 0);
    f.dt = smallintdt;
    ASSERT_EQ(hierclustertofile(f, m, false, levels, K, singlelink), 0);
    f.closeufile();
  }
  ASSERT_EQ(K, 3);
  const std::string bytes = test::readfile(name);
  ASSERT_EQ(bytes.size(), 3u * 4u * 2u);
  const int want[] = {2, 2, 3, 4, 3, 3, 3, 4, 4, 4, 4, 4};
  for (int k = 0; k < 12; ++k) {
    const int v = static_cast<unsigned char>(bytes[2 * k]) | static_cast<unsigned char>(bytes[2 * k + 1]) << 8;
    EXPECT_EQ(v, want[k]) << k;
  }
}

TEST(Modularitycluster, TwoDisconnectedPairs) {
  smatrix m;
  hclower(m, 4, {1, 0, 0, 0, 0, 1});  // ties 1-2 and 3-4
  simatrix p;
  svector levels;
  std::int32_t K = 0;
  ASSERT_EQ(modularitycluster(p, m, true, levels, K, 0), 0);
  // Q of the singletons -1/4; one pair joined 1/8; both pairs 1/2.
  ASSERT_EQ(K, 3);
  EXPECT_EQ(hclevelvalues(levels, K), (std::vector<float>{-0.25f, 0.125f, 0.5f}));
  EXPECT_EQ(hcpartitions(p, K, 4), (hcrows{{2, 2, 3, 4}, {2, 2, 4, 4}, {4, 4, 4, 4}}));
}

// Zachary's karate club ("An information flow model for conflict and fission
// in small groups", Journal of Anthropological Research 33, 1977): the greedy
// method's best partition has Q = 0.3807 ("Finding community structure in
// very large networks", Phys. Rev. E 70, 2004, reports 0.381).
TEST(Modularitycluster, KarateClubPeak) {
  const int edges[][2] = {{1, 2},   {1, 3},   {1, 4},   {1, 5},   {1, 6},   {1, 7},   {1, 8},   {1, 9},   {1, 11},
                          {1, 12},  {1, 13},  {1, 14},  {1, 18},  {1, 20},  {1, 22},  {1, 32},  {2, 3},   {2, 4},
                          {2, 8},   {2, 14},  {2, 18},  {2, 20},  {2, 22},  {2, 31},  {3, 4},   {3, 8},   {3, 9},
                          {3, 10},  {3, 14},  {3, 28},  {3, 29},  {3, 33},  {4, 8},   {4, 13},  {4, 14},  {5, 7},
                          {5, 11},  {6, 7},   {6, 11},  {6, 17},  {7, 17},  {9, 31},  {9, 33},  {9, 34},  {10, 34},
                          {14, 34}, {15, 33}, {15, 34}, {16, 33}, {16, 34}, {19, 33}, {19, 34}, {20, 34}, {21, 33},
                          {21, 34}, {23, 33}, {23, 34}, {24, 26}, {24, 28}, {24, 30}, {24, 33}, {24, 34}, {25, 26},
                          {25, 28}, {25, 32}, {26, 32}, {27, 30}, {27, 34}, {28, 34}, {29, 32}, {29, 34}, {30, 33},
                          {30, 34}, {31, 33}, {31, 34}, {32, 33}, {32, 34}, {33, 34}};
  smatrix m;
  ASSERT_EQ(m.allocsize(34, 34), 0);
  for (const auto& e : edges) {
    m.setvalue(e[0], e[1], 1);
    m.setvalue(e[1], e[0], 1);
  }
  simatrix p;
  svector levels;
  std::int32_t K = 0;
  ASSERT_EQ(modularitycluster(p, m, true, levels, K, 0), 0);
  float peak = -1;
  for (std::int32_t k = 1; k <= K; ++k) peak = std::max(peak, levels.at(k));
  EXPECT_NEAR(peak, 0.3807, 5E-5);
}

namespace {

// The lines of a text file written by a print.
std::vector<std::string> hclines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1) {
    std::string l = text.substr(start, p - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

using hcrunner = smallint (*)(smatrix&, const clusterdiagram&, bool, smallint, const std::string&);

}  // namespace

TEST(Hierclusterdataset, SavesThePartitionIndicatorMatrix) {
  test::tempfolder dir;
  for (hcrunner run : {&hierclusterdataset, &hierclusterdatasetmem}) {
    // d12 = 1, d34 = 2.5, everything else 4.
    smatrix m;
    hclower(m, 5, {1, 4, 4, 4, 4, 2.5f, 4, 4, 4, 4});
    m.cdvn.allocsize(5);
    for (std::int32_t i = 1; i <= 5; ++i) m.cdvn.lput(i, std::string(1, static_cast<char>('a' + i - 1)));
    const std::string out = dir.file(run == &hierclusterdataset ? "pim1" : "pim2");
    textfile f;
    f.encoding = textencoding::utf8;
    f.assign(dir.file("diagram.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    ASSERT_EQ(run(m, clusterdiagramprinter(f, "Hierarchical Clustering", 'X', 80), false, singlelink, out), 0);
    f.close();
    simatrix p;
    ASSERT_EQ(p.load(out), 0);
    EXPECT_EQ(p.title, "Partition Indicator Matrix");
    ASSERT_EQ(p.nr, 5);
    ASSERT_EQ(p.nc, 3);
    EXPECT_EQ(p.cdvn.lget(1), "1.000");
    EXPECT_EQ(p.cdvn.lget(2), "2.500");
    EXPECT_EQ(p.cdvn.lget(3), "4.000");
    EXPECT_EQ(p.rdvn.lget(4), "d");
    const int want[5][3] = {{2, 2, 5}, {2, 2, 5}, {3, 4, 5}, {4, 4, 5}, {5, 5, 5}};
    for (int i = 0; i < 5; ++i)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(p.getvalue(i + 1, k + 1), want[i][k]) << i << " " << k;
    const std::vector<std::string> l = hclines(test::readfile(dir.file("diagram.txt")));
    ASSERT_GE(l.size(), 9u);
    EXPECT_EQ(l[0], "HIERARCHICAL CLUSTERING");
    EXPECT_EQ(l[2], "        a b c d e");
    EXPECT_EQ(l[4], "Level   1 2 3 4 5");
    EXPECT_EQ(l[6], "1.000   XXX . . .");
    EXPECT_EQ(l[7], "2.500   XXX XXX .");
    EXPECT_EQ(l[8], "4.000   XXXXXXXXX");
  }
}

// Another program clustering in the same temporary folder while this one is
// half way: a second process, forked at this run's first check with the
// counters of a program just started, clusters and ends before this run goes
// on. Each run keeps its own scratch file.
TEST(Hierclusterdataset, TwoProgramsClusteringAtOnceKeepTheirOwnScratchFiles) {
  test::tempfolder dir;
  test::envguard tmp("TMPDIR", dir.path().c_str());
  struct forkatfirstcheck : sys::progressmonitor {
    std::function<int()> other;
    int checks = 0, otherstatus = -1;
    bool onstop() override {
      if (++checks != 1) return false;
      const pid_t pid = ::fork();
      if (pid == 0) {
        tempcounter = 0;
        ::_exit(other());
      }
      int st = 0;
      if (pid > 0 && ::waitpid(pid, &st, 0) == pid && WIFEXITED(st)) otherstatus = WEXITSTATUS(st);
      return false;
    }
  } m;
  auto run = [&](const std::string& out) {
    smatrix p;
    hclower(p, 5, {1, 4, 4, 4, 4, 2.5f, 4, 4, 4, 4});
    textfile f;
    f.assign(dir.file(out + ".txt"));
    if (f.rewrite() != 0) return 2;
    const smallint r = hierclusterdataset(p, clusterdiagramprinter(f, "Hierarchical Clustering", 'X', 80), false,
                                          singlelink, dir.file(out));
    f.close();
    return static_cast<int>(r);
  };
  m.other = [&] { return run("theirs"); };
  sys::setprogress(&m);
  m.start("Clustering", 0);
  const int mine = run("mine");
  m.done();
  sys::setprogress(nullptr);
  EXPECT_EQ(m.otherstatus, 0);
  ASSERT_EQ(mine, 0);
  simatrix a, b;
  ASSERT_EQ(a.load(dir.file("mine")), 0);
  ASSERT_EQ(b.load(dir.file("theirs")), 0);
  ASSERT_EQ(a.nc, 3);
  for (std::int32_t i = 1; i <= 5; ++i)
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(a.getvalue(i, k), b.getvalue(i, k)) << i << " " << k;
  // Nothing of either run is left in the temporary folder.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find("~"), std::string::npos) << e.path();
}

// A full disk under the levels file, met at the close (5 nodes) or while the
// levels are written (400 nodes, more than the file's buffer): the write's
// reason goes on to the caller instead of a bare status 1, and the scratch
// file does not stay behind.
TEST(Hierclusterdataset, ALevelsFileThatCannotBeWrittenThrowsItsReason) {
  for (const std::int32_t n : {5, 400}) {
    test::tempfolder dir;
    test::envguard tmp("TMPDIR", dir.path().c_str());
    smatrix m;
    ASSERT_EQ(m.allocsize(n, n), 0);
    // Points at i squared on a line: the gaps all differ, so each level
    // merges one pair and there are n - 1 levels.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) m.setvalue(i, j, static_cast<float>(std::abs(i * i - j * j)));
    textfile f;
    f.assign(dir.file("diagram.txt"));
    ASSERT_EQ(f.rewrite(), 0);
    {
      test::filesizelimit full;
      full.on(2);
      EXPECT_THROW(hierclusterdataset(m, clusterdiagramprinter(f, "Hierarchical Clustering", 'X', 80), false,
                                      singlelink, dir.file("pim")),
                   einouterror)
          << n;
    }
    f.close();
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string(), "diagram.txt") << n;
  }
}

// The diagram is printed below 250 nodes by the file variant and up to 250
// by the in-memory one.
TEST(Hierclusterdataset, DiagramNodeLimit) {
  test::tempfolder dir;
  struct row {
    std::int32_t n;
    bool file, memory;
  } cases[] = {{249, true, true}, {250, false, true}, {251, false, false}};
  for (const auto& c : cases)
    for (hcrunner run : {&hierclusterdataset, &hierclusterdatasetmem}) {
      smatrix m;
      ASSERT_EQ(m.allocsize(c.n, c.n), 0);
      for (std::int32_t i = 1; i <= c.n; ++i)
        for (std::int32_t j = 1; j <= c.n; ++j) m.setvalue(i, j, static_cast<float>(std::abs(i - j)));
      textfile f;
      f.encoding = textencoding::utf8;
      f.assign(dir.file("d.txt"));
      ASSERT_EQ(f.rewrite(), 0);
      ASSERT_EQ(run(m, clusterdiagramprinter(f, "", 'X', 80), false, singlelink, dir.file("chain")), 0);
      f.close();
      const bool printed = !test::readfile(dir.file("d.txt")).empty();
      EXPECT_EQ(printed, run == &hierclusterdataset ? c.file : c.memory) << c.n;
    }
}

namespace {

// The method as it reads: e and a recomputed over every cell at each step,
// every pair of active clusters scanned.
void referencemodularity(const std::vector<std::vector<float>>& c, std::int32_t n, bool sim, std::vector<float>& levels,
                         hcrows& parts) {
  std::vector<int> member(n + 1), active;
  for (int i = 1; i <= n; ++i) member[i] = i, active.push_back(i);
  std::vector<std::vector<float>> e(n + 1, std::vector<float>(n + 1));
  std::vector<float> a(n + 1);
  float last = 1E37f;
  int K = 0;
  for (int step = 1; step < n; ++step) {
    for (auto& r : e) std::fill(r.begin(), r.end(), 0.0f);
    std::fill(a.begin(), a.end(), 0.0f);
    long double total = 0;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (i != j) e[member[i]][member[j]] += c[i][j], total += c[i][j];
    if (total > 0)
      for (int x : active)
        for (int y : active) {
          e[x][y] = static_cast<float>(e[x][y] / total);
          a[x] += e[x][y];
        }
    long double q = 0;
    for (int x : active) q += static_cast<long double>(e[x][x]) - static_cast<long double>(a[x]) * a[x];
    double best = sim ? -1E37 : 1E38;
    int ba = 0, bb = 0;
    for (std::size_t i = 1; i < active.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const int x = active[i], y = active[j];
        const double g = static_cast<double>(e[x][y]) + static_cast<double>(e[y][x]) -
                         2.0 * static_cast<double>(a[x]) * static_cast<double>(a[y]);
        if (sim ? g > best : g < best) best = g, ba = x, bb = y;
      }
    const float qf = static_cast<float>(q);
    if (K == 0 || qf != last) {
      ++K;
      if (K > 1) parts.push_back(std::vector<int>(member.begin() + 1, member.end()));
      last = qf;
      levels.push_back(qf);
    }
    for (int i = 1; i <= n; ++i)
      if (member[i] == bb) member[i] = ba;
    std::erase(active, bb);
  }
  parts.push_back(std::vector<int>(member.begin() + 1, member.end()));
}

}  // namespace

// Sparse rows and the search among tied pairs give exactly the full method:
// binary, integer and fractional values, symmetric and directed, with
// isolates and negative ties.
TEST(Modularitycluster, MatchesTheFullMethod) {
  std::uint32_t seed = 99;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  struct row {
    const char* name;
    bool directed, valued, negative, sim, fractional;
  } cases[] = {{"binary", false, false, false, true, false},         {"valued", false, true, false, true, false},
               {"directed", true, true, false, true, false},         {"negative ties", false, true, true, true, false},
               {"smallest gain", false, false, false, false, false}, {"fractions", false, true, false, true, true},
               {"directed fractions", true, true, true, true, true}};
  for (const auto& cs : cases)
    for (const std::int32_t n : {30, 120}) {
      SCOPED_TRACE(testing::Message() << cs.name << ", " << n << " nodes");
      std::vector<std::vector<float>> c(n + 1, std::vector<float>(n + 1, 0));
      smatrix m;
      ASSERT_EQ(m.allocsize(n, n), 0);
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j < i; ++j) {
          if (i > n - 4 || next() % (n / 6) != 0) continue;  // the last four nodes isolated
          float w = cs.valued ? static_cast<float>(next() % 4 + 1) : 1.0f;
          if (cs.fractional) w /= 3;
          if (cs.negative && next() % 4 == 0) w = -w;
          c[i][j] = w;
          c[j][i] = cs.directed ? static_cast<float>(next() % 3) : w;
        }
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) m.setvalue(i, j, c[i][j]);
      std::vector<float> wantlevels;
      hcrows wantparts;
      referencemodularity(c, n, cs.sim, wantlevels, wantparts);
      simatrix p;
      svector levels;
      std::int32_t K = 0;
      ASSERT_EQ(modularitycluster(p, m, cs.sim, levels, K, 0), 0);
      EXPECT_EQ(hclevelvalues(levels, K), wantlevels);
      EXPECT_EQ(hcpartitions(p, K, n), wantparts);
    }
}
