// End to end: a blank input or output name in any dialog is refused with its
// message, the dialog stays open (Cancel then ends it) and nothing is read
// or written.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Drives the real program once per table row: the fixture turns a row into an answers file, runs
// its handler and compares exit code, output and the working folder with what was expected. One
// successful import first makes the dataset that later rows name, and a snapshot taken after it is
// the yardstick for every row.
class blanknames : public vtrunner {
 protected:
  // Every file of the working folder with its bytes.
  std::map<std::string, std::string> workfiles() const {
    std::map<std::string, std::string> out;
    // Keyed by file name, so two snapshots compare equal whatever order the directory is listed
    // in.
    for (const auto& e : fs::directory_iterator(path("work"))) out[e.path().filename().string()] = readfile(e.path());
    return out;
  }
  // Replaces the previous answers. The file lies beside the work folder, not in it, so rewriting
  // it never shows up in workfiles().
  void answers(const std::string& text) const { std::ofstream(path("answers.txt"), std::ios::binary) << text; }
};

struct blanknamecase {
  const char* handler;
  const char* form;
  // Each line must end in a newline, because "press" is appended straight after it. A box is given
  // by its caption, quoted, or by its component name, as in OldFn.
  const char* sets;  // answer lines before OK
  const char* ok;    // the OK button's caption
  const char* message;
};

const char* const blankinputmessage = "ERROR: The input dataset name is blank.";
const char* const blankoutputmessage = "ERROR: The output dataset name is blank.";

// A row that blanks the output name first gives a usable input, abc or abc.dl, so that the
// output's message is the one expected and not the input's. Blank covers both "" and a name of
// blanks only.
const blanknamecase blanknamecases[] = {
    {"DL1Click", "TImportdldlg", "set \"Input text file in DL format\" = \"\"\n", "OK",
     "ERROR: The input file name is blank."},
    {"DL1Click", "TImportdldlg", "set \"Input text file in DL format\" = abc.dl\nset OutputFn = \"  \"\n", "OK",
     blankoutputmessage},
    {"newOverallDensity1Click", "TNetworkDensity", "set \"Network Dataset:\" = \"\"\n", "OK", blankinputmessage},
    {"newOverallDensity1Click", "TNetworkDensity", "set \"Network Dataset:\" = abc\nset \"Output densities:\" = \"\"\n",
     "OK", blankoutputmessage},
    {"GeodesicDistances1Click", "TGeodesicDistances", "set \"Input dataset:\" = \" \"\n", "OK", blankinputmessage},
    {"GeodesicDistances1Click", "TGeodesicDistances", "set \"Input dataset:\" = abc\nset \"Output Dataset:\" = \"\"\n",
     "OK", blankoutputmessage},
    {"Degree1Click", "TFreeDegDlg", "set \"Input dataset:\" = \"\"\n", "OK", blankinputmessage},
    {"Degree1Click", "TFreeDegDlg", "set \"Input dataset:\" = abc\nset \"Output dataset:\" = \"\"\n", "OK",
     blankoutputmessage},
    {"Closeness1Click", "Taskcloseness", "set \"Input Dataset: \" = \"\"\n", "OK", blankinputmessage},
    {"Closeness1Click", "Taskcloseness", "set \"Input Dataset: \" = abc\nset \"Output Dataset: \" = \"\"\n", "OK",
     blankoutputmessage},
    {"Nodes1Click", "TFreeBetweenDlg", "set \"Input dataset:\" = \"\"\n", "OK", blankinputmessage},
    {"Nodes1Click", "TFreeBetweenDlg", "set \"Input dataset:\" = abc\nset \"Output dataset:\" = \"\"\n", "OK",
     blankoutputmessage},
    {"Lines1Click", "Taskedgebetweenness", "set \"Input Dataset: \" = \"\"\n", "OK", blankinputmessage},
    {"Lines1Click", "Taskedgebetweenness", "set \"Input Dataset: \" = abc\nset \"Output Dataset: \" = \"\"\n", "OK",
     blankoutputmessage},
    {"Copy1Click", "TCopyFileDlg", "set OldFn = \"\"\n", "OK", "ERROR: The original dataset name is blank."},
    {"Copy1Click", "TCopyFileDlg", "set OldFn = abc\nset NewFn = \"\"\n", "OK",
     "ERROR: The new dataset name is blank."},
    {"RenameVantorFile1Click", "TRenameFileDlg", "set OldFn = abc\nset NewFn = \"\"\n", "OK",
     "ERROR: The new dataset name is blank."},
    {"DescribeTextFile1Click", "TTextfileDesc", "set Inputfn = \"\"\n", "OK", "ERROR: The input file name is blank."},
};

TEST_F(blanknames, EveryDialogRefusesABlankNameAndWritesNothing) {
  copyin(std::string(VT_SHELLTESTDATA), {"abc.dl"});
  answers("form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n");
  ASSERT_EQ(run(path("answers.txt"), {"DL1Click"}).code, 0);
  const auto before = workfiles();
  // Without this dataset the rows naming abc would not start from an existing input.
  ASSERT_TRUE(before.count("abc.##h"));

  // The snapshot is not retaken between rows, so a file written by one row also fails the rows
  // after it.
  for (const auto& c : blanknamecases) {
    SCOPED_TRACE(std::string(c.handler) + ": " + c.sets);
    // OK is refused; the same showing takes the Cancel that follows.
    answers(std::string("form ") + c.form + "\n" + c.sets + "press " + c.ok + "\nform " + c.form + "\nclose\n");
    result r = run(path("answers.txt"), {c.handler});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole output is compared: a second message box, or any log text, fails the row.
    EXPECT_EQ(r.out, std::string("=== message ") + c.message + "\n");
    // Names and bytes are both compared, so an added, removed or altered file is caught.
    EXPECT_EQ(workfiles(), before);
  }
}

}  // namespace
}  // namespace vt::test
