#pragma once
// A whole command through vtrun in a scratch folder of its own: the graph
// saved as a dataset, the answers file, the run timed, and the time to copy
// what the run left (its datasets, its printed output) as cp would.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "bench/peergraphs.h"

namespace vt::bench {

template <class F>
double timedseconds(F f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct vtrunfolder {
  std::filesystem::path dir;
  explicit vtrunfolder(const std::string& tag) {
    dir = std::filesystem::temp_directory_path() / ("vt_bench_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
  }
  // VT_BENCH_KEEP keeps the folder (named on stderr) for profiling a run by hand.
  ~vtrunfolder() {
    if (const char* k = std::getenv("VT_BENCH_KEEP"); k && *k) {
      std::fprintf(stderr, "kept %s\n", dir.string().c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  vtrunfolder(const vtrunfolder&) = delete;
  vtrunfolder& operator=(const vtrunfolder&) = delete;
  std::string path(const std::string& n) const { return (dir / n).string(); }

  // The graph as an n x n single-precision 0/1 dataset of that name.
  void savegraph(const std::string& name, std::int32_t n, const edges& e) const {
    tsmatds m;
    m.allocsize(n, n);
    for (auto [a, b] : e) {
      m.setvalue(a, b, 1);
      m.setvalue(b, a, 1);
    }
    m.save(path(name));
  }

  // One run of vtrun with the answers; what it prints goes to "out.txt".
  double run(const std::string& vtrun, const std::string& handler, const std::string& answers) const {
    {
      std::ofstream a(path("answers.txt"));
      a << answers;
    }
    const std::string cmd = "'" + vtrun + "' --cwd '" + dir.string() + "' --config '" + path("config") +
                            "' --answers '" + path("answers.txt") + "' " + handler + " > '" + path("out.txt") +
                            "' 2>&1";
    int rc = 0;
    const double t = timedseconds([&] { rc = std::system(cmd.c_str()); });
    if (rc != 0) std::fprintf(stderr, "vtrun failed (%d): %s\n", rc, cmd.c_str());
    return t;
  }

  // Copying every dataset in the folder and, when asked, the printed output.
  double copytime(bool withoutput) const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const std::string ext = e.path().extension().string();
      if (ext.rfind(".##", 0) == 0 || (withoutput && e.path().filename() == "out.txt")) files.push_back(e.path());
    }
    const std::filesystem::path copy = dir / "copy.tmp";
    return timedseconds([&] {
      for (const auto& f : files) {
        std::filesystem::copy_file(f, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(copy);
      }
    });
  }
};

}  // namespace vt::bench
