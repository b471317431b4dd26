// Tools > Cluster Analysis > Hierarchical (single, complete and average
// linkage; landscape text diagram, ultrametric) as a whole command through
// vtrun, against scipy's linkage with the same method timed inside its own
// python process on the same distances. Counters: ours_s, scipy_s
// (medians), ratio, floor_s (scipy's kernel, plus copying every dataset of
// the folder and the printed log at cp speed, plus start_s: the driver
// started with the dialog cancelled), vs_floor, and our kernel alone
// (kernel_s, timed in this process on a copy of the distances) with
// kernel_ratio against scipy. Before anything is timed, our kernel's merge
// heights are checked against scipy's.
//
// scipy is a peer for this benchmark only (Debian: python3-scipy, not in
// scripts/install-deps). Without it the peer is left out with a line on
// stderr and only ours_s and kernel_s are reported. VT_BENCH_PYTHON names
// the python to run when the system one is not wanted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pointdistances.h"
#include "bench/vtrunjob.h"
#include "core/datasets/utsmatds.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"

namespace fs = std::filesystem;

namespace {

double hcmedian(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

using hcfolder = vt::bench::vtrunfolder;

double hcvtrun(const hcfolder& w, const std::string& answers) { return w.run(VT_VTRUN, "Hierarchical1Click", answers); }

// The datasets read and written and the log printed (the driver's output).
double hccopytime(const hcfolder& w) { return w.copytime(true); }

// scipy reads the n x n float32 cells, makes them condensed (untimed) and
// prints the seconds of each of reps linkage runs, then the sorted merge
// heights. False when python3 or scipy is missing.
bool scipylinkage(const hcfolder& w, std::int32_t n, const char* method, int reps, std::vector<double>& times,
                  std::vector<double>& heights) {
  {
    std::ofstream py(w.path("peer.py"));
    py << "import sys, time\n"
          "import numpy as np\n"
          "from scipy.cluster.hierarchy import linkage\n"
          "from scipy.spatial.distance import squareform\n"
          "n = int(sys.argv[2]); reps = int(sys.argv[3])\n"
          "d = np.fromfile(sys.argv[1], dtype=np.float32).reshape(n, n).astype(np.float64)\n"
          "c = squareform(d, checks=False)\n"
          "for _ in range(reps):\n"
          "    t0 = time.perf_counter(); z = linkage(c, method=sys.argv[4]); t1 = time.perf_counter()\n"
          "    print('t', t1 - t0)\n"
          "for h in np.sort(z[:, 2]): print('h', repr(float(h)))\n";
  }
  const std::string out = w.path("peer.txt");
  // Debian's python3-scipy lives with the system python, which another
  // python earlier on the PATH may hide; VT_BENCH_PYTHON names another.
  const char* env = std::getenv("VT_BENCH_PYTHON");
  const std::string python = env && *env ? env : fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string cmd = "'" + python + "' '" + w.path("peer.py") + "' '" + w.path("cells.f32") + "' " +
                          std::to_string(n) + " " + std::to_string(reps) + " " + method + " > '" + out + "' 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    std::ifstream f(out);
    std::stringstream s;
    s << f.rdbuf();
    std::fprintf(stderr, "scipy peer left out (python3 with scipy not found): %s\n", s.str().c_str());
    return false;
  }
  std::ifstream f(out);
  std::string tag;
  double v = 0;
  while (f >> tag >> v) (tag == "t" ? times : heights).push_back(v);
  return true;
}

struct hcmethod {
  vt::smallint code;
  const char* scipy;
  const char* item;  // the dialog's text
};

const hcmethod hcmethods[] = {
    {vt::singlelink, "single", "SINGLE_LINK (minimum distance)"},
    {vt::completelink, "complete", "COMPLETE_LINK (maximum distance)"},
    {vt::weightedaverage, "average", "WTD_AVERAGE (average between all pairs)"},
};

void BM_HierarchicalCommand(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const hcmethod& method = hcmethods[state.range(1)];
  state.SetLabel(method.scipy);
  hcfolder w("hiercommand");
  vt::smatrix m;
  vt::bench::pointdistances(m, n, 20240601u + static_cast<std::uint64_t>(n));
  {
    vt::tsmatds d;
    d.allocsize(n, n);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) d.setvalue(i, j, m.getvalue(i, j));
    d.save(w.path("d"));
    std::ofstream raw(w.path("cells.f32"), std::ios::binary);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) {
        const float x = m.getvalue(i, j);
        raw.write(reinterpret_cast<const char*>(&x), sizeof x);
      }
  }
  const std::string answers =
      std::string(
          "form THierarchicalDlg\nset \"Input dataset:\" = d\nset \"Similarities or Dissimilarities:\" = "
          "Dissimilarities\nset \"Method:\" = ") +
      method.item +
      "\nset \"Output Partition "
      "Matrix:\" = d-part\nset \"Compute ultrametric proximity matrix:\" = Yes\nset \"Output Ultrametric Matrix (if "
      "desired):\" = d-ult\nset \"Graphical dendrogram:\" = None\nset \"Textual dendrogram:\" = Landscape\npress OK\n";

  // The peer once, with as many runs as we make: its heights must be ours.
  const int reps = static_cast<int>(state.max_iterations);
  std::vector<double> theirs, heights;
  const bool peer = scipylinkage(w, n, method.scipy, reps, theirs, heights);
  std::vector<double> kernel;
  for (int r = 0; r < reps; ++r) {
    vt::simatrix part;
    vt::svector levels;
    std::int32_t K = 0;
    vt::smatrix work;  // the kernel works in its cells
    work.allocsize(n, n);
    work.cell = m.cell;
    kernel.push_back(vt::bench::timedseconds([&] { vt::hiercluster(part, work, false, levels, K, method.code); }));
    if (!peer || r > 0) continue;
    // Distinct random distances: one merge a level.
    bool agree = K == static_cast<std::int32_t>(heights.size());
    for (std::int32_t k = 1; agree && k <= K; ++k) {
      const double h = heights[static_cast<std::size_t>(k - 1)];
      agree = std::fabs(levels.at(k) - h) <= 1E-5 * std::max(1.0, h);
    }
    if (!agree) state.SkipWithError("our merge heights differ from scipy's");
  }
  std::vector<double> ours, io, start;
  for (auto _ : state) {
    ours.push_back(hcvtrun(w, answers));
    io.push_back(hccopytime(w));
    state.SetIterationTime(ours.back());
    state.PauseTiming();
    start.push_back(hcvtrun(w, "form THierarchicalDlg\npress Cancel\n"));
    state.ResumeTiming();
  }
  const double a = hcmedian(ours), k = hcmedian(kernel);
  state.counters["ours_s"] = a;
  state.counters["kernel_s"] = k;
  state.counters["start_s"] = hcmedian(start);
  if (!peer) return;
  const double b = hcmedian(theirs), floor = b + hcmedian(io) + hcmedian(start);
  state.counters["scipy_s"] = b;
  state.counters["ratio"] = b > 0 ? a / b : 0;
  state.counters["kernel_ratio"] = b > 0 ? k / b : 0;
  state.counters["floor_s"] = floor;
  state.counters["vs_floor"] = floor > 0 ? a / floor : 0;
}
BENCHMARK(BM_HierarchicalCommand)
    ->ArgsProduct({{2000, 4000}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
