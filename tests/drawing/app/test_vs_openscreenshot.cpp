// The stop window of a large open on a real X screen (run by openscreen.sh
// under a virtual X server): File > Open > Pajek text file > Network data
// on a 5,000-node file shows the stop window with its count while the file
// is read, painted on the screen, and its Stop ends the read with the
// network shown before kept. Every check is on order and state.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "drawing/app/vs_layoutwindows.h"
#include "drawing/app/vs_mainform.h"
#include "drawing/model/vs_pajekfiles.h"
#include "platform/forms/controls.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/support/testsupport.h"
#include "tests/support/windowshot.h"

namespace vt::drawing {
namespace {

// The ring of n vertices as a Pajek network.
std::string pajekring(std::int32_t n) {
  std::string s = "*Vertices " + std::to_string(n) + "\n";
  for (std::int32_t v = 1; v <= n; ++v) s += std::to_string(v) + " \"v" + std::to_string(v) + "\"\n";
  s += "*Edges\n";
  for (std::int32_t v = 1; v <= n; ++v) s += std::to_string(v) + " " + std::to_string(v % n + 1) + "\n";
  return s;
}

// What the stop window showed when the pump first found it on the screen.
struct sighting {
  bool found = false;
  std::vector<std::string> memo;
  std::string count;
  std::int32_t nodes = 0;  // of the graph at that moment
  vt::test::windowshot shot;
};

class openscreenshot : public test::vsapptest {
 protected:
  openscreenshot() : vsapptest("openscreen") {}
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }
  std::unique_ptr<TMainForm> start() {
    auto m = std::make_unique<TMainForm>(std::vector<std::string>{});
    m->show();
    m->FormActivate();
    return m;
  }
  // The "Open Data File" dialog answered with name and OK; with onscreen,
  // from its OK to the press of Stop the program runs as on screen (not
  // scripted).
  static void answeropen(const std::string& name, bool onscreen) {
    forms::queue(forms::answerform("TOpenFileDlg", [name, onscreen](forms::tform& f) {
      f.set("pFilename", name);
      const int r = f.press("OKBtn");
      if (onscreen && r == forms::mrok) sys::setscriptedmode(false);
      return r;
    }));
  }
  // At every pump: the first time the stop window is up, photographs it
  // from the screen and presses its Stop.
  void watch(TMainForm& m) {
    TStopButtonDlg& stop = m.stopdlg();
    if (busy_ || seen.found || !stop.showing() || !stop.window()->isVisible()) return;
    busy_ = true;
    seen.found = true;
    seen.nodes = m.session().graph.np;
    seen.memo = stop.IterationsMemo->lines();
    seen.count = stop.IterationLabel->caption();
    seen.shot = vt::test::photograph(*stop.window(), std::getenv("VT_OPENSHOT"));
    sys::setscriptedmode(true);
    QTest::mouseClick(stop.StopBtn->widget(), Qt::LeftButton);
    busy_ = false;
  }
  sighting seen;

 private:
  bool busy_ = false;
};

TEST_F(openscreenshot, TheStopWindowPaintsDuringALargeOpenAndStopEndsIt) {
  ASSERT_TRUE(std::getenv("VT_OPENSHOT")) << "run by openscreen.sh";
  auto m = start();
  const std::string small = write("small.net", "*Vertices 3\n1 \"a\"\n2 \"b\"\n3 \"c\"\n*Edges\n1 2\n2 3\n");
  answeropen(small, false);
  m->run("OpenPajekNetwork1");
  ASSERT_EQ(m->session().graph.np, 3);
  const std::string caption = m->form().caption();
  const std::string large = write("large.net", pajekring(5'000));

  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [this, &m] { watch(*m); });
  watcher.start();
  answeropen(large, true);
  m->run("OpenPajekNetwork1");
  watcher.stop();
  sys::setscriptedmode(true);

  std::printf("stop window %dx%d: %zu colours, %.0f%% black, \"%s\"\n", seen.shot.width, seen.shot.height,
              seen.shot.colours, 100 * seen.shot.blackshare, seen.count.c_str());
  ASSERT_TRUE(seen.found) << "the open ended and no stop window showed";
  EXPECT_TRUE(seen.shot.exposed);
  // Up while the file was read: its start line, a count short of the
  // 5,000 nodes and 10,000 ties (each edge both ways), the graph not yet
  // replaced.
  EXPECT_EQ(seen.memo, std::vector<std::string>{readingprefix + large});
  EXPECT_EQ(seen.count.rfind("Read ", 0), 0u) << seen.count;
  EXPECT_NE(seen.count, "Read 15000 of 15000");
  EXPECT_EQ(seen.count.substr(seen.count.find(" of ")), " of 15000");
  EXPECT_EQ(seen.nodes, 3);
  // Painted: the memo, the count and the button, not the black of a window
  // mapped and never drawn.
  EXPECT_GT(seen.shot.width, 50);
  EXPECT_GE(seen.shot.colours, 4u);
  EXPECT_LT(seen.shot.blackshare, 0.5);
  // Stop ended the read: the small network and its caption stay, the
  // window is gone, and nothing was said.
  EXPECT_EQ(m->session().graph.np, 3);
  EXPECT_EQ(m->session().files.networkfile, small);
  EXPECT_EQ(m->form().caption(), caption);
  EXPECT_FALSE(m->stopdlg().showing());
  EXPECT_TRUE(vt::test::shownmessages().empty());
  // Not stopped, the same file opens whole.
  answeropen(large, false);
  m->run("OpenPajekNetwork1");
  EXPECT_EQ(m->session().graph.np, 5'000);
  EXPECT_EQ(m->session().files.networkfile, large);
}

}  // namespace
}  // namespace vt::drawing
