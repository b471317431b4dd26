// Every item of the ego program's menus has one row here: what it reads.
// The rows are checked against the menu itself, so an item without a row
// fails. The program runs headless through its window's handlers, as its
// window test drives them; the numeric boxes of its dialogs are checked by
// its box test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "egonet/orb_mainform.h"
#include "platform/forms/menus.h"
#include "tests/support/formfixture.h"

namespace vt::egonet {
namespace {

struct orbitemrow {
  const char* item;   // the menu item's name
  const char* reads;  // "nothing", "egos and alters", "the shown grid"
};

// clang-format off
const orbitemrow orbitemrows[] = {
    {"Composition1", "egos and alters"},
    {"AlterAlter1", "egos and alters"},
    {"EgoAlter1", "egos and alters"},
    {"Categorical1", "egos and alters"},
    {"Continuous1", "egos and alters"},
    {"Homophily1", "egos and alters"},
    {"Structure1", "egos and alters"},
    {"Copy1", "the shown grid"},
    {"CopyAll1", "the shown grid"},
    {"Cut1", "the shown grid"},
    {"Freeze1", "the shown grid"},
    {"Paste1", "the shown grid"},
    {"Savetodisk1", "the shown grid"},
    {"SelectAll1", "the shown grid"},
    {"SelectCol1", "the shown grid"},
    {"SetColumnWidths1", "the shown grid"},
    {"TransfertoEgosGrid1", "the shown grid"},
    {"TransfertoExcel1", "the shown grid"},
    {"Exit1", "nothing"},
    {"Open1", "nothing"},
    {"Save1", "egos and alters"},
    {"essa1", "nothing"},
    {"About1", "nothing"},
    {"DataFormats1", "nothing"},
    {"Help2", "nothing"},
    {"Layout1", "egos and alters"},
};
// clang-format on

class orbcommandtable : public test::scriptedformtest {
 protected:
  orbcommandtable() : scriptedformtest("orbcommandtable") {}
};

TEST_F(orbcommandtable, EveryItemOfTheMenusHasOneRow) {
  auto m = std::make_unique<TMainform>(std::vector<std::string>{});
  std::map<std::string, const orbitemrow*> rows;
  for (const orbitemrow& r : orbitemrows) EXPECT_TRUE(rows.emplace(r.item, &r).second) << r.item << " has two rows";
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

}  // namespace
}  // namespace vt::egonet
