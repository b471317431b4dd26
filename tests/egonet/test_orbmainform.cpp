// The main window under the offscreen platform: start-up with a file, the
// filters behind their buttons, the Edit menu's grid commands, and the ego
// scan with its rest and Escape (keys sent through Qt Test).
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "egonet/orb_mainform.h"
#include "platform/forms/application.h"
#include "platform/forms/imagebox.h"
#include "platform/excel/workbook.h"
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
  EXPECT_EQ(bad->Pages->activepage(), bad->InformationTab);
  // Freeze panes on the empty grids fixes nothing.
  bad->Freeze1->click();
  EXPECT_EQ(bad->data()->egosgrid->fixedrows(), 0);
  EXPECT_EQ(bad->data()->egosgrid->fixedcols(), 0);
  bad.reset();

  auto m = start(egofile());
  EXPECT_EQ(m->data()->egosgrid->rowcount(), 4);
  EXPECT_EQ(m->Pages->activepage(), m->InformationTab);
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
  m->Pages->setactivepage(m->EgosTab);
  m->CopyAll1Click();
  EXPECT_EQ(forms::clipboard().astext(), "ID\tage\tSTATE\t\r\n1\t30\tMA\t\r\n2\t22\tMA\t\r\n10\t41\tNY\t\r\n");
  EXPECT_EQ(m->statuspanel1->caption(), "Copied all data to clipboard.");
  // Cut does nothing outside the Measures tab.
  d.egosgrid->setselection({1, 1, 2, 2});
  m->Cut1Click();
  EXPECT_EQ(d.egosgrid->cell(1, 1), "30");
  // Column widths: 20 pixels for every column but the first; an empty
  // answer gives 64; x, 0 and a width past 4096 are refused naming the
  // question, which comes back, and Cancel then leaves the widths.
  const int first = d.egosgrid->colwidth(0);
  forms::queue(forms::answerinput("20"));
  m->SetColumnWidths1Click();
  EXPECT_EQ(d.egosgrid->colwidth(0), first);
  EXPECT_EQ(d.egosgrid->colwidth(1), 20);
  EXPECT_EQ(d.egosgrid->colwidth(2), 20);
  for (const char* t : {"x", "2.5", "0", "4097"}) {
    sys::scriptedhandler().shown.clear();
    forms::queue({forms::answerinput(t), forms::answercancel()});
    m->SetColumnWidths1Click();
    EXPECT_EQ(d.egosgrid->colwidth(2), 20) << t;
    EXPECT_EQ(
        test::shownmessages(),
        std::vector<std::string>{std::string("Desired Width (default=64): not a whole number from 1 to 4096: ") + t})
        << t;
  }
  forms::queue(forms::answerinput(""));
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
  m->Pages->setactivepage(m->MeasuresTab);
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

// Ego 2 (age missing) fails "age > 25"; its alters 2->A1 and 2->A4 and the
// ties A1-A4 and 2-A4, which only its network holds, go with it.
const char* const filteredsavefile =
    "*Ego data\nid age\n1 30\n2 .\n10 41\n"
    "*Alter data\nfrom to closeness\n1 A1 3\n1 A2 1\n2 A1 2\n2 A4 4\n10 A3 5\n"
    "*Alter-Alter Ties\nfrom to strength\nA1 A2 1\nA1 A4 2\n2 A4 3\nA3 A9 4\n";

struct savecase {
  const char* type;  // of the Save Data dialog
  const char* answer;
  const char* file;
  int egos, alters, alterties;  // -1: not in the format
};

TEST_F(orbmainform, saveunderafilterasksineveryformat) {
  std::string fn = file("f.vna");
  std::ofstream(fn, std::ios::binary) << filteredsavefile;
  auto m = start(fn);
  tglobaldata& d = *m->data();
  m->egospanel.box->settext("age > 25");
  m->egospanel.filter->click();
  ASSERT_EQ(d.egosgrid->rowcount(), 3);
  // A measure of the shown egos: a hidden ego saved with them has none.
  d.measuresgrid->setcolcount(2);
  for (int r = 0; r < d.measuresgrid->rowcount(); ++r) d.measuresgrid->setcell(1, r, r ? "0.750" : "m:Avg");
  for (const savecase& c :
       {savecase{"Text", "Yes", "all.txt", 3, -1, -1}, savecase{"Text", "No", "shown.txt", 2, -1, -1},
        savecase{"Excel", "Yes", "all.xlsx", 3, -1, -1}, savecase{"Excel", "No", "shown.xlsx", 2, -1, -1},
        savecase{"VNA", "Yes", "all.vna", 3, 5, 4}, savecase{"VNA", "No", "shown.vna", 2, 3, 2}}) {
    SCOPED_TRACE(std::string(c.type) + " " + c.answer);
    sys::scriptedhandler().shown.clear();
    const std::string out = file(c.file);
    forms::queue({forms::answerform("TSaveDataFrm",
                                    [&](forms::tform& f) {
                                      f.set("OutputFile", out);
                                      f.set("TypeOfFile", c.type);
                                      return f.press("okbutton");
                                    }),
                  forms::answermessage(c.answer)});
    m->Save1Click();
    EXPECT_EQ(forms::pendinganswers(), 0u);
    ASSERT_EQ(test::shownmessages().size(), 1u);
    EXPECT_EQ(test::shownmessages()[0].rfind("A filter is on: 2 of 3 egos shown.\nSave all the data?", 0), 0u);
    std::string said = "Saved " + std::to_string(c.egos) + " egos";
    if (c.alters >= 0)
      said += ", " + std::to_string(c.alters) + " alters and " + std::to_string(c.alterties) + " alter-alter ties";
    EXPECT_EQ(m->statuspanel1->caption(), said + " to " + out + ".");
    std::vector<std::vector<std::string>> egos;  // the saved egos' rows, names first
    if (std::string(c.type) == "VNA") {
      tglobaldata back({});
      ASSERT_TRUE(back.loadfromvna(out));
      EXPECT_EQ(back.altersgrid->rowcount() - 1, c.alters);
      EXPECT_EQ(back.altertiesgrid->rowcount() - 1, c.alterties);
      for (int r = 0; r < back.egosgrid->rowcount(); ++r) egos.push_back({back.egosgrid->cell(0, r)});
    } else if (std::string(c.type) == "Text") {
      std::istringstream in(test::readfile(out));
      for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        for (std::size_t p = 0; (p = line.find('"', p)) != std::string::npos;) {
          const auto q = line.find('"', p + 1);
          row.push_back(line.substr(p + 1, q - p - 1));
          p = q + 1;
        }
        egos.push_back(row);
      }
    } else {
      const excel::tsheet s = excel::readworkbook(out).sheets.at(0);
      for (int r = 0; r < s.rows(); ++r) {
        egos.emplace_back();
        for (int k = 0; k < s.cols(); ++k) {
          std::string t;
          excel::celltext(s.at(r, k), t);
          egos.back().push_back(t);
        }
      }
      EXPECT_EQ(s.at(1, 2).kind, excel::cellkind::number);  // "0.750"
      EXPECT_EQ(s.at(1, 2).number, 0.75);
    }
    ASSERT_EQ(static_cast<int>(egos.size()) - 1, c.egos);
    std::vector<std::string> ids;
    for (std::size_t r = 1; r < egos.size(); ++r) ids.push_back(egos[r][0]);
    // The file reader orders the egos by id; the other files keep the shown ones first.
    if (std::string(c.type) == "VNA")
      EXPECT_EQ(ids, c.egos == 3 ? (std::vector<std::string>{"1", "2", "10"}) : (std::vector<std::string>{"1", "10"}));
    else
      EXPECT_EQ(ids, c.egos == 3 ? (std::vector<std::string>{"1", "10", "2"}) : (std::vector<std::string>{"1", "10"}));
    if (c.egos == 3 && std::string(c.type) != "VNA") {
      EXPECT_EQ(egos[0], (std::vector<std::string>{"ID", "age", "m:Avg"}));
      EXPECT_EQ(egos[3][0], "2");  // hidden, after the shown ones, without a measure
      EXPECT_TRUE(egos[3].size() < 3 || egos[3][2].empty());
    }
  }
  // Cancel at the question writes nothing and keeps the dialog open.
  sys::scriptedhandler().shown.clear();
  bool stayed = false;
  forms::queue({forms::answerform("TSaveDataFrm",
                                  [&](forms::tform& f) {
                                    f.set("OutputFile", file("none.txt"));
                                    f.set("TypeOfFile", "Text");
                                    stayed = f.press("okbutton") == forms::mrnone;
                                    return f.press("cancelbutton");
                                  }),
                forms::answermessage("Cancel")});
  m->Save1Click();
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(std::filesystem::exists(file("none.txt")));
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
  for (scancase c : {scancase{"0", 0}, scancase{"", 0}, scancase{"2", 60}, scancase{"1", 30}}) {
    rounds = draws = 0;
    shown.clear();
    m->ScanSeconds->settext(c.seconds);
    m->scanbuttonClick();
    EXPECT_EQ(rounds, c.rounds) << c.seconds;
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "10"})) << c.seconds;
  }
  // A rest that is no whole number of seconds up to an hour is refused by
  // the box's name, and no ego is shown.
  for (const char* t : {"x", "2.5", "2147483648", "-1", "3601"}) {
    rounds = draws = 0;
    shown.clear();
    sys::scriptedhandler().shown.clear();
    m->ScanSeconds->settext(t);
    m->scanbuttonClick();
    EXPECT_EQ(draws, 0) << t;
    EXPECT_EQ(test::shownmessages(),
              std::vector<std::string>{std::string("Scan seconds: not a whole number from 0 to 3600: ") + t})
        << t;
  }
  m->ScanSeconds->settext("0");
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

// Ego E's alters A, B and C know each other 1, 0, 1: density 2/6 and
// effective size 3 - 2 * 2/3 (by hand); F's alters A and D are not tied.
const char* const measuredfile =
    "*Ego data\nid age\nE 30\nF 40\n"
    "*Alter data\nfrom to\nE A\nE B\nE C\nF A\nF D\n"
    "*Alter-Alter Ties\nfrom to knows\nA B 1\nA C 0\nB C 1\n";

// The measures travel with the saves that say they do: the workbook holds
// their whole numbers shown with the grid's decimals, the star-command file
// a section that a reopening shows in the Measures tab; a workbook that
// cannot be written says why and nothing says it was saved.
TEST_F(orbmainform, savesholdthemeasures) {
  const std::string fn = file("measured.vna");
  std::ofstream(fn, std::ios::binary) << measuredfile;
  auto m = start(fn);
  tglobaldata& d = *m->data();
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) { return f.press("okbutton"); }));
  dynamic_cast<forms::tmenuitem&>(m->form().find("Structure1")).click();
  ASSERT_EQ(d.measuresgrid->cell(2, 0), "SH:Density");
  ASSERT_EQ(d.measuresgrid->cell(2, 1), "0.333");
  ASSERT_EQ(d.measuresgrid->cell(3, 1), "1.667");
  // The grid's columns: 128 pixels, the ids' 64.
  EXPECT_EQ(d.measuresgrid->colwidth(0), 64);
  for (int c = 1; c < d.measuresgrid->colcount(); ++c) EXPECT_EQ(d.measuresgrid->colwidth(c), 128) << c;

  auto save = [&](const std::string& out, const char* type) {
    forms::queue(forms::answerform("TSaveDataFrm", [out, type](forms::tform& f) {
      f.set("OutputFile", out);
      f.set("TypeOfFile", type);
      return f.press("okbutton");
    }));
    m->Save1Click();
    EXPECT_EQ(forms::pendinganswers(), 0u);
  };
  save(file("m.xls"), "Excel");
  EXPECT_EQ(m->statuspanel1->caption(), "Saved 2 egos to " + file("m.xlsx") + ".");
  const excel::tsheet sheet = excel::readworkbook(file("m.xlsx")).sheets.at(0);
  ASSERT_EQ(sheet.at(0, 3).text, "SH:Density");  // after ID, age and SH:Degree
  const excel::tcell density = sheet.at(1, 3), effsize = sheet.at(1, 4), degree = sheet.at(1, 2);
  EXPECT_EQ(density.kind, excel::cellkind::number);
  EXPECT_NEAR(density.number, 1.0 / 3, 1e-12);
  EXPECT_EQ(density.decimals, 3);
  EXPECT_NEAR(effsize.number, 5.0 / 3, 1e-6);  // the kernel's single precision
  EXPECT_GT(std::abs(effsize.number - 1.667), 1e-4);
  EXPECT_EQ(effsize.decimals, 3);
  EXPECT_EQ(degree.number, 3);
  EXPECT_EQ(degree.decimals, 0);
  // Edit > Save to file on the Measures tab: the same numbers.
  m->Pages->setactivepage(m->MeasuresTab);
  forms::queue(forms::answerfile(file("sheet.xlsx")));
  m->Savetodisk1Click();
  EXPECT_NEAR(excel::readworkbook(file("sheet.xlsx")).sheets.at(0).at(1, 2).number, 1.0 / 3, 1e-12);
  EXPECT_EQ(m->statuspanel1->caption(), "Saved " + file("sheet.xlsx"));

  save(file("m.vna"), "VNA");
  EXPECT_EQ(m->statuspanel1->caption(), "Saved 2 egos, 5 alters and 3 alter-alter ties to " + file("m.vna") + ".");
  const std::string vna = test::readfile(file("m.vna"));
  EXPECT_NE(vna.find("*Measures\r\n\"ID\"\t\"SH:Degree\"\t\"SH:Density\"\t"), std::string::npos);
  // Reopened: the measures in their tab, and the status no longer speaks of the save.
  forms::queue({forms::answerform("TOpenFileFrm", [](forms::tform& f) { return f.press("okbutton"); }),
                forms::answerform("TImportRowWiseFrm", [&](forms::tform& f) {
                  f.set("InputFile", file("m.vna"));
                  return f.press("okbutton");
                })});
  m->Open1Click();
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(m->statuspanel1->caption(), "");
  tglobaldata& back = *m->data();
  ASSERT_EQ(back.measuresgrid->colcount(), 7);
  EXPECT_EQ(back.measuresgrid->cell(0, 1), "E");
  EXPECT_EQ(back.measuresgrid->cell(2, 0), "SH:Density");
  EXPECT_EQ(back.measuresgrid->cell(2, 1), "0.333");
  EXPECT_EQ(back.measuresgrid->cell(3, 1), "1.667");
  EXPECT_EQ(back.measuresgrid->cell(2, 2), "0.000");
  EXPECT_TRUE(back.loadnote.empty());

  // A workbook that cannot be written (a folder stands where it goes): the
  // reason in the box, no "Saved".
  sys::scriptedhandler().shown.clear();
  std::filesystem::create_directories(file("sub/m.xlsx"));
  save(file("sub/m.xls"), "Excel");
  const std::vector<std::string> said = test::shownmessages();
  ASSERT_EQ(said.size(), 1u);
  const std::string head = "Unable to write " + file("sub/m.xlsx") + ": ";
  EXPECT_EQ(said[0].rfind(head, 0), 0u) << said[0];
  EXPECT_EQ(said[0].find("Unable to write", head.size()), std::string::npos) << said[0];  // the file named once
  EXPECT_GT(said[0].size(), head.size());
  EXPECT_EQ(m->statuspanel1->caption(), "");
}

// By hand: e1's alters a, b, c, d with ties a-b and c-d (density 2 of 12
// ordered pairs), e2's x, y, z all tied (3 of 6).
const char* const twoegosfile =
    "*Ego data\nid SEX\ne1 F\ne2 M\n"
    "*Alter data\nfrom to\ne1 a\ne1 b\ne1 c\ne1 d\ne2 x\ne2 y\ne2 z\n"
    "*Alter-Alter Ties\nfrom to\na b\nc d\nx y\ny z\nx z\n";

// The Egos filter keeps each ego's measures in its own row, in the grid and
// in the Text save, and "All" brings the hidden ego's cells back; the
// Alters filter says it empties the Measures tab.
TEST_F(orbmainform, filterskeepeachegosmeasureswithitsid) {
  const std::string fn = file("two.vna");
  std::ofstream(fn, std::ios::binary) << twoegosfile;
  auto m = start(fn);
  tglobaldata& d = *m->data();
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) { return f.press("okbutton"); }));
  dynamic_cast<forms::tmenuitem&>(m->form().find("Structure1")).click();
  const tstringdb& ms = *d.measuresgrid;
  auto row = [&](int r) { return std::vector<std::string>{ms.cell(0, r), ms.cell(1, r), ms.cell(2, r)}; };
  ASSERT_EQ(ms.cell(1, 0), "SH:Degree");
  ASSERT_EQ(ms.cell(2, 0), "SH:Density");
  ASSERT_EQ(row(1), (std::vector<std::string>{"e1", "4", "0.167"}));
  ASSERT_EQ(row(2), (std::vector<std::string>{"e2", "3", "0.500"}));

  m->egospanel.box->settext("SEX = 'M'");
  QTest::mouseClick(m->egospanel.filter->widget(), Qt::LeftButton);
  ASSERT_EQ(ms.rowcount(), 2);
  EXPECT_EQ(row(1), (std::vector<std::string>{"e2", "3", "0.500"}));

  const std::string out = file("shown.txt");
  forms::queue({forms::answerform("TSaveDataFrm",
                                  [&](forms::tform& f) {
                                    f.set("OutputFile", out);
                                    f.set("TypeOfFile", "Text");
                                    return f.press("okbutton");
                                  }),
                forms::answermessage("Yes")});
  m->Save1Click();
  EXPECT_EQ(forms::pendinganswers(), 0u);
  // Every ego, the shown one first, each with its own measures (effective
  // size n - 2t/n: 3 - 2 = 1 and 4 - 1 = 3; efficiency that over n).
  std::string text = test::readfile(out);
  std::erase(text, '"');
  std::erase(text, '\r');
  std::istringstream lines(text);
  std::vector<std::string> got;
  for (std::string l; std::getline(lines, l);) got.push_back(l.substr(0, l.rfind("0.000\t")));  // hierarchy 0
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rfind("ID\tSEX\tSH:Degree\tSH:Density\tSH:Effsize\tSH:Efficiency\t", 0), 0u);
  EXPECT_EQ(got[1], "e2\tM\t3\t0.500\t1.000\t0.333\t" + ms.cell(5, 1) + "\t");
  EXPECT_EQ(got[2].rfind("e1\tF\t4\t0.167\t3.000\t0.750\t", 0), 0u);
  // The workbook alike: e2's whole numbers, then e1 with its own.
  forms::queue({forms::answerform("TSaveDataFrm",
                                  [&](forms::tform& f) {
                                    f.set("OutputFile", file("shown.xlsx"));
                                    f.set("TypeOfFile", "Excel");
                                    return f.press("okbutton");
                                  }),
                forms::answermessage("Yes")});
  m->Save1Click();
  const excel::tsheet sheet = excel::readworkbook(file("shown.xlsx")).sheets.at(0);
  std::string t;
  excel::celltext(sheet.at(1, 0), t);
  EXPECT_EQ(t, "e2");
  EXPECT_EQ(sheet.at(1, 3).number, 0.5);
  excel::celltext(sheet.at(2, 0), t);
  EXPECT_EQ(t, "e1");
  excel::celltext(sheet.at(2, 2), t);
  EXPECT_EQ(t, "4");
  excel::celltext(sheet.at(2, 3), t);
  EXPECT_EQ(t, "0.167");

  QTest::mouseClick(m->egospanel.all->widget(), Qt::LeftButton);
  ASSERT_EQ(ms.rowcount(), 3);
  EXPECT_EQ(row(1), (std::vector<std::string>{"e1", "4", "0.167"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"e2", "3", "0.500"}));

  // The alters filter: the measures were of other alters, and it says so.
  sys::scriptedhandler().shown.clear();
  m->alterspanel.box->settext("TO <> 'a'");
  QTest::mouseClick(m->alterspanel.filter->widget(), Qt::LeftButton);
  EXPECT_EQ(ms.colcount(), 1);
  EXPECT_EQ(test::shownmessages(), (std::vector<std::string>{"The Measures tab is emptied: its measures were computed "
                                                             "on other alters. Run the analyses again."}));
  // With no measures left there is nothing to say.
  sys::scriptedhandler().shown.clear();
  QTest::mouseClick(m->alterspanel.all->widget(), Qt::LeftButton);
  EXPECT_TRUE(test::shownmessages().empty());
  // The alter-alter filter alike, naming the ties.
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) { return f.press("okbutton"); }));
  dynamic_cast<forms::tmenuitem&>(m->form().find("Structure1")).click();
  ASSERT_GT(ms.colcount(), 1);
  sys::scriptedhandler().shown.clear();
  m->altertiespanel.box->settext("FROM <> 'a'");
  QTest::mouseClick(m->altertiespanel.filter->widget(), Qt::LeftButton);
  EXPECT_EQ(ms.colcount(), 1);
  EXPECT_EQ(test::shownmessages(), (std::vector<std::string>{"The Measures tab is emptied: its measures were computed "
                                                             "on other alter-alter ties. Run the analyses again."}));
}

// Measures of an id the egos do not hold are left out, and said.
TEST_F(orbmainform, measuresofnoegoaresaid) {
  const std::string fn = file("stray.vna");
  std::ofstream(fn, std::ios::binary)
      << "*Ego data\nid\nE\nF\n*Alter data\nfrom to\nE A\n*Measures\nID m:Avg\nF 2.5\nG 1\nE 4\n";
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(fn));
  EXPECT_EQ(d.measuresgrid->cell(1, 0), "m:Avg");
  EXPECT_EQ(d.measuresgrid->cell(1, 1), "4");
  EXPECT_EQ(d.measuresgrid->cell(1, 2), "2.5");
  EXPECT_EQ(d.loadnote, "In " + fn + ":\nThe measures of G are left out: the egos hold no such ego.");
}

// The whole ego network lies in the pane that shows it, drawn first and
// drawn again after the window changed its size.
TEST_F(orbmainform, thevariablespokewheelwritesitssidefileintothescratchfolder) {
  // The library's scratch folder is "C:" until the program sets it: every
  // drawing said "Unable to open file C:/coords.##h for OUTPUT.".
  const std::string kept = scratchfolder;
  scratchfolder = "C:";
  auto m = start(egofile());
  EXPECT_NE(scratchfolder, "C:");
  EXPECT_TRUE(std::filesystem::is_directory(scratchfolder)) << scratchfolder;
  const std::string side = scratchfolder + "/coords.##h";
  std::filesystem::remove(side);
  m->layoutkind = 1;
  m->spokevar = "TRUST";
  for (int k = 0; k < 2; ++k) m->drawego();
  EXPECT_TRUE(test::shownmessages().empty());
  EXPECT_TRUE(std::filesystem::exists(side));
  m.reset();
  scratchfolder = kept;
}

TEST_F(orbmainform, thedrawingfitsitspane) {
  const std::string fn = file("wide.vna");
  std::string text = "*Ego data\nid\nE\n*Alter data\nfrom to\n";
  for (int k = 1; k <= 12; ++k) text += "E alter_with_a_long_name_" + std::to_string(k) + "\n";
  std::ofstream(fn, std::ios::binary) << text;
  auto m = start(fn);
  auto inside = [&m](const char* when) {
    SCOPED_TRACE(when);
    const int w = m->Image1->panewidth(), h = m->Image1->paneheight();
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    EXPECT_EQ(m->Image1->picture().width(), w);
    EXPECT_EQ(m->Image1->picture().height(), h);
    ASSERT_EQ(m->graph.nodes.size(), 13u);
    for (const auto& n : m->graph.nodes) {
      const int r = n->marker.size;
      EXPECT_GE(n->coords.x - r, 0) << n->id;
      EXPECT_GE(n->coords.y - r, 0) << n->id;
      EXPECT_LE(n->coords.x + r, w) << n->id;
      EXPECT_LE(n->coords.y + r, h) << n->id;
      // The label, right of the node and above it: the pane holds it too.
      EXPECT_LE(n->coords.x + r + n->caption.gapx + m->graph.textwidth(n->caption), w) << n->id;
      EXPECT_GE(n->coords.y - r - n->caption.gapy, 0) << n->id;
    }
  };
  m->form().window()->show();  // on the (offscreen) screen, laid out
  // The tab chosen as a person chooses it: its entering draws.
  static_cast<QTabWidget*>(m->Pages->widget())->setCurrentIndex(m->VisualizationTab->pageindex());
  inside("first");
  m->form().setsize(600, 400);
  forms::application::processmessages();
  inside("smaller");
  m->form().setsize(1000, 700);
  forms::application::processmessages();
  auto* redraw = dynamic_cast<forms::tbutton*>(m->form().findcomponent("SpeedButton1"));
  ASSERT_NE(redraw, nullptr);
  redraw->click();
  inside("larger, redrawn");
}

}  // namespace
}  // namespace vt::egonet
