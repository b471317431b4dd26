// The replay of a fuzz target in the ordinary build: runs the target once on
// every file of the folders (or files) named on the command line, so the
// seed corpus and every input that ever crashed stay tested.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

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
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::printf("replay %s (%zu bytes)\n", f.filename().c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (verbose) vt::fuzz::printmessages();
  }
  std::printf("%zu inputs replayed\n", files.size());
  return files.empty() ? 1 : 0;  // a target without seeds is a mistake
}
