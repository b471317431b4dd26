// The drawing program's settings, the hand-over from the workbench and the
// command line, without the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "core/names/uregistry.h"
#include "drawing/app/vs_program.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_session.h"
#include "drawing/model/vs_datasetfiles.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "platform/system/registry.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/support/literalds.h"

namespace vt::drawing {
namespace {

// Checks the drawing program's stored settings, its command line and its process exit codes
// without opening a window. The settings tests put values into the store, load them into a
// settings or session object, and look at the stored text where the names matter. The command line
// fixture builds on the same set-up: it writes small datasets to the test's folder and replaces
// the layout and batch hooks with recorders, which must be in place before runcommandline is
// called. The tests at the end start the built program as a child process, or call the option
// parser directly with a controlled environment.
class vssettings : public test::vsapptest {
 protected:
  vssettings() : vsapptest("vssettings") {}
  static void setvalue(const std::string& name, const std::string& value) { writedrawregstr(name, value); }
};

TEST_F(vssettings, firstrunkeepsthemodeldefaultsandstoredvaluesreplacethem) {
  tdrawsettings s;
  loadstyledefaults(s);
  EXPECT_EQ(s.defaultnodecolor, colors::highlight);
  EXPECT_EQ(s.defaultnodesize, 8);
  EXPECT_EQ(s.defaultnodeshape, shroundedsquare);
  EXPECT_EQ(s.defaultfontcolor, 0x808080u);
  EXPECT_EQ(s.defaultfontsize, 11);
  EXPECT_TRUE(s.labelontop);

  // Colours are the signed decimal of the colour number; a number that is
  // not an integer keeps the default; a shape or pen style out of range too.
  setvalue("NodeColor", "255");
  setvalue("NodeSize", "12.5");
  setvalue("NodeShape", "1");
  setvalue("FontSize", "14");
  setvalue("NodeLabelOnTop", "0");
  setvalue("LinkStyle", "2");
  // The cast gives the signed form: a colour number with its top bit set is stored as a negative
  // decimal, and loading has to turn it back into the same unsigned number.
  setvalue("BackgroundColor", std::to_string(static_cast<std::int32_t>(colors::highlight)));
  loadstyledefaults(s);
  EXPECT_EQ(s.defaultnodecolor, 255u);
  EXPECT_EQ(s.defaultnodesize, 8);
  EXPECT_EQ(s.defaultnodeshape, shcircle);
  EXPECT_EQ(s.defaultfontsize, 14);
  EXPECT_FALSE(s.labelontop);
  EXPECT_EQ(s.defaultlinkstyle, forms::psdot);
  EXPECT_EQ(s.backgroundcolor, colors::highlight);
  setvalue("NodeShape", "99");
  setvalue("LinkStyle", "-4");
  loadstyledefaults(s);
  // s still held shcircle and psdot from the load before, so a value out of range puts the
  // built-in default back rather than leaving the field as it was.
  EXPECT_EQ(s.defaultnodeshape, shroundedsquare);
  EXPECT_EQ(s.defaultlinkstyle, forms::pssolid);
}

TEST_F(vssettings, windowplacementroundtripsandmissingvaluestakethecurrentplacement) {
  // The members are given by position as top, left, width, height, state. Nothing is stored yet,
  // so the first load has to hand this placement back.
  twindowplacement now{10, 20, 300, 200, 0};
  twindowplacement p = loadwindowplacement(now);
  EXPECT_EQ(p.top, 10);
  EXPECT_EQ(p.width, 300);
  savewindowplacement({5, 6, 700, 500, 2});
  p = loadwindowplacement(now);
  EXPECT_EQ(p.top, 5);
  EXPECT_EQ(p.left, 6);
  EXPECT_EQ(p.width, 700);
  EXPECT_EQ(p.height, 500);
  EXPECT_EQ(p.state, 2);
  // Looking at the stored text pins the value names; a round trip alone would also pass if saving
  // and loading shared a wrong name.
  const std::string text = ini(drawingkey);
  for (const char* line : {"Top=5", "Left=6", "Width=700", "Height=500", "State=2"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(vssettings, magepathkeepsitsstoredtextandresolvesonlytorealprograms) {
  EXPECT_EQ(loadhelperpaths(), "c:\\program files\\quorvane\\helper apps\\mage.exe");
  // No such program here: nothing to start.
  EXPECT_EQ(resolvemagepath(loadhelperpaths()), "");
  // A program of that name on PATH is found from the other platform's path.
  const std::string bin = base + "/bin";
  std::filesystem::create_directories(bin);
  std::ofstream(bin + "/mage") << "#!/bin/sh\n";
  // A file made by ofstream has no execute permission, so it is added here to make mage a runnable
  // program.
  std::filesystem::permissions(bin + "/mage", std::filesystem::perms::owner_all);
  const std::string oldpath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The new folder goes in front so that its mage is found before one installed on the machine.
  // PATH belongs to the whole process, which is why the old value is put back before the test
  // ends.
  setenv("PATH", (bin + ":" + oldpath).c_str(), 1);
  EXPECT_EQ(resolvemagepath("c:\\program files\\quorvane\\helper apps\\mage.exe"), bin + "/mage");
  // A full path to an existing program comes back unchanged, without the change from mage.exe to
  // mage seen above.
  EXPECT_EQ(resolvemagepath(bin + "/mage"), bin + "/mage");
  setenv("PATH", oldpath.c_str(), 1);
  savemagepath("/opt/mage");
  EXPECT_EQ(loadhelperpaths(), "/opt/mage");
}

TEST_F(vssettings, handoverfolderbecomesthedefaultandisusedup) {
  const std::string handed = base + "/handed";
  std::filesystem::create_directories(handed);
  // A last file is stored beforehand, so the empty lastfile below shows that the hand-over
  // suppresses it.
  setvalue("LastFile", base + "/old.##h");
  givevantorfolder(handed);
  tdrawsession s;
  firstactivationsettings(s);
  EXPECT_EQ(s.lastfile, "");
  EXPECT_EQ(s.opendialogfolder, handed);
  EXPECT_EQ(sys::currentfolder(), handed);
  // The handed-over folder is removed from the store once it is read, so it counts for one start
  // and the next one goes by the stored settings.
  EXPECT_EQ(ini(drawingkey).find("VantorFolder"), std::string::npos);
  // The running program is registered in the shared key.
  EXPECT_NE(ini("Software\\Quorvane\\Shared").find("Vistane=/"), std::string::npos);
  closesettings(s);
  EXPECT_EQ(regreadstring("DefaultFolder", ""), handed);

  // Without a hand-over the last file stays; a folder that is gone leaves
  // the current folder where it is.
  sys::setcurrentfolder(base);
  setvalue("DefaultFolder", base + "/gone");
  tdrawsession t;
  firstactivationsettings(t);
  // The stored LastFile has outlived the first session: neither the hand-over nor closesettings(s)
  // replaced it with that session's empty name.
  EXPECT_EQ(t.lastfile, base + "/old.##h");
  EXPECT_EQ(sys::currentfolder(), base);
  // The setting keeps its text even though the folder could not be entered.
  EXPECT_EQ(t.defaultfolder, base + "/gone");
}

TEST(vsfiletype, extensions) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"net.VNA", 6}, {"net.vna", 6}, {"x.vec", 5}, {"x.DAT", 1},   {"x", 2},     {"x.txt", 0},
      {"a.##h", 2},   {"x.net", 3},   {"x.clu", 4}, {"dir.d/x", 2}, {"x.xyz", 0}, {"x.doc", 1}};
  // Case does not matter and the last extension decides. No extension gives 2, the same as .##h,
  // and the dot in "dir.d/x" belongs to the folder, so that name counts as having none. Unknown
  // extensions give 0.
  for (const auto& [fn, type] : cases) EXPECT_EQ(filetypefromext(fn), type) << fn;
}

// ---- the command line ------------------------------------------------------------

struct layoutcall {
  bool fromcurrent;
  // The middle three are the numbers passed to the layout hook; nodes is the graph's node count at
  // the moment of the call, so it shows whether the network was loaded by then.
  std::int32_t criterion, distance, proximities, nodes;
};

class vscommandline : public vssettings {
 protected:
  void SetUp() override {
    vssettings::SetUp();
    prepare(s);
    // A ring of four and an attribute whose second column splits it in two.
    vt::test::writeliteraldataset(file("net"), {{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}}}, labels,
                                  labels);
    vt::test::writeliteraldataset(file("attr"), {{{1, 5}, {1, 5}, {2, 7}, {2, 7}}}, labels, {"first", "second"});
    vt::test::writeliteraldataset(file("crd"), {{{10, 20}, {30, 40}, {50, 60}, {70, 80}}}, labels, {"x", "y"});
  }
  // A 400 x 300 canvas and a layout that records its calls.
  void prepare(tdrawsession& x) {
    x.setcanvassize(400, 300);
    // The hook only records and moves no node. Sessions prepared in one test share the calls
    // vector, so a test that counts a second run must clear it first.
    x.hooks.mdslayout = [this](tdrawsession& on, bool cur, std::int32_t c, std::int32_t d, std::int32_t p) {
      calls.push_back({cur, c, d, p, on.graph.np});
    };
  }
  std::vector<std::string> labels = {"a", "b", "c", "d"};
  std::vector<layoutcall> calls;
  tdrawsession s;
};

TEST_F(vscommandline, anetworkaloneislaidoutandcolouredbythesecondattribute) {
  runcommandline(s, {file("net.##h")});
  ASSERT_EQ(s.graph.np, 4);
  // Each 1 in the matrix is one directed link: a-b, b-c, c-d and d-a.
  EXPECT_EQ(s.graph.nl, 4);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].fromcurrent);  // 300 nodes or fewer start afresh
  EXPECT_EQ(calls[0].criterion, 1);
  EXPECT_EQ(calls[0].distance, 3);
  EXPECT_EQ(calls[0].proximities, 0);
  EXPECT_EQ(s.status, 0);

  tdrawsession t;
  prepare(t);
  calls.clear();
  // Both names come without an extension, and the position decides the role: first the network,
  // then the attributes, then the coordinates.
  runcommandline(t, {file("net"), file("attr")});
  EXPECT_EQ(calls.size(), 1u);
  ASSERT_EQ(t.graph.alist.size(), 3u);
  // Nodes a, b share a value of "second", c, d another: two colours.
  EXPECT_EQ(t.graph.node(1).color, t.graph.node(2).color);
  EXPECT_EQ(t.graph.node(3).color, t.graph.node(4).color);
  EXPECT_NE(t.graph.node(1).color, t.graph.node(3).color);
  EXPECT_EQ(t.caption, "Vistane " + versionstring() + " - net and attr");

  // An attribute file of one column colours by that column.
  vt::test::writeliteraldataset(file("one"), {{{1}, {2}, {1}, {2}}}, labels, {"only"});
  tdrawsession u;
  prepare(u);
  runcommandline(u, {file("net"), file("one")});
  // The values run 1, 2, 1, 2, so a and c form one group and b and d the other.
  EXPECT_EQ(u.graph.node(1).color, u.graph.node(3).color);
  EXPECT_NE(u.graph.node(1).color, u.graph.node(2).color);
}

TEST_F(vscommandline, acoordinatesfilemeansnolayout) {
  runcommandline(s, {file("net"), file("attr"), file("crd")});
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(s.graph.np, 4);
  EXPECT_EQ(s.status, 0);
  // Coordinates are fitted to the canvas, so the order of the nodes stays.
  EXPECT_LT(s.graph.node(1).x, s.graph.node(4).x);
  EXPECT_LT(s.graph.node(1).y, s.graph.node(4).y);
}

TEST_F(vscommandline, anunknowntypesayssoandstillreadsthefurtherfiles) {
  runcommandline(s, {file("net.xyz"), file("attr"), file("crd")});
  const auto shown = vt::test::shownmessages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], "Unable to ascertain filetype -- make sure to use std extensions.");
  EXPECT_EQ(s.status, 1);  // an unattended run ends as failed
  EXPECT_EQ(s.files.attributefile, file("attr"));
  EXPECT_EQ(s.files.coordinatesfile, file("crd"));
}

TEST_F(vscommandline, afailednetworkreadendsthecommandline) {
  // Without an extension "missing" is taken for a network, so it is the read that fails, not the
  // file type. Unlike after an unknown type, the attribute file is then not taken up at all.
  runcommandline(s, {file("missing"), file("attr")});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(s.files.attributefile, "");
}

TEST_F(vscommandline, batchjoinsitswordsanddeletesonlythehandoverfile) {
  std::vector<std::string> ran;
  s.hooks.runbatch = [&](tdrawsession&, const std::string& fn) {
    ran.push_back(fn);
    return true;
  };
  // The workbench's scratch folder is base; "my jobs" is a user's own.
  sys::registrykey k;
  ASSERT_TRUE(k.openkey(workbenchkey, true));
  ASSERT_TRUE(k.writestring("ScratchPath", base + "/"));
  std::filesystem::create_directories(base + "/my jobs");
  // Two of the names differ only in case, so this needs a file system that tells them apart.
  for (const char* n : {"vantor.txt", "Vantor.txt", "my jobs/run.txt", "my jobs/vantor.txt"})
    std::ofstream(file(n)) << "\n";
  s.lastfile = "x";
  // The words after "batch" are joined with a space: "<base>/my" and "jobs/run.txt" become
  // "<base>/my jobs/run.txt". The word itself is accepted in any case.
  runcommandline(s, {"batch", base + "/my", "jobs/run.txt"});
  runcommandline(s, {"BATCH", file("vantor.txt")});
  runcommandline(s, {"Batch", file("Vantor.txt")});
  runcommandline(s, {"batch", file("my jobs/vantor.txt")});
  EXPECT_EQ(ran, (std::vector<std::string>{file("my jobs/run.txt"), file("vantor.txt"), file("Vantor.txt"),
                                           file("my jobs/vantor.txt")}));
  EXPECT_EQ(s.lastfile, "");
  // Deletion needs both the scratch folder and the exact name vantor.txt. Another case of the
  // name, or the same name in another folder, stays on disk.
  EXPECT_FALSE(std::filesystem::exists(file("vantor.txt")));
  EXPECT_TRUE(std::filesystem::exists(file("Vantor.txt")));
  EXPECT_TRUE(std::filesystem::exists(file("my jobs/run.txt")));
  EXPECT_TRUE(std::filesystem::exists(file("my jobs/vantor.txt")));

  // Without an interpreter the file does not run and is never deleted.
  s.hooks.runbatch = nullptr;
  // The earlier run deleted this file, so it is made again.
  std::ofstream(file("vantor.txt")) << "\n";
  runcommandline(s, {"batch", file("vantor.txt")});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(std::filesystem::exists(file("vantor.txt")));
  EXPECT_EQ(vt::test::shownmessages().back(), "Batch files are not built yet.");
}

}  // namespace
}  // namespace vt::drawing

namespace vt::drawing {
namespace {

// What an unattended run tells its caller: 1 for a file it could not read.
TEST(vsprogramexit, aheadlessrunexitsonewhenitfails) {
  vt::test::tempfolder dir("vsexit");
  std::ofstream(dir.file("good.vna")) << "*Tie data\nfrom to\na b\n";
  std::ofstream(dir.file("net.xyz")) << "a b\n";
  auto exitcode = [&](const std::string& file) {
    // XDG_CONFIG_HOME points into the temporary folder, which keeps the child away from the
    // settings of whoever runs the tests. The quotes keep paths with spaces whole.
    const std::string cmd = "XDG_CONFIG_HOME='" + dir.path().string() + "' '" + std::string(VT_VISTANE) +
                            "' --headless '" + file + "' 2>/dev/null";
    const int r = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code itself. A child that did not exit
    // normally gives -1, which matches none of the expected codes.
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  };
  EXPECT_EQ(exitcode(dir.file("good.vna")), 0);
  EXPECT_EQ(exitcode(dir.file("net.xyz")), 1);
  EXPECT_EQ(exitcode(dir.file("missing.vna")), 1);
  EXPECT_EQ(exitcode(dir.file("missing.##h")), 1);
}

// A batch run whose save is refused, with nothing written, exits as vtrun
// does then: sys::exitsaverefused, whatever was to be saved; a whole run 0.
TEST(vsprogramexit, aheadlessbatchexitsthreewhenasaveisrefused) {
  vt::test::tempfolder dir("vsexitsave");
  std::ofstream(dir.file("good.vna")) << "*Node data\nID v\na 1\nb 2\n*Tie data\nfrom to\na b\n";
  auto exitcode = [&](const std::string& lines) {
    // Opening the file empties it, so each call runs a fresh script that loads the same good data
    // before the lines under test.
    std::ofstream(dir.file("cmds.txt"), std::ios::binary) << "loadv " << dir.file("good.vna") << "\n" << lines;
    // The cd makes relative names such as out.vna and nofolder/out.vna resolve inside the
    // temporary folder.
    const std::string cmd = "cd '" + dir.path().string() + "' && XDG_CONFIG_HOME='" + dir.path().string() + "' '" +
                            std::string(VT_VISTANE) + "' --headless batch '" + dir.file("cmds.txt") + "' 2>/dev/null";
    const int r = std::system(cmd.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  };
  EXPECT_EQ(exitcode("savevantornet net\nsavevna out.vna\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("net.##h")));
  for (const char* line : {"savevantornet net.\n", "savevtratt ..\n", "savevna nofolder/out.vna\n",
                           "savejpg nofolder/out.jpg\n", "outattr nofolder/out.txt\n"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(exitcode(line), sys::exitsaverefused);
  }
  // Appending the extension to "net." would give this name, so its absence shows that the refused
  // save left no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("net..##h")));
}

TEST(vsprogramoptions, headlessandcanvas) {
  const char* display = std::getenv("DISPLAY");
  // The value is copied because a later setenv or unsetenv may invalidate the pointer getenv
  // returned.
  const std::string olddisplay = display ? display : "";
  // A display has to be set, or the rows that expect a run with a window would come out headless
  // on a machine without one.
  setenv("DISPLAY", ":9", 1);
  struct row {
    std::vector<std::string> args;
    bool headless;
    std::int32_t w, h;
    std::vector<std::string> rest;
    bool bad;
  };
  const std::vector<row> rows = {
      {{"net.##h", "attr.##h"}, false, 1024, 768, {"net.##h", "attr.##h"}, false},
      {{"--headless", "net.##h"}, true, 1024, 768, {"net.##h"}, false},
      {{"--canvas", "640x480", "batch", "my", "run.txt"}, false, 640, 480, {"batch", "my", "run.txt"}, false},
      {{"--canvas", "640"}, false, 1024, 768, {}, true},
      {{"--canvas", "0x480"}, false, 1024, 768, {}, true},
      {{"--canvas"}, false, 1024, 768, {}, true}};
  for (const auto& r : rows) {
    const tprogramoptions o = parseprogramoptions(r.args);
    EXPECT_EQ(o.error.empty(), !r.bad) << r.args.size();
    // For a refused command line only the error is checked; the sizes and remaining arguments in
    // those rows are not compared.
    if (r.bad) continue;
    EXPECT_EQ(o.headless, r.headless);
    EXPECT_EQ(o.canvaswidth, r.w);
    EXPECT_EQ(o.canvasheight, r.h);
    EXPECT_EQ(o.args, r.rest);
  }
  // Without a display every run is headless.
  unsetenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string oldwayland = wayland ? wayland : "";
  // Either variable counts as a display, so both must be gone for the run to turn headless by
  // itself.
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_TRUE(parseprogramoptions({"net.##h"}).headless);
  if (!olddisplay.empty()) setenv("DISPLAY", olddisplay.c_str(), 1);
  if (!oldwayland.empty()) setenv("WAYLAND_DISPLAY", oldwayland.c_str(), 1);
}

}  // namespace
}  // namespace vt::drawing
