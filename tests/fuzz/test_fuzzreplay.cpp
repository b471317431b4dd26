/*
 * Runs the saved inputs of each listed target as an ordinary test: a table row pairs a function
 * with the corpus folder of the same name, and each file there is read whole and passed to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ucommon.h"
#include "platform/system/messages.h"
#include "tests/fuzz/fuzztargets.h"

namespace {

struct fuzztarget {
  const char* name;
  int (*run)(const std::uint8_t*, std::size_t);
};

const fuzztarget fuzztargets[] = {{"tdmatbody", vtfuzz_tdmatbody}};

}  // namespace

// Every seed of every target runs to its end.
TEST(Fuzzreplay, SeedCorpora) {
  for (const fuzztarget& t : fuzztargets) {
    const std::filesystem::path dir = std::filesystem::path(VT_FUZZCORPUS) / t.name;
    // Ends the test on a missing folder, since the iterator below would throw.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(t.run(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), 0) << e.path();
      vt::sys::scriptedhandler().clear();
      ++seeds;
    }
    // An empty folder would otherwise pass unnoticed.
    EXPECT_GT(seeds, 0) << t.name;
  }
}
