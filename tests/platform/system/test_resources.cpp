#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "platform/system/messages.h"
#include "platform/system/resources.h"
#include "tests/support/permissions.h"
#include "tests/support/testsupport.h"

using namespace vt::sys;

namespace {

// The machine as given: 8 GB of memory, 2 GB free on disk, the default share.
struct givenmachine : ::testing::Test {
  void SetUp() override {
    setmachinefigures(8'000'000'000, 2'000'000'000);
    resourceshare = defaultresourceshare;
    scriptedhandler().clear();
  }
  void TearDown() override {
    setmachinefigures(-1, -1);
    resourceshare = defaultresourceshare;
    scriptedhandler().clear();
  }
};

}  // namespace

TEST_F(givenmachine, VerdictsAgainstTheShareAndTheWhole) {
  struct row {
    std::uint64_t memory, disk;
    resourceverdict verdict;
  };
  for (const row& r :
       {row{4'000'000'000, 0, resourceverdict::fits},         // exactly half
        row{4'000'000'001, 0, resourceverdict::overshare},    // a byte above half
        row{9'000'000'000, 0, resourceverdict::overmachine},  // above all of it
        row{1'000, 1'000'000'000, resourceverdict::fits},     // half the free disk
        row{1'000, 1'500'000'000, resourceverdict::overshare}, row{1'000, 3'000'000'000, resourceverdict::overmachine},
        // the worse of the two counts
        row{5'000'000'000, 3'000'000'000, resourceverdict::overmachine}}) {
    const resourcecheck c = checkresources(r.memory, r.disk, "/tmp/x");
    EXPECT_EQ(c.verdict, r.verdict) << r.memory << " " << r.disk;
    EXPECT_EQ(c.reason.empty(), r.verdict == resourceverdict::fits) << c.reason;
  }
  resourceshare = 10;  // the setting moves the line: 800 MB of memory
  EXPECT_EQ(checkresources(900'000'000, 0, "").verdict, resourceverdict::overshare);
  EXPECT_EQ(checkresources(700'000'000, 0, "").verdict, resourceverdict::fits);
}

TEST_F(givenmachine, ReasonNamesTheNeedAndWhatThereIs) {
  // 32767 x 32767 singles: 4,294,705,156 bytes.
  const std::uint64_t need = saturatedproduct(32767, 32767, 4);
  EXPECT_EQ(need, 4'294'705'156u);
  EXPECT_EQ(checkresources(need, 0, "").reason,
            "it needs 4.29 GB of memory; the machine has 8.00 GB, and one command may take 50% of it (4.00 GB, the "
            "setting ResourceShare)");
  EXPECT_EQ(checkresources(0, saturatedproduct(1000, 1000, 32767, 4), "").reason,
            "it needs 131 GB of disk; 2.00 GB are free where it goes");
}

TEST_F(givenmachine, BoxesAskOverTheShareAndRefuseOverTheWhole) {
  auto& shown = scriptedhandler().shown;
  // Nobody answers: No.
  EXPECT_FALSE(resourcesallowed("Random Matrix", 5'000'000'000, 0, "", true));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, msgkind::confirmation);
  EXPECT_NE(shown[0].text.find("Random Matrix: it needs 5.00 GB of memory"), std::string::npos) << shown[0].text;
  scriptedhandler().answers.push_back(mryes);
  EXPECT_TRUE(resourcesallowed("Random Matrix", 5'000'000'000, 0, "", true));
  // Above the whole machine no answer helps, and without a dialog nobody is asked.
  scriptedhandler().clear();
  scriptedhandler().answers.push_back(mryes);
  EXPECT_FALSE(resourcesallowed("Random Matrix", 9'000'000'000, 0, "", true));
  EXPECT_FALSE(resourcesallowed("Import", 5'000'000'000, 0, "", false));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, msgkind::error);
  EXPECT_EQ(shown[1].kind, msgkind::error);
  EXPECT_TRUE(resourcesallowed("Random Matrix", 1'000, 1'000, "", true));
  EXPECT_EQ(shown.size(), 2u);
}

TEST(Resources, SizesDoNotWrapAndTheMachineIsRead) {
  constexpr auto top = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(saturatedproduct(1u << 31, 1u << 31, 1u << 31, 8), top);
  EXPECT_EQ(saturatedproduct(top, 0), 0u);
  EXPECT_EQ(saturatedproduct(32767, 32767, 32767, 8), 281'449'207'693'304u);  // 32767^3 x 8
  EXPECT_EQ(bytestext(999), "999 bytes");
  EXPECT_EQ(bytestext(12'400'000'000), "12.4 GB");
  EXPECT_GT(physicalmemory(), 0u);
  // A file not yet made, in folders not yet made, is weighed on the disk above them.
  EXPECT_GT(freediskspace("/tmp/no/such/folder/file.##d"), 0u);
}

// A folder that cannot be written is the reason, whatever room it has: the
// command is refused in those words, not in words about the space.
TEST_F(givenmachine, AFolderThatCannotBeWrittenIsTheReason) {
  vt::test::tempfolder t("vtres");
  const std::string ro = t.file("ro");
  std::filesystem::create_directories(ro);
  std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::replace);
  {
    vt::test::permissionsbind bound;
    VT_NEEDS(bound.binding(), "permission bits do not bind here");
    const resourcecheck c = checkresources(1'000, 27'000'000, ro + "/out");
    EXPECT_EQ(c.verdict, resourceverdict::overmachine);
    EXPECT_EQ(c.reason, "the folder " + ro + " cannot be written: Permission denied");
    EXPECT_FALSE(resourcesallowed("Erdos-Renyi Random Graphs", 1'000, 27'000'000, ro + "/out", true));
    // Without disk to write, the folder is not asked.
    EXPECT_EQ(checkresources(1'000, 0, ro + "/out").verdict, resourceverdict::fits);
  }
  std::filesystem::permissions(ro, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  ASSERT_EQ(scriptedhandler().shown.size(), 1u);
  EXPECT_EQ(scriptedhandler().shown[0].text, "ERROR: Erdos-Renyi Random Graphs: the folder " + ro +
                                                 " cannot be written: Permission denied; nothing was made.");
  EXPECT_EQ(checkresources(1'000, 27'000'000, ro + "/out").verdict, resourceverdict::fits);
}
