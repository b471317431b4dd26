// The label picker, and the services that createmainform hands to the text
// windows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/progress.h"
#include "tests/workbench/shell/shelltest.h"
#include "textforms/shellservices.h"
#include "workbench/shell/selectlabels.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

void setlabels(tstrvec& v, const std::vector<std::string>& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()), true);
  for (std::size_t k = 0; k < l.size(); ++k) v.setvalue(static_cast<std::int32_t>(k + 1), l[k]);
}

class SelectLabels : public shelltest {
 protected:
  void SetUp() override {
    shelltest::SetUp();
    // 5 x 2, row labels (the second empty), no column labels
    tsmatds m;
    ASSERT_TRUE(m.allocsize(5, 2));
    setlabels(m.rdvn, {"ann", "", "cid", "dee", "eve"});
    ASSERT_TRUE(m.save("rows"));
    // 2 x 3 x 3 with column and level labels, no row labels
    tsmat3ds s;
    ASSERT_TRUE(s.allocsize(2, 3, 3));
    setlabels(s.cdvn, {"a", "b", "c"});
    setlabels(s.mdvn, {"friend", "advice", "kin"});
    ASSERT_TRUE(s.save("stack"));
  }
  // Answers the dialog by choosing items (by text or 0-based index) and OK;
  // keeps what the list showed.
  void pick(const std::string& items) {
    forms::queue(forms::answerform("TSelectLabelsDlg", [this, items](forms::tform& f) {
      listed = static_cast<TSelectLabelsDlg&>(f).ulabels->items();
      if (!items.empty()) f.set("ulabels", items);
      return f.press("OKBtn");
    }));
  }
  std::vector<std::string> listed;
};

TEST_F(SelectLabels, ChosenLabelsGiveTheirPositionsFromOne) {
  struct row {
    std::string fname, labtype, choose;
    std::vector<std::string> listed;
    std::string result;
  };
  const std::vector<row> rows = {
      {"rows.##h", "R", "ann,cid", {"ann", "2", "cid", "dee", "eve"}, "1 3 "},
      {"rows.##h", "R", "1,4", {"ann", "2", "cid", "dee", "eve"}, "2 5 "},  // 0-based indices in the script
      {"rows.##h", "r", "", {"ann", "2", "cid", "dee", "eve"}, ""},         // nothing chosen
      {"stack.##h", "C", "c", {"a", "b", "c"}, "3 "},
      {"stack.##h", "B", "a,b,c", {"a", "b", "c"}, "1 2 3 "},
      {"stack.##h", "M", "advice,kin", {"friend", "advice", "kin"}, "2 3 "},
      {"stack", "Matrices", "friend", {"friend", "advice", "kin"}, "1 "},  // only the first character counts
  };
  TSelectLabelsDlg& d = selectlabelsdlg();
  for (const row& r : rows) {
    SCOPED_TRACE(r.fname + " " + r.labtype + " " + r.choose);
    pick(r.choose);
    d.FName = r.fname;
    d.LabType = r.labtype;
    EXPECT_EQ(d.Run(), forms::mrok);
    EXPECT_EQ(listed, r.listed);
    EXPECT_EQ(d.Result, r.result);
    EXPECT_TRUE(shown().empty());
  }
  EXPECT_EQ(d.caption(), "Select Labels");
  EXPECT_TRUE(d.ulabels->multiselect());
}

TEST_F(SelectLabels, ACancelledDialogLeavesResultEmpty) {
  TSelectLabelsDlg& d = selectlabelsdlg();
  d.Result = "9 ";
  forms::queue(forms::answerform("TSelectLabelsDlg", [](forms::tform& f) {
    f.set("ulabels", "ann");
    return forms::mrcancel;
  }));
  d.FName = "rows.##h";
  d.LabType = "R";
  EXPECT_EQ(d.Run(), forms::mrcancel);
  EXPECT_EQ(d.Result, "");
}

TEST_F(SelectLabels, NoLabelsOfThatKindSaysSo) {
  touch(path("work/bad.##h"), "not a header at all");
  touch(path("work/bad.##d"), "");
  struct row {
    std::string fname, labtype;
    std::vector<std::string> messages;
  };
  const std::vector<row> rows = {
      {"rows.##h", "C", {"Error: File does not contain labels."}},
      {"rows.##h", "M", {"Error: File does not contain labels."}},
      {"stack.##h", "R", {"Error: File does not contain labels."}},
      {"rows.##h", "X", {"Error: File does not contain labels."}},
      {"rows.##h", "", {"Error: File does not contain labels."}},
  };
  TSelectLabelsDlg& d = selectlabelsdlg();
  for (const row& r : rows) {
    SCOPED_TRACE(r.fname + " " + r.labtype);
    sys::scriptedhandler().clear();
    d.Result = "stale";
    d.FName = r.fname;
    d.LabType = r.labtype;
    EXPECT_EQ(d.Run(), forms::mrnone);  // no showing: no responder is needed
    EXPECT_EQ(d.Result, "");
    EXPECT_EQ(shown(), r.messages);
    EXPECT_EQ(d.ulabels->count(), 0);
  }
  // a header that cannot be read: the read error, then the same message
  for (const std::string& fname : {std::string("bad.##h"), std::string("absent.##h")}) {
    SCOPED_TRACE(fname);
    sys::scriptedhandler().clear();
    d.FName = fname;
    d.LabType = "R";
    EXPECT_EQ(d.Run(), forms::mrnone);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].rfind("ERROR: ", 0), 0u) << shown()[0];
    EXPECT_EQ(shown()[1], "Error: File does not contain labels.");
    EXPECT_EQ(d.Result, "");
  }
}

TEST_F(SelectLabels, NoDatasetNamedDoesNothing) {
  // Even with a dataset of that name present, these names mean none was given.
  tsmatds m;
  ASSERT_TRUE(m.allocsize(2, 2));
  setlabels(m.rdvn, {"x", "y"});
  ASSERT_TRUE(m.save("SCRATCH"));
  TSelectLabelsDlg& d = selectlabelsdlg();
  for (const std::string& fname : {std::string(), std::string(".##H"), std::string("SCRATCH.##H")}) {
    SCOPED_TRACE(fname);
    d.Result = "stale";
    d.FName = fname;
    d.LabType = "R";
    EXPECT_EQ(d.Run(), forms::mrnone);
    EXPECT_EQ(d.Result, "");
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(forms::transcript().empty());
  }
}

// ---- the services createmainform installs ------------------------------------

class ShellHooks : public shelltest {
 protected:
  void TearDown() override {
    destroymainform();
    clearshellservices();
    sys::setprogress(nullptr);
    shelltest::TearDown();
  }
};

TEST_F(ShellHooks, CreateMainFormInstallsTheServicesAndTheWaitingMonitor) {
  clearshellservices();
  sys::setprogress(nullptr);
  TMainForm& f = createmainform();
  EXPECT_EQ(&sys::progress(), &waitingmonitor());

  // the text save dialog of the main window, with its filter
  EXPECT_EQ(f.TextSaveDialog->filter, textsavefilter);
  std::string fn;
  forms::queue(forms::answerfile(path("work/out.txt")));
  EXPECT_TRUE(runtextsavedialog(fn));
  EXPECT_EQ(fn, path("work/out.txt"));
  EXPECT_EQ(f.TextSaveDialog->filename, fn);
  forms::queue(forms::answercancel());
  fn = "kept";
  EXPECT_FALSE(runtextsavedialog(fn));
  EXPECT_EQ(fn, "kept");

  // the option's tick, both ways
  f.DisplayGraphicalDendrograms1->setchecked(false);
  EXPECT_FALSE(displaygraphicaldendrograms());
  setdisplaygraphicaldendrograms(true);
  EXPECT_TRUE(f.DisplayGraphicalDendrograms1->checked());

  // the default dataset
  shellsetdefaultfile("camp");
  EXPECT_EQ(f.SaveDialog->filename, "camp");
  EXPECT_EQ(lastoutput, "camp");

  // the shared dataset browse: a dataset of the current folder by its bare name
  tsmatds m;
  ASSERT_TRUE(m.allocsize(1, 1));
  ASSERT_TRUE(m.save("camp"));
  forms::tform dlg("TSomeDialog");
  auto* e = dlg.add<forms::tedit>("Edit1");
  forms::queue(forms::answerfile(path("work/camp.##h")));
  shellbrowsedatasetin(*e);
  EXPECT_EQ(e->text(), "camp");

  // the label picker
  ASSERT_TRUE(m.allocsize(3, 1));
  setlabels(m.rdvn, {"p", "q", "r"});
  ASSERT_TRUE(m.save("labelled"));
  forms::queue(forms::answerform("TSelectLabelsDlg", [](forms::tform& d) {
    d.set("ulabels", "q,r");
    return d.press("OKBtn");
  }));
  std::string result;
  EXPECT_TRUE(shellselectlabels("labelled.##h", "R", result));
  EXPECT_EQ(result, "2 3 ");
  EXPECT_EQ(forms::pendinganswers(), 0u);

  // once the window is gone the services are harmless
  destroymainform();
  fn.clear();
  EXPECT_FALSE(runtextsavedialog(fn));
  EXPECT_FALSE(displaygraphicaldendrograms());
  setdisplaygraphicaldendrograms(true);
}

}  // namespace
}  // namespace vt::test
