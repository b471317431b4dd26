// Every export of the workbench with its reader, over fixtures whose labels
// hold blanks, commas, quotes, UTF-8, an empty label and duplicates and whose
// cells hold 0, negatives, 1e-30, 1e30, fractions and missing values: what
// comes back is the fixture as written, or what the row says its format
// cannot hold, which the writer said in its box. (METIS and Mage have no
// reader in the programs; Figurant has its round trip in test_xfigurant, the
// drawing program's VNA in test_vs_vnafiles, on the same fixture.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlwriter.h"
#include "formats/pajek/upajek.h"
#include "platform/forms/forms.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/roundtripfixture.h"
#include "tests/support/testsupport.h"
#include "workbench/exchange/vt_importexceldlg.h"
#include "workbench/exchange/xexport2pajek.h"
#include "workbench/exchange/xexportdl.h"
#include "workbench/exchange/xexportrawfile.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/exchange/ximportdlform.h"
#include "workbench/exchange/ximportraw.h"

namespace vt::test {
namespace {

using namespace vt::forms;
using strings = std::vector<std::string>;

using roundtrip::cells;
using roundtrip::M;
using roundtrip::repeatedlabels;
using roundtrip::uniquelabels;

// What a format does to a cell and to the labels.
enum class cellrule { exact, lower, upper, ties, cut, positive, decimals3 };
enum class labelrule { kept, none };

struct rowcase {
  const char* name;
  std::function<void(const std::string& input, const std::string& out)> write;
  std::function<void(const std::string& file, const std::string& dataset)> read;
  const char* ext;
  cellrule cells;
  labelrule labels;
  float cutoff = 0;
  bool refusesrepeated = false;  // labels name the nodes: repeated ones are refused
  // The boxes the writer shows (of the awkward fixture), with <out> for the file.
  strings boxes;
};

// The cell (i, j) the reader should give back, by the row's rule, from the fixture as written.
double expected(const rowcase& r, std::size_t i, std::size_t j) {
  double v = cells[i][j];
  // A half matrix holds one half, read back for both.
  if ((r.cells == cellrule::lower && j > i) || (r.cells == cellrule::upper && j < i)) v = cells[j][i];
  const bool missing = v >= 1e37;
  switch (r.cells) {
    case cellrule::exact:
    case cellrule::lower:
    case cellrule::upper:
      return missing ? M : static_cast<double>(static_cast<float>(v));
    case cellrule::ties:  // node lists: a tie at or above the cut-off, a missing cell none
      return !missing && v >= r.cutoff ? 1 : 0;
    case cellrule::cut:  // edge lists: the values at or above the cut-off, missing kept
      return missing ? M : v >= r.cutoff ? static_cast<double>(static_cast<float>(v)) : 0;
    case cellrule::positive:  // Pajek: the ties, values above 0; a missing cell none
      return !missing && v > 0 ? static_cast<double>(static_cast<float>(v)) : 0;
    case cellrule::decimals3:  // written with the three decimals asked for
      return missing ? M : static_cast<double>(static_cast<float>(std::round(v * 1000) / 1000));
  }
  return 0;
}

class roundtrips : public scriptedformtest {
 protected:
  roundtrips() : scriptedformtest("roundtrips") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    outputfolder.clear();
    exportrawdl = exportrawdlsettings{};
    export2pajek = export2pajeksettings{};
    importdl = importdlsettings{};
  }
  void TearDown() override {
    exportrawdl = exportrawdlsettings{};
    export2pajek = export2pajeksettings{};
    importdl = importdlsettings{};
    scriptedformtest::TearDown();
  }
};

// Any viewer a step opens is closed, any dialog shown again cancelled; an
// answer no window took is dropped.
void closewindows() {
  resetscript();
  queue(answerform("", [](tform& f) {
    for (const char* b : {"CloseButton", "CancelBtn", "Cancel"})
      if (f.findcomponent(b)) return f.press(b);
    return f.press("OK");
  }));
}

void dlexport(std::int32_t format, bool embed, float cutoff, const std::string& input, const std::string& out,
              exportmode mode = exportmode::dl) {
  exportrawdl = exportrawdlsettings{};
  exportrawdl.inputfn = input;
  exportrawdl.outputfn = out;
  exportrawdl.format = format;
  exportrawdl.cutoff = cutoff;
  exportrawdl.embedrows = exportrawdl.embedcols = exportrawdl.embedmats = embed;
  closewindows();
  smatrix m;
  exportrawdlfile(input, m, mode);
}

void dlimport(const std::string& file, const std::string& dataset) {
  importdl = importdlsettings{};
  importdl.inputfn = file;
  importdl.outputfn = dataset;
  importdl.outputtype = 3;
  forms::tform holder("TMemoHolder");
  closewindows();
  importdlfile(holder.add<forms::tmemo>("Memo1"));
}

std::vector<rowcase> rows() {
  std::vector<rowcase> all;
  const float lowest = -3e38f;
  struct dlrow {
    const char* name;
    std::int32_t format;
    cellrule rule;
    float cutoff;
  };
  const dlrow dls[] = {
      {"FULLMATRIX", dlfullmatrix, cellrule::exact, 0},   {"LOWERHALF", dllowerhalf, cellrule::lower, 0},
      {"UPPERHALF", dlupperhalf, cellrule::upper, 0},     {"EDGELIST1", dledgelist1, cellrule::cut, lowest},
      {"EDGELIST2", dledgelist2, cellrule::cut, lowest},  {"EDGELIST1 cut at 1", dledgelist1, cellrule::cut, 1},
      {"NODELIST1", dlnodelist1, cellrule::ties, 0.5f},   {"NODELIST2", dlnodelist2, cellrule::ties, 0.5f},
      {"NODELIST1B", dlnodelist1b, cellrule::ties, 0.5f},
  };
  for (const dlrow& d : dls)
    for (bool embed : {false, true}) {
      rowcase r;
      r.name = d.name;
      const std::int32_t format = d.format;
      const float cutoff = d.cutoff;
      r.write = [format, embed, cutoff](const std::string& in, const std::string& out) {
        dlexport(format, embed, cutoff, in, out);
      };
      r.read = dlimport;
      r.ext = embed ? ".embedded.dl" : ".dl";
      r.cells = d.rule;
      r.labels = labelrule::kept;
      r.cutoff = d.cutoff;
      r.refusesrepeated = embed && format != dlfullmatrix && dlwriterembedslabels(format);
      if (d.rule == cellrule::ties)
        r.boxes = {"Export DL: 2 missing cells of <in> are not ties and were left out of <out>.",
                   "5 ties with values below the cut-off 0.5 were left out of <out>."};
      // 14 pairs of the fixture differ from their mirrors, (1,2) to (5,6).
      if (d.rule == cellrule::lower)
        r.boxes = {
            "Export DL: 14 pairs of cells of <in> differ from their mirrors; LOWERHALF writes only the lower "
            "half to <out>, which reads back as symmetric."};
      if (d.rule == cellrule::upper)
        r.boxes = {
            "Export DL: 14 pairs of cells of <in> differ from their mirrors; UPPERHALF writes only the upper "
            "half to <out>, which reads back as symmetric."};
      if (d.rule == cellrule::cut && cutoff == 1)
        r.boxes = {"6 ties with values below the cut-off 1 were left out of <out>."};
      all.push_back(r);
    }
  all.push_back({"raw (Export Raw, old raw import)",
                 [](const std::string& in, const std::string& out) {
                   dlexport(dlfullmatrix, false, 0, in, out, exportmode::raw);
                 },
                 [](const std::string& file, const std::string& dataset) {
                   importrawsettings s;
                   s.inputfn = file;
                   s.nr = s.nc = 7;
                   s.outputfn = dataset;
                   closewindows();
                   importrawfile(s);
                 },
                 ".txt",
                 cellrule::exact,
                 labelrule::none,
                 0,
                 false,
                 {}});
  all.push_back({"raw matrix (new), three decimals",
                 [](const std::string& in, const std::string& out) {
                   exportrawfilesettings s;
                   s.inputfn = in;
                   s.outputfn = out;
                   s.numbersep = " ";
                   closewindows();
                   exportrawfile(s);
                 },
                 [](const std::string& file, const std::string& dataset) {
                   importrawmatrixsettings s;
                   s.inputfn = file;
                   s.outputfn = dataset;
                   s.rows = s.cols = "7";
                   closewindows();
                   importrawmatrix(s);
                 },
                 ".raw",
                 cellrule::decimals3,
                 labelrule::none,
                 0,
                 false,
                 {}});
  all.push_back({"Excel",
                 [](const std::string& in, const std::string& out) {
                   std::string fn = out;
                   closewindows();
                   runexport2excelNew(in, fn);
                 },
                 [](const std::string& file, const std::string& dataset) {
                   closewindows();
                   importexcelsheets(file, dataset, true, true);
                 },
                 ".xlsx",
                 cellrule::exact,
                 labelrule::kept,
                 0,
                 false,
                 {}});
  all.push_back({"Pajek",
                 [](const std::string& in, const std::string& out) {
                   resetscript();
                   queue({answerform("TAskExport2Pajek",
                                     [in, out](tform& f) {
                                       f.set("pLaunch", "No");
                                       f.set("InputNetFn", in);
                                       f.set("InputCoordFn", "");
                                       f.set("InputAttribFnFrm", "");
                                       f.set("OutputFn", out);
                                       return f.press("OkBtn");
                                     }),
                          answerform("TLogOutput", [](tform& f) { return f.press("CloseButton"); })});
                   runexport2pajek();
                   resetscript();
                 },
                 [](const std::string& file, const std::string& dataset) {
                   smatrix net, crd;
                   bool hascoords = false;
                   ASSERT_TRUE(readpajek(file, net, crd, hascoords));
                   ASSERT_EQ(net.save(dataset), 0);
                 },
                 ".net",
                 cellrule::positive,
                 labelrule::kept,
                 0,
                 false,
                 {"Export to Pajek: 2 missing cells of <in> are not ties and were left out of <out>."}});
  return all;
}

std::string filled(std::string text, const std::string& in, const std::string& out) {
  for (const auto& [mark, with] : {std::pair<std::string, std::string>{"<in>", in}, {"<out>", out}})
    for (std::size_t p; (p = text.find(mark)) != std::string::npos;) text.replace(p, mark.size(), with);
  return text;
}

TEST_F(roundtrips, EveryWriterWithItsReaderGivesBackTheFixtureOrWhatItSaid) {
  struct fixture {
    const char* name;
    const strings& labels;
  };
  const fixture fixtures[] = {{"unique", uniquelabels}, {"repeated", repeatedlabels}};
  for (const fixture& fx : fixtures) {
    const std::string input = file(std::string("net_") + fx.name);
    writeliteraldataset(input, {cells}, fx.labels, fx.labels);
    int k = 0;
    for (const rowcase& r : rows()) {
      SCOPED_TRACE(std::string(r.name) + r.ext + ", " + fx.name + " labels");
      const std::string out = file("out" + std::to_string(++k) + "_" + fx.name + r.ext);
      const std::string back = file("back" + std::to_string(k) + "_" + fx.name);
      sys::scriptedhandler().clear();
      r.write(input, out);
      const bool repeated = &fx.labels == &repeatedlabels;
      if (repeated && r.refusesrepeated) {
        // Refused by name, and nothing written.
        ASSERT_EQ(shownmessages().size(), 1u) << testing::PrintToString(shownmessages());
        EXPECT_NE(shownmessages()[0].find("The label \"dup\" of " + input + " names more than one node"),
                  std::string::npos)
            << shownmessages()[0];
        EXPECT_FALSE(std::filesystem::exists(out));
        continue;
      }
      strings boxes;
      for (const std::string& b : r.boxes) boxes.push_back(filled(b, input, out));
      EXPECT_EQ(shownmessages(), boxes);
      ASSERT_TRUE(std::filesystem::exists(out)) << out;
      sys::scriptedhandler().clear();
      r.read(out, back);
      const dsvalues v = readliteraldataset(back);
      ASSERT_EQ(v.nm, 1) << readfile(out);
      ASSERT_EQ(v.nr, 7);
      ASSERT_EQ(v.nc, 7);
      if (r.labels == labelrule::kept) {
        EXPECT_EQ(v.rows, fx.labels);
        EXPECT_EQ(v.cols, fx.labels);
      } else {
        EXPECT_EQ(v.rows, strings(7, ""));
        EXPECT_EQ(v.cols, strings(7, ""));
      }
      for (std::size_t i = 0; i < 7; ++i)
        for (std::size_t j = 0; j < 7; ++j) {
          const double want = expected(r, i, j), got = v.cells[0][i][j];
          if (want >= 1e37) {
            EXPECT_GE(got, 1e37) << "cell " << i + 1 << "," << j + 1;
          } else {
            EXPECT_EQ(got, want) << "cell " << i + 1 << "," << j + 1 << " of " << cells[i][j];
          }
        }
    }
  }
}

}  // namespace
}  // namespace vt::test
