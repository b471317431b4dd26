// Ego data from whole network datasets whose tables were worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "egonet/orb_data.h"
#include "egonet/orb_mainform.h"
#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "platform/forms/script.h"
#include "tests/support/formfixture.h"
#include "tests/support/testsupport.h"

namespace vt::egonet {
namespace {

using strings = std::vector<std::string>;
using table = std::vector<strings>;

void setlabels(tstrvec& v, const strings& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()), true);
  for (std::size_t k = 0; k < l.size(); ++k) v.setvalue(static_cast<std::int32_t>(k + 1), l[k]);
}

// Every record's texts in index order, field names first.
table records(tclientdataset& ds) {
  table t(1);
  for (int f = 0; f < ds.fieldcount(); ++f) t[0].push_back(ds.field(f).name);
  for (ds.first(); !ds.eof(); ds.next()) {
    strings r;
    for (int f = 0; f < ds.fieldcount(); ++f) r.push_back(ds.text(f));
    t.push_back(r);
  }
  return t;
}

class orbwholenet : public test::scriptedformtest {
 protected:
  orbwholenet() : scriptedformtest("orbwholenet") {}
  // A network of one or more relations over the labelled nodes.
  std::string network(const std::string& name, const strings& nodes, const std::vector<std::vector<float>>& levels,
                      const strings& relations = {}) {
    tsmat3ds m;
    const auto n = static_cast<std::int32_t>(nodes.size());
    EXPECT_TRUE(m.allocsize(n, n, static_cast<std::int32_t>(levels.size())));
    for (std::size_t k = 0; k < levels.size(); ++k)
      for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j)
          m.setvalue(static_cast<std::int32_t>(k) + 1, i, j, levels[k][static_cast<std::size_t>((i - 1) * n + j - 1)]);
    setlabels(m.rdvn, nodes);
    setlabels(m.cdvn, nodes);
    if (!relations.empty()) setlabels(m.mdvn, relations);
    EXPECT_TRUE(m.save(file(name)));
    return file(name);
  }
  std::string attributes(const std::string& name, const strings& rows, const strings& cols,
                         const std::vector<std::vector<float>>& values) {
    tsmatds m;
    EXPECT_TRUE(m.allocsize(static_cast<std::int32_t>(values.size()), static_cast<std::int32_t>(cols.size()), 1));
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = 0; j < cols.size(); ++j)
        m.setvalue(static_cast<std::int32_t>(i + 1), static_cast<std::int32_t>(j + 1), values[i][j]);
    if (!rows.empty()) setlabels(m.rdvn, rows);
    setlabels(m.cdvn, cols);
    EXPECT_TRUE(m.save(file(name)));
    return file(name);
  }
};

TEST_F(orbwholenet, triangleoutgoing) {
  tglobaldata d({});
  const std::string net = network("tri", {"a", "b", "c"}, {{0, 1, 1, 1, 0, 1, 1, 1, 0}}, {"friend-of"});
  ASSERT_TRUE(d.loadfromvantor(net, "", 0, 0));
  EXPECT_EQ(records(*d.egos), (table{{"ID", "Name"}, {"a", "a"}, {"b", "b"}, {"c", "c"}}));
  EXPECT_EQ(records(*d.alters), (table{{"ID", "FROM", "TO", "friend_of"},
                                       {"a->b", "a", "b", "1"},
                                       {"a->c", "a", "c", "1"},
                                       {"b->a", "b", "a", "1"},
                                       {"b->c", "b", "c", "1"},
                                       {"c->a", "c", "a", "1"},
                                       {"c->b", "c", "b", "1"}}));
  // Six triples: the ids are the sender's node number in 2 digits.
  EXPECT_EQ(records(*d.alterties), (table{{"ID", "EGO", "FROM", "TO", "friend_of"},
                                          {"02", "a", "b", "c", "1"},
                                          {"03", "a", "c", "b", "1"},
                                          {"01", "b", "a", "c", "1"},
                                          {"03", "b", "c", "a", "1"},
                                          {"01", "c", "a", "b", "1"},
                                          {"02", "c", "b", "a", "1"}}));
  EXPECT_EQ(d.egosgrid->rowcount(), 4);
  EXPECT_EQ(d.altertiesgrid->rowcount(), 7);
  EXPECT_EQ(d.measuresgrid->rowcount(), 4);
}

TEST_F(orbwholenet, definitionsofatie) {
  struct tcase {
    const char* what;
    std::vector<float> cells;  // a, b over two nodes
    float cutoff;
    int type;
    strings alters;
  };
  const float na = 1E38f;
  const std::vector<tcase> cases = {
      {"cutoff 1 keeps only the value-2 tie", {0, 1, 2, 0}, 1, 0, {"b->a"}},
      {"incoming: b's alter is a, a has none", {0, 1, 0, 0}, 0, 1, {"b->a"}},
      {"both: a missing value one way, a tie the other", {0, na, 1, 0}, 0, 2, {"a->b", "b->a"}},
      {"a missing value is no tie, below any cutoff", {0, na, 0, 0}, -1, 0, {"a->a", "b->a", "b->b"}},
      {"a positive diagonal: its own alter", {1, 0, 0, 0}, 0, 0, {"a->a"}},
  };
  for (const tcase& c : cases) {
    tglobaldata d({});
    ASSERT_TRUE(d.loadfromvantor(network("two", {"a", "b"}, {c.cells}), "", c.cutoff, c.type)) << c.what;
    strings got;
    for (d.alters->first(); !d.alters->eof(); d.alters->next()) got.push_back(d.alters->text(0));
    EXPECT_EQ(got, c.alters) << c.what;
  }
}

TEST_F(orbwholenet, ownalterlinkstoitselfandunlabelledrelations) {
  tglobaldata d({});
  // a -> b, b -> b: b is its own alter, and in a's network b links to b;
  // one triple, so ids of Round(log10 1) + 1 = 1 digit.
  ASSERT_TRUE(d.loadfromvantor(network("loop", {"a", "b"}, {{0, 1, 0, 1}, {0, 3, 0, 0}}), "", 0, 0));
  EXPECT_EQ(records(*d.alterties),
            (table{{"ID", "EGO", "FROM", "TO", "Rel_1", "Rel_2"}, {"2", "a", "b", "b", "1", "0"}}));
  // The alter a->b carries both relations.
  EXPECT_EQ(records(*d.alters)[1], (strings{"a->b", "a", "b", "1", "3"}));
}

TEST_F(orbwholenet, attributes) {
  const std::string net = network("tri", {"a", "b", "c"}, {{0, 1, 0, 0, 0, 0, 0, 0, 0}});
  {
    // Matched by label in any order; a repeated label keeps the second column.
    tglobaldata d({});
    const std::string at =
        attributes("at", {"c", "a", "b"}, {"age", "sex", "age"}, {{3, 1, 30}, {1, 2, 10}, {2, 1, 20}});
    ASSERT_TRUE(d.loadfromvantor(net, at, 0, 0));
    EXPECT_EQ(
        records(*d.egos),
        (table{{"ID", "Name", "age", "sex"}, {"a", "a", "10", "2"}, {"b", "b", "20", "1"}, {"c", "c", "30", "1"}}));
    EXPECT_EQ(records(*d.alters),
              (table{{"ID", "FROM", "TO", "Rel_1", "age", "sex"}, {"a->b", "a", "b", "1", "20", "1"}}));
  }
  {
    // Without row labels, by position; the nodes past its end are left Null.
    tglobaldata d({});
    ASSERT_TRUE(d.loadfromvantor(net, attributes("short", {}, {"age"}, {{10}, {20}}), 0, 0));
    EXPECT_EQ(records(*d.egos), (table{{"ID", "Name", "age"}, {"a", "a", "10"}, {"b", "b", "20"}, {"c", "c", ""}}));
  }
  {
    // Unmatched labels: the message, the tables as they were.
    tglobaldata d({});
    ASSERT_TRUE(d.loadfromvantor(net, "", 0, 0));
    EXPECT_FALSE(d.loadfromvantor(net, attributes("bad", {"a", "b", "x"}, {"age"}, {{1}, {2}, {3}}), 0, 0));
    EXPECT_EQ(test::shownmessages(), (strings{"Error: Node labels on attributes don't match network labels."}));
    EXPECT_EQ(records(*d.egos), (table{{"ID", "Name"}, {"a", "a"}, {"b", "b"}, {"c", "c"}}));
  }
}

TEST_F(orbwholenet, anetworkthatcannotbeloadedchangesnothing) {
  tglobaldata d({});
  ASSERT_TRUE(d.loadfromvantor(network("tri", {"a", "b"}, {{0, 1, 1, 0}}), "", 0, 0));
  EXPECT_FALSE(d.loadfromvantor(file("nosuch"), "", 0, 0));
  EXPECT_EQ(d.alters->totalcount(), 2);
}

TEST_F(orbwholenet, openingawholenetworkfromthemenu) {
  const std::string net = network("kin-net", {"a", "b"}, {{0, 1, 0, 0}});
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  m->show();
  std::string caption;
  auto whole = [&net](forms::tform& f) {
    f.set("NetFn", net);
    f.set("pNetworkType", "Incoming ties only");
    return f.press("okbutton");
  };
  forms::queue({forms::answerform("TOpenFileFrm",
                                  [](forms::tform& f) {
                                    f.set("TypeOfData", "2");
                                    return f.press("okbutton");
                                  }),
                forms::answerform("TImportWholeNetworkFrm", whole),
                forms::answerform("TOpenFileFrm",
                                  [](forms::tform& f) {
                                    f.set("TypeOfData", "2");
                                    return f.press("okbutton");
                                  }),
                forms::answerform("TImportWholeNetworkFrm", [&caption](forms::tform& f) {
                  caption = f.caption();
                  return f.press("cancelbutton");
                })});
  auto* open = dynamic_cast<forms::tmenuitem*>(m->form().findcomponent("Open1"));
  ASSERT_NE(open, nullptr);
  open->click();
  EXPECT_EQ(m->data()->altersgrid->cell(0, 1), "b->a");
  EXPECT_EQ(m->data()->altersgrid->rowcount(), 2);
  EXPECT_EQ(m->Pages->activepage(), m->EgosTab);
  open->click();
  EXPECT_EQ(forms::pendinganswers(), 0u);
  EXPECT_EQ(caption, "Orbita -- kin-net");
}

}  // namespace
}  // namespace vt::egonet
