// End to end: datasets whose headers promise what their data files cannot
// hold, whose cell types no reader knows, or whose matrices have no columns,
// through the commands that read them. Each gets the load's message (or the
// command's own refusal), nothing is saved, and the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "tests/core/testbytes.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

using hostilevtrun = vtrunner;

// Each dataset is a header with an empty data file. One run drives all the commands, then the
// messages it printed and the file names in work are compared with what was expected.
TEST_F(hostilevtrun, HostileDatasetsAreRefusedAndNothingIsSaved) {
  auto dataset = [&](const std::string& name, const bytes& header) {
    writebytes(path("work/" + name + ".##h"), header);
    // Zero bytes of data, so a header that promises even one cell promises too much.
    writebytes(path("work/" + name + ".##d"), {});
  };
  // Two dimensions, columns before rows: 0 columns by 5 rows. No cells are promised, so the empty
  // data file is long enough and the refusal is about the shape.
  dataset("zerocols", bb().dated(3).u8(singledt).i16(2).i16(0).i16(5).shorttext("").u8(0).u8(0).b);
  // 32767 is the largest signed 16-bit size; squared it gives 1,073,676,289 cells.
  dataset("huge", bb().dated(3).u8(singledt).i16(2).i16(32767).i16(32767).shorttext("").u8(0).u8(0).b);
  dataset("bool300", bb().dated(3).u8(booleandt).i16(2).i16(300).i16(300).shorttext("").u8(0).u8(0).b);
  // Three dimensions, hence a third closing zero byte. The data file is too short here as well,
  // yet the expected message names the type.
  dataset("code200", bb().dated(3).u8(200).i16(3).i16(1000).i16(1000).i16(32767).shorttext("").u8(0).u8(0).u8(0).b);
  // This header form has 32-bit sizes: 100000 * 100000 is 10^10 cells, a count that no longer fits
  // in 32 bits.
  dataset("wide", bb().shorttext("vtr61").u8(singledt).i16(2).i32(100000).i32(100000).shorttext("").u8(0).u8(0).b);

  struct step {
    const char* handler;
    const char* form;
    const char* field;
    const char* input;
    const char* message;
  };
  // The wording follows the dataset, not the command: huge goes through four commands and code200
  // through three, each with one text.
  const std::vector<step> steps = {
      {"Closeness1Click", "Taskcloseness", "Input Dataset: ", "zerocols",
       "ERROR: File zerocols does not contain a square matrix."},
      {"Nodes1Click", "TFreeBetweenDlg", "Input dataset:", "zerocols",
       "ERROR: File zerocols does not contain a square matrix."},
      {"newOverallDensity1Click", "TNetworkDensity", "Network Dataset:", "bool300",
       "ERROR: Cannot read dataset bool300: the data file is shorter than its header says."},
      {"newOverallDensity1Click", "TNetworkDensity", "Network Dataset:", "code200",
       "ERROR: Cannot read dataset code200: its values of type 200 cannot be read."},
      {"GeodesicDistances1Click", "TGeodesicDistances", "Input dataset:", "code200",
       "ERROR: Cannot read dataset code200: its values of type 200 cannot be read."},
      {"Closeness1Click", "Taskcloseness", "Input Dataset: ", "huge",
       "ERROR: Cannot read dataset huge: the data file is shorter than its header says."},
      {"Nodes1Click", "TFreeBetweenDlg", "Input dataset:", "huge",
       "ERROR: Cannot read dataset huge: the data file is shorter than its header says."},
      {"newOverallDensity1Click", "TNetworkDensity", "Network Dataset:", "wide",
       "ERROR: Cannot read dataset wide: the data file is shorter than its header says."},
      {"Corvathpower1Click", "TCorvathPower", "Weighted Tie Network:", "huge",
       "ERROR: Cannot read dataset huge: the data file is shorter than its header says."},
      {"ProspectsLevers1Click", "TProspectsAndLevers", "Input Network Dataset:", "code200",
       "ERROR: Cannot read dataset code200: its values of type 200 cannot be read."},
      {"CategoricalCorePeriphery1Click", "Ttwomodecatcpdlg", "Input Dataset: ", "huge",
       "ERROR: Cannot read dataset huge: the data file is shorter than its header says."},
  };
  std::string answers;
  std::vector<std::string> handlers;
  std::string want;
  // One pass fills all three lists, so the nth handler meets the nth block of answers and the nth
  // expected message. A new step needs only a new row in the table.
  for (const step& s : steps) {
    answers += std::string("form ") + s.form + "\nset \"" + s.field + "\" = " + s.input + "\npress OK\n";
    handlers.push_back(s.handler);
    want += std::string("=== message ") + s.message + "\n";
  }
  std::ofstream(path("answers.txt")) << answers;
  std::vector<std::string> names;
  // Must be listed before the run, to have something to compare with afterwards.
  for (const auto& e : std::filesystem::directory_iterator(path("work"))) names.push_back(e.path().filename());
  result r = run(path("answers.txt"), handlers);
  EXPECT_EQ(r.code, 0) << r.err;
  std::string messages;
  // Collects each message line with its newline, in order of output. Searching on from the end of
  // the line moves past the marker just found; without that the loop would not end.
  for (std::size_t p = 0; (p = r.out.find("=== message ", p)) != std::string::npos;) {
    const std::size_t end = r.out.find('\n', p);
    messages += r.out.substr(p, end - p + 1);
    p = end;
  }
  // Whole-text comparison: a missing, extra or reordered message fails too.
  EXPECT_EQ(messages, want) << r.out;
  std::vector<std::string> after;
  for (const auto& e : std::filesystem::directory_iterator(path("work"))) after.push_back(e.path().filename());
  // directory_iterator promises no order, so both lists are sorted before they are compared.
  std::sort(names.begin(), names.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, names);  // no dataset was saved
}

}  // namespace
}  // namespace vt::test
