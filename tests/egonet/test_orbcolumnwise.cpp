// Column-wise ego data: names split into variables and alter numbers, and
// the tables of a small sheet worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "egonet/orb_columnwise.h"
#include "egonet/orb_data.h"
#include "egonet/orb_mainform.h"
#include "egonet/orb_measures.h"
#include "platform/excel/workbook.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "platform/forms/controls.h"
#include "tests/support/formfixture.h"
#include "textforms/ustringdb.h"
#include "textio/utextfile.h"

namespace vt::egonet {
namespace {

using strings = std::vector<std::string>;

TEST(orbcolumnwiseparse, names) {
  struct tcase {
    std::string name;
    int format, numnum, alter1, alter2;
    std::string varpart;
  };
  const std::vector<tcase> cases = {
      {"Alter1Age", varnumber, 1, 1, -1, "Alter"},
      {"Alter1Age", textnumbervar, 1, 1, -1, "Age"},
      {"Knows1-2", varnumber, 2, 1, 2, "Knows"},
      {"Knows12-3", varnumber, 2, 12, 3, "Knows"},
      {"EGOAGE", varnumber, 0, -1, -1, "EGOAGE"},
      {"Age07", varnumber, 1, 7, -1, "Age0"},  // cut at "7", the number without its leading zero
      {"Close-3", varnumber, 1, 3, -1, "Close-"},
      {"1-2", varnumber, 2, 1, 2, ""},
      // Alter numbers are ints: the largest one reads, the next is none.
      {"Age2147483647", varnumber, 1, 2147483647, -1, "Age"},
      {"Age2147483648", varnumber, 1, -1, -1, "Age"},
      {"Knows1-99999999999", varnumber, 2, 1, -1, "Knows"},
  };
  for (const tcase& c : cases) {
    const tparsed p = parsevarname(c.name, 4, c.format);
    EXPECT_EQ(p.id, 4);
    EXPECT_EQ(p.fullname, c.name);
    EXPECT_EQ(p.numnum, c.numnum) << c.name;
    EXPECT_EQ(p.alter1, c.alter1) << c.name;
    EXPECT_EQ(p.alter2, c.alter2) << c.name;
    EXPECT_EQ(p.varpart, c.varpart) << c.name;
  }
}

class orbcolumnwise : public test::scriptedformtest {
 protected:
  orbcolumnwise() : scriptedformtest("orbcolumnwise") {}
  tstringdb& sheet(const std::vector<strings>& rows) {
    tstringdb* g = holder.add<tstringdb>("sheet" + std::to_string(++made));
    g->setfixedrows(0);
    g->setfixedcols(0);
    g->setrowcount(static_cast<int>(rows.size()));
    g->setcolcount(static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c) g->setcell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return *g;
  }
  static std::vector<strings> records(tclientdataset& ds) {
    std::vector<strings> t;
    for (ds.first(); !ds.eof(); ds.next()) {
      strings r;
      for (int k = 0; k < ds.fieldcount(); ++k) r.push_back(ds.text(k));
      t.push_back(r);
    }
    return t;
  }
  // A workbook of one sheet of texts (numbers where they read as numbers).
  std::string workbook(const std::string& name, const std::vector<strings>& rows) {
    std::vector<std::vector<excel::tcell>> cells;
    for (const strings& r : rows) {
      cells.emplace_back();
      for (const std::string& c : r) cells.back().push_back(excel::cellfromtext(c));
    }
    const std::string fn = file(name);
    excel::writexlsx(fn, {{"Sheet1", cells}});
    return fn;
  }
  static void click(TMainform& m, const std::string& item) {
    auto* mi = dynamic_cast<forms::tmenuitem*>(m.form().findcomponent(item));
    ASSERT_NE(mi, nullptr) << item;
    mi->click();
  }
  static forms::responder openas(const char* type) {
    return forms::answerform("TOpenFileFrm", [type](forms::tform& f) {
      f.set("TypeOfData", type);
      return f.press("okbutton");
    });
  }
  // File > Open by columns of book through the dialog, its variables
  // sorted into the lists by the dialog's own button; left gets what stayed
  // in the source list when asked.
  static void openbycolumns(TMainform& m, const std::string& book, strings* left = nullptr) {
    forms::queue({openas("1"), forms::answerform("TImportColumnWiseFrm", [book, left](forms::tform& f) {
                    f.set("inputfn", book);
                    f.press("LoadBtn");
                    f.press("SortingBtn");
                    if (left) *left = items(f, "SourceVarsList");
                    return f.press("OkBtn");
                  })});
    click(m, "Open1");
  }
  static std::string measure(const tglobaldata& d, const std::string& name, int k) {
    for (int c = 0; c < d.measuresgrid->colcount(); ++c)
      if (d.measuresgrid->cell(c, 0) == name) return d.measuresgrid->cell(c, k);
    return "absent";
  }
  static strings items(forms::tform& f, const std::string& list) {
    return dynamic_cast<forms::tlistbox*>(f.findcomponent(list))->items();
  }
  forms::tform holder{"SheetHolder", ""};
  int made = 0;
};

TEST_F(orbcolumnwise, tenegoswithtwoalters) {
  std::vector<strings> rows = {{"EGOID", "EGOAGE", "Alter1Age", "Alter2Age", "Knows1-2", "id"}};
  for (int e = 1; e <= 10; ++e)
    rows.push_back({std::to_string(100 + e), std::to_string(20 + e), std::to_string(30 + e), std::to_string(40 + e),
                    e % 2 ? "1" : "0", "x" + std::to_string(e)});
  tstringdb& sg = sheet(rows);
  std::vector<tparsed> cols = parsecolumns(sg, varnumber);
  EXPECT_EQ(sg.cell(5, 0), "id_Original");
  columnlists lists;
  autoplace(cols, lists);
  EXPECT_EQ(lists.ego, (strings{"EGOID", "EGOAGE", "id_Original"}));
  EXPECT_EQ(lists.alter, (strings{"Alter"}));
  EXPECT_EQ(lists.alteralter, (strings{"Knows"}));

  tglobaldata d({});
  buildcolumnwise(d, sg, cols, lists);
  // Ego ids padded to Round(log10 11) + 1 = 2 digits.
  const auto egos = records(*d.egos);
  ASSERT_EQ(egos.size(), 10u);
  EXPECT_EQ(egos[0], (strings{"01", "101", "21", "x1"}));
  EXPECT_EQ(egos[9], (strings{"10", "110", "30", "x10"}));
  EXPECT_EQ(d.egos->field(1).kind, data::fieldkind::real);
  EXPECT_EQ(d.egos->field(3).kind, data::fieldkind::text);
  // Twenty alters, Round(log10 22) + 1 = 2 digits; ego 03's are 03.1 and 03.2.
  const auto alters = records(*d.alters);
  ASSERT_EQ(alters.size(), 20u);
  EXPECT_EQ(alters[0], (strings{"01", "01", "01.1", "31"}));
  EXPECT_EQ(alters[4], (strings{"05", "03", "03.1", "33"}));
  EXPECT_EQ(alters[5], (strings{"06", "03", "03.2", "43"}));
  EXPECT_EQ(alters[19][0], "20");
  // One pair per ego.
  const auto ties = records(*d.alterties);
  ASSERT_EQ(ties.size(), 10u);
  EXPECT_EQ(ties[2], (strings{"03", "03", "03.1", "03.2", "1"}));
  EXPECT_EQ(ties[3], (strings{"04", "04", "04.1", "04.2", "0"}));
  EXPECT_EQ(d.measuresgrid->rowcount(), 11);
}

TEST_F(orbcolumnwise, avariableanalterlacksisleftempty) {
  tstringdb& sg = sheet({{"EGO", "Alter1Age", "Alter1Sex", "Alter2Age"}, {"e", "30", "f", "40"}});
  std::vector<tparsed> cols = parsecolumns(sg, textnumbervar);
  columnlists lists;
  autoplace(cols, lists);
  EXPECT_EQ(lists.alter, (strings{"Age", "Sex"}));
  tglobaldata d({});
  buildcolumnwise(d, sg, cols, lists);
  // Ids of Round(log10(2 * 2)) + 1 = 2 digits; the ego's of Round(log10 2) + 1 = 1.
  EXPECT_EQ(records(*d.alters), (std::vector<strings>{{"01", "1", "1.1", "30", "f"}, {"02", "1", "1.2", "40", ""}}));
}

// Columns a name format cannot read, and two columns read as one variable of
// one alter: said, the rest imported in place of the old tables.
TEST_F(orbcolumnwise, columnsnotimportedaresaid) {
  tglobaldata d({});
  tstringdb& old = sheet({{"EGO"}, {"a"}, {"b"}, {"c"}, {"d"}});
  std::vector<tparsed> oldcols = parsecolumns(old, varnumber);
  columnlists oldlists;
  autoplace(oldcols, oldlists);
  EXPECT_EQ(buildcolumnwise(d, old, oldcols, oldlists).skipped, strings{});
  ASSERT_EQ(d.egosgrid->rowcount(), 5);

  // Under "<text><alternum><varname>" nothing follows the numbers of Knows1-2.
  tstringdb& sg = sheet({{"EGO", "Alter1Age", "Alter2Age", "Knows1-2"},
                         {"e1", "30", "40", "1"},
                         {"e2", "31", "41", "0"},
                         {"e3", "32", "42", "1"}});
  std::vector<tparsed> cols = parsecolumns(sg, textnumbervar);
  columnlists lists;
  autoplace(cols, lists);
  EXPECT_EQ(buildcolumnwise(d, sg, cols, lists).skipped,
            strings{"Knows1-2: no variable name is left beside its alter numbers in this name format"});
  // The tables and their grids hold the new sheet alike.
  EXPECT_EQ(d.egos->recordcount(), 3);
  EXPECT_EQ(d.egosgrid->rowcount(), 4);
  EXPECT_EQ(d.alters->recordcount(), 6);
  EXPECT_EQ(d.altersgrid->rowcount(), 7);
  EXPECT_EQ(d.measuresgrid->rowcount(), 4);

  // Under "<varname><alternum>" Alter1Age and Alter1Sex both read as Alter of alter 1.
  tstringdb& two = sheet({{"EGO", "Alter1Age", "Alter1Sex", "Alter2Age", "Alter2Sex"}, {"e", "30", "f", "40", "m"}});
  cols = parsecolumns(two, varnumber);
  lists = {};
  autoplace(cols, lists);
  EXPECT_EQ(buildcolumnwise(d, two, cols, lists).skipped,
            (strings{"Alter1Sex: it reads as variable Alter of alter 1, which is read from Alter1Age",
                     "Alter2Sex: it reads as variable Alter of alter 2, which is read from Alter2Age"}));
  // Ids of Round(log10 2) + 1 = 1 digit for the ego, Round(log10 4) + 1 = 2 for the alters.
  EXPECT_EQ(records(*d.alters), (std::vector<strings>{{"01", "1", "1.1", "30"}, {"02", "1", "1.2", "40"}}));
}

TEST_F(orbcolumnwise, thedialogsortsthecolumnsandbuildsthetables) {
  auto text = [](const strings& cells) {
    std::vector<excel::tcell> r;
    for (const std::string& c : cells) r.push_back(excel::cellfromtext(c));
    return r;
  };
  const std::string book = file("cw.xlsx");
  excel::writexlsx(book, {{"Sheet1",
                           {text({"EGOAGE", "Age1", "Age2", "Knows12", "Sex1", "Sex2"}),
                            text({"30", "31", "32", "1", "f", "m"}), text({"40", "41", "42", "0", "m", "m"})}}});
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  m->show();
  strings sourceafter;
  forms::queue({forms::answerform("TOpenFileFrm",
                                  [](forms::tform& f) {
                                    f.set("TypeOfData", "1");
                                    return f.press("okbutton");
                                  }),
                forms::answerform("TImportColumnWiseFrm", [&](forms::tform& f) {
                  f.set("inputfn", book);
                  EXPECT_EQ(dynamic_cast<forms::tlabelededit*>(f.findcomponent("pNrows"))->text(), "2");
                  f.press("LoadBtn");
                  auto* source = dynamic_cast<forms::tlistbox*>(f.findcomponent("SourceVarsList"));
                  f.set("SourceVarsList", "EGOAGE");
                  f.press("toegobtn");
                  // One ego-alter column moves every column of its variable part.
                  f.set("SourceVarsList", "Age1");
                  f.press("toalterbtn");
                  f.set("SourceVarsList", "Sex1");
                  f.press("toalterbtn");
                  // Knows12 is read as Knows1-2.
                  f.set("SourceVarsList", "Knows12");
                  f.press("ToAlterAlterBtn");
                  sourceafter = source->items();
                  return f.press("OkBtn");
                })});
  auto* open = dynamic_cast<forms::tmenuitem*>(m->form().findcomponent("Open1"));
  ASSERT_NE(open, nullptr);
  open->click();
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(sourceafter, (strings{}));
  tglobaldata& d = *m->data();
  EXPECT_EQ(records(*d.egos), (std::vector<strings>{{"1", "30"}, {"2", "40"}}));
  // Alter ids of Round(log10(3 * 2)) + 1 = 2 digits, ties' of Round(log10 3) + 1 = 1.
  EXPECT_EQ(records(*d.alters), (std::vector<strings>{{"01", "1", "1.1", "31", "f"},
                                                      {"02", "1", "1.2", "32", "m"},
                                                      {"03", "2", "2.1", "41", "m"},
                                                      {"04", "2", "2.2", "42", "m"}}));
  EXPECT_EQ(records(*d.alterties),
            (std::vector<strings>{{"1", "1", "1.1", "1.2", "1"}, {"2", "2", "2.1", "2.2", "0"}}));
  EXPECT_EQ(m->Pages->activepage(), m->EgosTab);
}

// A sheet of one row per ego lists every pair of alters, Knows = 0 for
// those who do not know each other: with every tie the same weight such a
// pair is no tie, and neither is an empty one, which is unknown and so no
// cell of the density either (said); the records stay. Three alters with
// knows 1, 0, 1 by hand: density 2/6, effective size 3 - 2 * 2/3,
// constraint (4/9)^2 + (2/3)^2 + (4/9)^2 = 68/81.
TEST_F(orbcolumnwise, pairsofalterswhoknowzeroarenoties) {
  const std::string book =
      workbook("knows.xlsx", {{"EGOAGE", "Age1", "Age2", "Age3", "Knows1-2", "Knows1-3", "Knows2-3"},
                              {"30", "31", "32", "33", "1", "0", "1"},
                              {"40", "41", "42", "43", "0", "0", "0"},
                              {"50", "51", "52", "53", "1", "1", "1"},
                              {"60", "61", "62", "63", "1", "", "0"}});
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  m->show();
  openbycolumns(*m, book);
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) { return f.press("okbutton"); }));
  click(*m, "Structure1");
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(test::shownmessages(),
            (strings{"Structural holes: 1 tie of unknown strength is not a tie and was left out."}));
  tglobaldata& d = *m->data();
  EXPECT_EQ(d.alterties->recordcount(), 12);  // every pair's record is kept
  struct egocase {
    int k;
    const char *density, *effsize, *efficiency, *constraint;
  };
  const egocase cases[] = {
      {1, "0.333", "1.667", "0.556", "0.840"},
      {2, "0.000", "3.000", "1.000", "0.333"},  // no ties: 3 * (1/3)^2
      {3, "0.500", "1.000", "0.333", "0.926"},  // each pair listed once: 3 of 6 cells; 3 * (5/9)^2
      {4, "0.200", "2.333", "0.778", nullptr},  // one tie, 1-2, of 5 known cells: the empty 1-3 is none
  };
  for (const egocase& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(measure(d, "SH:Degree", c.k), "3");
    EXPECT_EQ(measure(d, "SH:Density", c.k), c.density);
    EXPECT_EQ(measure(d, "SH:Effsize", c.k), c.effsize);
    EXPECT_EQ(measure(d, "SH:Efficiency", c.k), c.efficiency);
    if (c.constraint) {
      EXPECT_EQ(measure(d, "SH:Constraint", c.k), c.constraint);
    }
  }
  // Knows as the strength gives the same for the first ego.
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) {
    f.set("alteralterbox", "knows");
    return f.press("okbutton");
  }));
  click(*m, "Structure1");
  EXPECT_EQ(measure(d, "SH:Density", 1), "0.333");
  EXPECT_EQ(measure(d, "SH:Effsize", 1), "1.667");

  // The drawing of the first ego (ids of Round(log10 5) + 1 = 2 digits):
  // three spokes and the ties 1-2 and 2-3.
  m->Pages->setactivepage(m->VisualizationTab);
  m->VisualizationTabEnter();
  std::vector<strings> links;
  for (const auto& l : m->graph.links) links.push_back({l->f->id, l->t->id});
  EXPECT_EQ(links,
            (std::vector<strings>{{"01", "01.1"}, {"01", "01.2"}, {"01", "01.3"}, {"01.1", "01.2"}, {"01.2", "01.3"}}));

  // Within-ego cross-tabulations count the ties alone. Ages 31 -> 32 and
  // 32 -> 33 make a 2 x 2 table, Q = 1; ego 2 has no tie and ego 4 one,
  // so neither has a 2 x 2 table.
  textfile out;
  out.assign(file("aa.txt"));
  ASSERT_EQ(out.rewrite(), 0);
  runalteraltercrosstabs(d, {"age"}, out);
  out.close();
  EXPECT_EQ(measure(d, "Y_age_age", 1), "1.000");
  EXPECT_EQ(measure(d, "Y_age_age", 2), "");
  EXPECT_EQ(measure(d, "Y_age_age", 3), "1.000");
  EXPECT_EQ(measure(d, "Y_age_age", 4), "");
}

// Every ego has a slot for each alter number a column names, but a slot
// whose every cell is empty is no alter: one stray column Age9 once gave
// an ego of 3 alters a degree of 9 and an effective size of 9 - 2 * 2/9.
// By hand: ego 1 has alters 1-3 tied 1-2 and 2-3 (3 - 2 * 2/3); ego 2 has
// 1, 2 and 9 (Age9 its only cell) tied 1-2 (3 - 2/3); ego 3 has 1 and 3,
// alter 3 by its tie to 1 alone (2 - 2/2); ego 4 none. The slots are the
// numbers 1, 2, 3 and 9, and 8 of the 16 are empty; ego ids of
// Round(log10 5) + 1 = 2 digits, alter ids of Round(log10(5 * 4)) + 1 = 2,
// ties' of Round(log10(5 * 3)) + 1 = 2.
TEST_F(orbcolumnwise, emptyalterslotsarenoalters) {
  const std::string book =
      workbook("stray.xlsx", {{"EGOAGE", "Age1", "Age2", "Age3", "Age9", "Knows1-2", "Knows1-3", "Knows2-3"},
                              {"30", "31", "32", "33", "", "1", "0", "1"},
                              {"40", "41", "42", "", "49", "1", "", ""},
                              {"50", "51", "", "", "", "", "1", ""},
                              {"60", "", "", "", "", "", "", ""}});
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  m->show();
  openbycolumns(*m, book);
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(test::shownmessages(),
            strings{"8 of the 16 alter slots (4 for each ego) have every cell empty: they were skipped and are no "
                    "alters."});
  tglobaldata& d = *m->data();
  EXPECT_EQ(records(*d.alters), (std::vector<strings>{{"01", "01", "01.1", "31"},
                                                      {"02", "01", "01.2", "32"},
                                                      {"03", "01", "01.3", "33"},
                                                      {"04", "02", "02.1", "41"},
                                                      {"05", "02", "02.2", "42"},
                                                      {"06", "02", "02.9", "49"},
                                                      {"07", "03", "03.1", "51"},
                                                      {"08", "03", "03.3", ""}}));
  // A pair with an empty slot is no pair of alters.
  EXPECT_EQ(records(*d.alterties), (std::vector<strings>{{"01", "01", "01.1", "01.2", "1"},
                                                         {"02", "01", "01.1", "01.3", "0"},
                                                         {"03", "01", "01.2", "01.3", "1"},
                                                         {"04", "02", "02.1", "02.2", "1"},
                                                         {"05", "03", "03.1", "03.3", "1"}}));
  forms::queue(forms::answerform("TStructuralMeasuresDlg", [](forms::tform& f) { return f.press("okbutton"); }));
  click(*m, "Structure1");
  EXPECT_EQ(forms::pendinganswers(), 0u);
  struct egocase {
    int k;
    const char *degree, *effsize, *efficiency;
  };
  const egocase cases[] = {
      {1, "3", "1.667", "0.556"},
      {2, "3", "2.333", "0.778"},
      {3, "2", "1.000", "0.500"},
      {4, "", "", ""},  // no alter: nothing written
  };
  for (const egocase& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(measure(d, "SH:Degree", c.k), c.degree);
    EXPECT_EQ(measure(d, "SH:Effsize", c.k), c.effsize);
    EXPECT_EQ(measure(d, "SH:Efficiency", c.k), c.efficiency);
  }

  // One empty slot is said as one.
  tstringdb& sg = sheet({{"EGO", "Age1", "Age2"}, {"e", "30", ""}});
  std::vector<tparsed> cols = parsecolumns(sg, varnumber);
  columnlists lists;
  autoplace(cols, lists);
  tglobaldata one({});
  const columnwiseimport done = buildcolumnwise(one, sg, cols, lists);
  EXPECT_EQ(done.emptyslotnote(),
            "1 of the 2 alter slots (2 for each ego) has every cell empty: it was skipped and is no alter.");
  EXPECT_EQ(one.alters->recordcount(), 1);
}

// The import costs what the columns hold, not what their numbers say: a
// stray empty column Age2000000000 is one slot more for each ego, skipped
// for every one, and the tables are those of the sheet without it (a slot
// per alter number would be 8 billion). Where it holds a cell it is an
// alter of its own number. A number past an int is said and left out.
TEST_F(orbcolumnwise, alargealternumbercostsitscolumnsonly) {
  const std::vector<strings> plain = {{"EGO", "Age1", "Age2", "Knows1-2"},
                                      {"e1", "31", "32", "1"},
                                      {"e2", "41", "42", "0"},
                                      {"e3", "51", "52", "1"},
                                      {"e4", "61", "62", "1"}};
  std::vector<strings> stray = plain;
  stray[0].push_back("Age2000000000");
  for (std::size_t r = 1; r < stray.size(); ++r) stray[r].push_back("");
  struct tables {
    std::vector<strings> egos, alters, ties;
    std::string note;
    strings skipped;
  };
  auto import = [this](const std::vector<strings>& rows) {
    tstringdb& sg = sheet(rows);
    std::vector<tparsed> cols = parsecolumns(sg, varnumber);
    columnlists lists;
    autoplace(cols, lists);
    tglobaldata d({});
    const columnwiseimport done = buildcolumnwise(d, sg, cols, lists);
    return tables{records(*d.egos), records(*d.alters), records(*d.alterties), done.emptyslotnote(), done.skipped};
  };
  const tables want = import(plain);
  // Ids of Round(log10 5) + 1 = 2 digits, alters' of Round(log10(5 * 2)) + 1 = 2,
  // ties' of Round(log10(5 * 1)) + 1 = 2.
  ASSERT_EQ(want.alters.size(), 8u);
  EXPECT_EQ(want.alters[2], (strings{"03", "02", "02.1", "41"}));
  EXPECT_EQ(want.ties[1], (strings{"02", "02", "02.1", "02.2", "0"}));
  EXPECT_EQ(want.note, "");
  const tables got = import(stray);
  EXPECT_EQ(got.egos, want.egos);
  EXPECT_EQ(got.alters, want.alters);  // alter ids of Round(log10(5 * 3)) + 1 = 2 digits still
  EXPECT_EQ(got.ties, want.ties);
  EXPECT_EQ(got.skipped, strings{});
  EXPECT_EQ(got.note,
            "4 of the 12 alter slots (3 for each ego) have every cell empty: they were skipped and are no alters.");

  stray[2].back() = "49";
  const tables one = import(stray);
  ASSERT_EQ(one.alters.size(), 9u);
  EXPECT_EQ(one.alters[4], (strings{"05", "02", "02.2000000000", "49"}));
  EXPECT_EQ(one.note,
            "3 of the 12 alter slots (3 for each ego) have every cell empty: they were skipped and are no alters.");

  // Past an int: said by Auto and by OK, the rest imported.
  const std::string book =
      workbook("past.xlsx",
               {{"EGO", "Age1", "Age2147483648", "Knows1-99999999999"}, {"e1", "31", "39", "1"}, {"e2", "41", "", ""}});
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  m->show();
  strings left;
  openbycolumns(*m, book, &left);
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(left, (strings{"Age2147483648", "Knows1-99999999999"}));
  const std::string why =
      "\nAge2147483648: its alter number is outside the range 1 to 2147483647"
      "\nKnows1-99999999999: one of its alter numbers is outside the range 0 to 2147483647";
  EXPECT_EQ(test::shownmessages(),
            (strings{"These columns will not be imported:" + why, "These columns were not imported:" + why}));
  EXPECT_EQ(records(*m->data()->alters), (std::vector<strings>{{"1", "1", "1.1", "31"}, {"2", "2", "2.1", "41"}}));
}

// Auto places every column afresh: after a change of the name format the
// lists hold only what that format reads, and a column that fits no part of
// it stays in the source, said before OK and again after.
TEST_F(orbcolumnwise, autoreplacesitslistsundereachformat) {
  const std::string book = workbook(
      "two.xlsx", {{"EGOAGE", "Alter1Age", "Alter2Age", "Knows1-2"}, {"30", "31", "32", "1"}, {"40", "41", "42", "0"}});
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  m->show();
  std::vector<strings> seen;
  std::size_t said = 0;
  forms::queue({openas("1"), forms::answerform("TImportColumnWiseFrm", [&](forms::tform& f) {
                  f.set("inputfn", book);
                  f.press("LoadBtn");
                  auto lists = [&] {
                    for (const char* l : {"SourceVarsList", "EgoVarsList", "AlterVarsList", "AlterAlterVarsList"})
                      seen.push_back(items(f, l));
                  };
                  f.press("SortingBtn");  // "<varname><alternum>"
                  lists();
                  f.set("NameFormat", "<text><alternum><varname>");
                  lists();  // every column back in the source
                  f.press("SortingBtn");
                  lists();
                  said = test::shownmessages().size();
                  f.set("NameFormat", "<varname><alternum>");
                  f.press("SortingBtn");
                  f.set("NameFormat", "<text><alternum><varname>");
                  f.press("SortingBtn");
                  f.press("SortingBtn");  // twice: the same lists
                  lists();
                  return f.press("OkBtn");
                })});
  click(*m, "Open1");
  EXPECT_EQ(forms::pendinganswers(), 0u);
  const strings all{"EGOAGE", "Alter1Age", "Alter2Age", "Knows1-2"};
  ASSERT_EQ(seen.size(), 16u);
  EXPECT_EQ(seen[0], strings{});
  EXPECT_EQ(seen[1], strings{"EGOAGE"});
  EXPECT_EQ(seen[2], strings{"Alter"});
  EXPECT_EQ(seen[3], strings{"Knows"});
  EXPECT_EQ(seen[4], all);
  for (int k = 5; k < 8; ++k) EXPECT_EQ(seen[static_cast<std::size_t>(k)], strings{});
  for (int pass : {8, 12}) {
    SCOPED_TRACE(pass);
    const auto at = static_cast<std::size_t>(pass);
    EXPECT_EQ(seen[at], strings{"Knows1-2"});
    EXPECT_EQ(seen[at + 1], strings{"EGOAGE"});
    EXPECT_EQ(seen[at + 2], strings{"Age"});
    EXPECT_EQ(seen[at + 3], strings{});
  }
  const std::string why = "Knows1-2: no variable name is left beside its alter numbers in this name format";
  const strings messages = test::shownmessages();
  ASSERT_GE(said, 1u);
  EXPECT_EQ(messages[said - 1], "These columns will not be imported:\n" + why);
  EXPECT_EQ(messages.back(), "These columns were not imported:\n" + why);
  tglobaldata& d = *m->data();
  EXPECT_EQ(records(*d.egos), (std::vector<strings>{{"1", "30"}, {"2", "40"}}));
  EXPECT_EQ(
      records(*d.alters),
      (std::vector<strings>{
          {"01", "1", "1.1", "31"}, {"02", "1", "1.2", "32"}, {"03", "2", "2.1", "41"}, {"04", "2", "2.2", "42"}}));
  EXPECT_EQ(d.alters->field(3).name, "Age");
}

}  // namespace
}  // namespace vt::egonet
