#pragma once
// The column-wise layout: one worksheet row per ego, the alters' data in
// numbered columns (Alter1Age, Alter2Age, ... for ego-alter variables,
// Knows1-2 for the tie between alters 1 and 2). Column names are split into
// a variable part and alter numbers, and the sorted columns build the three
// tables of the ego data.
#include <string>
#include <vector>

namespace vt {
class tstringdb;
}

namespace vt::egonet {

class tglobaldata;

enum class columnplace { source, ego, alter, alteralter };

struct tparsed {
  int id = 0;      // the column in the loaded grid, from 0
  int numnum = 0;  // alter numbers the name holds: 0, 1 or 2
  std::string fullname, varpart;
  int alter1 = -1, alter2 = -1;  // -1 when none, or past an int (numnum counts it)
  columnplace location = columnplace::source;
};

// Name formats of the ego-alter columns.
enum : int { textnumbervar = 0, varnumber = 1 };

tparsed parsevarname(const std::string& name, int id, int format);

// The grid's column names parsed, "ID" in any letter case renamed
// "<name>_Original" in the grid.
std::vector<tparsed> parsecolumns(tstringdb& sg, int format);

struct columnlists {
  std::vector<std::string> ego;         // full names
  std::vector<std::string> alter;       // variable parts
  std::vector<std::string> alteralter;  // variable parts
};
// Why a column cannot be imported in the list where (the source: the list
// its name places it in) by the format it was parsed by ("Knows1-2: no
// variable name is left ..."); empty when it can.
std::string unfitcolumn(const tparsed& p, columnplace where);
// "Auto": the lists replaced, every column placed afresh by how many alter
// numbers its name holds (0 ego, 1 ego-alter, 2 alter-alter), a variable
// part listed once (letter case ignored). A column that fits no part of
// the format stays in the source; the result says why for each.
std::vector<std::string> autoplace(std::vector<tparsed>& columns, columnlists& lists);
// s appended to list unless an entry equal to it apart from letter case is there.
void addonce(std::vector<std::string>& list, const std::string& s);

// What an import left out: the columns not imported, each with the reason
// ("Alter1Sex: ..."), those left in the source that fit no part of the
// format among them; and the alter slots (every ego has one for each alter
// number an imported ego-alter column names) whose every cell is empty,
// which are no alters.
struct columnwiseimport {
  std::vector<std::string> skipped;
  long long slots = 0, emptyslots = 0;
  int slotsperego = 0;
  // What the import says of the empty slots; empty when there were none.
  std::string emptyslotnote() const;
};
// The three tables from the sheet (row 0 the names) and the columns placed
// in the lists; copied into their grids, the Measures table rebuilt. An
// empty slot makes no alter record, nor a pair with it an alter-alter one.
// A failure raises with the old tables whole.
columnwiseimport buildcolumnwise(tglobaldata& gd, const tstringdb& sg, const std::vector<tparsed>& columns,
                                 const columnlists& lists);

}  // namespace vt::egonet
