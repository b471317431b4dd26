// Every item of the ego program's menus has one row here: what it reads and
// which invariants it takes part in. The rows are checked against the menu
// itself, so an item without a row fails. The program runs headless through
// its window's handlers, as its window test drives them (the item clicked,
// its dialog answered as a person would); the numeric boxes of its dialogs
// are checked by its box test.
//
// The invariants, over the rows that read the egos and alters, each run on
// a tiny ego network against the same run on the data with the unknown left
// out as the measure documents:
// - unknown attribute: an alter's value unknown gives the run without that
//   alter; an ego's, the run without that ego, whose own cells are empty;
//   every value unknown, no number at all;
// - codes: categories are texts, so a fractional code is a category of its
//   own, never taken for a whole one (the run with whole codes in its place,
//   renamed);
// - unknown tie: an alter-alter tie (or an ego-alter strength) of unknown
//   value gives the run without that tie, less the means taken over the
//   known cells only, and the command says how many it left out;
// - save: a saved file keeps every unknown unknown.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "egonet/orb_mainform.h"
#include "platform/excel/workbook.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"

namespace vt::egonet {
namespace {

using strings = std::vector<std::string>;

struct orbitemrow {
  const char* item;   // the menu item's name
  const char* reads;  // "nothing", "egos and alters", "the shown grid"
  // The invariants it takes part in: "alter" and "ego" an unknown value of
  // an alter's and an ego's variable, "spoke" an alter's spoke length (set
  // apart at the left margin), "codes" fractional codes of a category,
  // "tie" an unknown alter-alter tie, "strength" an unknown ego-alter tie
  // strength, "save" the unknowns of a saved file.
  const char* takes;
  const char* tienote;  // what it says of one tie it left out ("" nothing)
  const char* why;      // why it takes no part in the invariants it lacks
};

// clang-format off
const orbitemrow orbitemrows[] = {
    {"Composition1", "egos and alters", "alter codes", "", "reads no ego variable and no tie"},
    {"AlterAlter1", "egos and alters", "alter codes tie",
     "1 alter-alter tie of unknown value is not a tie and was left out.", "reads no ego variable"},
    {"EgoAlter1", "egos and alters", "alter ego codes", "", "reads no tie"},
    {"Categorical1", "egos and alters", "alter codes", "", "reads no ego variable and no tie"},
    {"Continuous1", "egos and alters", "alter", "", "takes no categories, reads no ego variable and no tie"},
    {"Homophily1", "egos and alters", "alter ego codes", "", "reads no tie"},
    {"Structure1", "egos and alters", "tie strength",
     "Structural holes: 1 tie of unknown strength is not a tie and was left out.",
     "reads no variable but the tie strengths"},
    {"Copy1", "the shown grid", "", "", ""},
    {"CopyAll1", "the shown grid", "", "", ""},
    {"Cut1", "the shown grid", "", "", ""},
    {"Freeze1", "the shown grid", "", "", ""},
    {"Paste1", "the shown grid", "", "", ""},
    {"Savetodisk1", "the shown grid", "", "", ""},
    {"SelectAll1", "the shown grid", "", "", ""},
    {"SelectCol1", "the shown grid", "", "", ""},
    {"SetColumnWidths1", "the shown grid", "", "", ""},
    {"TransfertoEgosGrid1", "the shown grid", "", "", ""},
    {"TransfertoExcel1", "the shown grid", "", "", ""},
    {"Exit1", "nothing", "", "", ""},
    {"Open1", "nothing", "", "", ""},
    {"Save1", "egos and alters", "save", "", "computes nothing: what it writes keeps the unknowns"},
    {"essa1", "nothing", "", "", ""},
    {"About1", "nothing", "", "", ""},
    {"DataFormats1", "nothing", "", "", ""},
    {"Help2", "nothing", "", "", ""},
    // The drawing says nothing of a tie it does not draw: it is not there to see.
    {"Layout1", "egos and alters", "spoke tie", "", "takes no categories and reads no ego variable"},
};
// clang-format on

bool takes(const orbitemrow& r, const std::string& word) {
  std::istringstream in(r.takes);
  for (std::string w; in >> w;)
    if (w == word) return true;
  return false;
}

// The tiny ego network, by hand: E1 (grp 1, age 30) with alters A, B, C, D
// (grp 1, 2, 1, 2; ages 30, 34, 38, 36; strengths 2, 1, 3, 1) tied A-B,
// B-C, C-D; E2 (grp 2, age 40) with F, G, H (grp 2, 1, 2; ages 44, 50, 46)
// and the tie F-G. Each row of a table is its words.
struct egonetwork {
  std::vector<strings> egos = {{"E1", "1", "30"}, {"E2", "2", "40"}};
  std::vector<strings> alters = {{"E1", "A", "1", "30", "2"}, {"E1", "B", "2", "34", "1"}, {"E1", "C", "1", "38", "3"},
                                 {"E1", "D", "2", "36", "1"}, {"E2", "F", "2", "44", "2"}, {"E2", "G", "1", "50", "1"},
                                 {"E2", "H", "2", "46", "1"}};
  std::vector<strings> ties = {{"A", "B", "1"}, {"B", "C", "1"}, {"C", "D", "1"}, {"F", "G", "1"}};

  std::string text() const {
    std::string s = "*Ego data\nid grp age\n";
    auto add = [&s](const std::vector<strings>& rows) {
      for (const strings& r : rows) {
        for (std::size_t k = 0; k < r.size(); ++k) s += (k ? " " : "") + r[k];
        s += "\n";
      }
    };
    add(egos);
    s += "*Alter data\nfrom to grp age w\n";
    add(alters);
    s += "*Alter-Alter Ties\nfrom to knows\n";
    add(ties);
    return s;
  }
  strings& alter(const std::string& id) {
    for (strings& r : alters)
      if (r[1] == id) return r;
    throw std::logic_error("no alter " + id);
  }
  void dropalter(const std::string& id) {
    std::erase_if(alters, [&](const strings& r) { return r[1] == id; });
  }
};

// What a run left: the Measures cells by "ego|column", the report it wrote,
// the messages, and the drawing's nodes and ties.
struct outcome {
  std::map<std::string, std::string> cells;
  std::string report;
  strings said;
  std::map<std::string, std::pair<int, int>> places;
  std::set<std::string> links;
  std::map<std::string, double> numbers;  // the whole numbers behind the cells that keep one
};

class orbcommandtable : public test::scriptedformtest {
 protected:
  orbcommandtable() : scriptedformtest("orbcommandtable") {}

  std::unique_ptr<TMainform> open(const egonetwork& n) {
    const std::string fn = file("ego.vna");
    std::ofstream(fn, std::ios::binary | std::ios::trunc) << n.text();
    auto m = std::make_unique<TMainform>(std::vector<std::string>{fn});
    m->show();
    m->data()->outputfile = file("output.txt");
    return m;
  }

  static void click(TMainform& m, const std::string& item) {
    dynamic_cast<forms::tmenuitem&>(m.form().find(item)).click();
    EXPECT_EQ(forms::pendinganswers(), 0u) << item;
  }

  // Moves each of items from list to the other list by the button.
  static void move(forms::tform& f, const std::string& list, const strings& items, const std::string& button) {
    for (const std::string& i : items) {
      f.set(list, i);
      f.press(button);
    }
  }

  void capture(TMainform& m, outcome& o, const std::string& prefix = "") {
    const tstringdb& g = *m.data()->measuresgrid;
    for (int r = 1; r < g.rowcount(); ++r)
      for (int c = 1; c < g.colcount(); ++c) {
        const std::string key = prefix + g.cell(0, r) + "|" + g.cell(c, 0);
        o.cells[key] = g.cell(c, r);
        if (const auto* k = m.data()->measurenumber(g.cell(c, 0), r, g.cell(c, r))) o.numbers[key] = k->value;
      }
    for (const std::string& f : {file("homophily.txt"), file("output.txt")})
      if (std::filesystem::exists(f)) o.report += test::readfile(f);
    for (const auto& n : m.graph.nodes) o.places[n->id] = {n->coords.x, n->coords.y};
    for (const auto& l : m.graph.links) o.links.insert(l->f->id + "-" + l->t->id);
  }

  // Runs the row's item through its dialog on network n; with edit, runs it
  // once, edits the grids as a person would and runs it again.
  outcome run(const orbitemrow& row, const egonetwork& n, const std::function<void(tglobaldata&)>& edit = {}) {
    auto m = open(n);
    if (edit) {
      outcome first;
      drive(*m, row, first);
      edit(*m->data());
    }
    sys::scriptedhandler().shown.clear();
    outcome o;
    drive(*m, row, o);
    o.said = test::shownmessages();
    return o;
  }

  void drive(TMainform& mf, const orbitemrow& row, outcome& o) {
    for (const std::string& f : {file("homophily.txt"), file("output.txt")}) std::filesystem::remove(f);
    TMainform* m = &mf;
    const std::string item = row.item;
    auto answer = [&](const std::string& form, std::function<void(forms::tform&)> fill) {
      forms::queue(forms::answerform(form, [fill](forms::tform& f) {
        fill(f);
        return f.press("okbutton");
      }));
      click(*m, item);
    };
    if (item == "Composition1") {
      answer("TCompositionDlg", [](forms::tform& f) {
        move(f, "AvailableVars", {"grp"}, "categoricalTo");
        move(f, "AvailableVars", {"age"}, "continuousTo");
      });
    } else if (item == "Categorical1") {
      answer("TCatHeterogeneityDlg", [](forms::tform& f) { move(f, "AvailableVars", {"grp"}, "categoricalTo"); });
    } else if (item == "Continuous1") {
      answer("TContHeterogeneityDlg", [](forms::tform& f) { move(f, "AvailableVars", {"age"}, "continuousTo"); });
    } else if (item == "Homophily1") {
      answer("THomophilyDlg", [](forms::tform& f) {
        move(f, "ListAvailable", {"grp=grp"}, "categoricalTo");
        move(f, "ListAvailable", {"age=age"}, "continuousTo");
      });
    } else if (item == "EgoAlter1") {
      answer("TCrosstabsDlg", [](forms::tform& f) {
        move(f, "AvailableEgoVars", {"grp"}, "categoricalTo");
        move(f, "AvailableAlterVars", {"grp"}, "continuousTo");
      });
    } else if (item == "AlterAlter1") {
      answer("TEgoCrossTabsDlg", [](forms::tform& f) { move(f, "AvailableAlterVars", {"grp"}, "continuousTo"); });
    } else if (item == "Structure1") {
      // Every tie weighing 1, then the strengths.
      answer("TStructuralMeasuresDlg", [](forms::tform&) {});
      capture(*m, o, "same weight ");
      answer("TStructuralMeasuresDlg", [](forms::tform& f) {
        f.set("egoalterbox", "w");
        f.set("alteralterbox", "knows");
      });
      capture(*m, o, "strengths ");
      return;
    } else if (item == "Layout1") {
      forms::queue(forms::answerform("TLayoutFrm", [](forms::tform& f) {
        f.set("pLayout", "Wheel with variable length spokes");
        f.set("pSpokeAttr", "age");
        return f.press("BitBtn3");
      }));
      click(*m, item);
    } else {
      ADD_FAILURE() << item << " has no run";
    }
    capture(*m, o);
  }
};

TEST_F(orbcommandtable, EveryItemOfTheMenusHasOneRow) {
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  std::map<std::string, const orbitemrow*> rows;
  for (const orbitemrow& r : orbitemrows) {
    EXPECT_TRUE(rows.emplace(r.item, &r).second) << r.item << " has two rows";
    // A row of the data says why it misses the invariants it misses.
    if (std::string(r.reads) == "egos and alters") {
      EXPECT_STRNE(r.why, "") << r.item;
    } else {
      EXPECT_STREQ(r.takes, "") << r.item;
    }
    EXPECT_TRUE(std::string(r.tienote).empty() || takes(r, "tie") || takes(r, "strength")) << r.item;
  }
  auto* bar = dynamic_cast<forms::tmenuholder*>(m->form().findcomponent("MainMenu"));
  ASSERT_NE(bar, nullptr);
  std::vector<forms::tmenuholder*> open = {bar};
  while (!open.empty()) {
    forms::tmenuholder* h = open.back();
    open.pop_back();
    for (int i = 0; i < h->count(); ++i) {
      forms::tmenuitem* it = h->item(i);
      if (it->count() > 0) {
        open.push_back(it);
        continue;
      }
      EXPECT_TRUE(rows.count(it->name)) << it->name << " (" << it->commandpath() << ") has no row in the table";
      rows.erase(it->name);
    }
  }
  for (const auto& [name, row] : rows) ADD_FAILURE() << name << " has a row but is no item of the menus";
}

// Cells equal, a cell one run lacks read as empty.
void expectsamecells(const std::map<std::string, std::string>& got, const std::map<std::string, std::string>& want,
                     const std::string& what) {
  std::set<std::string> keys;
  for (const auto& [k, v] : got) keys.insert(k);
  for (const auto& [k, v] : want) keys.insert(k);
  for (const std::string& k : keys) {
    const auto g = got.find(k), w = want.find(k);
    EXPECT_EQ(g == got.end() ? "" : g->second, w == want.end() ? "" : w->second) << what << ": " << k;
  }
}

std::map<std::string, std::string> withoutego(const std::map<std::string, std::string>& cells, const std::string& ego,
                                              bool& allempty) {
  std::map<std::string, std::string> kept;
  allempty = true;
  for (const auto& [k, v] : cells) {
    if (k.rfind(ego + "|", 0) == 0) allempty = allempty && v.empty();
    else kept[k] = v;
  }
  return kept;
}

// A report line of a statistic ("Chi-square = ", "Significance = ",
// "Yule's Q = ", "E-I index for ") that holds a number.
std::string firstnumberline(const std::string& report) {
  std::istringstream in(report);
  for (std::string l; std::getline(in, l);) {
    for (const char* head : {"Chi-square = ", "Significance = ", "Yule's Q = ", "E-I index for "})
      if (l.rfind(head, 0) == 0) {
        const std::string rest = l.substr(l.find("= ") + 2);
        if (!rest.empty() && (std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '-')) return l;
      }
  }
  return "";
}

TEST_F(orbcommandtable, AnUnknownAttributeValueIsLeftOutAsTheMeasureSays) {
  int covered = 0;
  for (const orbitemrow& row : orbitemrows) {
    const bool alter = takes(row, "alter"), ego = takes(row, "ego"), spoke = takes(row, "spoke");
    if (!alter && !ego && !spoke) continue;
    ++covered;
    SCOPED_TRACE(row.item);
    const outcome base = run(row, egonetwork{});

    // Alter C's group and age unknown.
    egonetwork unknownc;
    unknownc.alter("C")[2] = unknownc.alter("C")[3] = "?";
    const outcome gotc = run(row, unknownc);
    if (spoke) {
      // The run with C's spoke 0, C set apart at the left margin, not on the ego.
      egonetwork zero;
      zero.alter("C")[3] = "0";
      outcome want = run(row, zero);
      ASSERT_TRUE(gotc.places.count("C"));
      EXPECT_NE(gotc.places.at("C"), gotc.places.at("E1"));
      EXPECT_EQ(gotc.places.at("C").first, 20);
      outcome got = gotc;
      got.places.erase("C");
      want.places.erase("C");
      EXPECT_EQ(got.places, want.places);
      EXPECT_EQ(got.links, want.links);
    } else if (alter) {
      egonetwork without;
      without.dropalter("C");
      const outcome want = run(row, without);
      expectsamecells(gotc.cells, want.cells, "alter C unknown");
      EXPECT_EQ(gotc.report, want.report);
      EXPECT_EQ(gotc.said, want.said);
    }

    // Ego E1's group and age unknown: the run without E1, whose own cells
    // are empty; a command that reads no ego variable does as before.
    egonetwork unknowne1;
    unknowne1.egos[0][1] = unknowne1.egos[0][2] = "?";
    const outcome gote1 = run(row, unknowne1);
    if (ego) {
      egonetwork without;
      without.egos.erase(without.egos.begin());
      const outcome want = run(row, without);
      bool empty = false;
      expectsamecells(withoutego(gote1.cells, "E1", empty), want.cells, "ego E1 unknown");
      EXPECT_TRUE(empty) << "E1 has a measure";
      EXPECT_EQ(gote1.report, want.report);
    } else {
      expectsamecells(gote1.cells, base.cells, "ego E1 unknown");
      EXPECT_EQ(gote1.report, base.report);
      EXPECT_EQ(gote1.places, base.places);
    }

    // Every value unknown: no number anywhere, or every alter set apart;
    // and so when the values are emptied in the grids after a first run
    // (the drawing reads the tables, which an edit of a grid leaves).
    egonetwork none;
    for (strings& e : none.egos) e[1] = e[2] = "?";
    for (strings& a : none.alters) a[2] = a[3] = "?";
    auto emptied = [](tglobaldata& d) {
      for (tstringdb* g : {d.egosgrid, d.altersgrid})
        for (int c = 1; c < g->colcount(); ++c)
          if (g->cell(c, 0) == "grp" || g->cell(c, 0) == "age")
            for (int r = 1; r < g->rowcount(); ++r) g->setcell(c, r, "");
    };
    for (const bool edited : {false, true}) {
      if (edited && spoke) continue;
      const std::string what = edited ? "every value emptied after a run: " : "every value unknown: ";
      const outcome gotnone = edited ? run(row, egonetwork{}, emptied) : run(row, none);
      for (const auto& [k, v] : gotnone.cells) EXPECT_EQ(v, "") << what << k;
      EXPECT_EQ(firstnumberline(gotnone.report), "") << what << gotnone.report;
      for (const auto& [id, at] : gotnone.places)
        if (id != "E1") {
          EXPECT_EQ(at.first, 20) << what << id;
        }
    }
  }
  EXPECT_EQ(covered, 7);
}

// Whole codes of the same length that sort alike stand for the fractional
// ones: 1.5 for 105 and 1.4 for 104.
std::string renamedcodes(std::string s) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"105", "1.5"}, {"104", "1.4"}}) {
    for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) {
      const bool before = p == 0 || s[p - 1] == ' ' || s[p - 1] == ':' || s[p - 1] == '\t' || s[p - 1] == '\n';
      const std::size_t e = p + from.size();
      const bool after = e == s.size() || s[e] == ' ' || s[e] == '\r' || s[e] == '\n' || s[e] == '|';
      if (before && after) s.replace(p, from.size(), to);
    }
  }
  return s;
}

TEST_F(orbcommandtable, AFractionalCodeIsACategoryOfItsOwn) {
  int covered = 0;
  for (const orbitemrow& row : orbitemrows) {
    if (!takes(row, "codes")) continue;
    ++covered;
    SCOPED_TRACE(row.item);
    // E2 and F 1.5, B and G 1.4: never 1 or 2.
    auto coded = [](const char* half, const char* tenths) {
      egonetwork n;
      n.egos[1][1] = n.alter("F")[2] = half;
      n.alter("B")[2] = n.alter("G")[2] = tenths;
      return n;
    };
    const outcome got = run(row, coded("1.5", "1.4"));
    const outcome whole = run(row, coded("105", "104"));
    std::map<std::string, std::string> want;
    for (const auto& [k, v] : whole.cells) want[renamedcodes(k)] = v;
    expectsamecells(got.cells, want, "codes 1.5 and 1.4");
    EXPECT_EQ(got.report, renamedcodes(whole.report));
    if (std::string(row.item) == "Composition1") {
      EXPECT_EQ(got.cells.at("E2|grp:1.5"), "33.3");  // F of F, G, H
      EXPECT_EQ(got.cells.at("E1|grp:1.4"), "25.0");  // B of A, B, C, D
    }
  }
  EXPECT_EQ(covered, 5);
}

TEST_F(orbcommandtable, AnUnknownTieIsLeftOutAndSaid) {
  int covered = 0;
  for (const orbitemrow& row : orbitemrows) {
    const bool tie = takes(row, "tie"), strength = takes(row, "strength");
    if (!tie && !strength) continue;
    ++covered;
    SCOPED_TRACE(row.item);
    struct variant {
      const char* what;
      std::function<void(egonetwork&)> unknown, leftout;
    };
    const variant variants[] = {
        {"alter-alter tie B-C unknown", [](egonetwork& n) { n.ties[1][2] = "?"; },
         [](egonetwork& n) { n.ties.erase(n.ties.begin() + 1); }},
        // No tie of the ego to C, C still its alter.
        {"ego-alter strength of C unknown", [](egonetwork& n) { n.alter("C")[4] = "?"; },
         [](egonetwork& n) { n.alter("C")[4] = "0"; }},
    };
    for (const variant& v : variants) {
      const bool egoalter = std::string(v.what).rfind("ego-alter", 0) == 0;
      if (egoalter && !strength) continue;
      SCOPED_TRACE(v.what);
      egonetwork unknown, leftout;
      v.unknown(unknown);
      v.leftout(leftout);
      outcome got = run(row, unknown);
      const outcome want = run(row, leftout);
      // The density is the mean over the known cells: worked by hand below.
      auto density = [](const auto& c) { return c.first.ends_with("SH:Density"); };
      std::erase_if(got.cells, density);
      std::map<std::string, std::string> wanted = want.cells;
      std::erase_if(wanted, density);
      expectsamecells(got.cells, wanted, v.what);
      EXPECT_EQ(got.links, want.links);
      EXPECT_EQ(got.places, want.places);
      const std::string note = row.tienote;
      strings said = want.said;
      std::string report = want.report;
      if (!note.empty() && row.item == std::string("Structure1")) {
        // Said once for each of its two runs, or once where only the strengths read it.
        said.push_back(note);
        if (!egoalter) said.insert(said.begin(), note);
      } else if (!note.empty()) {
        report += note + "\r\n";
      }
      EXPECT_EQ(got.said, said);
      EXPECT_EQ(got.report, report);
    }
  }
  EXPECT_EQ(covered, 3);
}

// The hand-worked values of the unknowns on the tiny network.
TEST_F(orbcommandtable, TheUnknownsByHand) {
  const auto row = [](const std::string& item) {
    for (const orbitemrow& r : orbitemrows)
      if (r.item == item) return r;
    throw std::logic_error(item);
  };
  egonetwork n;
  n.alter("C")[2] = n.alter("C")[3] = "?";
  n.ties[1][2] = "?";
  struct handcase {
    const char* item;
    const char* cell;
    const char* value;
  };
  // E1 over A, B, D: grp 1, 2, 2; ages 30, 34, 36 (mean 33.333, squared
  // deviations 11.111 + 0.444 + 7.111 over 3).
  const handcase cases[] = {
      {"Composition1", "E1|grp:1", "33.3"},
      {"Composition1", "E1|grp:2", "66.7"},
      {"Composition1", "E1|age:Avg", "33.333"},
      {"Composition1", "E1|age:Min", "30.000"},
      {"Categorical1", "E1|grp:Het", "0.444"},  // 1 - (1/9 + 4/9)
      {"Categorical1", "E1|grp:Iqv", "0.889"},
      {"Continuous1", "E1|age:SD", "2.494"},                 // sqrt(18.667 / 3)
      {"Homophily1", "E1|grp:SameProp", "33.3"},             // A of A, B, D
      {"Homophily1", "E1|grp:E-I", "0.3"},                   // (2 - 1) / 3
      {"Homophily1", "E1|age:AvgEucDist", "2.404"},          // sqrt(0 + 16 + 36) / 3
      {"Structure1", "same weight E1|SH:Density", "0.182"},  // A-B and C-D of the 11 known cells
      {"Structure1", "same weight E1|SH:Effsize", "3.000"},  // 4 - 2 * 2 / 4: B-C no tie
      {"Structure1", "strengths E1|SH:Density", "0.182"},
  };
  std::map<std::string, outcome> runs;
  for (const handcase& c : cases) {
    if (!runs.count(c.item)) runs[c.item] = run(row(c.item), n);
    const auto& cells = runs[c.item].cells;
    EXPECT_EQ(cells.count(c.cell) ? cells.at(c.cell) : "absent", c.value) << c.item << " " << c.cell;
  }
  // The ego-alter crosstab of E1 over A, B, D and E2 over F, G, H: grp 1
  // by 1, 2, 2; 2 by 2, 1, 2: a = 1, b = 2, c = 1, d = 2, Q = 0.
  const outcome tab = run(row("EgoAlter1"), n);
  EXPECT_NE(tab.report.find("Yule's Q = 0.000"), std::string::npos) << tab.report;
}

TEST_F(orbcommandtable, ASavedFileKeepsTheUnknownsUnknown) {
  int covered = 0;
  for (const orbitemrow& row : orbitemrows) {
    if (!takes(row, "save")) continue;
    ++covered;
    SCOPED_TRACE(row.item);
    egonetwork n;
    n.egos[0][1] = "?";
    n.alter("C")[3] = "?";
    n.ties[1][2] = "?";
    auto m = open(n);
    tglobaldata& d = *m->data();
    auto save = [&](const std::string& out, const char* type) {
      forms::queue(forms::answerform("TSaveDataFrm", [out, type](forms::tform& f) {
        f.set("OutputFile", out);
        f.set("TypeOfFile", type);
        return f.press("okbutton");
      }));
      click(*m, row.item);
    };
    save(file("kept.vna"), "VNA");
    tglobaldata back({});
    ASSERT_TRUE(back.loadfromvna(file("kept.vna")));
    for (auto [saved, shown] : {std::pair{back.egosgrid, d.egosgrid}, std::pair{back.altersgrid, d.altersgrid},
                                std::pair{back.altertiesgrid, d.altertiesgrid}}) {
      ASSERT_EQ(saved->rowcount(), shown->rowcount());
      ASSERT_EQ(saved->colcount(), shown->colcount());
      for (int r = 0; r < shown->rowcount(); ++r)
        for (int c = 0; c < shown->colcount(); ++c) EXPECT_EQ(saved->cell(c, r), shown->cell(c, r)) << c << "," << r;
    }
    EXPECT_EQ(back.egosgrid->cell(1, 1), "");       // E1's grp
    EXPECT_EQ(back.altersgrid->cell(4, 3), "");     // C's age
    EXPECT_EQ(back.altertiesgrid->cell(3, 2), "");  // B-C
    EXPECT_FALSE(back.alteraltertie(2, back.tievaluecolumns()));
    EXPECT_TRUE(back.unknownaltertie(2, back.tievaluecolumns()));
    // The egos' text and workbook: an empty cell.
    save(file("kept.txt"), "Text");
    EXPECT_NE(test::readfile(file("kept.txt")).find("\"E1\"\t\"\"\t\"30\"\t"), std::string::npos);
    save(file("kept.xlsx"), "Excel");
    const excel::tsheet s = excel::readworkbook(file("kept.xlsx")).sheets.at(0);
    EXPECT_EQ(s.at(1, 1).kind, excel::cellkind::empty);
    EXPECT_EQ(s.at(2, 1).kind, excel::cellkind::number);
  }
  EXPECT_EQ(covered, 1);
}

// Every box of a saving row's dialog that names its output (the boxes the
// dialog's rows mark so) takes the name without the blanks at either end,
// " x" and "x " writing what "x" does; a name the disk would not
// keep ("x.", "..") or in a folder that is not there ("a/b") is refused in
// one message naming the box, with nothing written. Tried with the text
// file the dialog writes (its workbench dataset is not written yet).
TEST_F(orbcommandtable, EveryOutputBoxTakesTheNameWithoutBlanksAndRefusesOneTheDiskWouldChange) {
  int boxes = 0;
  auto folder = [&] {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(base))
      if (e.is_regular_file() && e.path().extension() != ".vna" && e.path().filename() != "output.txt")
        out[e.path().filename().string()] = test::readfile(e.path().string());
    return out;
  };
  for (const orbitemrow& row : orbitemrows) {
    if (!takes(row, "save")) continue;
    SCOPED_TRACE(row.item);
    auto m = open(egonetwork{});
    // The boxes the dialog marks, then a save through each with text typed.
    std::vector<std::pair<std::string, std::string>> outputs;  // name, caption
    forms::queue(forms::answerform("", [&](forms::tform& f) {
      for (const auto& c : f.components())
        if (const auto* e = dynamic_cast<const forms::tedit*>(c.get()); e && e->namesoutput)
          outputs.push_back({e->name, forms::captionfor(*e)});
      return sys::mrcancel;
    }));
    click(*m, row.item);
    ASSERT_FALSE(outputs.empty()) << "no box names the output";
    for (const auto& [box, caption] : outputs) {
      ++boxes;
      auto save = [&, box = box](const std::string& text) {
        sys::scriptedhandler().shown.clear();
        forms::queue(forms::answerform("", [box, text](forms::tform& f) {
          f.set(box, text);
          f.set("TypeOfFile", "Text");  // a workbench dataset it does not write yet
          const int r = f.press("okbutton");
          return r == sys::mrnone ? sys::mrcancel : r;
        }));
        click(*m, row.item);
        const auto written = folder();
        for (const auto& [name, bytes] : written) std::filesystem::remove(file(name));
        return std::make_pair(written, test::shownmessages());
      };
      // Full names, as the dialog's browse gives them.
      const auto plain = save(file("x"));
      std::string seen;
      for (const auto& [n, b] : plain.first) seen += " " + n;
      for (const auto& t : plain.second) seen += " said " + t;
      ASSERT_FALSE(plain.first.empty()) << "\"x\" wrote nothing:" << seen;
      for (const std::string& padded : {" " + file("x"), file("x") + " "}) {
        const auto o = save(padded);
        EXPECT_EQ(o.first, plain.first) << "\"" << padded << "\"";
        EXPECT_EQ(o.second, plain.second) << "\"" << padded << "\"";
      }
      std::string stem = caption;
      while (!stem.empty() && (stem.back() == ':' || stem.back() == ' ')) stem.pop_back();
      for (const std::string& refused : {file("x."), file(".."), file("a/b")}) {
        const auto o = save(refused);
        EXPECT_TRUE(o.first.empty()) << refused;
        ASSERT_EQ(o.second.size(), 1u) << refused;
        EXPECT_EQ(o.second[0].rfind(stem + ": ", 0), 0u) << o.second[0];
        EXPECT_NE(o.second[0].find(refused), std::string::npos) << o.second[0];
      }
    }
  }
  EXPECT_GT(boxes, 0);
}

// The units rule: a row that reads an alter's or ego's numbers or the tie
// strengths, run on them times 1e-8 and times 1e8: every cell, place and
// tie as on the network as it is, but the measures its row declares
// "linear" or "squared" in the unit (by variable, "age:linear", column or
// run and column, "strengths/SH:Density:linear"; the number
// behind a cell, which the grid shows with its decimals); none=why for a
// row whose meaning keeps the data's unit. A row of categories takes no
// part: scaling a code renames its category, which the codes rule covers.
struct orbunitsrow {
  const char* item;
  const char* scales;   // "age" (every ego's and alter's) or "strengths" (ego-alter and alter-alter)
  const char* outputs;  // "invariant" or "variable:kind ..."; none=why
};

// clang-format off
const orbunitsrow orbunitsrows[] = {
    {"Composition1", "age", "age:linear grp:invariant"},
    {"Continuous1", "age", "age:linear"},
    {"Homophily1", "age", "age:linear grp:invariant"},
    // The density over the strengths is their mean.
    {"Structure1", "strengths", "invariant strengths/SH:Density:linear"},
    {"Layout1", "age", "invariant"},
    {"Save1", "age", "none=writes the values as they were read"},
};
// clang-format on

std::string unittext(const std::string& x, double unit) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", std::stod(x) * unit);
  return b;
}

TEST_F(orbcommandtable, NumbersInAnyUnitGiveTheSameMeasuresScaledAsTheirMeaningSays) {
  int covered = 0;
  std::set<std::string> named;
  for (const orbunitsrow& u : orbunitsrows) {
    EXPECT_TRUE(named.insert(u.item).second) << u.item << " has two rows";
    const std::string outputs = u.outputs;
    if (outputs.rfind("none=", 0) == 0) continue;
    const orbitemrow* row = nullptr;
    for (const orbitemrow& r : orbitemrows)
      if (u.item == std::string(r.item)) row = &r;
    ASSERT_NE(row, nullptr) << u.item;
    ++covered;
    std::map<std::string, int> powers;
    std::istringstream words(outputs);
    for (std::string w; words >> w;) {
      const auto colon = w.rfind(':');
      const std::string kind = colon == std::string::npos ? w : w.substr(colon + 1);
      ASSERT_TRUE(kind == "invariant" || kind == "linear" || kind == "squared") << u.item << ": " << w;
      powers[colon == std::string::npos ? "" : w.substr(0, colon)] = kind == "invariant" ? 0 : kind == "linear" ? 1 : 2;
    }
    const bool strengths = std::string(u.scales) == "strengths";
    auto scaled = [&](double unit) {
      egonetwork n;
      if (unit == 1) return n;
      if (strengths) {
        for (strings& a : n.alters) a[4] = unittext(a[4], unit);
        for (strings& t : n.ties) t[2] = unittext(t[2], unit);
      } else {
        for (strings& e : n.egos) e[2] = unittext(e[2], unit);
        for (strings& a : n.alters) a[3] = unittext(a[3], unit);
      }
      return n;
    };
    const outcome base = run(*row, scaled(1));
    EXPECT_FALSE(base.cells.empty() && base.places.empty()) << u.item << " gave nothing";
    for (const double unit : {1e-8, 1e8}) {
      SCOPED_TRACE(std::string(u.item) + " in units of " + unittext("1", unit));
      const outcome got = run(*row, scaled(unit));
      EXPECT_EQ(got.places, base.places);
      EXPECT_EQ(got.links, base.links);
      EXPECT_EQ(got.said, base.said);
      ASSERT_EQ(got.cells.size(), base.cells.size());
      for (const auto& [key, text] : base.cells) {
        // A cell's declaration: of its run and column ("strengths/SH:Density"
        // for "strengths E1|SH:Density"), of its column, of its variable
        // ("age" of "E1|age:Avg"), or of the row.
        const std::string column = key.substr(key.find('|') + 1), head = key.substr(0, key.find('|'));
        const std::string run = head.find(' ') == std::string::npos ? "" : head.substr(0, head.rfind(' '));
        int power = -1;
        for (const std::string& name : {run + "/" + column, column, column.substr(0, column.find(':')), std::string()})
          if (power < 0 && powers.count(name)) power = powers[name];
        ASSERT_GE(power, 0) << u.item << " declares nothing of " << column;
        const auto b = base.numbers.find(key), g = got.numbers.find(key);
        if (power == 0 || b == base.numbers.end()) {
          EXPECT_EQ(got.cells.at(key), text) << key;
          continue;
        }
        ASSERT_NE(g, got.numbers.end()) << key << " keeps no number";
        const double want = b->second * std::pow(unit, power);
        EXPECT_NEAR(g->second, want, 1e-6 * std::fabs(want)) << key;
      }
    }
  }
  // Every row that reads the egos' or alters' numbers has a units row, or
  // reads categories only.
  for (const orbitemrow& r : orbitemrows)
    if (std::string(r.reads) == "egos and alters" && !takes(r, "codes")) {
      EXPECT_TRUE(named.count(r.item)) << r.item << " reads numbers but has no units row";
    }
  EXPECT_EQ(covered, 5);
}

}  // namespace
}  // namespace vt::egonet
