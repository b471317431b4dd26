// The replay of a fuzz target in the ordinary build: runs the target once on
// every file of the folders (or files) named on the command line, so the
// seed corpus and every input that ever crashed stay tested. Each input gets
// the bounds the fuzzing run gives it (scripts/fuzz): 10 seconds, and no
// more than 1 GB of memory beyond what the program holds when it starts;
// one that goes over fails the replay at once and is named.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr unsigned inputseconds = 10;
constexpr rlim_t inputbytes = rlim_t(1) << 30;

char current[4096] = "(none)";  // the input that runs, for the handlers below

[[noreturn]] void stop(const char* what) {
  // Only calls that are safe in a signal handler.
  auto put = [](const char* s) { (void)!write(STDERR_FILENO, s, std::strlen(s)); };
  put("FAILED: input ");
  put(current);
  put(" ");
  put(what);
  put("\n");
  _exit(1);
}

void timedout(int) { stop("ran over 10 seconds"); }
void outofmemory() { stop("went over 1 GB of memory"); }

// The address space the program holds now, in bytes (0 when unknown).
rlim_t addressspace() {
  std::ifstream in("/proc/self/statm");
  unsigned long long pages = 0;
  in >> pages;
  return in ? rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

// With VT_FUZZ_VERBOSE set, what each input made the reader say is printed,
// so a developer sees how a saved input was refused.
int main(int argc, char** argv) {
  const bool verbose = std::getenv("VT_FUZZ_VERBOSE") != nullptr;
  // Paths first: the target makes its scratch folder current at its first run.
  std::vector<std::filesystem::path> files;
  for (int a = 1; a < argc; ++a) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(argv[a], ec);
    if (std::filesystem::is_directory(p, ec)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    } else if (std::filesystem::is_regular_file(p, ec)) {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  std::signal(SIGALRM, timedout);
  std::set_new_handler(outofmemory);
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::printf("replay %s (%zu bytes)\n", f.filename().c_str(), bytes.size());
    std::fflush(stdout);
    std::snprintf(current, sizeof current, "%s", f.string().c_str());
    // The bound is set anew for each input, over what the earlier ones left.
    rlimit r{};
    if (rlim_t held = addressspace(); held && getrlimit(RLIMIT_AS, &r) == 0) {
      r.rlim_cur = std::min(held + inputbytes, r.rlim_max);
      setrlimit(RLIMIT_AS, &r);
    }
    alarm(inputseconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    alarm(0);
    if (verbose) vt::fuzz::printmessages();
  }
  std::printf("%zu inputs replayed\n", files.size());
  return files.empty() ? 1 : 0;  // a target without seeds is a mistake
}
