#pragma once
// The editors' grid control over Qt model/view: a table of variant cells
// (empty, number, text) held column by column in compact slots, shown
// through a model that formats a cell only when the view asks for it, so a
// grid of millions of cells costs a few bytes a cell and no widget item.
// Cells are addressed (column, row) from 0; the fixed rows and columns at
// the top and left hold labels. A bulk update (disablecontrols ...
// enablecontrols) keeps repainting and model signals out of a loop that
// touches many cells. No Qt header is included here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"

namespace vt::excel {
class tsheet;
}

namespace vt::grid {

using forms::tgridrect;

enum class cellkind : std::uint8_t { empty, number, text };

struct tcellvalue {
  cellkind kind = cellkind::empty;
  double number = 0;
  std::string text;
  static tcellvalue num(double x) { return {cellkind::number, x, {}}; }
  static tcellvalue str(std::string s) { return {cellkind::text, 0, std::move(s)}; }
  bool isempty() const { return kind == cellkind::empty; }
  bool operator==(const tcellvalue&) const = default;
};

// A number's text in general format: up to 15 significant digits, no
// trailing zeros ("2", "0.5", "1E+20").
std::string generaltext(double x);
// The double nearest to the shortest decimal that reads back as x, so a
// single-precision 0.1 shows as "0.1" and saves back as the same single.
double fromsingle(float x);
// A number when the whole text (blanks around it allowed) is one, in C
// notation with "." as separator; false otherwise.
bool parsenumber(const std::string& text, double& x);
// The value a person's typed text stands for: empty, a number, or the text.
tcellvalue valuefromtext(const std::string& text);
// The text of a value shown in a column of display format fmt: "0" rounds
// to a whole number, "0.000" gives three decimals, "@" and "" the general
// format; texts as they are.
std::string formatvalue(const tcellvalue& v, const std::string& fmt);

// Options as the grid pack names them.
enum gridoption : unsigned {
  pgoSelectFixedCols = 1u << 0,
  pgoSelectFixedRows = 1u << 1,
  pgoAddColsOnPaste = 1u << 2,
  pgoAddRowsOnPaste = 1u << 3,
  pgoAutoIncreaseRowHeights = 1u << 4,
  pgoAutoDecreaseRowHeights = 1u << 5,
  pgoEditing = 1u << 6,
  pgoRangeSelect = 1u << 7,
};
constexpr unsigned defaultgridoptions =
    pgoEditing | pgoRangeSelect | pgoAutoIncreaseRowHeights | pgoAutoDecreaseRowHeights;

// Find options of the find and replace dialogs.
enum findoption : unsigned { frdown = 1u << 0, frmatchcase = 1u << 1, frwholeword = 1u << 2, frreplaceall = 1u << 3 };

// A grid file or worksheet that cannot be read; the grid is as it was.
struct egridread : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a CSV read may take: the cells of the grid it makes.
constexpr std::uint64_t maxcsvcells = 1ull << 24;

// The cells of a CSV text by the default settings: fields separated by
// commas, double quotes around a field that holds commas, quotes or line
// ends ("" for a quote inside), lines ending in LF or CRLF, a UTF-8
// byte-order mark skipped. Rows may differ in length. Raises egridread when
// the grid would exceed maxcsvcells or a quoted field never ends.
std::vector<std::vector<std::string>> parsecsv(const std::string& text);
// The same of a file; raises egridread naming the file.
std::vector<std::vector<std::string>> readcsvfile(const std::string& path);

class tcellgrid : public forms::tcontrol {
 public:
  tcellgrid(forms::tcontainer& parent, std::string name, int colcount = 5, int rowcount = 5);
  ~tcellgrid() override;

  // ---- size and cells --------------------------------------------------
  int colcount() const;
  int rowcount() const;
  void setcolcount(int n);  // new cells are empty; cells cut off are gone
  void setrowcount(int n);
  int fixedcols() const { return fixedcols_; }
  int fixedrows() const { return fixedrows_; }
  void setfixedcols(int n);
  void setfixedrows(int n);

  tcellvalue cell(int col, int row) const;  // the empty value outside the grid
  bool isempty(int col, int row) const;
  void setcell(int col, int row, const tcellvalue& v);  // std::out_of_range outside the grid
  void setcell(int col, int row, const std::string& text) { setcell(col, row, tcellvalue::str(text)); }
  void setnumber(int col, int row, double x);
  void clearcell(int col, int row);
  // The text the cell shows, in its column's display format.
  std::string celltext(int col, int row) const;
  // The cell as a number: its number, or a text that is one; false otherwise.
  bool cellnumber(int col, int row, double& x) const;
  void swapcells(int c1, int r1, int c2, int r2);

  // Display formats per column ("0.00", "0", "@" text); "" general.
  std::string colformat(int col) const;
  void setcolformat(int col, const std::string& fmt);
  // The display format of the fixed row's cells (the text format "@" of the
  // editors' label rows); "" general.
  std::string fixedrowformat() const { return fixedrowformat_; }
  void setfixedrowformat(const std::string& fmt);

  // Inserts count empty columns (rows) before col (row); deletes one.
  void insertcols(int col, int count);
  void insertrows(int row, int count);
  void deletecol(int col);
  void deleterow(int row);

  // ---- options and the bulk bracket --------------------------------------
  unsigned options() const { return options_; }
  void setoptions(unsigned o);
  void addoptions(unsigned o) { setoptions(options_ | o); }
  void removeoptions(unsigned o) { setoptions(options_ & ~o); }
  bool spreadsheet() const { return spreadsheet_; }
  void setspreadsheet(bool on) { spreadsheet_ = on; }
  // Nested: drawing, model signals and row-height work stop until the
  // outermost enablecontrols, which shows the grid anew once.
  void disablecontrols();
  void enablecontrols();
  bool controlsdisabled() const { return disabled_ > 0; }

  int defaultrowheight() const;
  void setdefaultrowheight(int h);
  int rowheight(int row) const;
  void setrowheight(int row, int h);
  void autosizerow(int row);  // the height its texts need
  void autosizecol(int col);  // the width its texts need
  int colwidth(int col) const;
  void setcolwidth(int col, int w);

  // ---- current cell and selection -----------------------------------------
  int col() const { return col_; }
  int row() const { return row_; }
  void setcurrent(int col, int row);  // also makes the selection that cell
  void setcol(int col) { setcurrent(col, row_); }
  void setrow(int row) { setcurrent(col_, row); }
  tgridrect selection() const { return sel_; }
  void setselection(const tgridrect& r);

  // ---- sorting --------------------------------------------------------------
  bool sortondblclick = false;
  bool sortdescending = false;
  int sortcolumn = 0;
  // The rows below the fixed rows by sortcolumn: numbers before texts
  // (ignoring case), empty cells last; descending reverses all but the
  // empty cells. Equal keys keep their order.
  void sortrows();

  // ---- find and replace -----------------------------------------------------
  // The next cell after the current one (row by row, backwards without
  // frdown) whose text holds what (the whole text with frwholeword); it
  // becomes the current cell. Fixed columns are searched only with
  // pgoSelectFixedCols, fixed rows with pgoSelectFixedRows.
  bool find(const std::string& what, unsigned opts);
  // frreplaceall: every occurrence in every searched cell, the count
  // returned; otherwise the current cell when it matches, then find moves
  // on. A cell whose new text is a number becomes that number.
  int findreplace(const std::string& what, const std::string& with, unsigned opts);

  // ---- import, clipboard and print --------------------------------------
  // Replaces the grid by the cells of a CSV file (numbers where a field is
  // one). Raises egridread naming the file; the grid is unchanged then.
  void loadfromcsv(const std::string& path) { loadcsvrows(readcsvfile(path)); }
  void loadcsvrows(const std::vector<std::vector<std::string>>& rows);
  // Worksheet cell (r, c) into grid cell (c, r). An error cell stops the
  // copy there and raises egridread with its code; cells before it stay.
  void loadfromworksheet(const excel::tsheet& sheet);
  // The block as tab text, one line a row ("\r\n" between lines).
  std::string tabtext(const tgridrect& r) const;
  // Tab text into the grid from (col, row): grows the grid where
  // pgoAddColsOnPaste / pgoAddRowsOnPaste allow, else cells beyond are
  // dropped. Returns the block written.
  tgridrect pastetabtext(const std::string& text, int col, int row);
  // A paste as a person makes it: the block written (pastetabtext) becomes
  // the selection and onpaste tells of it. In spreadsheet mode the paste
  // keys do this at the current cell, also while a cell is being edited
  // when the clipboard holds several cells.
  tgridrect pasteblock(const std::string& text, int col, int row);
  void copytoclipboard() const;
  void cuttoclipboard();
  void pastefromclipboard();  // pasteblock of the clipboard's text at the current cell
  // The cells on the printer's pages; title heads each page.
  void print(const std::string& title);

  // ---- events ------------------------------------------------------------
  std::function<void(int col, int row)> oncellchanged;  // a person edited the cell
  std::function<void(const tgridrect& block)> onpaste;  // a person pasted cells (pasteblock)
  std::function<void(int col, int row)> onselectcell;   // the current cell moved
  std::function<void(int button, int col, int row)> onmousedown;

  struct impl;

 private:
  struct slot {
    double number = 0;
    std::int32_t text = -2;  // -2 empty, -1 number, else the text's index
  };
  std::vector<std::vector<slot>> cols_;  // cols_[c][r]
  std::vector<std::string> texts_;
  std::vector<std::int32_t> freetexts_;
  std::vector<std::string> formats_;  // per column
  std::string fixedrowformat_;
  int rows_ = 0;
  int fixedcols_ = 1, fixedrows_ = 1;
  unsigned options_ = defaultgridoptions;
  bool spreadsheet_ = false;
  int disabled_ = 0;
  bool dirty_ = false;
  int col_ = 0, row_ = 0;
  tgridrect sel_{};
  std::unique_ptr<impl> d_;

  void freeslot(slot& s);
  void store(slot& s, const tcellvalue& v);
  tcellvalue valueof(const slot& s) const;
  void changed(int col, int row);  // one cell
  void reshaped();                 // sizes or many cells
  bool matches(int col, int row, const std::string& what, unsigned opts) const;
  bool searched(int col, int row) const;
  friend class tcellgridmodel;
  friend class tcellgridview;
  friend class tcellgriddelegate;
};

}  // namespace vt::grid
