// The ego program's dialogs driven from the menus in scripted mode.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "egonet/orb_mainform.h"
#include "egonet/orb_measures.h"
#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"

namespace vt::egonet {
namespace {

// Ego 1 names A, B and C; ego 2 names only D, whose age of 40 would show in ego 1's mean if the
// egos were mixed up. Both sections have a sex column, so SEX can be picked on the ego side and
// the alter side. There is no alter-alter section, and the refusal of the structural measures
// depends on that.
const char* const dialogfile =
    "*Ego data\nid sex age\n1 M 30\n2 F 50\n"
    "*Alter data\nfrom to sex age\n1 A f 2\n1 B f 4\n1 C m 3\n2 D f 40\n";

class orbdialogs : public test::scriptedformtest {
 protected:
  orbdialogs() : scriptedformtest("orbdialogs") {}
  // The file goes in as the form's argument, so the data is loaded without the Open dialog. The
  // temporary stream closes at the end of its statement, so the text is on disk before the form is
  // made. The caller owns the form.
  std::unique_ptr<TMainform> start(const std::string& text) {
    std::string fn = file("d.vna");
    std::ofstream(fn, std::ios::binary) << text;
    auto m = std::make_unique<TMainform>(std::vector<std::string>{fn});
    m->show();
    return m;
  }
  // A failed ASSERT returns from this helper only, and the calling test runs on. The cast also
  // gives null for a component that is no menu item.
  static void click(TMainform& m, const std::string& item) {
    auto* mi = dynamic_cast<forms::tmenuitem*>(m.form().findcomponent(item));
    ASSERT_NE(mi, nullptr) << item;
    mi->click();
  }
  // Ego-Alter crosstabs of SEX (categorical) by SEX (continuous).
  static void egoaltersex(TMainform& m) {
    // Answers are queued before the click, because the dialog opens and takes its answer while the
    // click is still running.
    forms::queue(forms::answerform("TCrosstabsDlg", [](forms::tform& f) {
      f.set("AvailableEgoVars", "SEX");
      f.press("categoricalTo");
      f.set("AvailableAlterVars", "SEX");
      f.press("continuousTo");
      return f.press("okbutton");
    }));
    click(m, "EgoAlter1");
  }
  // Looks the column up by its heading in row 0, where the first match wins; k is a grid row, so 1
  // is the first ego. A column that was not made gives "absent", which cannot be mistaken for an
  // empty cell.
  static std::string measure(TMainform& m, const std::string& name, int k) {
    const tstringdb& g = *m.data()->measuresgrid;
    for (int c = 0; c < g.colcount(); ++c)
      if (g.cell(c, 0) == name) return g.cell(c, k);
    return "absent";
  }
};

TEST_F(orbdialogs, compositionfromthemenushowsthemeasures) {
  auto m = start(dialogfile);
  forms::queue(forms::answerform("TCompositionDlg", [](forms::tform& f) {
    f.set("AvailableVars", "SEX");
    f.press("categoricalTo");
    f.set("AvailableVars", "age");
    f.press("continuousTo");
    f.set("AggregationMethod", "Frequences");
    return f.press("okbutton");
  }));
  click(*m, "Composition1");
  // Nothing left in the queue means that the dialog did open and took its answer.
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(measure(*m, "SEX:f", 1), "2");
  EXPECT_EQ(measure(*m, "SEX:m", 1), "1");
  // Ego 1's alters are aged 2, 4 and 3: 9 / 3 = 3.
  EXPECT_EQ(measure(*m, "age:Avg", 1), "3.000");
  EXPECT_EQ(m->Pages->activepage(), m->MeasuresTab);
}

TEST_F(orbdialogs, refusalsandmessages) {
  auto m = start(dialogfile);
  // No alter-alter ties loaded: the structural measures do not open.
  click(*m, "Structure1");
  // Messages pile up through this test and are not cleared, so the indexes and sizes below count
  // on from this one.
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0], "You have not input any ties among alters. It is pointless to continue.");

  // Homophily: a pair needs one variable of each list.
  forms::queue(forms::answerform("THomophilyDlg", [](forms::tform& f) {
    // Pressed with nothing picked in either list, this gives the message and leaves the dialog
    // open for the cancel.
    f.press("MakeAvailable");
    return f.press("cancelbutton");
  }));
  click(*m, "Homophily1");
  ASSERT_EQ(test::shownmessages().size(), 2u);
  EXPECT_EQ(test::shownmessages()[1], "Must select one ego variable and one alter variable.");
  EXPECT_NE(m->Pages->activepage(), m->MeasuresTab);

  // Save Data: ego data is always saved; VANTOR writes nothing.
  std::string out = file("out.##h");
  forms::queue(forms::answerform("TSaveDataFrm", [out](forms::tform& f) {
    // Clearing the box brings the first of the two messages, before OK is pressed; the file type
    // brings the second.
    f.set("EgoData", "false");
    f.set("OutputFile", out);
    f.set("TypeOfFile", "VANTOR");
    return f.press("okbutton");
  }));
  click(*m, "Save1");
  ASSERT_EQ(test::shownmessages().size(), 4u);
  EXPECT_EQ(test::shownmessages()[2].rfind("Sorry, ego data is always saved.", 0), 0u);
  EXPECT_EQ(test::shownmessages()[3], "VANTOR output not yet implemented.");
  EXPECT_FALSE(std::ifstream(out).good());

  // Cancel in the Open Data File dialog, then in the row-wise one: nothing loads.
  for (bool rowwise : {false, true}) {
    // The first round cancels the first dialog; the second accepts it and cancels the row-wise
    // dialog that follows, after a loadable file was named there.
    std::vector<forms::responder> answers{forms::answerform(
        "TOpenFileFrm", [rowwise](forms::tform& f) { return f.press(rowwise ? "okbutton" : "cancelbutton"); })};
    if (rowwise)
      answers.push_back(forms::answerform("TImportRowWiseFrm", [this](forms::tform& f) {
        f.set("InputFile", file("d.vna"));
        return f.press("cancelbutton");
      }));
    // A marker that no file holds: a load of d.vna, the same file, would put "M" back in this
    // cell.
    m->data()->egosgrid->setcell(1, 1, "edited");
    forms::queue(answers);
    click(*m, "Open1");
    EXPECT_EQ(forms::pendinganswers(), 0u) << rowwise;
    EXPECT_EQ(m->data()->egosgrid->cell(1, 1), "edited") << rowwise;
  }
}

TEST_F(orbdialogs, structuralholeswithatextstrengthfallsbacktonone) {
  // The tie X-Y is there so that the dialog opens at all. Neither end is an alter of E, so it adds
  // nothing to E's constraint.
  auto m = start(
      "*Ego data\nid\nE\n*Alter data\nfrom to w kind\nE A 3 x\nE B 1 y\n"
      "*Alter-Alter Ties\nfrom to s\nX Y 1\n");
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) {
    // KIND is a text variable: the choice is refused with a message and the box returns to its
    // first entry. The numeric w is then accepted.
    f.set("egoalterbox", "KIND");
    auto& box = dynamic_cast<forms::tcombobox&>(f.find("egoalterbox"));
    EXPECT_EQ(box.itemindex(), 0);
    f.set("egoalterbox", "w");
    return f.press("okbutton");
  }));
  click(*m, "Structure1");
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0], "Sorry, that's not a numerical variable");
  // The strengths 3 and 1 are taken as shares of their sum 4: 0.5625 + 0.0625.
  EXPECT_EQ(measure(*m, "SH:Constraint", 1), "0.625");  // 0.75^2 + 0.25^2
  EXPECT_EQ(m->Pages->activepage(), m->MeasuresTab);
}

TEST_F(orbdialogs, crosstabsreportsandtheircolumns) {
  auto m = start(
      "*Ego data\nid sex\n1 M\n*Alter data\nfrom to sex p\n1 A M 1\n1 B F 2\n1 C F 2\n"
      "*Alter-Alter Ties\nfrom to\nA B\nB C\nC A\n");
  m->data()->outputfile = file("sub/output.txt");  // a folder made on demand
  forms::queue(forms::answerform("TEgoCrossTabsDlg", [](forms::tform& f) {
    f.set("AvailableAlterVars", "p");
    f.press("continuousTo");
    return f.press("okbutton");
  }));
  click(*m, "AlterAlter1");
  std::ifstream in(file("sub/output.txt"));
  std::string first;
  std::getline(in, first);
  // The report's lines end in CR LF and getline takes off only the LF, so the heading is cut at
  // the CR.
  EXPECT_EQ(first.substr(0, first.find('\r')), "ALTER-ALTER CROSSTABS -- (Within egos)");
  // A->B (1, 2), B->C (2, 2), C->A (2, 1): a = 0, b = 1, c = 1, d = 1.
  EXPECT_EQ(measure(*m, "Y_p_p", 1), "-1.000");
  EXPECT_EQ(m->Pages->activepage(), m->MeasuresTab);

  // Ego-Alter writes its report only.
  m->Pages->setactivepage(m->EgosTab);
  // The Egos page was put in front first; the crosstabs above had left Measures there, and a wrong
  // switch would not have shown.
  egoaltersex(*m);
  // Same file as before: its first line is now the new heading, so the second report replaced the
  // first and was not added after it.
  std::ifstream again(file("sub/output.txt"));
  std::getline(again, first);
  EXPECT_EQ(first.substr(0, first.find('\r')), "CROSSTABS");
  EXPECT_EQ(m->Pages->activepage(), m->EgosTab);
}

// The ego program's text reports replace their file whole: past a
// file-size limit (a full disk) the old report stays byte for byte and the
// reason is said once.
TEST_F(orbdialogs, areportthatcannotbewrittenkeepstheoldone) {
  auto m = start(
      "*Ego data\nid sex\n1 M\n*Alter data\nfrom to sex p\n1 A M 1\n1 B F 2\n1 C F 2\n"
      "*Alter-Alter Ties\nfrom to\nA B\nB C\nC A\n");
  const std::string report = file("output.txt"), old = "the old report\r\n";
  m->data()->outputfile = report;
  struct row {
    const char* name;
    std::function<void()> run;
  };
  const row reports[] = {
      {"crosstabs", [&] { egoaltersex(*m); }},
      {"homophily",
       [&] {
         // Called directly, without its dialog, runhomophily hands back the reason in why. Showing
         // it here lets both cases be checked as one shown message.
         std::string why;
         if (!runhomophily(*m->data(), {"SEX=SEX"}, {}, report, &why)) sys::messagebox(sys::msgkind::error, why);
       }},
  };
  for (const row& r : reports) {
    SCOPED_TRACE(r.name);
    // Written afresh for each case, so that one report's result cannot hide the other's.
    std::ofstream(report, std::ios::binary | std::ios::trunc) << old;
    const std::vector<std::string> said = test::messagesinchild(r.run, 20);
    std::ifstream in(report, std::ios::binary);
    // Read in binary and compared whole, so a shortened, emptied or partly overwritten report
    // fails.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    ASSERT_EQ(said.size(), 1u);
    // The ending is the system's own text for the error EFBIG.
    EXPECT_EQ(said[0], "Unable to write file " + report + ": File too large");
  }
}

TEST_F(orbdialogs, asecondrowwisefilediscardsthefirst) {
  auto m = start(dialogfile);
  // An invented measure column: without it the grid would hold only its ids, and the count of 1
  // below would prove nothing.
  m->data()->measuresgrid->setcolcount(2);
  m->data()->measuresgrid->setcell(1, 0, "old:Avg");
  const std::string second = file("second.vna");
  std::ofstream(second, std::ios::binary) << "*Ego data\nid\n7\n*Alter data\nfrom to\n7 Z\n";
  // The answers stand in the order in which the dialogs open.
  forms::queue({forms::answerform("TOpenFileFrm", [](forms::tform& f) { return f.press("okbutton"); }),
                forms::answerform("TImportRowWiseFrm", [second](forms::tform& f) {
                  f.set("InputFile", second);
                  return f.press("okbutton");
                })});
  click(*m, "Open1");
  EXPECT_EQ(forms::pendinganswers(), 0u);
  const tstringdb& egos = *m->data()->egosgrid;
  // The heading row and ego 7; had the first file's two egos stayed, there would be 4 rows.
  ASSERT_EQ(egos.rowcount(), 2);
  EXPECT_EQ(egos.cell(0, 1), "7");
  EXPECT_EQ(m->data()->altersgrid->rowcount(), 2);
  EXPECT_EQ(m->data()->measuresgrid->colcount(), 1);  // the measures went with the first file
  EXPECT_EQ(m->Pages->activepage(), m->EgosTab);
}

}  // namespace
}  // namespace vt::egonet
