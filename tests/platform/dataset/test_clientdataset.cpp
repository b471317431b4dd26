// The table: fields by kind, the index order, Null, the cursor over the
// filtered records, and the filter language checked on a small fixture whose
// passing records were worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/datapacket.h"
#include "platform/system/clock.h"
#include "tests/support/testsupport.h"

namespace vt::data {
namespace {

// id  name    SEX  state  age   score
// 1   Smith   F    MA     30    1
// 2   Smithe  M    NY     22    3
// 10  Jones   F    MA     Null  2
// 3   x       F    CA     26    Null
// 4   (Null)  M    ""     40    5
void fixture(tclientdataset& ds) {
  ds.addfielddef("ID", fieldkind::text, 25, true);
  ds.addfielddef("NAME", fieldkind::text, 25);
  ds.addfielddef("SEX", fieldkind::text, 25);
  ds.addfielddef("STATE", fieldkind::text, 25);
  ds.addfielddef("age", fieldkind::real);
  ds.addfielddef("score", fieldkind::integer);
  ds.createdataset();
  ds.setindexfield("ID");
  const std::vector<std::vector<std::string>> rows = {{"1", "Smith", "F", "MA", "30", "1"},
                                                      {"2", "Smithe", "M", "NY", "22", "3"},
                                                      {"10", "Jones", "F", "MA", "", "2"},
                                                      {"3", "x", "F", "CA", "26", ""},
                                                      {"4", "", "M", "", "40", "5"}};
  for (const auto& r : rows) {
    ds.append();
    for (int f = 0; f < 6; ++f) ds.settext(f, r[static_cast<std::size_t>(f)]);
    if (r[1].empty()) ds.setnull(1);
    ds.post();
  }
}

std::vector<std::string> ids(tclientdataset& ds) {
  std::vector<std::string> out;
  for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.text("ID"));
  return out;
}

TEST(clientdataset, indexordersidsastextandnullsarekept) {
  tclientdataset ds;
  fixture(ds);
  EXPECT_EQ(ids(ds), (std::vector<std::string>{"1", "10", "2", "3", "4"}));
  ds.setrecno(2);
  EXPECT_EQ(ds.text("NAME"), "Jones");
  EXPECT_TRUE(ds.isnullfield(4));
  EXPECT_EQ(ds.text("age"), "");
  ds.setrecno(5);
  EXPECT_TRUE(ds.isnullfield(1));  // the empty text was stored as Null on purpose
  ds.setrecno(4);
  EXPECT_TRUE(ds.isnullfield(5));  // an empty integer is Null
  // Equal keys keep the order posted.
  ds.append();
  ds.settext("ID", "10");
  ds.settext("NAME", "second");
  ds.post();
  ds.setrecno(3);
  EXPECT_EQ(ds.text("NAME"), "second");
}

TEST(clientdataset, anindexcanordernumbertextsbyvalue) {
  tclientdataset ds;
  ds.addfielddef("ID", fieldkind::text, 25, true);
  ds.createdataset();
  for (const char* id : {"10", "x", "2", "1.5", "02", "e10", "A", "-3", "1", " 7 ", "10->A3", "e2", "2->A1", "e02",
                         "e2b", "1->A10", "1->A9"}) {
    ds.append();
    ds.settext(0, id);
    ds.post();
  }
  ds.setindexfield("ID", tclientdataset::textorder::natural);
  // Numbers by value (equal values by bytes: "02" before "2"), then the other
  // texts with their digit runs by value.
  EXPECT_EQ(ids(ds), (std::vector<std::string>{"-3", "1", "1.5", "02", "2", " 7 ", "10", "1->A9", "1->A10", "2->A1",
                                               "10->A3", "A", "e02", "e2", "e2b", "e10", "x"}));
  // The order travels with the contents; the plain order is by bytes.
  tclientdataset other;
  other.swapcontents(ds);
  EXPECT_EQ(ids(other).front(), "-3");
  other.setindexfield("ID");
  EXPECT_EQ(ids(other), (std::vector<std::string>{" 7 ", "-3", "02", "1", "1->A10", "1->A9", "1.5", "10", "10->A3", "2",
                                                  "2->A1", "A", "e02", "e10", "e2", "e2b", "x"}));
}

TEST(clientdataset, fieldsrefusewhattheycannothold) {
  tclientdataset ds;
  fixture(ds);
  ds.append();
  EXPECT_THROW(ds.settext("age", "abc"), dataseterror);
  EXPECT_THROW(ds.settext("score", "2.5"), dataseterror);
  EXPECT_THROW(ds.settext("nosuch", "1"), dataseterror);
  EXPECT_THROW(ds.setvalue("age", std::string("x")), dataseterror);
  EXPECT_THROW(ds.post(), dataseterror);  // the required ID is Null
  ds.cancel();
  EXPECT_EQ(ds.recordcount(), 5);
  // A text longer than its width is kept whole.
  ds.append();
  ds.settext("ID", std::string(60, 'z'));
  ds.post();
  ds.last();
  EXPECT_EQ(ds.text("ID").size(), 60u);
  EXPECT_THROW(ds.addfielddef("id", fieldkind::text), dataseterror);
}

TEST(clientdataset, numbertextsasgridsshowthem) {
  EXPECT_EQ(numbertext(1e38), "1E38");
  EXPECT_EQ(numbertext(23), "23");
  EXPECT_EQ(numbertext(2.5), "2.5");
  EXPECT_EQ(numbertext(-3e-7), "-3E-7");
  EXPECT_EQ(numbertext(0.1 + 0.2), "0.3");
}

struct filtercase {
  const char* expression;
  std::vector<std::string> passing;
};

TEST(clientdataset, filterexpressions) {
  const std::vector<filtercase> cases = {
      {"age > 25 and SEX = 'F'", {"1", "3"}},
      {"state = 'MA'", {"1", "10"}},
      {"STATE <> 'MA'", {"2", "3", "4"}},
      {"age IS NULL", {"10"}},
      {"name is not null", {"1", "10", "2", "3"}},
      {"name = ''", {"4"}},
      {"state = ''", {"4"}},
      {"NAME LIKE 'Sm%'", {"1", "2"}},
      {"NAME LIKE 'Smith_'", {"2"}},
      {"NAME not LIKE 'Sm%'", {"10", "3"}},
      {"score IN (1, 3)", {"1", "2"}},
      {"score NOT IN (1, 3)", {"10", "4"}},
      {"ID in ('2', '4')", {"2", "4"}},
      {"Upper(name) = 'X'", {"3"}},
      {"Lower(NAME) = 'jones'", {"10"}},
      {"SubString(NAME, 2, 3) = 'mit'", {"1", "2"}},
      {"Trim('  a ') = 'a' and TrimLeft(' a ') = 'a ' and TrimRight(' a ') = ' a' and ID = '1'", {"1"}},
      {"age * 2 - score > 55", {"1", "4"}},  // 59, 41, Null, Null, 75
      {"age / 2 = 15 or (score + 1) * 2 = 12", {"1", "4"}},
      {"not (SEX = 'F')", {"2", "4"}},
      {"not age > 25", {"2"}},  // Null age is neither
      {"NAME = 'Smi*'", {"1", "2"}},
      {"NAME <> 'Smi*'", {"10", "3"}},
      {"-age < -35", {"4"}},
      {"age >= 26 and age <= 30", {"1", "3"}},
      {"ID > '2'", {"3", "4"}},  // texts by their bytes
      {"[age] > 35 or \"score\" = 2", {"10", "4"}},
      {"age / 0 > 1", {}},
      {"NAME + '!' = 'x!'", {"3"}},
      {"Year('2020-05-07') = 2020 and Month('2020-05-07') = 5 and Day(Date('2020-05-07 13:14:15')) = 7 and ID = '1'",
       {"1"}},
      {"Hour('2020-05-07 13:14:15') = 13 and Minute('2020-05-07 13:14:15') = 14 and Second('2020-05-07 13:14:15') = 15"
       " and ID = '3'",
       {"3"}},
      {"Year(GetDate()) = 2031 and Month(GetDate()) = 2 and ID = '2'", {"2"}},
      {"Year('2000-03-01') - Year('1999-12-31') = 1 and Day('2000-02-29') = 29 and ID = '4'", {"4"}},
  };
  sys::datetime t;
  t.year = 2031, t.month = 2, t.day = 3;
  sys::setfixedclock(t);
  tclientdataset ds;
  fixture(ds);
  for (const filtercase& c : cases) {
    ds.setfilter(c.expression);
    ds.setfiltered(true);
    EXPECT_EQ(ids(ds), c.passing) << c.expression;
    EXPECT_EQ(ds.recordcount(), static_cast<int>(c.passing.size())) << c.expression;
  }
  sys::clearfixedclock();
  ds.setfiltered(false);
  EXPECT_EQ(ds.recordcount(), 5);
  ds.setfiltered(true);
  ds.setfilter("");
  EXPECT_EQ(ds.recordcount(), 5);
}

// The data library's missing value stored as a number, as the star-command
// reader stores it: no comparison holds for it, IS NULL does.
TEST(clientdataset, amissingnumberpassesnocomparison) {
  tclientdataset ds;
  ds.addfielddef("ID", fieldkind::text, 25, true);
  ds.addfielddef("SEX", fieldkind::text, 25);
  ds.addfielddef("age", fieldkind::real);
  ds.createdataset();
  ds.setindexfield("ID");
  // 1: 30; 2: 1E38 (missing); 3: 2E37 (missing too); 4: 9E36 (a number).
  const std::vector<std::pair<std::string, double>> rows = {{"1", 30}, {"2", 1E38}, {"3", 2E37}, {"4", 9E36}};
  for (const auto& [id, age] : rows) {
    ds.append();
    ds.settext(0, id);
    ds.settext(1, id == "2" ? "F" : "M");
    ds.setvalue(2, age);
    ds.post();
  }
  const std::vector<filtercase> cases = {
      {"age > 25", {"1", "4"}},
      {"age < 25", {}},
      {"age <> 30", {"4"}},
      {"age = 1E38", {}},
      {"not age > 25", {}},
      {"age * 0 = 0", {"1", "4"}},
      {"age IN (30, 1E38)", {"1"}},
      {"age NOT IN (30)", {"4"}},
      {"age IS NULL", {"2", "3"}},
      {"age IS NOT NULL", {"1", "4"}},
      {"age > 25 or SEX = 'F'", {"1", "2", "4"}},
      {"age > 25 and SEX = 'F'", {}},
  };
  for (const filtercase& c : cases) {
    ds.setfilter(c.expression);
    ds.setfiltered(true);
    EXPECT_EQ(ids(ds), c.passing) << c.expression;
  }
  // The value itself is kept: only the filter reads it as missing.
  ds.setfiltered(false);
  ds.setrecno(2);
  EXPECT_EQ(ds.text("age"), "1E38");
}

TEST(clientdataset, badfiltersthrowandkeeptheformerone) {
  tclientdataset ds;
  fixture(ds);
  ds.setfilter("state = 'MA'");
  ds.setfiltered(true);
  for (const char* bad : {"agee > 25", "age >", "age > 25 and", "(age > 1", "state = 'MA", "Upper(age, 1) = 'A'",
                          "Nosuch(age) = 1", "age + 'x' > 1", "age", "NAME LIKE 3", "age > 25 25", "age ? 3",
                          "score IN 1, 3", "Upper(NAME) and age > 1", "1 = 'a' =", "[nosuch] = 1", "SEX = 'F' or 3"}) {
    EXPECT_THROW(ds.setfilter(bad), dataseterror) << bad;
    EXPECT_EQ(ds.filter(), "state = 'MA'");
    EXPECT_EQ(ds.recordcount(), 2) << bad;
  }
  // Deep nesting is refused before it can exhaust the stack.
  EXPECT_THROW(ds.setfilter(std::string(5000, '(') + "age > 1" + std::string(5000, ')')), dataseterror);
  EXPECT_THROW(ds.setfilter(std::string(5000, '-') + "age > 1"), dataseterror);
  std::string longsum = "age";
  for (int k = 0; k < 6000; ++k) longsum += " + 1";
  EXPECT_THROW(ds.setfilter(longsum + " > 0"), dataseterror);
}

TEST(clientdataset, datapacketreadsbackwhatitwrote) {
  tclientdataset ds;
  fixture(ds);
  ds.addfielddef("#code", fieldkind::real);
  ds.addfielddef("on", fieldkind::boolean);
  ds.setrecno(1);
  ds.edit();
  ds.setvalue("#code", 0.1);
  ds.setvalue("on", true);
  ds.settext("NAME", std::string(40, 'n') + " <&\"'>");
  ds.post();
  const std::string xml = savetoxmltext(ds);
  EXPECT_NE(xml.find("<FIELD attrname=\"ID\" fieldtype=\"string\" WIDTH=\"25\" required=\"true\""), std::string::npos);
  EXPECT_NE(xml.find("fieldname=\"#code\""), std::string::npos);
  EXPECT_NE(xml.find("attrname=\"NAME\" fieldtype=\"string\" WIDTH=\"46\""), std::string::npos);  // widened, never cut
  tclientdataset back;
  loadfromxmltext(back, xml);
  ASSERT_EQ(back.fieldcount(), ds.fieldcount());
  ASSERT_EQ(back.totalcount(), ds.totalcount());
  for (int i = 0; i < ds.fieldcount(); ++i) {
    EXPECT_EQ(back.field(i).name, ds.field(i).name);
    EXPECT_EQ(back.field(i).kind, ds.field(i).kind);
  }
  for (int k = 0; k < ds.totalcount(); ++k) EXPECT_EQ(back.row(k), ds.row(k)) << k;
  EXPECT_TRUE(back.field(0).required);

  test::tempfolder dir("clientdataset");
  const std::string fn = dir.file("packet.xml");
  savetoxml(ds, fn);
  tclientdataset fromfile;
  loadfromxml(fromfile, fn);
  EXPECT_EQ(fromfile.totalcount(), 5);

  // On a full disk the save throws and the packet saved before stays whole.
  const std::string before = test::readfile(fn);
  {
    test::filesizelimit full;
    full.on(16);
    EXPECT_THROW(savetoxml(ds, fn), dataseterror);
  }
  EXPECT_EQ(test::readfile(fn), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Values read back exactly as stored whatever their size (reals about the
// one-byte whole numbers and past them, a negative zero, integers at their
// limits, texts about the one-byte length, Null), also after many rewrites
// and deletions, whose space the table takes back, and after a field added
// to the records it holds.
TEST(clientdataset, storedvaluesreadbackexactly) {
  tclientdataset ds;
  ds.addfielddef("ID", fieldkind::text, 25);
  ds.addfielddef("x", fieldkind::real);
  ds.addfielddef("n", fieldkind::integer);
  ds.addfielddef("b", fieldkind::boolean);
  ds.createdataset();
  const std::vector<fieldvalue> reals = {0.0,    -0.0, 1.0,   -1.0, 127.0,   128.0, -128.0,
                                         -129.0, 0.5,  126.5, 1e38, -1e-300, 3e9,   fieldvalue{}};
  const std::vector<fieldvalue> ints = {std::int64_t{0},
                                        std::int64_t{-1},
                                        std::int64_t{128},
                                        std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max(),
                                        fieldvalue{}};
  const std::vector<fieldvalue> truths = {true, false, fieldvalue{}};
  const std::vector<fieldvalue> texts = {std::string(),         std::string("a"),        std::string(127, 'x'),
                                         std::string(128, 'y'), std::string(20000, 'z'), std::string("a\0b", 3),
                                         fieldvalue{}};
  std::vector<std::vector<fieldvalue>> want;
  for (std::size_t k = 0; k < 42; ++k) {
    want.push_back(
        {texts[k % texts.size()], reals[k % reals.size()], ints[k % ints.size()], truths[k % truths.size()]});
    ds.append();
    for (int f = 0; f < 4; ++f) ds.setvalue(f, want.back()[static_cast<std::size_t>(f)]);
    ds.post();
  }
  auto same = [&] {
    ASSERT_EQ(ds.totalcount(), static_cast<int>(want.size()));
    for (int k = 0; k < ds.totalcount(); ++k) {
      EXPECT_EQ(ds.row(k), want[static_cast<std::size_t>(k)]) << k;
      for (int f = 0; f < ds.fieldcount(); ++f)
        EXPECT_EQ(ds.rowvalue(k, f), want[static_cast<std::size_t>(k)][static_cast<std::size_t>(f)]) << k;
    }
  };
  same();
  EXPECT_TRUE(std::signbit(std::get<double>(ds.rowvalue(1, 1))));  // -0.0 stays negative
  // Rewrites of 20,000 bytes, 300 times over: far more space left behind
  // than the table holds.
  for (int round = 0; round < 300; ++round) {
    ds.setrecno(1);
    ds.edit();
    ds.settext(0, std::string(20000, static_cast<char>('a' + round % 26)));
    ds.post();
    want[0][0] = std::string(20000, static_cast<char>('a' + round % 26));
  }
  same();
  for (int k = 40; k >= 0; k -= 2) {
    ds.setrecno(k + 1);
    ds.deletecurrent();
    want.erase(want.begin() + k);
  }
  same();
  ds.addfielddef("late", fieldkind::text, 10);
  for (auto& r : want) r.emplace_back();
  same();
  ds.setrecno(3);
  EXPECT_EQ(ds.value(1), want[2][1]);
  EXPECT_EQ(ds.text(3), data::valuetext(want[2][3]));
}

TEST(clientdataset, damagedpacketsthrowandleavethetable) {
  tclientdataset ds;
  fixture(ds);
  const std::string head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  for (
      const std::string& bad :
      {std::string("not xml"), std::string("<a/>"), head + "</FIELDS></METADATA></DATAPACKET>",
       head + "<FIELD attrname=\"a\" fieldtype=\"bin.hex\"/></FIELDS></METADATA></DATAPACKET>",
       head +
           "<FIELD attrname=\"a\" fieldtype=\"r8\"/></FIELDS></METADATA><ROWDATA><ROW a=\"x\"/></ROWDATA></DATAPACKET>",
       head +
           "<FIELD attrname=\"a\" fieldtype=\"r8\"/></FIELDS></METADATA><ROWDATA><ROW b=\"1\"/></ROWDATA></DATAPACKET>",
       head + "<FIELD attrname=\"a\" fieldtype=\"string\" required=\"true\"/></FIELDS></METADATA><ROWDATA><ROW/>"
              "</ROWDATA></DATAPACKET>",
       head + "<FIELD attrname=\"a\" fieldtype=\"i4\"/><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA>"
              "</DATAPACKET>"}) {
    EXPECT_THROW(loadfromxmltext(ds, bad), dataseterror) << bad;
    EXPECT_EQ(ds.totalcount(), 5);
    EXPECT_EQ(ds.fieldcount(), 6);
  }
  // Many fields over many empty rows: more cells than the packet can hold.
  std::string wide = head;
  for (int k = 0; k < 3000; ++k) wide += "<FIELD attrname=\"f" + std::to_string(k) + "\" fieldtype=\"r8\"/>";
  wide += "</FIELDS></METADATA><ROWDATA>";
  for (int k = 0; k < 3000; ++k) wide += "<ROW/>";
  EXPECT_THROW(loadfromxmltext(ds, wide + "</ROWDATA></DATAPACKET>"), dataseterror);
  EXPECT_EQ(ds.fieldcount(), 6);
}

// The drawing program's node-properties table: an integer key and texts of 25.
TEST(clientdataset, nodepropertiestable) {
  tclientdataset ds;
  ds.addfielddef("NodeKey", fieldkind::integer);
  ds.addfielddef("UserId", fieldkind::text, 25);
  ds.addfielddef("CoordsX", fieldkind::integer);
  ds.addfielddef("MarkerColor", fieldkind::text, 25);
  ds.createdataset();
  ds.setindexfield("NodeKey");
  for (int k : {10, 2, 1}) {
    ds.append();
    ds.setvalue("NodeKey", std::int64_t{k});
    ds.settext("UserId", "n" + std::to_string(k));
    ds.post();
  }
  EXPECT_EQ(ds.recordcount(), 3);
  ds.first();
  EXPECT_EQ(ds.text("UserId"), "n1");  // numbers order by value
  const std::string xml = savetoxmltext(ds);
  EXPECT_NE(xml.find("<FIELD attrname=\"NodeKey\" fieldtype=\"i4\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<ROW NodeKey=\"1\" UserId=\"n1\"/>"), std::string::npos);
}

}  // namespace
}  // namespace vt::data
