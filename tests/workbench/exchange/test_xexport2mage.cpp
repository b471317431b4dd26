// Data > Export > Mage: kinemage files of small networks worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/exchange/xexport2mage.h"
#include "workbench/exchange/xexport2mageform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

class mageexporttest : public scriptedformtest {
 protected:
  mageexporttest() : scriptedformtest("mageexport") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    export2mage = export2magesettings{};
    magesettings = magestyle{};
  }
  void TearDown() override {
    export2mage = export2magesettings{};
    magesettings = magestyle{};
    scriptedformtest::TearDown();
  }
  std::string text(const std::string& name) { return lftext(file(name)); }
  static std::string header(const std::string& fn, const std::string& caption) {
    return "@text\nMage file " + fn + "\n created on \n02 Jan 26 03:04:05\nby Vantor 5 for Windows\n" + logfooter +
           "\n\n@kinemage 0\n@caption\n" + caption + "\n@fontsizelabel 20\n@zoom 1.00\n@thickline\n@zclipoff\n";
  }
};

TEST_F(mageexporttest, CoordinatesWithoutANetworkGivePointsAndNoTies) {
  // Two columns: the padded third holds 0.5 of the 0..1 box, so 4.5 of 0..9.
  writeliteraldataset(file("crd"), {{{0, 10}, {4, 30}}});
  queue(answerform("Taskexp2mage", [](tform& f) {
    f.set("InputCoordFn", "crd");
    f.set("OutputFn", "out.kin");
    f.set("pLaunch", "No");
    return f.press("OkBtn");
  }));
  queue(answerform("TLogOutput", [](tform& f) { return f.press("CloseButton"); }));
  EXPECT_TRUE(runexport2mage());
  EXPECT_EQ(text("out.kin"), header("out.kin", "") +
                                 "@group {out.kin} animate movieview=1\n"
                                 "@subgroup {nodes} dominant\n"
                                 "@balllist 0 color=sky radius=0.150\n"
                                 "{1 1} 0.0000 0.0000 4.5000\n"
                                 "{2 2} 9.0000 9.0000 4.5000\n"
                                 "@subgroup {labels} dominant\n"
                                 "@labellist 0 color=yellow\n"
                                 "{1} 0.0000 0.0000 4.5000\n"
                                 "{2} 9.0000 9.0000 4.5000\n"
                                 "@subgroup {ties} dominant\n"
                                 "@vectorlist {ties} color=white radius=0.250 width=2 angle=20\n");
  EXPECT_EQ(magefile, "out.kin");
  EXPECT_EQ(pendinganswers(), 0u);
}

TEST_F(mageexporttest, EqualCoordinatesAndArcs) {
  // Every coordinate equal: the range counts as 1, all 0. The missing cell
  // (2, 1) is not known to be a tie and is not drawn; its mirrored pair
  // differs, so every arc is listed: 1 -> 2 and 3 -> 2.
  smatrix net, crd;
  fillrows(net, {{0, 1, 0}, {1E38, 0, 0}, {0, 0.5, 0}});
  fillrows(crd, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}});
  net.title = "Friends";
  ASSERT_EQ(writemage(file("a.kin"), net, crd), 0);
  const std::string zero = " 0.0000 0.0000 0.0000";
  EXPECT_EQ(text("a.kin").substr(header(file("a.kin"), "Friends").size()),
            "@group {" + file("a.kin") +
                "} animate movieview=1\n@subgroup {nodes} dominant\n"
                "@balllist 0 color=sky radius=0.150\n{1 1}" +
                zero + "\n{2 2}" + zero + "\n{3 3}" + zero +
                "\n@subgroup {labels} dominant\n@labellist 0 color=yellow\n{1}" + zero + "\n{2}" + zero + "\n{3}" +
                zero +
                "\n@subgroup {ties} dominant\n@arrowlist {ties} color=white radius=0.250 width=2 angle=20\n"
                "P " +
                zero + "\n  " + zero + "\nP " + zero + "\n  " + zero + "\n");
}

TEST_F(mageexporttest, GroupsColourTheCodesAndListTiesBetweenThem) {
  smatrix net, crd, attr;
  fillrows(net, {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}});
  fillrows(crd, {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}});
  fillrows(attr, {{1}, {0}, {1}});
  net.rdvn.sput(1, "a"), net.rdvn.sput(2, "b"), net.rdvn.sput(3, "c");
  attr.cdvn.sput(1, "sex");
  ASSERT_EQ(writemagegroups(file("g.kin"), net, crd, attr), 0);
  const std::string body = text("g.kin").substr(header(file("g.kin"), "").size());
  const std::string p1 = " 0.0000 0.0000 0.0000", p2 = " 9.0000 0.0000 0.0000", p3 = " 9.0000 9.0000 9.0000";
  // Value 0 is code 1 (sky), value 1 code 2 (red); symmetric ties go once
  // per pair of codes, h <= g.
  EXPECT_EQ(body,
            "@group {sex}\n"
            "@subgroup {group 0} \n@balllist {nodes} color=sky radius=0.150\n{2 b}" +
                p2 + "\n@labellist {labels} color=white\n{  b}" + p2 +
                "\n"
                "@subgroup {group 1} \n@balllist {nodes} color=red radius=0.150\n{1 a}" +
                p1 + "\n{3 c}" + p3 + "\n@labellist {labels} color=white\n{  a}" + p1 + "\n{  c}" + p3 +
                "\n"
                "@Subgroup {Ties}\n"
                "@vectorlist {G1<->G1} color=sky radius=0.250 width=2 angle=20\n"
                "@vectorlist {G2<->G1} color=white radius=0.250 width=2 angle=20\n"
                "P " +
                p1 + "\n  " + p2 + "\nP " + p3 + "\n  " + p2 +
                "\n"
                "@vectorlist {G2<->G2} color=red radius=0.250 width=2 angle=20\n\n");

  // An attribute dataset shorter than the nodes is refused.
  smatrix shortattr;
  fillrows(shortattr, {{1}, {0}});
  EXPECT_NE(writemagegroups(file("h.kin"), net, crd, shortattr), 0);
  ASSERT_EQ(shownmessages().size(), 1u);
  EXPECT_NE(shownmessages()[0].find("has 2 rows, but there are 3 nodes"), std::string::npos);
  EXPECT_EQ(magecolour(5), "orange");
  EXPECT_EQ(magecolour(6), "sky");
}

TEST_F(mageexporttest, MatrixLabelsFollowTheBannerOrPrecedeItInGroups) {
  smatrix net, crd, attr;
  fillrows(net, {{0, 1}, {1, 0}});
  fillrows(crd, {{0, 0, 0}, {1, 1, 1}});
  fillrows(attr, {{1}, {2}});
  net.df.ldvn.sput(1, "friends");
  crd.df.ldvn.sput(1, "mds");
  attr.df.ldvn.sput(1, "traits");
  const std::string stamp =
      "@text\nMage file " + file("l.kin") + "\n created on \n02 Jan 26 03:04:05\nby Vantor 5 for Windows\n";
  auto begins = [this](const std::string& want) { return text("l.kin").substr(0, want.size()) == want; };
  ASSERT_EQ(writemage(file("l.kin"), net, crd), 0);
  EXPECT_TRUE(begins(stamp + logfooter + "\nAdjacency matrix: friends\nCoordinate matrix: mds\n\n@kinemage 0\n"))
      << text("l.kin");
  ASSERT_EQ(writemagegroups(file("l.kin"), net, crd, attr), 0);
  EXPECT_TRUE(begins(stamp + "Adjacency matrix: friends\nCoordinate matrix: mds\nAttribute matrix: traits\n" +
                     logfooter + "\n\n@kinemage 0\n"))
      << text("l.kin");
}

}  // namespace
}  // namespace vt::test
