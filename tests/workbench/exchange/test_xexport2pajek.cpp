// Data > Export > Pajek: network, partition and vector files of small
// networks worked by hand, through the commands' dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usmatrix.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/testsupport.h"
#include "tests/workbench/exchange/exchangelog.h"
#include "textio/utextfile.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/exchange/ulaunchersform.h"
#include "tests/workbench/exchange/vtrunner.h"
#include "workbench/exchange/xexport2pajek.h"
#include "workbench/exchange/xexport2pajekform.h"

namespace vt::test {
namespace {

using namespace vt::forms;

class pajekexporttest : public scriptedformtest {
 protected:
  pajekexporttest() : scriptedformtest("pajekexport") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    export2pajek = export2pajeksettings{};
  }
  static std::string messages() {
    std::string all;
    for (const std::string& m : shownmessages()) all += m + "\n";
    return all;
  }
  void TearDown() override {
    export2pajek = export2pajeksettings{};
    scriptedformtest::TearDown();
  }
  std::string text(const std::string& name) { return lftext(file(name)); }
  // The network dialog answered with the boxes given, launch off unless set.
  responder netdialog(const std::vector<std::pair<std::string, std::string>>& boxes) {
    return answerform("TAskExport2Pajek", [boxes](tform& f) {
      f.set("pLaunch", "No");
      f.set("InputCoordFn", "NONE");
      f.set("InputAttribFnFrm", "");
      for (const auto& [box, value] : boxes) f.set(box, value);
      return f.press("OkBtn");
    });
  }
};

TEST_F(pajekexporttest, DeletedIsolatesRenumberTheKeptNodes) {
  // Node 2 has only a loop; node 4 has nothing: both go, 3 becomes 2.
  smatrix m, x;
  fillrows(m, {{0, 0, 2.5, 0}, {0, 7, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
  fillrows(x, {{0.15, 0.5, 0.2, 0.9}, {0.2, 0.3, 0.4, 0.5}, {0.85, 0.85, 0.85, 0.1}, {0.5, 0.5, 0.5, 0.5}});
  const std::vector<std::int32_t> kept = pajekkeptnodes(m, true);
  EXPECT_EQ(kept, (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(pajekkeptnodes(m, false), (std::vector<std::int32_t>{1, 2, 3, 4}));
  m.rdvn.sput(1, "Ann");
  textfile f;
  ASSERT_EQ(opentextfile(f, file("g.net"), 'W', true), 0);
  writepajeknet(f, m, x, kept);
  closetextfile(f);
  // Labelled node 1, unlabelled node 3 by its row number; at most three
  // coordinates.
  EXPECT_EQ(text("g.net"),
            "*Vertices      2\n"
            "     1 \"Ann\"    0.1500    0.5000    0.2000\n"
            "     2 \"3\"    0.8500    0.8500    0.8500\n"
            "*Arcs\n"
            "      1      2    2.5000\n"
            "      2      1    1.0000\n");
}

TEST_F(pajekexporttest, CutOffOnASymmetricPairWritesBothArcsAndShowsTheFile) {
  writeliteraldataset(file("net"), {{{0, 2.5, 0.4}, {2.5, 0, 0}, {0.4, 0, 0}}});
  // Rescaled into 0.15..0.85 per column; a constant column gives 0.5.
  writeliteraldataset(file("crd"), {{{0, 3}, {10, 3}, {5, 3}}});
  std::string caption;
  queue({netdialog({{"InputNetFn", "net"}, {"InputCoordFn", "crd"}, {"dichvalfrm", "0.5"}, {"OutputFn", "out.net"}}),
         answerform("TLogOutput", [&](tform& f) {
           caption = f.caption();
           return f.press("CloseButton");
         })});
  EXPECT_TRUE(runexport2pajek());
  EXPECT_EQ(text("out.net"),
            "*Vertices      3\n"
            "     1 \"1\"    0.1500    0.5000\n"
            "     2 \"2\"    0.8500    0.5000\n"
            "     3 \"3\"    0.5000    0.5000\n"
            "*Arcs\n"
            "      1      2    1.0000\n"
            "      2      1    1.0000\n");
  EXPECT_EQ(caption, "out.net");
  EXPECT_EQ(pajekfile, "out.net");
  EXPECT_EQ(pendinganswers(), 0u);
}

TEST_F(pajekexporttest, LaunchStartsPajekWithTheFileAsOneWord) {
  writeliteraldataset(file("net"), {{{0, 1}, {1, 0}}});
  const std::string pajek = file("bin/pajek");
  std::filesystem::create_directories(file("bin"));
  std::ofstream(pajek) << "#!/bin/sh\n";
  std::filesystem::permissions(pajek, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  queue({answerform("TAskExport2Pajek",
                    [](tform& f) {
                      f.set("InputNetFn", "net");
                      f.set("InputCoordFn", "");
                      f.set("OutputFn", "my net.net");
                      f.set("pLaunch", "Yes");
                      return f.press("OkBtn");
                    }),
         answerform("TLaunchPajekDlg", [&](tform& f) {
           f.set("ppajekprogram", pajek);
           return f.press("OKBtn");
         })});
  runexport2pajek();
  EXPECT_EQ(pendinganswers(), 0u);
  ASSERT_EQ(sys::startrecords().size(), 1u);
  EXPECT_EQ(sys::startrecords()[0].program, pajek);
  EXPECT_EQ(sys::startrecords()[0].args, std::vector<std::string>{"my net.net"});
  EXPECT_NE(text("my net.net").find("*Arcs\n      1      2    1.0000\n      2      1    1.0000\n"), std::string::npos);
}

TEST_F(pajekexporttest, RefusalsSayWhy) {
  writeliteraldataset(file("rect"), {{{0, 1, 1}, {1, 0, 0}}});
  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}});
  writeliteraldataset(file("crd"), {{{0, 1}, {1, 0}}});
  writeliteraldataset(file("attr"), {{{1}, {2}}});
  struct refusal {
    std::vector<std::pair<std::string, std::string>> boxes;
    std::string message;
    bool netwritten;
  };
  const std::vector<refusal> cases = {
      {{{"InputNetFn", "rect"}}, "Error: This routine is intended for simple 1-mode networks", false},
      {{{"InputNetFn", "net"}, {"InputCoordFn", "crd"}}, "has 2 rows, but the network has 3 nodes", false},
      // The attributes are checked before the network is written.
      {{{"InputNetFn", "net"}, {"InputAttribFnFrm", "attr"}}, "nodes; nothing was written", false},
  };
  for (const refusal& c : cases) {
    std::filesystem::remove(file("out.net"));
    sys::scriptedhandler().clear();
    auto boxes = c.boxes;
    boxes.emplace_back("OutputFn", "out.net");
    queue(netdialog(boxes));
    EXPECT_FALSE(runexport2pajek()) << c.message;
    EXPECT_NE(messages().find(c.message), std::string::npos) << messages();
    EXPECT_EQ(std::filesystem::exists(file("out.net")), c.netwritten) << c.message;
    EXPECT_EQ(pendinganswers(), 0u);
  }
}

TEST_F(pajekexporttest, NetworkPartitionsListOnlyTheKeptNodes) {
  writeliteraldataset(file("net"), {{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}});
  writeliteraldataset(file("attr"), {{{1, 4}, {2, 5}, {3, 6}}});
  queue({netdialog({{"InputNetFn", "net"},
                    {"DelIsolatesFrm", "Yes"},
                    {"InputAttribFnFrm", "attr"},
                    {"OutputAttribFrm", "part.clu"},
                    {"OutputFn", "out.net"}}),
         answerform("TLogOutput", [](tform& f) { return f.press("CloseButton"); })});
  runexport2pajek();
  EXPECT_EQ(text("part-1.clu"), "*vertices 2\n         1\n         2\n");
  EXPECT_EQ(text("part-2.clu"), "*vertices 2\n         4\n         5\n");
}

// A missing value keeps its vertex's line: Pajek's code 9999998, said once
// per file in the log (the partition and vector exports) or a box (the
// network export's partitions), never an empty line that shifts the rest.
TEST_F(pajekexporttest, MissingValuesAreWrittenAsPajeksCode) {
  writeliteraldataset(file("attr"), {{{1, 1E38}, {1E38, 0.5}, {3, 1E38}}});
  queue(answerform("TAskExportClu2Pajek", [](tform& f) {
    f.set("InputNetFn", "attr");
    f.set("pDecimals", "2");
    return f.press("OkBtn");
  }));
  runexport2pajekvec();
  ASSERT_FALSE(sys::startrecords().empty());
  const std::string log = readfile(sys::startrecords().back().program);
  EXPECT_EQ(text("ATTR1.vec"), "*vertices 3\n      1.00\n9999998.00\n      3.00\n");
  EXPECT_EQ(text("ATTR2.vec"), "*vertices 3\n9999998.00\n      0.50\n9999998.00\n");
  EXPECT_NE(log.find("1 missing value of attr (column ATTR1) was written to ATTR1.vec as 9999998, Pajek's code for "
                     "an unknown value."),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("2 missing values of attr (column ATTR2) were written to ATTR2.vec as 9999998"), std::string::npos)
      << log;

  // Classes are whole: the partitions of the network export.
  writeliteraldataset(file("attr"), {{{1, 1E38}, {1E38, 2}, {3, 1E38}}});
  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}});
  sys::scriptedhandler().clear();
  queue({netdialog({{"InputNetFn", "net"},
                    {"InputAttribFnFrm", "attr"},
                    {"OutputAttribFrm", "part.clu"},
                    {"OutputFn", "out.net"}}),
         answerform("TLogOutput", [](tform& f) { return f.press("CloseButton"); })});
  runexport2pajek();
  EXPECT_EQ(text("part-1.clu"), "*vertices 3\n         1\n   9999998\n         3\n");
  EXPECT_EQ(shownmessages(), (std::vector<std::string>{
                                 "1 missing value of attr (column ATTR1) was written to part-1.clu as 9999998, Pajek's "
                                 "code for an unknown value.",
                                 "2 missing values of attr (column ATTR2) were written to part-2.clu as 9999998, "
                                 "Pajek's code for an unknown value."}));
}

// Without decimals 1.4 would be class 1 and 1.5 class 2: a fractional
// class is refused by name and nothing is written, in the partition export
// and in the network export's partitions alike; the vector export keeps it.
TEST_F(pajekexporttest, FractionalClassesAreRefusedNotRounded) {
  writeliteraldataset(file("frac"), {{{1, 2}, {2, 1.4}, {3, 40.5}}});
  const std::string why =
      "ERROR: frac (column FRAC2) holds 1.4 in row 2, and a class of a Pajek partition is a whole number; nothing was "
      "written. Export it as a Pajek vector (.vec) file.";
  queue(answerform("TAskExportClu2Pajek", [](tform& f) {
    f.set("InputNetFn", "frac");
    f.set("pDecimals", "0");
    return f.press("OkBtn");
  }));
  EXPECT_FALSE(runexport2pajekclu());
  EXPECT_EQ(shownmessages(), std::vector<std::string>{why});
  EXPECT_FALSE(std::filesystem::exists(file("FRAC1.clu")));
  EXPECT_FALSE(std::filesystem::exists(file("FRAC2.clu")));

  writeliteraldataset(file("net"), {{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}}});
  sys::scriptedhandler().clear();
  queue(netdialog(
      {{"InputNetFn", "net"}, {"InputAttribFnFrm", "frac"}, {"OutputAttribFrm", "part.clu"}, {"OutputFn", "out.net"}}));
  EXPECT_FALSE(runexport2pajek());
  EXPECT_EQ(shownmessages(), std::vector<std::string>{why});
  EXPECT_FALSE(std::filesystem::exists(file("out.net")));
  EXPECT_FALSE(std::filesystem::exists(file("part-1.clu")));
}

TEST_F(pajekexporttest, AutomaticNamesComeFromSafeColumnLabels) {
  // Unlabelled columns of attr are ATTR1, ATTR2.
  writeliteraldataset(file("attr"), {{{1, 0.25}, {2, 0.5}}});
  queue(answerform("TAskExportClu2Pajek", [](tform& f) {
    EXPECT_EQ(f.caption(), "Export Quantitative Attributes to Pajek .vec files");
    f.set("InputNetFn", "attr");
    f.set("pDecimals", "2");
    return f.press("OkBtn");
  }));
  runexport2pajekvec();
  ASSERT_FALSE(sys::startrecords().empty());
  const std::string log = readfile(sys::startrecords().back().program);
  EXPECT_EQ(text("ATTR1.vec"), "*vertices 2\n      1.00\n      2.00\n");
  EXPECT_EQ(text("ATTR2.vec"), "*vertices 2\n      0.25\n      0.50\n");
  EXPECT_NE(log.find("Pajek vector file ATTR2.vec created."), std::string::npos) << log;
  EXPECT_EQ(lastoutput, "attr");

  // Labels that name folders stay in the output folder.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"../../etc/x", "______etc_x.clu"}, {"a\\b", "a_b.clu"}, {"", "_.clu"}, {std::string(100, 'w'), ""}};
  for (const auto& [label, expected] : names) {
    const std::string got = pajekcolumnfile("automatic", label, 1, 1, ".clu");
    EXPECT_EQ(got.find('/'), std::string::npos) << got;
    EXPECT_EQ(got.find(".."), std::string::npos) << got;
    EXPECT_LE(got.size(), 64u + 4u) << got;  // the name and ".clu"
    if (!expected.empty()) {
      EXPECT_EQ(got, expected);
    }
  }
  EXPECT_EQ(pajekcolumnfile("out.clu", "X", 2, 3, ".clu"), "out-2.clu");
  EXPECT_EQ(pajekcolumnfile("out.clu", "X", 1, 1, ".clu"), "out.clu");
}

using pajekexportvtrun = vtrunner;

TEST_F(pajekexportvtrun, NetworkFileShownThenLaunched) {
  const std::string golden = VT_EXCHANGEGOLDEN;
  copyin(golden, {"abc.dl", "abccoords.dl", "pajek"});
  std::filesystem::permissions(path("work/pajek"), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  const result r = run(golden + "/pajeknet.answers",
                       {"DL1Click", "DL1Click", "HelperApplications1Click", "Network2Click", "Network2Click"});
  expectclean(r, golden + "/pajeknet.out");
  EXPECT_EQ(readfile(path("work/camp net.net")), readfile(path("work/abc.net")));
}

}  // namespace
}  // namespace vt::test
