// The menu table, the menus generated from it and the handlers' two steps
// after a command (recording, default file).
#include <map>
#include <set>

#include <filesystem>
#include <fstream>

#include "core/names/ufilenames.h"
#include "tests/support/literalds.h"
#include "tests/workbench/shell/shelltest.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainmenu.h"
#include "workbench/shell/menutable.h"
#include "workbench/workbenchcommands.h"

namespace vt::test {
namespace {

using namespace vt::forms;

// Folds the 26 ASCII capitals only and passes every other byte through, so the result does not
// depend on the locale. "Exit1Click" becomes "exit1click". The argument is a copy, so the caller's
// string stays as it was.
std::string folded(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// One pass over the table checks that its rows and the published handlers agree. Each handler must
// occur once whatever its case, be published, and lead back to its own row.
TEST(MenuTable, HandlersAreUniqueAndPublished) {
  std::set<std::string> seen;
  int items = 0, menuless = 0;
  for (const menuentry& e : menutable()) {
    (*e.path ? items : menuless)++;
    // A row without a handler only shapes the menu, so it needs a path and may have nothing to
    // record. The continue also keeps its empty name out of the set, where a second such row would
    // count as a duplicate.
    if (!*e.handler) {
      EXPECT_TRUE(*e.path) << "a row without item and handler";
      EXPECT_TRUE(e.action == menuaction::submenu || e.action == menuaction::nothing) << e.path;
      EXPECT_STREQ(e.record, "") << e.path;
      continue;
    }
    // The second member of insert's result is false when the name is already in the set. Folding
    // first makes names that differ only in case collide, because the lookup below takes them as
    // one.
    EXPECT_TRUE(seen.insert(folded(e.handler)).second) << e.handler;
    EXPECT_TRUE(publishedhandlers().contains(e.handler)) << e.handler;
    // Addresses are compared, so the lookup has to return this very row and not an equal copy.
    // Passing the folded name shows that case does not matter to it.
    EXPECT_EQ(findmenuentry(folded(e.handler)), &e);
  }
  // The handlers that no item is bound to.
  EXPECT_EQ(menuless, 31);
  EXPECT_EQ(findmenuentry("NoSuch1Click"), nullptr);
}

// Rows copied from the menu descriptions, quirks included.
TEST(MenuTable, EntriesKeepTheirCaptionsShortcutsAndRecords) {
  // The expected columns of one row. In a path " > " separates the levels and "&" marks a
  // caption's access key; an empty path stands for a handler that no item is bound to.
  struct row {
    const char* handler;
    const char* path;
    const char* shortcut;
    bool hidden;
    const char* record;
    defaultfile deffile;
  };
  // Neither shortcuts nor records follow a simple rule here. Ctrl+T and F1 each occur on two rows,
  // so a shortcut does not identify a row, and Normalize1Click keeps its capitals in the record
  // while other records are lower case.
  const row rows[] = {
      {"SetDefaultDir1Click", "&File > Change Default &Folder", "Ctrl+F", false, "setdefaultdir1click",
       defaultfile::none},
      {"Exit1Click", "&File > &Exit", "Alt+X", false, "", defaultfile::none},
      {"Matrixwfixedmarginals1Click", "&Data > &Random > Matrix w/ fixed marginals", "", false,
       "matrixwfixedmarginals1click", defaultfile::none},
      {"DescribeTextFile1Click", "&Data > &Import text file > Describe Text File", "", true, "describetextfile1click",
       defaultfile::none},
      {"DL1Click", "&Data > &Import text file > &DL ...", "Ctrl+I", false, "", defaultfile::lastoutput},
      {"Transpose1Click", "&Data > &Transpose", "Ctrl+T", false, "transpose1click", defaultfile::lastoutput},
      {"ranspose1Click", "Trans&form > &Transpose", "Ctrl+T", false, "ranspose1click", defaultfile::lastoutput},
      {"Normalize1Click", "Trans&form > &Normalize ...", "Ctrl+Alt+N", false, "Normalize1Click",
       defaultfile::lastoutput},
      {"Draw1Click", "&Tools > Scatter&plot > &Draw ...", "", false, "", defaultfile::empty},
      {"Experimental1Click", "&Tools > Experimental", "", true, "", defaultfile::none},
      {"Standard1Click", "&Network > Ro&les && Positions > &Structural > Concor > Interactive", "F1", false,
       "standard1click", defaultfile::none},
      {"DenVarClumpiness1Click", "&Network > &Cohesion > DenVar Clumpiness", "", true, "", defaultfile::none},
      {"Degree1Click", "&Network > Cen&trality and Power > &Degree ...", "", false, "degree1click",
       defaultfile::lastoutput},
      {"Eigenvector1Click", "&Network > Cen&trality and Power > &Eigenvector ...", "", false, "eigenvector1click",
       defaultfile::returned},
      {"Partition2Click", "&Network > &Compare aggregate proximity matrices  > Partition", "", false, "",
       defaultfile::lastoutput},
      {"Repeat1Click", "&Options > Repeat command", "Alt+Backspace", false, "", defaultfile::none},
      {"HelpTopics1Click", "&Help > &Help Topics", "F1", false, "", defaultfile::none},
      {"About1Click", "&Help > &About", "", false, "about1click", defaultfile::none},
      {"Dissimilatities1Click", "", "", false, "dissimilatities1click", defaultfile::none},
      {"Allpaths1Click", "", "", false, "allpaths1click", defaultfile::lastoutput},
  };
  for (const row& r : rows) {
    const menuentry* e = findmenuentry(r.handler);
    // The fatal form ends the test at a missing row, since the checks below dereference the
    // pointer. They compare characters, case included, so a record with changed capitals fails.
    ASSERT_NE(e, nullptr) << r.handler;
    EXPECT_STREQ(e->path, r.path) << r.handler;
    EXPECT_STREQ(e->shortcut, r.shortcut) << r.handler;
    EXPECT_EQ(e->hidden, r.hidden) << r.handler;
    EXPECT_STREQ(e->record, r.record) << r.handler;
    EXPECT_EQ(e->deffile, r.deffile) << r.handler;
  }
  // The readable path drops the access-key marks and the extra space before ">" in this row's raw
  // path. In the next one "&&" comes out as a single "&", so "Ro&les && Positions" reads "Roles &
  // Positions".
  EXPECT_EQ(menupathtext(*findmenuentry("Partition2Click")),
            "Network > Compare aggregate proximity matrices > Partition");
  EXPECT_EQ(menupathtext(*findmenuentry("Standard1Click")),
            "Network > Roles & Positions > Structural > Concor > Interactive");
}

class Menus : public shelltest {};

// The menu bar, walked depth first, lists the table's items in order with
// their shortcut and visibility; a later item of the same path takes the
// sub-items that follow it.
TEST_F(Menus, TheMenuBarFollowsTheTable) {
  TMainForm& f = make();
  std::vector<std::string> top, walked, expected;
  // The lambda calls itself, which needs a named std::function captured by reference. It takes the
  // common holder type, so the bar and its items go through the same code, and it adds an item
  // before going into its children, which gives the table's order.
  std::function<void(tmenuholder*, const std::string&)> walk = [&](tmenuholder* m, const std::string& path) {
    for (int i = 0; i < m->count(); ++i) {
      tmenuitem* it = m->item(i);
      std::string p = path.empty() ? it->caption() : path + " > " + it->caption();
      // Items directly on the bar have an empty parent path and are left out here; their captions
      // are compared on their own below. Exit gives "&File > &Exit | Alt+X", and an item without a
      // shortcut ends after the bar and its space.
      if (!path.empty()) walked.push_back(p + " | " + it->shortcut() + (it->visible() ? "" : " | hidden"));
      walk(it, p);
    }
  };
  for (int i = 0; i < f.MainMenu->count(); ++i) top.push_back(f.MainMenu->item(i)->caption());
  walk(f.MainMenu, "");
  // Builds the same text from the rows, in table order. The vectors are compared element by
  // element, so a moved row fails just as a missing one does.
  for (const menuentry& e : menutable())
    if (*e.path) expected.push_back(std::string(e.path) + " | " + e.shortcut + (e.hidden ? " | hidden" : ""));
  EXPECT_EQ(top, (std::vector<std::string>{"&File", "&Data", "Trans&form", "&Tools", "&Network", "&Visualize",
                                           "&Options", "&Help"}));
  EXPECT_EQ(walked, expected);

  // The cast gives null both for an unknown name and for a component that is no menu item, so one
  // assertion covers both cases.
  auto* scatter = dynamic_cast<tmenuitem*>(f.findcomponent("Scatterplot2"));
  ASSERT_NE(scatter, nullptr);
  EXPECT_EQ(scatter->count(), 0);
  EXPECT_TRUE(scatter->visible());
  auto* viewer = dynamic_cast<tmenuitem*>(f.findcomponent("Viewer1"));
  ASSERT_NE(viewer, nullptr);
  EXPECT_FALSE(dynamic_cast<tmenuitem*>(viewer->parentitem())->visible());
}

// With a stand-in command behind every handler, each handler records its
// entry's text and passes on the entry's default file after the command.
TEST_F(Menus, EveryHandlerRecordsAndPassesOnItsDefaultFile) {
  TMainForm& f = make();
  for (const menuentry& e : menutable()) {
    if (!*e.handler) continue;
    std::string h = e.handler;
    // The command outlives this pass of the loop, so it holds its own copy of the name. It leaves
    // one text in lastoutput and returns another, which lets the check below tell the two sources
    // of a default file apart.
    publishcommand(h, [h](TMainForm&) {
      lastoutput = "left-by-" + h;
      return "returned-by-" + h;
    });
  }
  for (const menuentry& e : menutable()) {
    if (!*e.handler || e.action == menuaction::own) continue;  // the shell's own commands run for real
    // A marker that a row with defaultfile::none must leave in place. It is set again for each row
    // because the previous run may have replaced it.
    f.SaveDialog->filename = "before";
    // The list of recent commands grows from row to row, so growth is measured against its length
    // just before the run: one more with a record text, none without.
    std::size_t before = f.recentcommands().size();
    ASSERT_TRUE(f.runhandler(e.handler));
    // A row with the action "as" runs its target's command, so the texts left behind carry the
    // target's name, while the record and the kind of default file still come from the row itself.
    std::string ran = e.action == menuaction::as ? e.target : e.handler;
    if (*e.record) {
      ASSERT_EQ(f.recentcommands().size(), before + 1) << e.handler;
      EXPECT_EQ(f.getlastprocedure(), e.record) << e.handler;
    } else {
      EXPECT_EQ(f.recentcommands().size(), before) << e.handler;
    }
    // With ran "A", the four kinds expect "before", "left-by-A", "returned-by-A" and an empty
    // name. A kind added to the enum needs an entry here, as at() throws for a key it lacks.
    const std::map<defaultfile, std::string> passed = {{defaultfile::none, "before"},
                                                       {defaultfile::lastoutput, "left-by-" + ran},
                                                       {defaultfile::returned, "returned-by-" + ran},
                                                       {defaultfile::empty, ""}};
    EXPECT_EQ(f.SaveDialog->filename, passed.at(e.deffile)) << e.handler;
  }
}

// The real commands behind a few rows: what the shell offers afterwards as
// the default file is what the row's default-file column says, the dataset
// the run produced where it names one (the imports and the older distance
// command leave theirs in lastoutput) and the earlier name where it says
// none.
TEST_F(Menus, RealCommandsLeaveTheDefaultFileOfTheirRow) {
  registerworkbenchcommands();
  TMainForm& f = make();
  f.FormActivate();
  std::filesystem::copy_file(std::string(VT_SHELLTESTDATA) + "/abc.dl", path("work/abc.dl"));
  // Binary mode keeps the line ends as written on every platform. The network has two vertices and
  // one arc, from 1 to 2.
  std::ofstream(path("work/g.net"), std::ios::binary) << "*Vertices 2\n1 \"a\"\n2 \"b\"\n*Arcs\n1 2 1\n";
  // A symmetric matrix of four nodes: the first three are all tied to each other, and the fourth
  // is tied to the third only.
  writeliteraldataset(path("work/kite"), levels{{{0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 1}, {0, 0, 1, 0}}});
  struct row {
    const char* handler;
    defaultfile deffile;
    const char* answers;
    const char* offered;  // the dataset offered afterwards, by its bare name
  };
  // Each script names the form it expects, fills its boxes and presses a button. Distance1Click
  // writes two datasets, and the one offered afterwards has to be the distances, kitegeo, not
  // kitefreq.
  const row rows[] = {
      {"DL1Click", defaultfile::lastoutput,
       "form TImportdldlg\nset \"Input text file in DL format\" = abc.dl\npress OK\n", "abc"},
      {"Pajek2Click", defaultfile::lastoutput, "form TImportPajekDlg\nset pifn = g.net\npress OkBtn\n", "g"},
      {"Distance1Click", defaultfile::lastoutput,
       "form TConnectionsDlg\nset \"Input dataset:\" = kite\nset \"Output Distances:\" = kitegeo\n"
       "set \"Output Frequencies:\" = kitefreq\npress OK\n",
       "kitegeo"},
      {"newOverallDensity1Click", defaultfile::none,
       "form TNetworkDensity\nset \"Network Dataset:\" = kite\npress OK\n", "before"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.handler);
    ASSERT_EQ(findmenuentry(r.handler)->deffile, r.deffile);
    f.SaveDialog->filename = "before";
    // The answers must be queued before the handler runs, because its form takes them from there.
    // The count of zero afterwards shows that the form used them all and that none is left for the
    // next row.
    forms::queueanswers(r.answers);
    ASSERT_TRUE(f.runhandler(r.handler));
    EXPECT_EQ(forms::pendinganswers(), 0u);
    EXPECT_EQ(nameonly(f.SaveDialog->filename), r.offered);
    // The bare name hides folder and extension, so for these rows the full text is compared with
    // lastoutput as well.
    if (r.deffile == defaultfile::lastoutput) {
      EXPECT_EQ(f.SaveDialog->filename, lastoutput);
    }
  }
  EXPECT_TRUE(shown().empty()) << shown().front();
}

// Every item that runs or shows something has its command: none falls
// back to the "not yet available" box.
TEST_F(Menus, EveryItemHasItsCommand) {
  registerworkbenchcommands();
  for (const menuentry& e : menutable()) {
    // Only the lookup is tested and no command runs. Submenus and rows that do nothing are passed
    // over, since they have no command to find.
    if (!*e.handler || e.action == menuaction::submenu || e.action == menuaction::nothing) continue;
    // A row that runs as another handler needs that one's command.
    EXPECT_NE(findcommand(e.action == menuaction::as ? e.target : e.handler), nullptr) << e.handler;
  }
}

// The handler is still known without its command, so running it succeeds, in any case of letters.
// It shows the message with the item's readable path, records nothing and leaves lastoutput alone.
TEST_F(Menus, AnUnbuiltCommandSaysSoAndChangesNothing) {
  TMainForm& f = make();
  lastoutput = "camp";
  removecommand("Metis1Click");
  ASSERT_TRUE(f.runhandler("metis1click"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Data > Export > Metis is not yet available in this version."}));
  EXPECT_TRUE(f.recentcommands().empty());
  EXPECT_EQ(lastoutput, "camp");
  // Here the message names the handler itself instead of a menu path.
  EXPECT_EQ(notyetavailable("Walks1Click"), "Walks1Click is not yet available in this version.");
}

TEST_F(Menus, ItemsRunTheirHandlers) {
  TMainForm& f = make();
  int runs = 0;
  publishcommand("Degree1Click", [&runs](TMainForm&) {
    ++runs;
    return std::string();
  });
  // Pressing the item has to reach the command through the handler exactly once. The recorded text
  // is the row's lower-case one, not the name the command was published under.
  f.find("Degree1").scriptpress();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(f.recentcommands(), std::vector<std::string>{"degree1click"});
  // The Options items toggle their flags through the shell's own commands.
  bool was = f.DisplayFullPathnames1->checked();
  // Comparing with the earlier state keeps the test independent of whether the option starts on or
  // off. The global flag must then agree with the check mark.
  f.DisplayFullPathnames1->click();
  EXPECT_NE(f.DisplayFullPathnames1->checked(), was);
  EXPECT_EQ(fullpathnames, f.DisplayFullPathnames1->checked());
}

}  // namespace
}  // namespace vt::test
