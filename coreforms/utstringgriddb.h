#pragma once
// The string-grid table: texts in a string grid, row 0 the variable names,
// the other rows cases, column 0 usually the case identifiers. Beside it the
// free grid helpers that work on any string grid and that the case table of
// the importers (textforms/ustringdb.h) shares: clipboard text, paste,
// text files, workbooks, datasets, column sorts and deletions.
//
// Cells are addressed (column, row) from 0, as in the grid.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

namespace vt {

class textfile;
class tsmat;
namespace excel {
struct twritesheet;
}

// ---- free grid helpers -----------------------------------------------------

// The selected block: cells of a row joined by tabs, rows by a carriage
// return, no separator after the last cell or row.
std::string copygridselection(const forms::tstringgrid& g);
// Text pasted at the current cell (column b, row a): the column count first
// drops to 1, the row count becomes a + lines, a line with more fields than
// there are columns widens the grid, field k of line i goes to (b + k, a + i).
void pastegridtext(forms::tstringgrid& g, const std::string& text);
// Every row, each cell in double quotes (inner ones doubled) and followed by
// a tab; the writer's encoding. loadgridtext reads every cell back as written.
// A cell holding a line break or a tab would split its row or its cell for
// every reader of these files (the grid's own reads lines, then fields): such
// a save is refused, one box naming the file and the cell, before anything
// is written, and false.
bool writegridtext(const forms::tstringgrid& g, textfile& f);
bool savegridtext(const forms::tstringgrid& g, const std::string& fn);  // UTF-8, no byte-order mark
// Why the grid cannot be written as such text: "the cell in row r, column c
// holds a line break" (counted from 1, the headers' row first), or "".
std::string gridtextrefusal(const forms::tstringgrid& g);
// The lines of fn as comma text into the rows; the column count is kept.
bool loadgridtext(forms::tstringgrid& g, const std::string& fn);
// (rows - 1) x (columns - 1) singles with the labels of column 0 and row 0;
// a text that is no number gives 0, an empty or missing-value text 1E38.
// failflag is 1 from the start, 0 once the matrix is filled.
bool gridtomatrix(const forms::tstringgrid& g, tsmat& m);
void deletegridcol(forms::tstringgrid& g, int c);
void deletegridrow(forms::tstringgrid& g, int r);  // -1: the current row
void setgridediting(forms::tstringgrid& g);

std::vector<std::string> gridheaders(const forms::tstringgrid& g);  // row 0
void swapgridcolumns(forms::tstringgrid& g, int i, int j);
void swapgridrows(forms::tstringgrid& g, int i, int j);
// a before b in the order of their UTF-16 code units, letter case significant.
bool ordinalless(const std::string& a, const std::string& b);
// Columns 1..last into ascending ordinal order of their names (the Shell sort).
void sortgridcolumns(forms::tstringgrid& g);
// Rows 1..last by the texts of column c (the Shell sort); descending for "d" or "D".
void sortgridrows(forms::tstringgrid& g, int c, char dir);
// A selection of whole columns (row 0 to the last) deletes them, from the
// rightmost; any other selection is emptied.
void cutgridselection(forms::tstringgrid& g);
void selectallgrid(forms::tstringgrid& g);
// One line per row: every cell followed by a tab.
std::vector<std::string> gridlines(const forms::tstringgrid& g);
void copygridtomemo(const forms::tstringgrid& g, forms::tmemo& m);
void copyallgridtoclipboard(const forms::tstringgrid& g);
void copygridfrom(forms::tstringgrid& to, const forms::tstringgrid& from);  // sizes and every cell
// Each column of from into the column of to that column(name) gives (found
// or made); the row count of to stays.
void mergegridfrom(forms::tstringgrid& to, const forms::tstringgrid& from,
                   const std::function<int(const std::string&)>& column);
bool isemptygridrow(const forms::tstringgrid& g, int r);
// The case tables' column rules, shared: the column of the first name in row 0
// matching the keyword patterns (whole names, or cut at "/"), else -1 or,
// with addifabsent, a new column of that name; hasvars is set on adding.
std::int32_t gridvarnum(forms::tstringgrid& g, const std::string& patterns, bool addifabsent, bool whole,
                        bool& hasvars);
void addgridvariable(forms::tstringgrid& g, const std::string& name, bool& hasvars);
void cleangridvarnames(forms::tstringgrid& g);  // blanks in row 0 become "_"
// A new last row with id and active in their columns; false when a column is outside the grid.
bool addgridcase(forms::tstringgrid& g, int idcol, int activecol, const std::string& id, const std::string& active);
// The text converts to a real (empty and missing-value texts do).
bool isnumericgridcell(const forms::tstringgrid& g, int c, int r);
// "#..." numeric, "$..." not; otherwise every data cell numeric.
bool isnumericgridvar(const forms::tstringgrid& g, int c);
// Length in characters of the longest text of column c (row 0 only when
// includefirst), at least 1.
int gridmaxwidth(const forms::tstringgrid& g, int c, bool includefirst);

// The grid as a sheet to write: every cell, a number where its text shows
// one (excel::cellfromtext).
excel::twritesheet gridsheet(const forms::tstringgrid& g, const std::string& name);
// Workbooks. A save writes ".xlsx" (the only kind written here) under fn with
// its extension replaced, and returns that name in savedas; a failure returns
// false with its message ("Unable to write <file>: <reason>") in why when
// why is given, else shows it.
bool savegridtoexcel(const forms::tstringgrid& g, const std::string& fn, std::string& savedas,
                     std::string* why = nullptr);
// The table as a workbook of one sheet in the scratch folder, opened with
// the desktop's opener; the workbook's name, empty when it failed.
std::string transfergridtoexcel(const forms::tstringgrid& g, const std::string& sheetname);
// Sheet number sheet (from 1) of fn into the grid: maxnr + 1 rows and
// maxnc + 1 columns when they are above 0, else the sheet's used range. A
// cell without a text form (an error value) shows the "#Null!" message and
// ends the reading with the rows read so far kept. False when the sheet
// does not exist. A file that cannot be read raises excel::eworkbook before
// the grid changes.
bool loadgridfromexcel(forms::tstringgrid& g, const std::string& fn, int sheet, int maxnr, int maxnc,
                       forms::tprogressbar* pb);
// gridtomatrix into a dataset-bound matrix saved as dataset name.
bool savegridtovantor(const forms::tstringgrid& g, const std::string& name);

extern const char* const excelnullmessage;

// ---- the table -------------------------------------------------------------

class tstringgriddb {
 public:
  // On g, or on a grid of its own (1 x 1, editing and range selection on).
  explicit tstringgriddb(forms::tstringgrid* g = nullptr);
  ~tstringgriddb();
  tstringgriddb(const tstringgriddb&) = delete;
  tstringgriddb& operator=(const tstringgriddb&) = delete;

  std::int32_t fromcol = 0;
  std::int32_t tocol = 0;
  std::int32_t idcol = 0;
  std::int32_t activecol = 1;
  bool hasvars = false;
  bool ctrlclick = false;
  bool columnselect = true;
  forms::tstringgrid* grid;

  // The grid's events.
  void keypress(char32_t& key);
  void dblclick();
  void mousedown(int button, int col, int row);

  std::int32_t getvarnum(const std::string& name, bool addifabsent, bool whole);
  std::int32_t findvariable(const std::string& name);
  std::int32_t findorcreatevariable(const std::string& name);
  void addvariable(const std::string& name);
  void cleanvarnames();
  std::string getvarname(int j) const;
  void setvarname(int j, const std::string& name);
  std::string getvalue(int c, int r) const;
  void setvalue(int c, int r, const std::string& text);
  std::int32_t lookupidcol(std::int32_t def);
  std::string getid(int r) const;
  void setid(int r, const std::string& text);
  bool addcase(const std::string& id, const std::string& active);
  void setactive(const std::string& text);
  bool isactive(int r) const;
  bool isemptyrow(int r) const;
  bool ismissing(int c, int r) const;
  bool isnumeric(int c, int r) const;
  bool isnumericvar(int c) const;
  std::int32_t getfromcol();
  std::int32_t gettocol();
  std::string fromnode(int r) const;
  std::string tonode(int r) const;
  std::int32_t findfromto(const std::string& from, const std::string& to) const;

  void copygrid(const tstringgriddb& other);
  void mergefrom(const tstringgriddb& other);
  void sortcolumnsalphabetically();
  bool columnslessthan(int i, int j) const;
  void swapcolumns(int i, int j);
  void deletecol(int c);
  void deleterow(int r);
  void selectall();
  void cutselection();
  void moveselectionto(tstringgriddb& other);

  void copytoclipboard();
  void copyselectiontoclipboard();
  void copyfromclipboard();
  void copyToMemo(forms::tmemo& memo);
  void copyalltoclipboard();
  bool SaveToText(textfile& writer);
  bool SaveToText(const std::string& fn);
  bool LoadFromText(const std::string& fn);

  bool converttotsmat(tsmat& m) const;
  bool SaveToVANTOR(const std::string& name);
  void loadfromvantor(const std::string& name, int maxnr);
  std::string transferToExcel(const std::string& sheetname);
  bool savetoexcel(const std::string& name, std::string& savedas, std::string* why = nullptr);
  bool loadfromexcel(const std::string& name, int maxnr, forms::tprogressbar* progress, int maxnc);

 private:
  std::unique_ptr<forms::tform> holder_;  // holds a grid made here
  void install();
};

}  // namespace vt
