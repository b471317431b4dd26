// The main window under the offscreen platform: start-up with a file, the
// filters behind their buttons, the Edit menu's grid commands, and the ego
// scan with its rest and Escape (keys sent through Qt Test).
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "egonet/orb_mainform.h"
#include "platform/forms/components.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"

namespace vt::egonet {
namespace {

const char* const mainformfile =
    "*Ego data\nid age STATE\n1 30 MA\n10 41 NY\n2 22 MA\n"
    "*Alter data\nfrom to trust\n1 A1 3\n2 A1 5\n10 A3 1\n";

class orbmainform : public test::scriptedformtest {
 protected:
  orbmainform() : scriptedformtest("orbmainform") {}
  std::unique_ptr<TMainform> start(const std::string& arg) {
    auto m = std::make_unique<TMainform>(std::vector<std::string>{arg});
    m->show();  // the first activation loads the file
    return m;
  }
  std::string egofile() {
    std::string fn = file("egos.vna");
    std::ofstream(fn, std::ios::binary) << mainformfile;
    return fn;
  }
};

TEST_F(orbmainform, startsonafileornone) {
  auto bad = start(file("nosuch.vna"));
  EXPECT_EQ(bad->data()->egosgrid->rowcount(), 1);
  EXPECT_TRUE(test::shownmessages().empty());
  EXPECT_EQ(bad->form().caption().rfind(" Orbita -- Analysis of Ego Networks -- Version ", 0), 0u);
  EXPECT_EQ(bad->PageControl1->activepage(), bad->InformationTab);
  // Freeze panes on the empty grids fixes nothing.
  bad->Freeze1->click();
  EXPECT_EQ(bad->data()->egosgrid->fixedrows(), 0);
  EXPECT_EQ(bad->data()->egosgrid->fixedcols(), 0);
  bad.reset();

  auto m = start(egofile());
  EXPECT_EQ(m->data()->egosgrid->rowcount(), 4);
  EXPECT_EQ(m->PageControl1->activepage(), m->InformationTab);
  EXPECT_EQ(m->egospanel.records->caption(), "3/3 records.");
  EXPECT_EQ(globaldata, m->data());
}

TEST_F(orbmainform, filterbuttons) {
  auto m = start(egofile());
  m->egospanel.box->settext("age > 25 and\nSTATE = 'MA'");
  m->egospanel.filter->click();
  EXPECT_EQ(m->egospanel.records->caption(), "1/3 records.");  // shown of all
  EXPECT_EQ(m->data()->egosgrid->cell(0, 1), "1");
  m->egospanel.box->settext("stat = 'MA'");
  m->egospanel.filter->click();
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0], "stat = 'MA' is not a legal statement. Check spelling of variables.");
  EXPECT_EQ(m->data()->egosgrid->rowcount(), 2);  // as it was
  m->egospanel.all->click();
  EXPECT_EQ(m->egospanel.box->text(), "");
  EXPECT_EQ(m->egospanel.records->caption(), "3/3 records.");
  m->alterspanel.box->settext("trust >= 3");
  m->alterspanel.filter->click();
  EXPECT_EQ(m->alterspanel.records->caption(), "2/3 records.");
  // The editing mode switches its own tab's grid.
  m->egospanel.mode->setitemindex(0);
  EXPECT_FALSE(m->data()->egosgrid->editing());
  EXPECT_TRUE(m->data()->altersgrid->editing());
}

TEST_F(orbmainform, editmenuongrids) {
  auto m = start(egofile());
  tglobaldata& d = *m->data();
  m->PageControl1->setactivepage(m->EgosTab);
  m->CopyAll1Click();
  EXPECT_EQ(forms::clipboard().astext(), "ID\tage\tSTATE\t\r\n1\t30\tMA\t\r\n2\t22\tMA\t\r\n10\t41\tNY\t\r\n");
  EXPECT_EQ(m->statuspanel1->caption(), "Copied all data to clipboard.");
  // Cut does nothing outside the Measures tab.
  d.egosgrid->setselection({1, 1, 2, 2});
  m->Cut1Click();
  EXPECT_EQ(d.egosgrid->cell(1, 1), "30");
  // Column widths: 20 pixels for every column but the first; x gives 64.
  const int first = d.egosgrid->colwidth(0);
  forms::queue(forms::answerinput("20"));
  m->SetColumnWidths1Click();
  EXPECT_EQ(d.egosgrid->colwidth(0), first);
  EXPECT_EQ(d.egosgrid->colwidth(1), 20);
  EXPECT_EQ(d.egosgrid->colwidth(2), 20);
  forms::queue(forms::answerinput("x"));
  m->SetColumnWidths1Click();
  EXPECT_EQ(d.egosgrid->colwidth(2), 64);
  // Select Col takes the current column from row 0 to the last.
  d.egosgrid->setcurrent(2, 2);
  m->SelectCol1Click();
  EXPECT_EQ(d.egosgrid->selection(), (forms::tgridrect{2, 0, 2, 3}));
  // On the Measures tab Cut clears the cells selected.
  tstringdb& ms = *d.measuresgrid;
  ms.setcolcount(2);
  for (int r = 0; r < ms.rowcount(); ++r) ms.setcell(1, r, r ? "7" : "x:Avg");
  m->PageControl1->setactivepage(m->MeasuresTab);
  ms.setselection({1, 1, 1, 2});
  m->Cut1Click();
  EXPECT_EQ(ms.cell(1, 1), "");
  EXPECT_EQ(ms.cell(1, 3), "7");
  // Freeze panes fixes the first row and column and moves to (1, 1).
  m->Freeze1->click();
  EXPECT_EQ(d.egosgrid->fixedrows(), 1);
  EXPECT_EQ(d.egosgrid->col(), 1);
  EXPECT_EQ(d.egosgrid->row(), 1);
  m->Freeze1->click();
  EXPECT_EQ(d.egosgrid->fixedcols(), 0);
}

TEST_F(orbmainform, saveasksunderafilterandsayswhatitsaved) {
  auto m = start(egofile());
  // No filter: no question, the file dialog, then the status line.
  forms::queue(forms::answerfile(file("plain.vna")));
  m->Save1Click();
  EXPECT_TRUE(test::shownmessages().empty());
  EXPECT_EQ(m->statuspanel1->caption(), "Saved 3 egos, 3 alters and 0 alter-alter ties to " + file("plain.vna") + ".");
  // Under a filter it says so first: Cancel writes nothing, No only what is shown.
  m->egospanel.box->settext("STATE = 'MA'");
  m->egospanel.filter->click();
  forms::queue(forms::answermessage("Cancel"));
  m->Save1Click();
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0].rfind("A filter is on: 2 of 3 egos shown.\nSave all the data?", 0), 0u);
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(file("shown.vna")));
  forms::queue({forms::answermessage("No"), forms::answerfile(file("shown.vna"))});
  m->Save1Click();
  EXPECT_EQ(m->statuspanel1->caption(), "Saved 2 egos, 2 alters and 0 alter-alter ties to " + file("shown.vna") + ".");
  // The default answer keeps everything.
  forms::queue({forms::answermessage("default"), forms::answerfile(file("all.vna"))});
  m->Save1Click();
  EXPECT_EQ(m->statuspanel1->caption(), "Saved 3 egos, 3 alters and 0 alter-alter ties to " + file("all.vna") + ".");
  tglobaldata back({});
  ASSERT_TRUE(back.loadfromvna(file("all.vna")));
  EXPECT_EQ(back.egosgrid->rowcount(), 4);
  EXPECT_EQ(back.altersgrid->rowcount(), 4);
}

struct scancase {
  const char* seconds;
  int rounds;  // of 100 ms, for three egos
};

TEST_F(orbmainform, scanrestsandstopsonescape) {
  auto m = start(egofile());
  int rounds = 0, draws = 0;
  std::vector<std::string> shown;
  m->restround = [&] { ++rounds; };
  m->drawcurrentego = [&] {
    ++draws;
    shown.push_back(m->data()->egos->text(0));
  };
  for (scancase c : {scancase{"0", 0}, scancase{"x", 0}, scancase{"2", 60}, scancase{"1", 30}}) {
    rounds = draws = 0;
    shown.clear();
    m->ScanSeconds->settext(c.seconds);
    m->scanbuttonClick();
    EXPECT_EQ(rounds, c.rounds) << c.seconds;
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "10"})) << c.seconds;
  }
  // Only the egos that pass the filter are scanned.
  m->egospanel.box->settext("STATE = 'MA'");
  m->egospanel.filter->click();
  draws = 0;
  m->scanbuttonClick();
  EXPECT_EQ(draws, 2);
  // Escape during the first rest ends the scan after the first ego.
  m->egospanel.all->click();
  draws = 0;
  m->ScanSeconds->settext("1");
  m->restround = [&] {
    if (++rounds == 1) QTest::keyClick(m->form().window(), Qt::Key_Escape);
  };
  rounds = 0;
  m->scanbuttonClick();
  EXPECT_EQ(draws, 1);
  EXPECT_FALSE(m->stopnow);
}

TEST_F(orbmainform, helpwindows) {
  auto m = start(egofile());
  m->Help2Click();
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0], "Help is not yet available. Maybe you will volunteer to write it?");
  std::string caption;
  forms::queue(forms::answerform("TAboutBox", [&](forms::tform& f) {
    caption = f.caption();
    return forms::mrok;
  }));
  m->About1Click();
  EXPECT_EQ(caption.rfind("Orbita version ", 0), 0u);
  forms::queue(forms::answerform("TDataFormats", [&](forms::tform& f) {
    caption = f.caption();
    return forms::mrok;
  }));
  m->DataFormats1Click();
  EXPECT_EQ(caption, "Orbita Data Formats");
}

}  // namespace
}  // namespace vt::egonet
