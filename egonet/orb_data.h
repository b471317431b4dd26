#pragma once
// The ego-network program's data: the egos, their alters (one record per
// ego-alter pair) and the ties among alters, each held as a table (the source
// of truth for filters and drawing) and as a case table on its tab (what the
// measures read and write and what is saved), and the Measures grid, one row
// per ego. One object, made at the main window's first activation and reached
// through `globaldata`.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/vectors/utstrvec.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "platform/dataset/clientdataset.h"
#include "textforms/ustringdb.h"

namespace vt::forms {
class tcontainer;
class tform;
class tlabel;
class tpagecontrol;
class ttabsheet;
}  // namespace vt::forms

namespace vt::egonet {

using data::tclientdataset;

// One table's parts: its tab, grid, dataset and name.
class tdataview {
 public:
  int index = 0;  // 1 egos, 2 alters, 3 alter-alter ties, 4 measures
  forms::ttabsheet* tab = nullptr;
  tstringdb* grid = nullptr;
  tclientdataset* dataset = nullptr;
  std::string basename;               // default file name and worksheet name
  forms::tlabel* reclabel = nullptr;  // "n/m records.", when the window has one

  void setvalues(const std::string& fn, int idx, tclientdataset* ds, tstringdb* g, forms::ttabsheet* t);
};

// Where the grids go: each grid's container and the tab that shows it. The
// page control, when given, tells the active view.
struct tgridplaces {
  forms::tcontainer* egos = nullptr;
  forms::tcontainer* alters = nullptr;
  forms::tcontainer* alterties = nullptr;
  forms::tcontainer* measures = nullptr;
  forms::ttabsheet* egostab = nullptr;
  forms::ttabsheet* alterstab = nullptr;
  forms::ttabsheet* altertiestab = nullptr;
  forms::ttabsheet* measurestab = nullptr;
  forms::tpagecontrol* pages = nullptr;
};

class tglobaldata {
 public:
  explicit tglobaldata(const tgridplaces& places);
  ~tglobaldata();
  tglobaldata(const tglobaldata&) = delete;
  tglobaldata& operator=(const tglobaldata&) = delete;

  tdataview measuresview, egosview, altersview, altertiesview;
  // Made once: a load or a transfer exchanges their contents, so the views'
  // pointers never change.
  const std::unique_ptr<tclientdataset> measures, egos, alters, alterties;
  tstringdb* measuresgrid = nullptr;
  tstringdb* egosgrid = nullptr;
  tstringdb* altersgrid = nullptr;
  tstringdb* altertiesgrid = nullptr;
  // The Measures columns each categorical composition wrote, by variable:
  // a later run empties them first, so no ego keeps a share of a category
  // its alters no longer show. Emptied with the Measures table.
  std::map<std::string, std::set<std::string>> categorycolumns;
  tefficientadjlist net;   // row k: the alters-grid rows of ego k
  tstrvec egoslist;        // ego ids in egos-grid order
  std::string outputfile;  // the cross-tabulations' report
  std::string folder;      // data folder of the last import
  forms::tpagecontrol* pages = nullptr;
  std::function<void(forms::ttabsheet*)> showtab;  // the window shows a tab

  // Empties the three tables (new, unopened) and the alter-alter grid.
  void recreatedatasets();
  // A table (the records its filter passes) into its grid; false, the grid
  // as it was, for a table without fields. What fails on the way raises:
  // the caller's frame reports it, so no failure passes unseen.
  static bool copydbtosg(tclientdataset& db, tstringdb& sg, forms::tlabel* rec);
  static bool copyidstosg(tclientdataset& db, tstringdb& sg, forms::tlabel* rec);
  void buildmeasures();
  void buildegolists();

  // The number behind a Measures cell: the grid shows it with its decimals,
  // a workbook takes it whole. keepmeasure records it for the cell (name
  // of its column, row) that shows text; measurenumber finds it while that
  // cell still shows the same text (an edit, a cut or a new measure that
  // wrote other text leaves nothing).
  struct tmeasurenumber {
    double value = 0;
    int decimals = 0;
    std::string shown;
  };
  void keepmeasure(const std::string& column, int row, double value, int decimals, const std::string& shown);
  const tmeasurenumber* measurenumber(const std::string& column, int row, const std::string& shown) const;

  // The alter-alter grid's columns that hold a tie's numbers: the numeric
  // fields of the table, its sender and receiver not among them.
  std::vector<int> tievaluecolumns() const;
  // Row r of the alter-alter grid is a tie where every tie weighs the same
  // (see listedpairistie), by the numbers of cols.
  bool alteraltertie(int r, const std::vector<int>& cols) const;
  // Row r holds numbers in cols and every one is missing: whether the two
  // alters are tied is not known (alteraltertie says no).
  bool unknownaltertie(int r, const std::vector<int>& cols) const;
  static void getvarlist(std::vector<std::string>& list, const tstringdb& grid);
  tdataview& activeview();
  // The selected Measures columns (all of them for a one-column selection)
  // into the Egos table. Throws data::dataseterror with the Egos table and
  // grid left as they were when the columns cannot become fields.
  void moveselectiontoegos();
  // Filters one view's table and copies it into its grid. The Egos filter
  // keeps each ego's measures with its id: the Measures rows become those of
  // the egos shown, and an ego filtered out gets its cells back when it is
  // shown again. The others rebuild the Measures table (the measures were
  // computed on other alters) and answer the note that says so, empty when
  // there were none. A bad expression throws data::dataseterror and changes
  // nothing.
  std::string applyfilter(tdataview& v, const std::string& expression);

  // The star-command ego file. loadfromvna: false when the file cannot be
  // opened (nothing changes, no message) or lacks its egos or alters
  // section, the egos' id column or a column's name (a message names the
  // file and what it lacks, nothing changes); a table the file cannot fill
  // throws data::dataseterror, the tables emptied. A cell of a numeric column that
  // is not a number reads as missing. A "*Measures" section fills the
  // Measures grid, each row by its ego's id.
  bool loadfromvna(const std::string& fn);
  // What the last load of a star-command file noticed and said in one
  // warning (cells of numeric columns that are not numbers, ego-alter pairs
  // listed twice); empty when nothing.
  std::string loadnote;

  // Ego data from a whole network: every node an ego, its neighbours its
  // alters (nettype 0 outgoing, 1 incoming, 2 both; a tie is a value above
  // cutoff that is not missing), the ties among them the alter-alter ties,
  // attributes from the optional nodes-by-attributes dataset. False, the
  // tables unchanged, when a dataset cannot be loaded or its node labels do
  // not match the network's.
  bool loadfromvantor(const std::string& netfn, const std::string& attribfn, float cutoff, int nettype);

  // What a save writes while a filter is on: every record of the three
  // tables, or only those the tabs show, without the alters of the egos
  // filtered out and the alter-alter ties no shown ego's network holds.
  enum class savescope { all, shown };
  struct savecounts {
    int egos = 0, alters = 0, alterties = 0;
  };
  // A filter with an expression is on for one of the three tables.
  bool anyfilter() const;
  // "1 of 3 egos, 2 of 4 alters shown" for the filtered tables; empty when none.
  std::string filtersummary() const;
  // The rows of a table as a save writes them, the names first.
  using tablerows = std::vector<std::vector<std::string>>;
  struct savedtables {
    tablerows egos, alters, alterties;  // empty for a table that is not open
    savecounts counts() const;
  };
  // The tables as their grids show them (the user's edits included); with
  // savescope::all the records the filters hide follow the shown ones.
  savedtables tablestosave(savescope scope);
  // The Measures rows a save writes for the egos it writes (tablestosave's
  // egos, names first): the names, then each ego's cells by its id, those
  // of an ego the filter hides included.
  tablerows measurestosave(const tablerows& egos) const;
  // The star-command ego file, replacing fn, the measures (when there are
  // any) in a "*Measures" section after the tables; counts, when given, tell
  // what was written. False, said in a box, when the file cannot be written
  // or a cell holds a line break (fn unchanged).
  bool savetovna(const std::string& fn, savescope scope = savescope::all, savecounts* counts = nullptr);

 private:
  std::unique_ptr<forms::tform> holder_;  // parent of the grids when there is no window
  std::map<std::pair<std::string, int>, tmeasurenumber> measurenumbers_;
  // Each ego's measures by (id, which of equal ids from the top), column
  // name to cell, as they were when an Egos filter last changed the rows;
  // emptied with the Measures table.
  struct tkeptcell {
    std::string text;
    std::optional<tmeasurenumber> number;
  };
  using tkeptrow = std::map<std::string, tkeptcell>;
  std::map<std::pair<std::string, int>, tkeptrow> keptmeasures_;
  void keepmeasurerows();
  void showkeptmeasures();
};

// A field's value as the grids show it and the saves write it: a missing
// number (Null, or the data library's code 1E38 and above) is an empty cell,
// which this program's readers and other programs read as missing.
std::string shownvalue(const data::fieldvalue& v);

extern tglobaldata* globaldata;

// The all-users application-data folder; empty when it cannot be found.
std::string specialfolder();

// A listed pair of alters is a tie, where every tie weighs the same, unless
// the numbers it holds are all 0 or missing (1E37 and above): a sheet of
// one row per ego lists every pair, Knows = 0 for alters who do not know
// each other. A record without numbers is a tie. Its values are data
// either way: the record stays in the table.
bool listedpairistie(const std::vector<double>& values);
// The fields of an alter-alter table that hold a tie's numbers: the numeric
// ones, those named as a sender or receiver left out.
std::vector<int> tievaluefields(const tclientdataset& ties);

// s stored into field f of the record being edited: Null for a missing-value
// text or a text the field refuses.
void setfieldvalue(tclientdataset& ds, int f, const std::string& s);
// One field per name: "$x" text x of 30, "#x" real x, other names real.
void addfielddefs(tclientdataset& ds, const std::vector<std::string>& names);
// A record from values matched to fields by name (without "$" or "#").
void insertrowrecord(tclientdataset& ds, const std::vector<std::string>& values, const std::vector<std::string>& names);

}  // namespace vt::egonet
