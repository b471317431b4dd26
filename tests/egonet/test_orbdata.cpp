// The ego data model and the star-command ego file on small fixtures whose
// tables were worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "egonet/orb_data.h"
#include "platform/forms/controls.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"

namespace vt::egonet {
namespace {

class orbdata : public test::scriptedformtest {
 protected:
  orbdata() : scriptedformtest("orbdata") {}
  std::string write(const std::string& name, const std::string& text) {
    std::string fn = file(name);
    std::ofstream(fn, std::ios::binary) << text;
    return fn;
  }
  static std::vector<std::string> column(const tstringdb& g, int c) {
    std::vector<std::string> v;
    for (int r = 0; r < g.rowcount(); ++r) v.push_back(g.cell(c, r));
    return v;
  }
  static std::vector<std::string> row(const tstringdb& g, int r) {
    std::vector<std::string> v;
    for (int c = 0; c < g.colcount(); ++c) v.push_back(g.cell(c, r));
    return v;
  }
  using strings = std::vector<std::string>;
};

const char* const egofile =
    "*Ego data\n"
    "id age sex \"last name\"\n"
    "1 30 F \"Smith Jr\"\n"
    "10 . M Jones\n"
    "2 22 F Brown\n"
    "// a comment\n"
    "*Alter data\n"
    "from to trust\n"
    "1 A1 3\n"
    "1 A2 ?\n"
    "2 A1 5\n"
    "10 A3 1\n"
    "*Alter-Alter Ties\n"
    "from to strength\n"
    "A1 A2 1\n"
    "A2 \"\" 4\n";

TEST_F(orbdata, starfiletables) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("e.vna", egofile)));
  // Ids that are numbers in the order of their values; text names upper
  // case, numeric lower; a missing number as an empty cell.
  EXPECT_EQ(row(*d.egosgrid, 0), (strings{"ID", "age", "SEX", "LAST_NAME"}));
  EXPECT_EQ(column(*d.egosgrid, 0), (strings{"ID", "1", "2", "10"}));
  EXPECT_EQ(row(*d.egosgrid, 1), (strings{"1", "30", "F", "Smith Jr"}));  // a quoted cell as it stands
  EXPECT_EQ(row(*d.egosgrid, 3), (strings{"10", "", "M", "Jones"}));
  EXPECT_EQ(d.egos->field(3).name, "last_name");
  EXPECT_EQ(d.egosgrid->fixedrows(), 1);
  EXPECT_EQ(d.egosgrid->fixedcols(), 1);
  // Alters without an id column: sender->receiver; the sender is text.
  EXPECT_EQ(row(*d.altersgrid, 0), (strings{"ID", "FROM", "TO", "trust"}));
  EXPECT_EQ(column(*d.altersgrid, 0), (strings{"ID", "1->A1", "1->A2", "2->A1", "10->A3"}));  // as their egos
  EXPECT_EQ(row(*d.altersgrid, 2), (strings{"1->A2", "1", "A2", ""}));
  // The alter-alter row without a receiver is not stored.
  EXPECT_EQ(column(*d.altertiesgrid, 0), (strings{"ID", "A1->A2"}));
  // The Measures table holds the egos' ids.
  EXPECT_EQ(column(*d.measuresgrid, 0), column(*d.egosgrid, 0));
  EXPECT_EQ(d.measuresgrid->colcount(), 1);
}

TEST_F(orbdata, savedfilereadsbackintothesametables) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("e.vna", egofile)));
  const std::string out = file("back.vna");
  ASSERT_TRUE(d.savetovna(out));
  const std::string text = test::readfile(out);
  EXPECT_EQ(text.rfind("*Ego data\r\n\"ID\"\t\"age\"\t\"SEX\"\t\"LAST_NAME\"\t\r\n\"1\"\t\"30\"\t", 0), 0u);
  EXPECT_LT(text.find("*Alter data"), text.find("*Alter-Alter Ties"));
  tglobaldata e({});
  ASSERT_TRUE(e.loadfromvna(out));
  for (auto [a, b] : {std::pair{d.egosgrid, e.egosgrid}, std::pair{d.altersgrid, e.altersgrid},
                      std::pair{d.altertiesgrid, e.altertiesgrid}}) {
    ASSERT_EQ(a->rowcount(), b->rowcount());
    for (int r = 0; r < a->rowcount(); ++r) EXPECT_EQ(row(*a, r), row(*b, r)) << r;
  }
}

// Cells read back as they stand: a tab and quotes inside a quoted id, a
// quote at a cell's end. A line break cannot be held: the save is refused,
// naming the cell, and the old file stays.
TEST_F(orbdata, quotedcellsreadbackandlinebreaksarerefused) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("q.vna",
                                  "*Ego data\nid name\n\"a\tb\" \"say \"\"hi\"\"\"\n"
                                  "*Alter data\nfrom to\n\"a\tb\" \"\"\"c\"\"\"\n")));
  EXPECT_EQ(row(*d.egosgrid, 1), (strings{"a\tb", "say \"hi\""}));
  EXPECT_EQ(row(*d.altersgrid, 1), (strings{"a\tb->\"c\"", "a\tb", "\"c\""}));
  const std::string out = file("back.vna");
  ASSERT_TRUE(d.savetovna(out));
  EXPECT_NE(test::readfile(out).find("\"a\tb\"\t\"say \"\"hi\"\"\"\t\r\n"), std::string::npos);
  tglobaldata e({});
  ASSERT_TRUE(e.loadfromvna(out));
  EXPECT_EQ(row(*e.egosgrid, 1), row(*d.egosgrid, 1));
  EXPECT_EQ(row(*e.altersgrid, 1), row(*d.altersgrid, 1));

  const std::string before = test::readfile(out);
  d.egosgrid->setcell(1, 1, "two\nlines");
  sys::scriptedhandler().clear();
  EXPECT_FALSE(d.savetovna(out));
  EXPECT_EQ(test::shownmessages(), (strings{"Unable to save " + out +
                                            ": \"two lines\" holds a line break, which a VNA file cannot hold; "
                                            "nothing was written."}));
  EXPECT_EQ(test::readfile(out), before);
}

// Ego 2's age is missing. Tie A1-A2 lies in ego 1's network, A1-A4 and 2-A4
// only in ego 2's, A3-A9 in nobody's (A9 is no alter).
const char* const filteredfile =
    "*Ego data\n"
    "id age\n"
    "1 30\n2 .\n10 41\n"
    "*Alter data\n"
    "from to closeness\n"
    "1 A1 3\n1 A2 1\n2 A1 2\n2 A4 4\n10 A3 5\n"
    "*Alter-Alter Ties\n"
    "from to strength\n"
    "A1 A2 1\nA1 A4 2\n2 A4 3\nA3 A9 4\n";

TEST_F(orbdata, savesunderafilterkeepeverythingorwhatisshownwhole) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("f.vna", filteredfile)));
  d.applyfilter(d.egosview, "age > 25");  // the missing age passes no comparison
  ASSERT_EQ(column(*d.egosgrid, 0), (strings{"ID", "1", "10"}));
  EXPECT_TRUE(d.anyfilter());
  EXPECT_EQ(d.filtersummary(), "2 of 3 egos shown");
  d.egosgrid->setcell(1, 1, "31");  // an edit on a shown row is saved too

  // Everything: the hidden ego, its alters and its ties come back.
  tglobaldata::savecounts n;
  ASSERT_TRUE(d.savetovna(file("all.vna"), tglobaldata::savescope::all, &n));
  EXPECT_EQ(n.egos, 3);
  EXPECT_EQ(n.alters, 5);
  EXPECT_EQ(n.alterties, 4);
  tglobaldata all({});
  ASSERT_TRUE(all.loadfromvna(file("all.vna")));
  EXPECT_EQ(column(*all.egosgrid, 0), (strings{"ID", "1", "2", "10"}));
  EXPECT_EQ(column(*all.egosgrid, 1), (strings{"age", "31", "", "41"}));
  EXPECT_EQ(column(*all.altersgrid, 0), (strings{"ID", "1->A1", "1->A2", "2->A1", "2->A4", "10->A3"}));
  EXPECT_EQ(column(*all.altersgrid, 3), (strings{"closeness", "3", "1", "2", "4", "5"}));
  EXPECT_EQ(column(*all.altertiesgrid, 0), (strings{"ID", "2->A4", "A1->A2", "A1->A4", "A3->A9"}));
  EXPECT_FALSE(all.anyfilter());

  // What is shown: ego 2 goes with its alters and the ties only its network held.
  ASSERT_TRUE(d.savetovna(file("shown.vna"), tglobaldata::savescope::shown, &n));
  EXPECT_EQ(n.egos, 2);
  EXPECT_EQ(n.alters, 3);
  EXPECT_EQ(n.alterties, 2);
  tglobaldata shown({});
  ASSERT_TRUE(shown.loadfromvna(file("shown.vna")));
  EXPECT_EQ(column(*shown.egosgrid, 0), (strings{"ID", "1", "10"}));
  EXPECT_EQ(column(*shown.altersgrid, 0), (strings{"ID", "1->A1", "1->A2", "10->A3"}));
  EXPECT_EQ(column(*shown.altertiesgrid, 0), (strings{"ID", "A1->A2", "A3->A9"}));
  shown.buildegolists();
  for (int k = 1; k <= shown.egoslist.n; ++k) EXPECT_GT(shown.net.nalter(k), 0) << k;

  // An alters filter: the tie whose end is filtered out goes with it when
  // only what is shown is saved, and stays in a save of everything.
  d.applyfilter(d.egosview, "");
  d.applyfilter(d.altersview, "closeness >= 2");
  EXPECT_EQ(d.filtersummary(), "4 of 5 alters shown");
  ASSERT_TRUE(d.savetovna(file("alters.vna"), tglobaldata::savescope::shown, &n));
  tglobaldata partial({});
  ASSERT_TRUE(partial.loadfromvna(file("alters.vna")));
  EXPECT_EQ(column(*partial.egosgrid, 0), (strings{"ID", "1", "2", "10"}));
  EXPECT_EQ(column(*partial.altersgrid, 0), (strings{"ID", "1->A1", "2->A1", "2->A4", "10->A3"}));
  EXPECT_EQ(column(*partial.altertiesgrid, 0), (strings{"ID", "2->A4", "A1->A4", "A3->A9"}));
  ASSERT_TRUE(d.savetovna(file("alters.vna"), tglobaldata::savescope::all, &n));
  EXPECT_EQ(n.alters, 5);
  EXPECT_EQ(n.alterties, 4);
}

TEST_F(orbdata, sectionsandcolumnsofthefile) {
  tglobaldata d({});
  // "*Nodes" is the egos section; "#code" numeric with x and empty missing;
  // an alters id column is kept, and a repeated pair is a second record.
  // One warning says what is not a number and which pair is repeated.
  const std::string n = write("n.vna",
                              "*Nodes\nid #code $kind\ne1 1 7\ne2 x 8\ne3\n"
                              "*Alter-Alter ties\nfrom to\na1 a2\n"
                              "*Alter data\nfrom to #w\nE01 A3 abc\nE01 A3 2\ne1 A1 ?\ne1 A2 -\n");
  ASSERT_TRUE(d.loadfromvna(n));
  EXPECT_EQ(column(*d.egosgrid, 1), (strings{"#code", "1", "", ""}));
  EXPECT_EQ(column(*d.altersgrid, 3), (strings{"#w", "", "2", "", ""}));
  ASSERT_EQ(test::shownmessages().size(), 1u);
  EXPECT_EQ(test::shownmessages()[0],
            "In " + n +
                ":\n1 cell of the numeric column #code (egos) is not a number; it reads as missing."
                "\n2 cells of the numeric column #w (alters) are not numbers; they read as missing."
                "\nThe ego-alter pair E01->A3 is listed more than once; each listing counts as an alter of its ego.");
  EXPECT_EQ(d.loadnote, test::shownmessages()[0]);
  sys::scriptedhandler().clear();
  EXPECT_EQ(column(*d.egosgrid, 2), (strings{"$KIND", "7", "8", ""}));
  // The alter-alter section placed first is not taken for the alters.
  EXPECT_EQ(column(*d.altersgrid, 0), (strings{"ID", "E01->A3", "E01->A3", "e1->A1", "e1->A2"}));
  EXPECT_EQ(column(*d.altertiesgrid, 0), (strings{"ID", "a1->a2"}));

  // buildegolists: an alter whose sender is e1 belongs to no ego E1.
  ASSERT_TRUE(d.loadfromvna(write("c.vna", "*Ego data\nid\nE1\ne2\n*Alter data\nfrom to\ne1 a\ne2 b\nE1 c\n")));
  d.buildegolists();
  EXPECT_EQ(d.egoslist.cell[1], "E1");
  EXPECT_EQ(d.egoslist.cell[2], "e2");
  ASSERT_EQ(d.net.nalter(1), 1);
  EXPECT_EQ(d.net.altersof(1)[0], 1);  // alters rows: E1->c, e1->a, e2->b
  ASSERT_EQ(d.net.nalter(2), 1);
  EXPECT_EQ(d.net.altersof(2)[0], 3);
}

// Each section is the first of its kind, whatever comes between; a star
// line right under a star line is that section's header and still opens
// its own section.
TEST_F(orbdata, eachsectionisthefirstofitskind) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("twice.vna",
                                  "*Measures\nid m\n1 5\n*Ego data\nid\n1\n2\n*Other\nx\n*Ego data\nid\n9\n"
                                  "*Alter data\nfrom to\n1 a\n*Alter data\nfrom to\n2 b\n")));
  EXPECT_EQ(column(*d.egosgrid, 0), (strings{"ID", "1", "2"}));
  EXPECT_EQ(column(*d.altersgrid, 0), (strings{"ID", "1->a"}));
  ASSERT_TRUE(d.loadfromvna(write("under.vna", "*Alter-Alter ties\n*Ego data\nid\n1\n*Alter data\nfrom to\n1 a\n")));
  EXPECT_EQ(column(*d.egosgrid, 0), (strings{"ID", "1"}));
  EXPECT_EQ(column(*d.altersgrid, 0), (strings{"ID", "1->a"}));
  EXPECT_EQ(d.altertiesgrid->rowcount(), 1);
}

TEST_F(orbdata, filesthatcannotbeloaded) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("e.vna", egofile)));
  // Cannot be opened: nothing changes, no message.
  EXPECT_FALSE(d.loadfromvna(file("nosuch.vna")));
  EXPECT_EQ(d.egosgrid->rowcount(), 4);
  EXPECT_TRUE(test::shownmessages().empty());
  // A file that lacks a part the tables need: refused with one message
  // naming the file and what it lacks, nothing changes.
  struct lacking {
    const char* name;
    const char* text;
    const char *before, *after;  // the message around the file's name
  };
  const lacking refusals[] = {
      {"noalters.vna", "*Ego data\nid\n1\n", "The file ", " has no alters section (a line such as \"*Alter data\")."},
      {"noegos.vna", "*Alter data\nfrom to\n1 2\n", "The file ",
       " has no egos section (a line such as \"*Ego data\")."},
      {"neither.vna", "id\n1\n", "The file ",
       " has no egos section (a line such as \"*Ego data\") and no alters section (a line such as \"*Alter "
       "data\")."},
      {"noid.vna", "*Ego data\nage\n3\n*Alter data\nfrom to\n1 2\n", "The egos section of the file ",
       " has no id column: the line after its star line names the egos' variables, one of them \"id\"."},
      {"nonames.vna", "*Ego data\n*Alter data\nfrom to\n1 2\n", "The egos section of the file ",
       " has no id column: the line after its star line names the egos' variables, one of them \"id\"."},
      {"unnamed.vna", "*Ego data\nid\n1\n*Alter data\nfrom \"\" to\n1 x 2\n",
       "Column 2 of the alters section of the file ", " has no name."},
  };
  for (const lacking& c : refusals) {
    SCOPED_TRACE(c.name);
    sys::scriptedhandler().clear();
    const std::string fn = write(c.name, c.text);
    EXPECT_FALSE(d.loadfromvna(fn));
    EXPECT_EQ(test::shownmessages(), strings{c.before + fn + c.after});
    EXPECT_EQ(d.egosgrid->rowcount(), 4);
    EXPECT_EQ(d.egos->recordcount(), 3);
  }
  // A header of many columns over lines that fill none of them.
  std::string wide = "*Ego data\nid";
  for (int k = 0; k < 3000; ++k) wide += " v" + std::to_string(k);
  wide += "\n";
  for (int k = 0; k < 200; ++k) wide += "e" + std::to_string(k) + "\n";
  EXPECT_FALSE(d.loadfromvna(write("wide.vna", wide + "*Alter data\nfrom to\n1 2\n")));
  EXPECT_NE(test::shownmessages().back().find("too few values"), std::string::npos);
  EXPECT_EQ(d.egosgrid->rowcount(), 4);
}

// Hostile ego files, each loaded within a generous budget of time and
// memory (a header of 10^6 columns once took minutes): refused with a
// message, or loaded with what the lines hold.
TEST_F(orbdata, hostilefilesendquickly) {
  std::string wide = "*Ego data\nid";
  for (int k = 0; k < 1'000'000; ++k) wide += " v";
  wide += "\n1 2\n*Alter data\nfrom to\n1 A1\n";
  struct hostile {
    const char* what;
    std::string text;
    std::string says;  // the message; empty: loaded without one
  };
  const std::vector<hostile> cases = {
      {"empty", "", "no alters section"},
      {"10^6 columns", wide, "names 1000001 columns in its egos section, more than the 32767 a table holds."},
      {"lines longer and shorter than their header",
       "*Ego data\nid age\n1 30 40 50\n2\n*Alter data\nfrom to trust\n1\n2 A1 3 4 5\n", ""},
      {"an alter of a missing ego", "*Ego data\nid\n1\n*Alter data\nfrom to\n1 A1\n9 A2\n", ""},
      // An id cut short could make two egos one: a word no label holds refuses the file.
      {"an ego id of 4 MB", "*Ego data\nid\n1\n" + std::string(4'000'000, 'x') + "\n*Alter data\nfrom to\n1 a\n",
       "Line 4 of the file " + file("h.vna") + " holds a word of more than 16383 characters"},
  };
  for (const hostile& c : cases) {
    sys::scriptedhandler().clear();
    tglobaldata d({});
    bool ok = false;
    test::expectwithinbudget(
        c.what, [&] { ok = d.loadfromvna(write("h.vna", c.text)); }, 5, 300);
    EXPECT_EQ(ok, c.says.empty()) << c.what;
    if (c.says.empty()) EXPECT_TRUE(test::shownmessages().empty()) << c.what;
    else EXPECT_NE(test::shownmessages().at(0).find(c.says), std::string::npos) << c.what;
  }
  // What the uneven lines hold: words beyond the header are not read, a
  // short line leaves its cells missing.
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("h.vna", cases[2].text)));
  EXPECT_EQ(row(*d.egosgrid, 1), (strings{"1", "30"}));
  EXPECT_EQ(row(*d.egosgrid, 2), (strings{"2", ""}));
  EXPECT_EQ(column(*d.altersgrid, 0), (strings{"ID", "1->", "2->A1"}));
  EXPECT_EQ(row(*d.altersgrid, 2), (strings{"2->A1", "2", "A1", "3"}));
}

// Files of one line of 64 MB: walked over as they are read, never held.
TEST_F(orbdata, aonelinefileisrefusedasitisread) {
  constexpr std::size_t size = 64u << 20;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"", "x", "\n"}, "has no egos section"},
      {{"*Ego data\nid\n", "x", "\n*Alter data\nfrom to\n1 a\n"}, "Line 3 of the file"},
      {{"*Ego data\nid ", "v ", "\n1\n*Alter data\nfrom to\n1 a\n"}, "columns in its egos section, more than"},
      {{"*Ego data\nid\n1\n*Alter data\nfrom to ", "v ", "\n1 a\n"}, "columns in its alters section, more than"},
      {{"*Alter-Alter ties\nfrom to ", "v ", "\n*Ego data\nid\n1\n*Alter data\nfrom to\n1 a\n"},
       "columns in its alter-alter section, more than"},
  };
  for (const auto& [parts, says] : cases) {
    sys::scriptedhandler().clear();
    const std::string fn = test::writerepeated(file("long.vna"), parts[0], parts[1], size, parts[2]);
    tglobaldata d({});
    bool ok = true;
    test::expectwithinbudget(
        says, [&] { ok = d.loadfromvna(fn); }, 5, 24);
    EXPECT_FALSE(ok) << says;
    ASSERT_EQ(test::shownmessages().size(), 1u) << says;
    EXPECT_NE(test::shownmessages()[0].find(says), std::string::npos) << test::shownmessages()[0].substr(0, 500);
  }
}

// A file of 100,000 egos and 300,000 alters (3.4 MB) loads within 200
// bytes a row, about twice what it takes (it once took 400): the sections,
// the tables and the grids hold about their bytes, not an object per cell.
TEST_F(orbdata, alargefileloadswithinitsmemorybudget) {
  std::string text = "*Ego data\nid age\n";
  for (int e = 1; e <= 100000; ++e) text += std::to_string(e) + " " + std::to_string(20 + e % 50) + "\n";
  text += "*Alter data\nfrom to trust\n";
  for (int k = 0; k < 300000; ++k)
    text += std::to_string(k / 3 + 1) + " A" + std::to_string(k % 3) + " " + std::to_string(k % 5 + 1) + "\n";
  const std::string fn = write("big.vna", text);
  text = std::string();
  tglobaldata d({});
  bool ok = false;
  test::expectwithinbudget(
      "300,000 alters", [&] { ok = d.loadfromvna(fn); }, 60,
      // The sanitizers' allocator keeps freed blocks and pads every one: its
      // peaks say nothing of what the program holds.
      test::sanitized ? 1 << 20 : 80);
  ASSERT_TRUE(ok);
  ASSERT_EQ(d.alters->totalcount(), 300000);
  ASSERT_EQ(d.altersgrid->rowcount(), 300001);
  // Alter k is row k + 1: ids in natural order, ego 1's alters first.
  for (int k : {0, 1, 2, 3, 149999, 299999}) {
    const std::string id = std::to_string(k / 3 + 1) + "->A" + std::to_string(k % 3);
    EXPECT_EQ(row(*d.altersgrid, k + 1),
              (strings{id, std::to_string(k / 3 + 1), "A" + std::to_string(k % 3), std::to_string(k % 5 + 1)}));
  }
  EXPECT_EQ(row(*d.egosgrid, 100000), (strings{"100000", "20"}));
}

// Pairs listed more than once are named in the order of their second
// listing, each once however often it comes, the first five of them.
TEST_F(orbdata, repeatedpairsaresaidintheorderoftheirsecondlistings) {
  tglobaldata d({});
  const std::string fn = write("r.vna",
                               "*Ego data\nid\na\nb\nc\nd\ne\n*Alter data\nfrom to\n"
                               "e z\ne y\ne z\ne a\ne y\ne z\ne a\nd q\nd q\nc m\nc m\nb k\nb k\na j\na j\na i\n");
  ASSERT_TRUE(d.loadfromvna(fn));
  EXPECT_EQ(d.alters->totalcount(), 16);
  EXPECT_EQ(d.loadnote, "In " + fn +
                            ":\nThe ego-alter pairs e->z, e->y, e->a, d->q, c->m and 2 more are listed more than once; "
                            "each listing counts as an alter of its ego.");
}

TEST_F(orbdata, copiesofemptyandnarrowtables) {
  forms::tform holder("THolder");
  auto* label = holder.add<forms::tlabel>("rec", "");
  auto* g = holder.add<tstringdb>("g");
  data::tclientdataset ds;
  ds.addfielddef("ID", data::fieldkind::text, 25);
  ds.addfielddef("Age", data::fieldkind::real);
  ds.createdataset();
  ASSERT_TRUE(tglobaldata::copydbtosg(ds, *g, label));
  EXPECT_EQ(g->rowcount(), 1);
  EXPECT_EQ(label->caption(), "0/0 records.");
  EXPECT_EQ(g->cell(1, 0), "age");
  EXPECT_EQ(g->fixedrows(), 0);
  data::tclientdataset one;
  one.addfielddef("name", data::fieldkind::text, 25);
  one.createdataset();
  one.append();
  one.settext(0, "x");
  one.post();
  ASSERT_TRUE(tglobaldata::copydbtosg(one, *g, nullptr));
  EXPECT_EQ(g->cell(0, 0), "NAME");
  EXPECT_EQ(g->fixedcols(), 0);
  EXPECT_EQ(g->fixedrows(), 1);
}

// Measures columns as an analysis leaves them: id, then two measures.
void addmeasures(tglobaldata& d) {
  tstringdb& m = *d.measuresgrid;
  m.setcolcount(3);
  m.setcell(1, 0, "age:Avg");
  m.setcell(2, 0, "$group");
  const char* avg[] = {"", "2.5", "", "7"};
  const char* grp[] = {"", "north", "south", "north"};
  for (int r = 1; r < m.rowcount(); ++r) m.setcell(1, r, avg[r]), m.setcell(2, r, grp[r]);
}

TEST_F(orbdata, filtersrewritethemeasures) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("e.vna", egofile)));
  addmeasures(d);
  forms::tform holder("THolder");
  d.egosview.reclabel = holder.add<forms::tlabel>("rec", "");
  d.applyfilter(d.egosview, "age > 25 and SEX = 'F'");
  // 10's age is missing, stored as 1E38 as the file's reader stores it.
  EXPECT_EQ(column(*d.egosgrid, 0), (strings{"ID", "1"}));
  EXPECT_EQ(d.egosview.reclabel->caption(), "1/3 records.");  // shown of all
  EXPECT_EQ(column(*d.measuresgrid, 0), (strings{"ID", "1"}));
  EXPECT_EQ(d.measuresgrid->colcount(), 3);  // the measures stay
  EXPECT_THROW(d.applyfilter(d.egosview, "agee > 25"), data::dataseterror);
  EXPECT_EQ(column(*d.egosgrid, 0), (strings{"ID", "1"}));
  d.applyfilter(d.egosview, "");
  EXPECT_EQ(d.egosview.reclabel->caption(), "3/3 records.");
  d.applyfilter(d.altersview, "trust > 2");
  EXPECT_EQ(column(*d.altersgrid, 0), (strings{"ID", "1->A1", "2->A1"}));  // 1->A2's trust is missing
  EXPECT_EQ(d.measuresgrid->colcount(), 1);                                // every measure dropped
  EXPECT_EQ(d.measuresgrid->rowcount(), 4);
}

TEST_F(orbdata, transferofmeasurestotheegos) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvna(write("e.vna", egofile)));
  addmeasures(d);
  d.measuresgrid->setcurrent(1, 1);  // a one-column selection moves them all
  d.moveselectiontoegos();
  const data::tclientdataset& e = *d.egos;
  ASSERT_EQ(e.fieldcount(), 6);
  EXPECT_EQ(e.field(4).name, "age:Avg");
  EXPECT_EQ(e.field(4).kind, data::fieldkind::real);
  EXPECT_EQ(e.field(5).name, "group");
  EXPECT_EQ(e.field(5).kind, data::fieldkind::text);
  EXPECT_EQ(e.field(5).width, 30);
  // Ids and text variables stay text (the older transfer made them Null).
  EXPECT_EQ(e.field(0).kind, data::fieldkind::text);
  EXPECT_EQ(e.field(2).kind, data::fieldkind::text);
  EXPECT_EQ(row(*d.egosgrid, 0), (strings{"ID", "age", "SEX", "LAST_NAME", "age:avg", "GROUP"}));
  EXPECT_EQ(row(*d.egosgrid, 1), (strings{"1", "30", "F", "Smith Jr", "2.5", "north"}));
  EXPECT_EQ(row(*d.egosgrid, 3), (strings{"10", "", "M", "Jones", "7", "north"}));
  // Moving the same columns again cannot make fields: the Egos table stays.
  d.measuresgrid->setcurrent(1, 1);
  EXPECT_THROW(d.moveselectiontoegos(), data::dataseterror);
  EXPECT_EQ(d.egosgrid->colcount(), 6);
  EXPECT_EQ(d.egos->fieldcount(), 6);
  // The Egos filter reads the table the transfer made.
  d.applyfilter(d.egosview, "group = 'south'");
  EXPECT_EQ(column(*d.egosgrid, 0), (strings{"ID", "2"}));
}

TEST_F(orbdata, fieldvaluesandfielddefinitions) {
  data::tclientdataset ds;
  addfielddefs(ds, {"$name", "#n", "x"});
  EXPECT_EQ(ds.field(0).name, "name");
  EXPECT_EQ(ds.field(0).width, 30);
  EXPECT_EQ(ds.field(1).kind, data::fieldkind::real);
  EXPECT_EQ(ds.field(2).kind, data::fieldkind::real);
  ds.createdataset();
  insertrowrecord(ds, {"Ann", "NA", "abc"}, {"$name", "#n", "x"});
  insertrowrecord(ds, {"Bo", "4", "?x"}, {"$name", "#n", "x"});
  ds.first();
  EXPECT_EQ(ds.text(0), "Ann");
  EXPECT_TRUE(ds.isnullfield(1));  // a missing-value text
  EXPECT_TRUE(ds.isnullfield(2));  // refused by the field
  ds.next();
  EXPECT_EQ(ds.number(1), 4);
  EXPECT_TRUE(ds.isnullfield(2));
}

}  // namespace
}  // namespace vt::egonet
