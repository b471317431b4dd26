// The commands that save a selection of their input's rows, columns and
// levels keep the input's title: Remove isolates adds " (Isolates
// removed)", Permute keeps it as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "tests/workbench/analysis/datamanagement/dmtest.h"

namespace vt::test {
namespace {

class selectiontitlesvtrun : public dmvtrun {
 protected:
  std::string titleof(const std::string& name) const {
    tsmat3ds x;
    EXPECT_TRUE(x.loadhdr(path("work/" + name))) << name;
    x.ds.closeall();
    return x.title;
  }
};

TEST_F(selectiontitlesvtrun, SelectionsKeepTheTitle) {
  // c is an isolate.
  writedataset("Friends", graph(3, {{1, 2}, {2, 1}}), {"a", "b", "c"}, {"a", "b", "c"});
  {
    tsmat3ds x;
    ASSERT_TRUE(x.load(path("work/Friends")));
    x.ds.closeall();
    x.title = "Friends";
    ASSERT_TRUE(x.save(path("work/Friends")));
    x.ds.closeall();
  }
  const result r = runanswers(R"(form TRemoveIsolatesDlg
set InputFn = Friends
set OutputFn = kept
press OK

form TPermuteMatrix
set InputFn = Friends
set PermFn = 3 1 2
set ApplyTo = Rows
set OutputFn = permuted
press OK
)",
                              {"Removeisolates1Click", "Permute1Click"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const dsvalues kept = readdataset("kept");
  EXPECT_EQ(kept.rows, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(titleof("kept"), "Friends (Isolates removed)");
  const dsvalues permuted = readdataset("permuted");
  EXPECT_EQ(permuted.rows, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(titleof("permuted"), "Friends");
}

}  // namespace
}  // namespace vt::test
