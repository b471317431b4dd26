// The binary-values test: every cell of every level, the diagonal and
// missing cells included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"
#include "workbench/shell/xbinaryvalues.h"

namespace vt::test {
namespace {

class binaryvalues : public ::testing::Test {
 protected:
  void SetUp() override {
    wasscripted = sys::scriptedmode();
    sys::setscriptedmode(true);
    dir = std::filesystem::temp_directory_path() / ("binaryvalues" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    sys::scriptedhandler().clear();
    sys::setscriptedmode(wasscripted);
  }
  // A 2 x 2 dataset with one level per list of four cells.
  std::string save(const std::string& name, const std::vector<std::vector<float>>& levels) {
    const std::string fn = (dir / name).string();
    smatrix m;
    EXPECT_EQ(m.allocsize(2, 2), 0);
    for (const auto& l : levels) {
      for (int c = 0; c < 4; ++c) m.fput(c / 2 + 1, c % 2 + 1, l[static_cast<std::size_t>(c)]);
      EXPECT_EQ(m.savedata(fn), 0);
    }
    m.df.setnl(static_cast<std::int32_t>(levels.size()));
    EXPECT_EQ(m.closeoutfile(), 0);
    EXPECT_EQ(m.savehdr(fn), 0);
    return fn;
  }
  std::filesystem::path dir;
  bool wasscripted = false;
};

TEST_F(binaryvalues, CellsOfEveryLevel) {
  const float na = static_cast<float>(missingvalue);
  EXPECT_TRUE(checkbinaryvalues(save("ok", {{0, 1, 1, 0}, {1, 1, 0, 0}})));
  EXPECT_FALSE(checkbinaryvalues(save("valued2", {{0, 1, 1, 0}, {0, 2, 1, 0}})));  // second level only
  EXPECT_FALSE(checkbinaryvalues(save("negative", {{0, -1, 1, 0}})));
  EXPECT_FALSE(checkbinaryvalues(save("diagonal", {{3, 1, 1, 0}})));  // the diagonal counts too
  EXPECT_FALSE(checkbinaryvalues(save("missing", {{0, na, 1, 0}})));
  EXPECT_TRUE(checkbinaryvalues((dir / "nosuch").string()));  // nothing to test: no warning
  EXPECT_EQ(binaryvalueswarning("x"), "WARNING: File x should only contain binary values.");
}

}  // namespace
}  // namespace vt::test
