#include <cctype>

#include "shelltest.h"
#include "workbench/shell/stddialogs.h"

using namespace vt;
using namespace vt::forms;

namespace {
using StdDialogs = vt::test::ShellDialogs;
}

TEST_F(StdDialogs, TheSharedDialogsAsSetUp) {
  TStdDialogs& d = stddialogs();
  EXPECT_EQ(&d, &stddialogs());
  EXPECT_EQ(d.OpenDatasetDlg->filter, "Datasets|*.##h");
  EXPECT_EQ(d.SaveDatasetDlg->defaultext, ".##h");
  EXPECT_EQ(d.OpenTextDlg->filter, "Text files|*.txt;*.prn;*.dat;*.net;*.clu;*.vna|All files|*.*");
  EXPECT_EQ(d.SaveTextDlg->filter, "Text files|*.txt;*.dl;*.net;*.clu;*.vec;*.dat|All files|*.*");
  EXPECT_EQ(d.NewSaveTextDlg->defaultext, ".txt");
  EXPECT_FALSE(d.SaveDatasetDlg->options & ofoverwriteprompt);
  EXPECT_TRUE(d.OpenDatasetDlg->options & ofnochangedir);
  EXPECT_FALSE(d.OpenDatasetDlg->options & ofallowmultiselect);
}

TEST_F(StdDialogs, CommaTextQuotesNamesWithBlanksCommasAndQuotes) {
  EXPECT_EQ(commatext({"/a/x.##h"}), "/a/x.##h");
  EXPECT_EQ(commatext({"a", "b c", "d,e", "f\"g"}), "a,\"b c\",\"d,e\",\"f\"\"g\"");
  EXPECT_EQ(commatext({}), "");
}

TEST_F(StdDialogs, DatasetBrowseTakesSeveralFilesOnlyWhenTheCallerAsks) {
  TStdDialogs& d = stddialogs();
  tform host("THost");
  tedit* box = host.add<tedit>("Edit1", "before");
  makedataset(here.file("a"));
  makedataset(here.file("b"));
  makedataset(here.file("my camp"));

  queue(answerfiles({"a", "b"}));
  browsedatasetin(*box, ofallowmultiselect);
  EXPECT_EQ(box->text(), cwd + "/a.##h," + cwd + "/b.##h");  // a list keeps its folders
  ASSERT_EQ(d.OpenDatasetDlg->files.size(), 2u);
  EXPECT_FALSE(d.OpenDatasetDlg->options & ofallowmultiselect);  // put back after the call

  // A later single-dataset box refuses a list.
  queue(answerfiles({"a", "b"}));
  EXPECT_THROW(browsedatasetin(*box), escript);
  EXPECT_FALSE(d.OpenDatasetDlg->options & ofallowmultiselect);

  // One name with a blank comes out of the comma text without its quotes.
  forms::resetscript();
  queue(answerfile("my camp"));
  browsedatasetin(*box);
  EXPECT_EQ(box->text(), "my camp");
  EXPECT_EQ(box->selstart(), 7);

  // A different letter case of the current folder still counts as here.
  std::string upper = cwd;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  queue(answerfile(upper + "/a.##h"));
  browsedatasetin(*box);
  EXPECT_EQ(box->text(), "a");

  queue(answercancel());
  browsedatasetin(*box);
  EXPECT_EQ(box->text(), "a");
  EXPECT_EQ(transcripttext(), "opendialog \"\" -> \"" + cwd +
                                  "/my camp.##h\"\n"
                                  "opendialog \"\" -> \"" +
                                  upper +
                                  "/a.##h\"\n"
                                  "opendialog \"\" -> cancel\n");
}

TEST_F(StdDialogs, TextBrowseShowsOneFileByTheNamingOptionAndKeepsItsOptions) {
  TStdDialogs& d = stddialogs();
  tform host("THost");
  tedit* box = host.add<tedit>("Edit1");
  touch(here.file("notes.txt"));
  touch(here.file("more.txt"));

  fullpathnames = true;
  queue(answerfile("notes.txt"));
  browsetextin(*box);
  EXPECT_EQ(box->text(), cwd + "/notes.txt");

  fullpathnames = false;
  queue(answerfile("notes"));  // the default extension is added
  browsetextin(*box);
  EXPECT_EQ(box->text(), "notes.txt");

  queue(answerfiles({"notes.txt", "more.txt"}));
  browsetextin(*box, ofallowmultiselect);
  EXPECT_EQ(box->text(), cwd + "/notes.txt," + cwd + "/more.txt");
  EXPECT_FALSE(d.OpenTextDlg->options & ofallowmultiselect);

  // The text save dialog has no default extension: the name as chosen.
  queue(answerfile("report.dl"));
  browsetextout(*box);
  EXPECT_EQ(box->text(), "report.dl");
}
