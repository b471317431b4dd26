#pragma once
// The rows of the workbench's command table: one row per handler of the menu
// table, saying what the command reads, how its boxes are read and what
// they mean (each numeric box's range), whether it writes more than one
// dataset and how what it writes follows the unit of its data. The command
// table's invariants run on them (test_commandtable.cpp) and the test
// driver's --describe prints them beside the form.
#include <optional>
#include <span>
#include <string>

namespace vt::test::cmdrows {

// What a command reads besides its boxes.
enum : unsigned { none = 0, net = 1, attr = 2, part = 4, list = 8 };

struct commandrow {
  const char* handler;
  unsigned inputs;  // network, attribute or partition dataset, typed list
  // How its boxes are read: "seed:Name" a box whose whole 32-bit range is
  // meaningful, "num:Name" a numeric box that opens empty (or disabled until
  // the boxes before it are filled), "text:Name" a box
  // that opens with a number but takes text, "skip:Name" a box the fixture
  // cannot reach (said beside the row), "set:Name=text" an answer the form
  // needs first, "then:Name=text" one given again after the box is typed
  // (typing the box overwrote it), "press:Name" a button pressed among the
  // answers, "confirm:Class" a form after it answered OK, "ok:Name" the button that reads the boxes, "part:row" a
  // partition given as a row, "part:col" one named "<dataset> COL 1",
  // "net:stack" the network given as two waves, "net:sym" as a symmetric one,
  // "net:css" as a perceived network of every node (the unknown-tie run:
  // "stackmiss", "symmiss", "cssmiss"),
  // "nocodes" a partition, "noattr" an attribute, "notie" a network and
  // "nolist" a typed list the fixture cannot reach, or a network whose missing
  // cells the command does not take as no ties (said beside the row);
  // "attmiss:", "partmiss:" and "miss:" the oracle of the one-unknown-value
  // test (said beside it). How a
  // command that reads a network leaves out a missing cell, when not as no
  // tie: "tie:carry" it copies the cell along as missing (the data
  // management commands), "tie:dropcell" it leaves the cell out of the sums
  // and counts its statistics are made of, "tie:astie" its definition counts
  // it as a tie, "tie:mean" it takes the mean of the known cells;
  // "tie:random" each run draws anew (said beside the row when not plain).
  const char* boxes;
  bool saves;  // writes more than one dataset
  // How what it writes follows the unit of its data (the network and the
  // attribute times 1E-8 and 1E8): "inv" the same, "lin" times the unit,
  // "sq" times its square; "shift" it is also run on the data plus 2000 (a
  // command that centres its data), where what is "inv" stays the same;
  // "Name=inv" (or lin, sq, any: not compared) a dataset of its own way;
  // "-" it takes no part (said beside the row); "" it reads no cell value
  // nor numeric attribute.
  const char* units;
  const char* exempt;  // not empty: why the command takes no part in the box and code checks
};

// Every row, in the menu table's order of areas.
std::span<const commandrow> commandrows();
// A handler's row (any letter case); nullptr when it has none.
const commandrow* findrow(const std::string& handler);
// ASCII lower case, as handler names are compared.
std::string tablefold(std::string s);
// Whether words (blank-separated) hold w.
bool hasword(const std::string& words, const std::string& w);

// A box's meaningful range as its row declares it, "range:Name=lo:hi":
// either end may be left out (no bound), a "(" before lo makes the minimum
// open (a factor or tolerance that must exceed it).
struct boxrange {
  std::string lo, hi;
  bool loopen = false;
};
std::optional<boxrange> declaredrange(const std::string& boxes, const std::string& name);

}  // namespace vt::test::cmdrows
