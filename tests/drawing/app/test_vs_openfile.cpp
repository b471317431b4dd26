// The "Open Data File" dialog: the format a name gives, the data types each
// format allows, and the OK action's readers, guards, layout and settings;
// the dialog itself answered through the scripted forms.
#include <gtest/gtest.h>

#include <QSizePolicy>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "drawing/app/vs_openfile.h"
#include "drawing/app/vs_registry.h"
#include "core/general/ucommon.h"
#include "core/names/uregistry.h"
#include "drawing/app/vs_session.h"
#include "platform/forms/controls.h"
#include "platform/forms/script.h"
#include "platform/system/progress.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/support/literalds.h"

namespace vt::drawing::test {
namespace {

// Writes small network files to disk, opens them and checks the session, the messages and the
// window hooks afterwards. Most tests call the open action directly through open(); the dialog
// tests queue a scripted answer first and then call ask(), which runs that answer while the dialog
// is up. The hooks only count layouts and draws and keep the last caption, so a test sees what an
// open asked for without a main window. Session, hooks and counters last for one test, so the
// counts add up over its successive opens.
class vsopenfile : public vsapptest {
 protected:
  vsopenfile() : vsapptest("openfile") {}
  void SetUp() override {
    vsapptest::SetUp();
    s.setcanvassize(400, 300);
    h.layout = [this] { ++layouts; };
    h.draw = [this] { ++draws; };
    h.setcaption = [this](const std::string& c) { caption = c; };
  }
  // The stream is a temporary, so the file is flushed and closed before the path is returned and
  // can be read at once. Binary mode keeps the line ends exactly as the test spells them.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }
  // Runs adjusttype before the open, as a choice may hold a data type its format does not allow.
  // Asking for fmtpajekclu with kind1mode would therefore reach runopenfile as kindattr.
  topenresult open(const std::string& fn, std::int32_t format, std::int32_t kind) {
    topenfilechoice c;
    c.filename = fn;
    c.format = format;
    c.kind = kind;
    adjusttype(c);
    return runopenfile(s, c, h);
  }
  tdrawsession s;
  topenfilehooks h;
  int layouts = 0, draws = 0;
  std::string caption;
};

TEST_F(vsopenfile, FormatsFromNamesAndFirstLines) {
  // Extensions match in either case, and a name with no extension counts as a dataset. A .txt name
  // is settled by the file's first line, so those files must exist before the loop: "dl" alone on
  // its line gives fmtdl, while "DL n=2" gives fmtnone.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {{"net", fmtdataset},
                                                                   {"a.##D", fmtdataset},
                                                                   {"x.VNA", fmtvna},
                                                                   {"x.dl", fmtdl},
                                                                   {"x.net", fmtpajeknet},
                                                                   {"x.Clu", fmtpajekclu},
                                                                   {"x.vec", fmtpajekvec},
                                                                   {"x.doc", fmtnone},
                                                                   {write("v.txt", "*Node data\nid\n"), fmtvna},
                                                                   {write("d.txt", "DL n=2\n"), fmtnone},
                                                                   {write("e.txt", "dl\nn=2\n"), fmtdl},
                                                                   {write("o.txt", "1 2\n"), fmtnone},
                                                                   {file("missing.txt"), fmtnone}};
  for (const auto& [fn, format] : cases) EXPECT_EQ(getfiletype(fn), format) << fn;
}

TEST_F(vsopenfile, DataTypesFollowTheFormat) {
  struct row {
    std::int32_t format, kind;
    std::array<bool, 5> enabled;
    // The type after adjusttype. Only the last row asks for a type its format allows, and so keeps
    // it; the others are moved to an allowed one, such as kindattr to kind1mode for a Pajek
    // network.
    std::int32_t becomes;
  };
  for (const row& r : {row{fmtpajekclu, kind1mode, {false, false, false, true, false}, kindattr},
                       row{fmtpajekvec, kind2mode, {false, false, false, true, false}, kindattr},
                       row{fmtvna, kind2mode, {false, true, false, true, false}, kindnetattr},
                       row{fmtpajeknet, kindattr, {true, false, true, false, false}, kind1mode},
                       row{fmtdl, kindnetattr, {true, false, true, true, false}, kind1mode},
                       row{fmtdataset, kind2mode, {true, false, true, true, false}, kind2mode}}) {
    topenfilechoice c;
    c.format = r.format;
    c.kind = r.kind;
    adjusttype(c);
    EXPECT_EQ(c.enabled, r.enabled) << r.format;
    EXPECT_EQ(c.kind, r.becomes) << r.format;
  }
}

TEST_F(vsopenfile, AttributesNeedANetworkAndMissingFilesKeepTheDialog) {
  // The partition is a real, readable file, so the refusal below can come only from there being no
  // network.
  const std::string clu = write("g.clu", "*Vertices 2\n1\n2\n");
  EXPECT_EQ(open(clu, fmtpajekclu, kindattr), topenresult::stayopen);
  EXPECT_EQ(vt::test::shownmessages().back(), "Need to open a network dataset first.");
  EXPECT_EQ(open(file("nothere.net"), fmtpajeknet, kind1mode), topenresult::stayopen);
  EXPECT_EQ(vt::test::shownmessages().back(), "File not found: " + file("nothere.net"));
  EXPECT_FALSE(s.files.networkloaded);
}

TEST_F(vsopenfile, PajekNetworkThenPartitionAndTheSettings) {
  const std::string net = write("ring.net", "*Vertices 3\n1 \"a\"\n2 \"b\"\n3 \"c\"\n*Edges\n1 2\n2 3\n");
  ASSERT_EQ(open(net, fmtpajeknet, kind1mode), topenresult::loaded);
  // Each of the two edges is stored as two links, one each way: 2 x 2 = 4.
  EXPECT_EQ(s.graph.nl, 4);
  EXPECT_EQ(layouts, 1);  // no coordinates, fewer than 300 nodes
  EXPECT_EQ(caption, "Vistane " + versionstring() + " - ring");
  EXPECT_EQ(regreadstring("LastFile", ""), net);
  const std::string clu = write("g.clu", "*Vertices 3\n1\n2\n1\n");
  ASSERT_EQ(open(clu, fmtpajekclu, kindattr), topenresult::loaded);
  // The partition becomes a new attribute, added last and named after its file without the
  // extension.
  EXPECT_EQ(s.graph.alist.back(), "g");
  EXPECT_EQ(caption, "Vistane " + versionstring() + " - ring and g");
  // The total over both opens, not the partition's alone.
  EXPECT_EQ(draws, 1);
}

// Every network format opens with only the current relation's ties shown,
// as the relation selector would show them: a 0, a negative or an unknown
// value, and a link tied only in the second relation, are hidden.
TEST_F(vsopenfile, EveryFormatOpensWithOnlyTiesShown) {
  // Relation x holds a>b 1 and an unknown b>c; relation y holds b>c 2 and c>a 3. That makes three
  // links, of which only a>b is a tie in the first relation.
  vt::test::writeliteraldataset(file("two"), {{{0, 1, 0}, {0, 0, 1E38}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 2}, {3, 0, 0}}},
                                {"a", "b", "c"}, {"a", "b", "c"}, {"x", "y"});
  struct row {
    std::string fn;
    std::int32_t format;
    // All links stored, shown or not; the status text counts only those shown. In v.net the five
    // arcs have values 2, 0, unknown, -1 and none given, and only 1>2 and 1>3 show, hence "2
    // ties."
    std::int32_t links;
    const char* status;
  };
  const std::vector<row> rows = {
      {write("v.net", "*Vertices 4\n*Arcs\n1 2 2\n2 3 0\n3 4 ?\n4 1 -1\n1 3\n"), fmtpajeknet, 5, "2 ties."},
      {write("v.dl", "DL N=3 NM=2\nDATA:\n0 1 0\n0 0 ?\n0 0 0\n0 0 0\n0 0 2\n3 0 0\n"), fmtdl, 3, "1 ties."},
      {file("two"), fmtdataset, 3, "1 ties."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.fn);
    // The rows share one session, so the flag is cleared to let each start as if no network were
    // open.
    s.files.networkloaded = false;
    ASSERT_EQ(open(r.fn, r.format, kind1mode), topenresult::loaded);
    EXPECT_EQ(s.graph.nl, r.links);
    EXPECT_EQ(s.files.tiestatus, r.status);
  }
}

TEST_F(vsopenfile, LargeNetworksAreNotLaidOutAndRectangularDatasetsAreTwoMode) {
  std::string text = "*Vertices 300\n";
  // The vertices carry no coordinates, so only the size can hold the layout back: 300 is the first
  // count that is no longer under the limit.
  for (int v = 1; v <= 300; ++v) text += std::to_string(v) + " \"n" + std::to_string(v) + "\"\n";
  ASSERT_EQ(open(write("big.net", text), fmtpajeknet, kind1mode), topenresult::loaded);
  EXPECT_EQ(layouts, 0);
  EXPECT_EQ(draws, 1);

  // A 50 by 30 matrix cannot be one set of nodes, so it opens as two-mode although kind1mode is
  // asked for: 50 + 30 = 80 nodes.
  std::vector<std::vector<double>> cells(50, std::vector<double>(30, 0));
  cells[0][0] = 1;
  vt::test::writeliteraldataset(file("rect"), {cells});
  ASSERT_EQ(open(file("rect"), fmtdataset, kind1mode), topenresult::loaded);
  EXPECT_EQ(s.graph.np, 80);  // rows and columns as nodes
  // The count was still 0 after the large network, so this one layout belongs to the 80-node
  // dataset.
  EXPECT_EQ(layouts, 1);
}

TEST_F(vsopenfile, TheDialogGuessesTheFormatAndLoads) {
  const std::string net = write("pair.net", "*Vertices 2\n1 \"x\" 0.1 0.1\n2 \"y\" 0.9 0.9\n*Arcs\n1 2 3\n");
  TOpenFileDlg dlg;
  std::vector<bool> enabled;
  // The answer must be queued before ask(), which runs it. It fills locals by reference, so they
  // have to outlive that call.
  forms::queue(forms::answerform("TOpenFileDlg", [&](forms::tform& f) {
    // This file is never written: the name alone picks the format and sets the buttons.
    f.set("pFilename", file("g.clu"));
    for (const char* k : {"p1net", "pAttr", "pnetplus", "p2net"})
      enabled.push_back(static_cast<forms::tradiobutton&>(f.find(k)).enabled());
    f.set("pFilename", net);
    return f.press("OKBtn");
  }));
  // The file is read once the dialog has gone, under the stop window.
  bool shownwhilereading = true;
  // The hook is handed the read as a function and must call it, or nothing would be loaded.
  h.monitored = [&](const std::function<void()>& f) {
    shownwhilereading = dlg.showing();
    f();
  };
  // Asked with fmtdataset, so the Pajek format found afterwards comes from the name typed.
  ASSERT_TRUE(dlg.ask(s, fmtdataset, kind1mode, h));
  EXPECT_EQ(enabled, std::vector<bool>({false, true, false, false}));
  EXPECT_EQ(dlg.pFileFormat->itemindex(), fmtpajeknet);
  EXPECT_EQ(s.graph.np, 2);
  EXPECT_EQ(layouts, 0);  // the file has coordinates
  EXPECT_EQ(s.lastfile, net);
  EXPECT_FALSE(shownwhilereading);

  // Choosing another format clears a name of the format before; the range
  // boxes hide for other formats but keep their place.
  std::string after, kept;
  // Starts as true, so the false expected below also shows that the answer ran.
  bool range = true;
  forms::queue(forms::answerform("TOpenFileDlg", [&](forms::tform& f) {
    f.set("pFilename", net);
    f.set("pFileFormat", "Pajek Network (*.net)");
    kept = dlg.pFilename->text();
    range = dlg.RangePanel->visible();
    f.set("pFileFormat", "Pajek Partition (*.clu)");
    after = dlg.pFilename->text();
    return f.press("CancelBtn");
  }));
  EXPECT_FALSE(dlg.ask(s, fmtdataset, kind1mode, h));
  EXPECT_EQ(kept, net);
  EXPECT_EQ(after, "");
  EXPECT_FALSE(range);
  EXPECT_TRUE(dlg.RangePanel->widget()->sizePolicy().retainSizeWhenHidden());
}

TEST_F(vsopenfile, AStoppedReadKeepsTheNetworkShown) {
  const std::string ring = write("ring.net", "*Vertices 3\n1 \"a\"\n2 \"b\"\n3 \"c\"\n*Edges\n1 2\n2 3\n");
  ASSERT_EQ(open(ring, fmtpajeknet, kind1mode), topenresult::loaded);
  const std::string pair = write("pair.net", "*Vertices 2\n1 \"x\"\n2 \"y\"\n*Arcs\n1 2\n");
  {
    // Confined to this block, so the stop no longer applies to the later open of the same file.
    sys::testprogress stop(1);  // Stop pressed as the read begins
    EXPECT_EQ(open(pair, fmtpajeknet, kind1mode), topenresult::failed);
    ASSERT_EQ(stop.messages.size(), 1u);
    EXPECT_EQ(stop.messages[0], readingprefix + pair);
  }
  EXPECT_EQ(s.graph.np, 3);
  EXPECT_EQ(s.graph.nl, 4);
  EXPECT_EQ(s.files.networkfile, ring);
  EXPECT_EQ(caption, "Vistane " + versionstring() + " - ring");
  // Unstopped, the read counts its 2 nodes and 1 tie.
  sys::testprogress count;
  ASSERT_EQ(open(pair, fmtpajeknet, kind1mode), topenresult::loaded);
  EXPECT_EQ(count.positions.back(), 3);
  EXPECT_EQ(s.graph.np, 2);
}

// What a reader passed over is said once after the open, in one box; a
// clean file says nothing, and a failed read only its failure.
TEST_F(vsopenfile, ReadNotesShowOnceInOneBox) {
  std::string text = "*Tie data\nfrom to\na b\n";
  for (int r = 0; r < 20'000; ++r) text += "a\n";  // no to
  const std::string bad = write("bad.vna", text);
  // Clears earlier messages, so the whole list can be compared and a second box would show up.
  sys::scriptedhandler().clear();
  ASSERT_EQ(open(bad, fmtvna, kindnetattr), topenresult::loaded);
  EXPECT_EQ(s.graph.nl, 1);
  EXPECT_EQ(vt::test::shownmessages(),
            std::vector<std::string>({"Some lines of " + bad +
                                      " were passed over:\n20000 tie rows name no node and are skipped (the first: "
                                      "\"a\" to \"\")."}));
  sys::scriptedhandler().clear();
  ASSERT_EQ(open(write("good.vna", "*Tie data\nfrom to\na b\nb c\n"), fmtvna, kindnetattr), topenresult::loaded);
  EXPECT_TRUE(vt::test::shownmessages().empty());
  // The Pajek reader's notes come the same way, once.
  const std::string net = write("out.net", "*Vertices 2\n1 \"x\"\n2 \"y\"\n3 \"z\"\n*Arcs\n1 2\n1 9\n");
  ASSERT_EQ(open(net, fmtpajeknet, kind1mode), topenresult::loaded);
  ASSERT_EQ(vt::test::shownmessages().size(), 1u);
  EXPECT_EQ(vt::test::shownmessages()[0].rfind("Some lines of " + net + " were passed over:\n", 0), 0u);
  EXPECT_EQ(s.files.readnotes.size(), 2u);
}

// What an earlier command left in the process-wide code is no failure of the
// open; a last-file setting that cannot be written is said once, and the
// network stays open.
TEST_F(vsopenfile, OnlyItsOwnReadersFailAnOpen) {
  const std::string net = write("ring.net", "*Vertices 3\n1 \"a\"\n2 \"b\"\n3 \"c\"\n*Edges\n1 2\n2 3\n");
  ASSERT_EQ(open(net, fmtpajeknet, kind1mode), topenresult::loaded);
  const std::string clu = write("g.clu", "*Vertices 3\n1\n2\n1\n");
  // Set before the open to stand for a failure left by something else; it is put back to 0 below
  // because the whole process shares it.
  statuscode = 1;
  EXPECT_EQ(open(clu, fmtpajekclu, kindattr), topenresult::loaded);
  EXPECT_EQ(s.status, 0);
  statuscode = 0;

  // A plain file stands where the settings folder would go, so no folder can be made beneath it
  // and the write fails.
  const std::string blocked = file("blocked");
  std::ofstream(blocked) << "a file where the settings folder should be";
  setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  const std::size_t before = vt::test::shownmessages().size();
  EXPECT_EQ(open(net, fmtpajeknet, kind1mode), topenresult::loaded);
  ASSERT_EQ(vt::test::shownmessages().size(), before + 1);
  EXPECT_EQ(vt::test::shownmessages().back(), "Unable to open registry key Software\\Quorvane\\Vistane for writing.");
  EXPECT_EQ(s.graph.np, 3);
  EXPECT_EQ(s.lastfile, net);
}

TEST_F(vsopenfile, TheTieValueRangeIsUsedOrRefusedByName) {
  // Ties of 1 and 3 (and 0, none): above 2.5 only the 3 is a tie.
  vt::test::writeliteraldataset(file("three"), {{{0, 1, 0}, {0, 0, 3}, {0, 0, 0}}});
  TOpenFileDlg dlg;
  struct rangecase {
    const char* box;
    const char* text;
    const char* said;  // "" when the value is used
  };
  // The refused cases come first, since they expect a graph that is still empty; the case that
  // loads has to be last.
  const rangecase cases[] = {
      {"pMaxValue", "abc", "Ties have values but <: not a number: abc"},
      {"pMinValue", "", "Ties have values >: not a number: "},
      {"pMinValue", "2.5", ""},
  };
  for (const rangecase& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " = " + c.text);
    sys::scriptedhandler().clear();
    int pressed = -1;
    std::string kept;
    forms::queue(forms::answerform("TOpenFileDlg", [&](forms::tform& f) {
      f.set("pFilename", file("three"));
      f.set(c.box, c.text);
      pressed = f.press("OKBtn");
      kept = static_cast<forms::tedit&>(f.find(c.box)).text();
      // mrnone means OK was refused and the dialog is still up, so the answer cancels to let ask()
      // return.
      return pressed == sys::mrnone ? sys::mrcancel : pressed;
    }));
    const bool loaded = dlg.ask(s, fmtdataset, kind1mode, h);
    // The same dialog serves every case and keeps its text, so both boxes are reset; otherwise
    // "abc" would still be there when 2.5 is tried.
    dlg.pMinValue->settext("0.0");
    dlg.pMaxValue->settext("1E36");
    if (*c.said) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(pressed, sys::mrnone);  // the dialog stayed open with the text
      EXPECT_EQ(kept, c.text);
      std::vector<std::string> said;
      for (const auto& m : sys::scriptedhandler().shown) said.push_back(m.text);
      EXPECT_EQ(said, std::vector<std::string>{c.said});
      EXPECT_EQ(s.graph.np, 0);
      continue;
    }
    ASSERT_TRUE(loaded);
    std::int32_t ties = 0;
    // Links are numbered from 1. With the minimum at 2.5 the tie of 1 is no longer available and
    // the tie of 3 is, so the sum is 1.
    for (std::int32_t k = 1; k <= s.graph.nl; ++k) ties += s.graph.linkavail(k) ? 1 : 0;
    EXPECT_EQ(ties, 1);
  }
}

}  // namespace
}  // namespace vt::drawing::test
