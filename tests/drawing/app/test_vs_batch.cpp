// Command files run on a session without a window: the command table, the
// word rules, the log's lines and what each command leaves in the graph
// and on disk.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/app/vs_batch.h"
#include "drawing/app/vs_session.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"
#include "foundation/uglobalrandom.h"
#include "platform/forms/graphics.h"
#include "tests/drawing/app/vsapptest.h"
#include "tests/drawing/model/anystart.h"
#include "tests/support/permissions.h"
#include "tests/support/testsupport.h"

using namespace vt;
using namespace vt::drawing;

namespace {

class vsbatch : public vt::drawing::test::vsapptest {
 protected:
  vsbatch() : vsapptest("vsbatch") {}
  void SetUp() override {
    vsapptest::SetUp();
    std::filesystem::copy_file(std::string(VT_TESTDATA) + "/drawing/batch/net.vna", file("net.vna"));
  }
  // The commands as a file, run; the log's text.
  std::string run(const std::string& commands) {
    std::ofstream(file("cmds.txt"), std::ios::binary) << commands;
    runbatchfile(s, file("cmds.txt"), nullptr);
    return read(file("cmds.log"));
  }
  static std::string read(const std::string& fn) {
    std::ifstream in(fn, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::int32_t> sizes() const {
    std::vector<std::int32_t> r;
    for (std::int32_t i = 1; i <= s.graph.np; ++i) r.push_back(s.graph.node(i).size);
    return r;
  }
  std::int32_t activelinks() const {
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= s.graph.nl; ++k) n += s.graph.linkavail(k) ? 1 : 0;
    return n;
  }
  tdrawsession s;
};

TEST(vsbatchwords, thetablematchesprefixesinorder) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"LAYOUT", 10},      {"lay", 10},       {"labels", 20},     {"Labels", 20},        {"labelsx", -1},
      {"labelbyattr", 27}, {"", -1},          {"frobnicate", -1}, {"unknown", 0},        {"loadv", 1},
      {"openvna", 1},      {"close", 12},     {"QUIT", 12},       {"savevtratt", 9},     {"savevantorattr", 9},
      {"dir", 28},         {"directory", 28}, {"savelinks", 24},  {"filternodesto", 21}, {"outputdyadic", 18},
  };
  for (auto [word, entry] : cases) EXPECT_EQ(batchentry(word), entry) << word;
}

TEST(vsbatchwords, afteracommaeverywordisempty) {
  std::string a = "deg,4,30";
  EXPECT_EQ(batchnextword(a), "deg");
  EXPECT_EQ(batchnextword(a), "");
  EXPECT_EQ(batchnextword(a), "");
  std::string b = "deg  4\t30";
  EXPECT_EQ(batchnextword(b), "deg");
  EXPECT_EQ(batchnextword(b), "4");
  EXPECT_EQ(batchnextword(b), "30");
  EXPECT_EQ(batchnextword(b), "");
  // A line beginning with a blank has an empty first word.
  std::string c = " lay";
  EXPECT_EQ(batchnextword(c), "");
}

TEST_F(vsbatch, sizesreadtheirnumbersonlywhensplitatblanks) {
  EXPECT_EQ(run("loadv net.vna\nsizebyattr age\n"), "");
  const auto plain = sizes();
  // Ages 25..52 on the 6 + 20 scale: Dan 52 gets 26, Cat 25 gets 6.
  EXPECT_EQ(plain, (std::vector<std::int32_t>{10, 18, 6, 26, 16, 9}));
  run("loadv net.vna\nsizebyattr age,4,30\n");
  EXPECT_EQ(sizes(), plain);
  run("loadv net.vna\nsizebyattr AGE 4 30\n");
  EXPECT_EQ(sizes(), (std::vector<std::int32_t>{10, 22, 4, 34, 18, 8}));
  EXPECT_EQ(run("loadv net.vna\nsizebyattr weight\n"), "Can't find attribute weight\n");
  EXPECT_EQ(s.status, 1);
}

TEST_F(vsbatch, anumberthatdoesnotreadfailsitslinebyname) {
  // The line fails, said by what the word is, and changes nothing; it does
  // not run with the default in the word's place.
  const char* const size = ": not a whole number from 0 to 500: ";
  const char* const decimals = ": not a whole number from 0 to 40: ";
  run("loadv net.vna\n");
  const auto before = sizes();
  const std::string labels = s.graph.node(1).labeltext;
  const std::pair<const char*, std::string> lines[] = {
      {"sizebyattr age 4 x", std::string("sizebyattr maximum size") + size + "x"},
      {"sizebyattr age 2.5 30", std::string("sizebyattr minimum size") + size + "2.5"},
      {"sizebyattr age 4 2147483648", std::string("sizebyattr maximum size") + size + "2147483648"},
      {"sizebyattr age -1 20", std::string("sizebyattr minimum size") + size + "-1"},
      {"sizebyattr age 4 40000", std::string("sizebyattr maximum size") + size + "40000"},
      {"labelbyattr age two", std::string("labelbyattr decimals") + decimals + "two"},
      {"labelbyattr age 40000", std::string("labelbyattr decimals") + decimals + "40000"},
      {"labelbyattr age -1", std::string("labelbyattr decimals") + decimals + "-1"},
  };
  for (const auto& [line, said] : lines) {
    s.status = 0;
    EXPECT_EQ(run(std::string(line) + "\n"), said + "\n") << line;
    EXPECT_EQ(s.status, 1) << line;
    EXPECT_EQ(sizes(), before) << line;
    EXPECT_EQ(s.graph.node(1).labeltext, labels) << line;
  }
}

TEST_F(vsbatch, layfromtherandomplacesofafilereachesthestressofclassicalscaling) {
  // A file without places is placed at random; "lay" lays it out from
  // there. Classical scaling gives (picture stress) 0.15 on the grid and
  // 0.21 on karate; a heap with a node flung away 0.98 and more.
  const std::pair<const char*, vt::drawing::test::edgelist> nets[] = {{"grid", vt::drawing::test::gridties(10)},
                                                                      {"karate", vt::drawing::test::karateedges()}};
  for (const auto& [name, e] : nets) {
    SCOPED_TRACE(name);
    std::ofstream out(file("g.vna"), std::ios::binary);
    out << "*Tie data\nfrom to r\n";
    for (auto [a, b] : e) out << "n" << a << " n" << b << " 1\n";
    out.close();
    run("loadv g.vna\n");
    mdslayout(s.graph, s.layout, false, mdsequaledges, 3, 0);
    const double classical = vt::drawing::test::picturestress(s.graph);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      globalseed = seed;
      EXPECT_EQ(run("loadv g.vna\nlay\n"), "");
      EXPECT_LT(vt::drawing::test::picturestress(s.graph), 1.5 * classical) << "seed " << seed;
    }
  }
}

TEST_F(vsbatch, sizesstaydrawable) {
  // The ends of 0..500 are taken: ages 30, 41, 25, 52, 38, 29 give
  // 500 (age - 25) / 27, rounded.
  EXPECT_EQ(run("loadv net.vna\nsizebyattr age 0 500\n"), "");
  EXPECT_EQ(sizes(), (std::vector<std::int32_t>{93, 296, 0, 500, 241, 74}));
}

TEST_F(vsbatch, selectrelcountsorleavesthetiesalone) {
  // friend, the first relation, is 0 on Ann-Cat: no tie from the start.
  EXPECT_EQ(run("loadv net.vna\nselectrel nosuch\n"), "Can't find relation nosuch\n");
  EXPECT_EQ(activelinks(), 7);
  s.status = 0;
  // work is above 0 on four of the eight ties.
  EXPECT_EQ(run("loadv net.vna\nselectrel WORK\n"), "Number of ties in relation WORK: 4\n");
  EXPECT_EQ(activelinks(), 4);
  EXPECT_EQ(s.status, 0);
}

TEST_F(vsbatch, limitnodestoandtheego) {
  run("loadv net.vna\nlimitnodesto ann cat nobody\n");
  std::vector<bool> active;
  for (std::int32_t i = 1; i <= s.graph.np; ++i) active.push_back(s.graph.node(i).active);
  EXPECT_EQ(active, (std::vector<bool>{true, false, true, false, false, false}));
  run("limitnodesto\n");
  for (std::int32_t i = 1; i <= s.graph.np; ++i) EXPECT_TRUE(s.graph.node(i).active) << i;
  // The ego's name is matched in its own letter case.
  EXPECT_EQ(run("drawego dan\n"), "could not find egonet dan perhaps case is wrong?\n");
  EXPECT_EQ(run("drawego Dan\n"), "");
  active.clear();
  for (std::int32_t i = 1; i <= s.graph.np; ++i) active.push_back(s.graph.node(i).active);
  EXPECT_EQ(active, (std::vector<bool>{false, false, true, true, true, false}));
}

TEST_F(vsbatch, outattrwritesthecolumnsastyped) {
  run("loadv net.vna\noutattr results.txt AGE nosuch group age\n");
  EXPECT_EQ(read(file("results.vna")),
            "\"ID\",\"AGE\",\"group\",\"age\"\n"
            "\"Ann\", \"30\",\"1\",\"30\"\n\"Bob\", \"41\",\"1\",\"41\"\n\"Cat\", \"25\",\"2\",\"25\"\n"
            "\"Dan\", \"52\",\"2\",\"52\"\n\"Eve\", \"38\",\"3\",\"38\"\n\"Fay\", \"29\",\"3\",\"29\"\n");
  run("outattr only nosuch\n");
  EXPECT_EQ(read(file("only.vna")), "\"ID\"\n\"Ann\"\n\"Bob\"\n\"Cat\"\n\"Dan\"\n\"Eve\"\n\"Fay\"\n");
  run("outattr all\n");
  EXPECT_EQ(read(file("all.vna")).substr(0, 26), "\"ID\",\"group\",\"age\"\n\"Ann\", ");
}

TEST_F(vsbatch, savemetaisnamedafterthevnafile) {
  EXPECT_EQ(run("loadv net.vna\nsavemeta\n"), "");
  EXPECT_TRUE(std::filesystem::exists(file("net.vna.emf")));
  run("savemeta picture one.wmf\n");
  ASSERT_TRUE(std::filesystem::exists(file("picture one.wmf")));
  // An enhanced metafile whatever the name: record 1 (the header), " EMF" at byte 40.
  const std::string emf = read(file("picture one.wmf"));
  ASSERT_GT(emf.size(), 44u);
  EXPECT_EQ(emf[0], 1);
  EXPECT_EQ(emf.substr(40, 4), " EMF");
}

TEST_F(vsbatch, closefirststillrunstherest) {
  EXPECT_EQ(run("close\nloadv net.vna\n  savevna skipped.vna\nfrobnicate\ndyadiccon\n"), "");
  EXPECT_TRUE(s.closerequested);
  EXPECT_EQ(s.graph.np, 6);
  EXPECT_FALSE(std::filesystem::exists(file("skipped.vna")));
  EXPECT_TRUE(std::filesystem::exists(file("DyadicConstraint.txt")));
}

TEST_F(vsbatch, failuresandanunopenedfile) {
  EXPECT_EQ(run("loadv missing.vna\n"), "Unable to load missing.vna\n");
  EXPECT_EQ(s.status, 1);
  s.status = 0;
  EXPECT_FALSE(runbatchfile(s, file("nosuch.txt"), nullptr));
  EXPECT_EQ(s.status, 2);
  EXPECT_FALSE(std::filesystem::exists(file("nosuch.log")));
}

TEST_F(vsbatch, failedsavesarewrittentothelog) {
  const std::string log =
      run("loadv net.vna\nsavejpg no/such/pic.jpg\nsavevantornet no/such/net\n"
          "savevtratt no/such/att\nsavevna no/such/v.vna\nsaveties no/such/ties.xml\noutattr no/such/attrs\n"
          "savemeta no/such/p.emf\n");
  // One line a failed save, naming the file asked for (and the reason, where
  // the writer has one); no box besides.
  std::istringstream lines(log);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 7u) << log;
  EXPECT_EQ(got[0], "Unable to write no/such/pic.jpg: No such file or directory");
  EXPECT_NE(got[1].find("no/such/net"), std::string::npos) << got[1];
  EXPECT_NE(got[2].find("no/such/att"), std::string::npos) << got[2];
  EXPECT_NE(got[3].find("no/such/v.vna"), std::string::npos) << got[3];
  EXPECT_EQ(got[4], "Cannot write no/such/ties.xml: No such file or directory");
  EXPECT_NE(got[5].find("no/such/attrs.vna"), std::string::npos) << got[5];
  EXPECT_EQ(got[6], "Unable to write no/such/p.emf: No such file or directory");
  for (const std::string& line : got) EXPECT_NE(line.find("No such file or directory"), std::string::npos) << line;
  EXPECT_EQ(s.status, 1);
}

// A folder the user may not write: each dataset save says once which file
// it could not open and why, and the old datasets there stay byte for byte.
TEST_F(vsbatch, datasetsavesintoareadonlyfoldersaywhy) {
  namespace fs = std::filesystem;
  fs::create_directories(file("ro"));
  for (const char* f : {"net.##h", "net.##d", "att.##h", "att.##d"})
    std::ofstream(file(std::string("ro/") + f), std::ios::binary) << "old " << f;
  fs::permissions(file("ro"), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  std::string log;
  {
    vt::test::permissionsbind bound;
    if (!bound.binding()) fs::permissions(file("ro"), fs::perms::owner_all, fs::perm_options::replace);
    VT_NEEDS(bound.binding(), "permission bits do not bind here");
    log = run("loadv net.vna\nsavevantornet ro/net\nsavevtratt ro/att\n");
  }
  fs::permissions(file("ro"), fs::perms::owner_all, fs::perm_options::replace);
  std::istringstream lines(log);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 2u) << log;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NE(got[i].find(i == 0 ? "ro/net" : "ro/att"), std::string::npos) << got[i];
    EXPECT_NE(got[i].find("Permission denied"), std::string::npos) << got[i];
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file("ro"))) {
    const std::string n = e.path().filename().string();
    names.push_back(n);
    EXPECT_EQ(read(e.path().string()), "old " + n);
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_TRUE(vt::test::shownmessages().empty());
}

// The log is replaced whole at the end of the run: a run killed at any
// instant leaves the previous log or the new one, and the next run removes
// what the killed one left; a log that cannot be written whole is said once
// and the previous log stays.
TEST_F(vsbatch, thelogisreplacedwhole) {
  std::string commands = "loadv net.vna\n";
  for (int i = 0; i < 4000; ++i) commands += "selectrel nosuch" + std::to_string(i) + "\n";
  std::ofstream(file("cmds.txt"), std::ios::binary) << commands;
  const std::string old = "the previous log\n";
  std::string fresh;
  vt::test::killedatrandom(
      12, 20261225,
      [&] {
        runbatchfile(s, file("cmds.txt"), nullptr);
        return true;
      },
      [&](int) {
        if (fresh.empty()) fresh = read(file("cmds.log"));
        std::ofstream(file("cmds.log"), std::ios::binary | std::ios::trunc) << old;
      },
      [&](int run) {
        const std::string now = read(file("cmds.log"));
        EXPECT_TRUE(now == old || now == fresh) << "run " << run << ": " << now.size() << " bytes";
      });
  EXPECT_EQ(fresh.rfind("Can't find relation nosuch0\nCan't find relation nosuch1\n", 0), 0u);
  runbatchfile(s, file("cmds.txt"), nullptr);
  EXPECT_EQ(read(file("cmds.log")), fresh);
  for (const auto& e : std::filesystem::directory_iterator(base))
    EXPECT_EQ(e.path().filename().string().find("cmds.log.~"), std::string::npos) << e.path();

  // Past a file-size limit (a full disk).
  std::ofstream(file("cmds.log"), std::ios::binary | std::ios::trunc) << old;
  const std::vector<std::string> said =
      vt::test::messagesinchild([&] { EXPECT_FALSE(runbatchfile(s, file("cmds.txt"), nullptr)); }, 20000);
  EXPECT_EQ(said, std::vector<std::string>{"Unable to write the log " + file("cmds.log") + ": File too large"});
  EXPECT_EQ(read(file("cmds.log")), old);
}

// A write-protected log is not replaced: the run does nothing else, and the
// reason is said once.
TEST_F(vsbatch, awriteprotectedlogrefusestherun) {
  std::ofstream(file("cmds.log"), std::ios::binary) << "kept\n";
  std::filesystem::permissions(file("cmds.log"), std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  std::ofstream(file("cmds.txt"), std::ios::binary) << "loadv net.vna\nsavevna out.vna\n";
  sys::scriptedhandler().clear();
  {
    vt::test::permissionsbind bound;
    VT_NEEDS(bound.binding(), "permission bits do not bind here");
    EXPECT_FALSE(runbatchfile(s, file("cmds.txt"), nullptr));
  }
  EXPECT_EQ(s.status, 2);
  EXPECT_EQ(vt::test::shownmessages(),
            std::vector<std::string>{"Unable to open the log " + file("cmds.log") + ": it is write-protected"});
  EXPECT_EQ(read(file("cmds.log")), "kept\n");
  EXPECT_FALSE(std::filesystem::exists(file("out.vna")));
}

TEST_F(vsbatch, anisolatesmeasuresarewrittenasmissing) {
  // Gus has no ties: his hierarchy has no value (1E38 inside), and no
  // measure is written with a sign on zero.
  std::ofstream(file("iso.vna"), std::ios::binary) << "*Node data\nID\nAnn\nBob\nCat\nGus\n*Tie data\nfrom to r\n"
                                                      "Ann Bob 1\nBob Cat 1\nCat Ann 1\n";
  EXPECT_EQ(run("loadv iso.vna\negomeas\noutattr m.txt Hierarchy rConstraint Degree\n"), "");
  const std::string text = read(file("m.vna"));
  EXPECT_NE(text.find("\"Gus\", \"?\",\"0.000\",\"0.000\"\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("-0.000"), std::string::npos);
  EXPECT_EQ(text.find("99999"), std::string::npos);
}

TEST_F(vsbatch, imdtakesamissingvalueasnonumber) {
  // Three attributes only: positions 3, 7 and 8 are missing for every node.
  EXPECT_EQ(run("loadv net.vna\nimd\n"), "");
  for (std::int32_t i = 1; i <= s.graph.np; ++i) {
    const tnode& p = s.graph.node(i);
    EXPECT_EQ(p.size, s.graph.settings.defaultnodesize) << i;
    EXPECT_EQ(p.color, colors::white) << i;
    EXPECT_EQ(p.shape, shuptriangle) << i;
    EXPECT_EQ(p.font.size, 18) << i;
  }
  // friend is 0 or 1: widths 1 and 4. Ann-Cat's 0 is hidden from the
  // start; shown again, as a cut-off of >= 0 would show it.
  s.graph.link(7).active = true;
  EXPECT_EQ(run("imd\n"), "");
  EXPECT_EQ(s.graph.link(1).size, 4);
  EXPECT_EQ(s.graph.link(7).size, 1);
  EXPECT_FALSE(s.graph.link(1).usearrows);
  // A missing tie value keeps the default width and leaves the range of
  // the others as it was.
  s.graph.link(2).safeputweight(1, 1E38f);
  EXPECT_EQ(run("imd\n"), "");
  EXPECT_EQ(s.graph.link(2).size, s.graph.settings.defaultlinksize);
  EXPECT_EQ(s.graph.link(1).size, 4);
  EXPECT_EQ(s.graph.link(7).size, 1);
}

// The unknown tie p4-p5 is no tie from the start: the measures are those
// of the known ties p1-p3, p2-p4 and p5-p6 (worked by hand, and so in
// networkx: three separate pairs, degree 1 and betweenness 0 for all).
TEST_F(vsbatch, anunknowntieisnotiefortheanalyses) {
  std::ofstream(file("iss.vna"), std::ios::binary) << "*Tie data\nfrom to w\np1 p3 1\np2 p4 2\np4 p5 ?\np5 p6 4\n";
  EXPECT_EQ(run("loadv iss.vna\ncentrality undirected\noutattr res.txt Degree Betweenness\nsavevna out.vna\n"), "");
  EXPECT_EQ(s.files.tiestatus, "3 ties.");
  EXPECT_EQ(read(file("res.vna")),
            "\"ID\",\"Degree\",\"Betweenness\"\n"
            "\"p1\", \"1\",\"0.000\"\n\"p2\", \"1\",\"0.000\"\n\"p3\", \"1\",\"0.000\"\n"
            "\"p4\", \"1\",\"0.000\"\n\"p5\", \"1\",\"0.000\"\n\"p6\", \"1\",\"0.000\"\n");
  // Written as unknown, not as the code 1E38.
  const std::string saved = read(file("out.vna"));
  EXPECT_NE(saved.find("\"p4\",\"p5\",?"), std::string::npos) << saved;
}

// A layout from a larger window (places up to 1292 x 893) is pictured
// whole: fitted to the picture, nothing reaches its border, and the
// network keeps its places.
TEST_F(vsbatch, savejpgfitsthepicturetothenetwork) {
  std::ofstream(file("big.vna"), std::ios::binary)
      << "*Node properties\nID x y\na 100 100\nb 1292 893\nc 600 400\n*Tie data\nfrom to w\na b 1\nb c 1\n";
  EXPECT_EQ(run("loadv big.vna\nsavejpg big.jpg\n"), "");
  EXPECT_EQ(s.graph.node(2).x, 1292);
  EXPECT_EQ(s.graph.node(2).y, 893);
  std::FILE* in = std::fopen(file("big.jpg").c_str(), "rb");
  ASSERT_NE(in, nullptr);
  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, in);
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  d.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&d);
  const auto w = static_cast<std::int32_t>(d.output_width), h = static_cast<std::int32_t>(d.output_height);
  std::vector<unsigned char> grey(static_cast<std::size_t>(w) * h);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = grey.data() + static_cast<std::size_t>(d.output_scanline) * w;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(in);
  ASSERT_LT(w, 1292);
  std::int32_t right = -1, bottom = -1;
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      if (grey[static_cast<std::size_t>(y) * w + x] < 128) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  // b's symbol lies in the lower right, inside the picture.
  EXPECT_GT(right, w * 3 / 4);
  EXPECT_GT(bottom, h * 3 / 4);
  EXPECT_LT(right, w - 2);
  EXPECT_LT(bottom, h - 2);
}

}  // namespace

namespace {

// The command file of the headless golden run, on the same virtual canvas:
// the JPEG decodes to the canvas size and matches the golden picture.
TEST_F(vsbatch, thegoldenrunsjpegmatchesitspicture) {
  const std::string golden = std::string(VT_SOURCE) + "/tests/apps/vistane/golden";
  std::filesystem::copy_file(golden + "/batch.txt", file("batch.txt"));
  forms::tbitmap canvas(s.canvaswidth(), s.canvasheight());
  forms::tbitmappainter painter(canvas);
  painter.font.name = "DejaVu Sans";
  s.graph.canvas = &painter;
  EXPECT_FALSE(runbatchfile(s, file("batch.txt"), &canvas));
  EXPECT_EQ(read(file("batch.log")), "Can't find relation nosuch\n");
  s.graph.canvas = nullptr;
  // Decoded by libjpeg itself.
  std::FILE* in = std::fopen(file("picture.jpg").c_str(), "rb");
  ASSERT_NE(in, nullptr);
  jpeg_decompress_struct d{};
  jpeg_error_mgr err{};
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, in);
  ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  ASSERT_EQ(static_cast<std::int32_t>(d.output_width), s.canvaswidth());
  ASSERT_EQ(static_cast<std::int32_t>(d.output_height), s.canvasheight());
  std::vector<unsigned char> rgb(static_cast<std::size_t>(d.output_width) * d.output_height * 3);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(d.output_scanline) * d.output_width * 3;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(in);

  const std::string made = file("picture.png");
  ASSERT_TRUE(canvas.savetofile(made));
  const std::string want = golden + "/picture.png";
  if (!std::filesystem::exists(want)) {
    if (std::getenv("VT_UPDATE_GOLDEN")) std::filesystem::copy_file(made, want);
    GTEST_FAIL() << "no golden picture " << want;
  }
  forms::tbitmap expect(1, 1);
  ASSERT_TRUE(expect.loadfromfile(want));
  ASSERT_EQ(expect.width(), s.canvaswidth());
  const auto pixels = expect.pixels();
  std::int32_t off = 0;
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    const forms::tcolor p = pixels[k];
    const int dr = std::abs(forms::redof(p) - rgb[3 * k]), dg = std::abs(forms::greenof(p) - rgb[3 * k + 1]),
              db = std::abs(forms::blueof(p) - rgb[3 * k + 2]);
    if (std::max({dr, dg, db}) > 64) ++off;
  }
  // Quality 90 blurs edges a little; glyph rasterisers differ by a few pixels.
  EXPECT_LE(off, static_cast<std::int32_t>(pixels.size() / 500));
}

}  // namespace
