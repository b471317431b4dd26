/*
 * Moves the cells of a string grid to and from the clipboard, text files, Excel workbooks and
 * matrix datasets, and searches, sorts and edits its rows and columns. The free functions do the
 * work on a grid they are given; tstringgriddb holds one grid, forwards to them and remembers
 * column numbers and hasvars between calls. Where the grid is read as data, row 0 holds the
 * variable names and cases start at row 1. The remembered columns are set by lookupidcol,
 * setactive, getfromcol and gettocol, so these run before the methods that use idcol or activecol.
 */
#include "coreforms/utstringgriddb.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/general/ushellsort.h"
#include "core/datasets/udserrors.h"
#include "core/datasets/utsmatds.h"
#include "platform/excel/workbook.h"
#include "platform/forms/application.h"
#include "platform/forms/components.h"
#include "platform/forms/forms.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"
#include "textio/uquickparser.h"
#include "textio/utextfile.h"

namespace vt {

// Shown by loadgridfromexcel when a cell cannot be turned into text.
const char* const excelnullmessage =
    "Excel sheet contains #Null! values. Change these to something else and try again.";

namespace {

void showgridmessage(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }

// Splits at tabs: an empty field between two tabs counts, a final tab adds none.
std::vector<std::string> tabfields(const std::string& line) {
  // "a", tab, tab, "b", tab gives the three fields "a", "" and "b"; an empty line gives none.
  std::vector<std::string> f;
  std::size_t p = 0;
  while (p < line.size()) {
    std::size_t t = line.find('\t', p);
    if (t == std::string::npos) t = line.size();
    f.push_back(line.substr(p, t - p));
    p = t + 1;
  }
  return f;
}

// Lines at CR LF, LF or CR; a final line end adds no line.
std::vector<std::string> textlines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t e = text.find_first_of("\r\n", p);
    if (e == std::string::npos) e = text.size();
    lines.push_back(text.substr(p, e - p));
    p = e;
    // CR is tested before LF, so CR LF is passed as one line end, while LF CR counts as two and
    // yields an empty line between them.
    if (p < text.size() && text[p] == '\r') ++p;
    if (p < text.size() && text[p] == '\n') ++p;  // LF alone, or the LF of CR LF
  }
  return lines;
}

// The class of a code point in UTF-16 order: below the surrogates, the
// characters beyond the basic plane (stored as surrogates), then the rest.
int utf16rank(char32_t c) { return c < 0xD800 ? 0 : c >= 0x10000 ? 1 : 2; }

}  // namespace

// ---- free grid helpers -----------------------------------------------------

std::string copygridselection(const forms::tstringgrid& g) {
  // The selection's bounds are inclusive. Cells are parted by tabs and rows by a lone CR, with
  // nothing after the last one; textlines splits at that CR when the text is pasted back.
  forms::tgridrect s = g.selection();
  std::string out;
  for (int r = s.top; r <= s.bottom; ++r) {
    if (r > s.top) out += '\r';
    for (int c = s.left; c <= s.right; ++c) {
      if (c > s.left) out += '\t';
      out += g.cell(c, r);
    }
  }
  return out;
}

void pastegridtext(forms::tstringgrid& g, const std::string& text) {
  // The target cell is read before the grid is resized, and a negative position, when there is no
  // current cell, becomes 0.
  int a = std::max(0, g.row()), b = std::max(0, g.col());
  g.setcolcount(1);
  std::vector<std::string> lines = textlines(text);
  // The grid ends at the last pasted line: 3 lines pasted at row 2 leave 5 rows.
  g.setrowcount(a + static_cast<int>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> f = tabfields(lines[i]);
    // The width follows the widest line: 4 fields pasted at column 1 need 5 columns.
    if (b + static_cast<int>(f.size()) > g.colcount()) g.setcolcount(b + static_cast<int>(f.size()));
    for (std::size_t k = 0; k < f.size(); ++k) g.setcell(b + static_cast<int>(k), a + static_cast<int>(i), f[k]);
  }
}

// Tabs and line ends part cells and rows in the saved text, so a cell holding one could not be
// told from two cells or two rows. The first such cell, row by row, is reported with positions
// counted from 1: cell(2, 0) is row 1, column 3. An empty result means the grid can be written.
std::string gridtextrefusal(const forms::tstringgrid& g) {
  for (int r = 0; r < g.rowcount(); ++r)
    for (int c = 0; c < g.colcount(); ++c) {
      const std::string s = g.cell(c, r);
      const std::size_t at = s.find_first_of("\r\n\t");
      if (at == std::string::npos) continue;
      return "the cell in row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + " holds " +
             (s[at] == '\t' ? "a tab" : "a line break");
    }
  return {};
}

namespace {
// The box of a refused or failed save of fn.
bool gridtextfailed(const std::string& fn, const std::string& why) {
  // The false lets a caller show the message and leave in one return statement.
  showsaveerror("ERROR: Cannot save " + fn + ": " + why + ".");
  return false;
}
}  // namespace

bool writegridtext(const forms::tstringgrid& g, textfile& f) {
  // Checked here as well as in savegridtext, because SaveToText also calls this with a writer that
  // is already open. The whole grid is checked before the first line goes out, so a refusal writes
  // no part of it.
  if (const std::string why = gridtextrefusal(g); !why.empty()) return gridtextfailed(f.name(), why);
  for (int r = 0; r < g.rowcount(); ++r) {
    std::string line;
    // Inner quotes doubled, as loadgridtext reads them: a cell comes back
    // as written, quotes at its ends included. A cell without quotes is
    // written as before.
    for (int c = 0; c < g.colcount(); ++c) line += doublequoted(g.cell(c, r)) + "\t";
    f.writeline(line);
  }
  return true;
}

bool savegridtext(const forms::tstringgrid& g, const std::string& fn) {
  // Refused before the file is made: the old one stays.
  if (const std::string why = gridtextrefusal(g); !why.empty()) return gridtextfailed(fn, why);
  textfile f;
  f.assign(fn);
  f.encoding = textencoding::utf8;
  if (f.rewritereplacing() != 0) {
    showsaveerror("ERROR: Unable to open file " + fn + " for OUTPUT.");
    return false;
  }
  try {
    // The result can be ignored: the same grid passed gridtextrefusal above, which is the one
    // reason for a false.
    writegridtext(g, f);
    // Reached only when the lines were written without an exception; otherwise the file is closed
    // without a commit.
    f.commit();
  } catch (const std::exception& e) {
    f.close();
    showsaveerror(e.what());
    return false;
  }
  return true;
}

bool loadgridtext(forms::tstringgrid& g, const std::string& fn) {
  textfile f;
  f.assign(fn);
  // The lines are gathered first and the grid is touched only after the file was read to its end.
  std::vector<std::string> lines;
  try {
    if (f.reset() != 0) {
      showerror("ERROR: Unable to open file " + fn + " for INPUT.");
      return false;
    }
    while (!f.eof()) lines.push_back(f.readline());
  } catch (const std::exception& e) {
    // A read that fails part-way leaves the grid as it was.
    f.close();
    showerror(e.what());
    return false;
  }
  f.close();
  // Rows follow the file but the number of columns stays. In a grid of 3 columns a line of 5 words
  // keeps the first 3, and a line of 2 words leaves the third cell empty.
  g.setrowcount(static_cast<int>(lines.size()));
  Tquickparser q;
  q.delims.clear();  // comma text: blanks end a word, commas separate
  q.setdelimiter(',');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    q.setbuffer(lines[i]);
    const auto& w = q.words();
    for (int c = 0; c < g.colcount(); ++c)
      g.setcell(c, static_cast<int>(i),
                static_cast<std::size_t>(c) < w.size() ? w[static_cast<std::size_t>(c)] : std::string());
  }
  return true;
}

bool gridtomatrix(const forms::tstringgrid& g, tsmat& m) {
  // Set to failure first, so that the early returns below report it without further code; it is
  // cleared once the matrix is filled.
  failflag = 1;
  // Row 0 and column 0 hold labels, not values: a grid of 4 rows and 3 columns gives a 3 by 2
  // matrix. A grid with no row or no column is refused.
  int nr = g.rowcount() - 1, nc = g.colcount() - 1;
  if (nr < 0 || nc < 0) return false;
  try {
    if (!m.allocsize(nr, nc) || !m.alloclabels(0)) return false;
  } catch (const std::exception&) {
    return false;  // a size the allocator refuses: the failed conversion is the answer
  }
  for (int i = 1; i <= nr; ++i) m.rdvn.setvalue(i, g.cell(0, i));
  for (int j = 1; j <= nc; ++j) m.cdvn.setvalue(j, g.cell(j, 0));
  // The grid is addressed by column then row, the matrix by row then column. The fallback 0 is
  // passed for a cell that is no number, so such a cell does not stop the conversion.
  for (int i = 1; i <= nr; ++i)
    for (int j = 1; j <= nc; ++j) m.fput(i, j, strtoextdef(g.cell(j, i), 0));
  failflag = 0;
  return true;
}

void deletegridcol(forms::tstringgrid& g, int c) { g.deletecolumn(c); }

// Row -1 stands for the current row.
void deletegridrow(forms::tstringgrid& g, int r) { g.deleterow(r == -1 ? g.row() : r); }

void setgridediting(forms::tstringgrid& g) { g.setediting(true); }

std::vector<std::string> gridheaders(const forms::tstringgrid& g) {
  std::vector<std::string> h;
  // Without rows there is no row 0 to read the names from.
  if (g.rowcount() == 0) return h;
  for (int c = 0; c < g.colcount(); ++c) h.push_back(g.cell(c, 0));
  return h;
}

void swapgridcolumns(forms::tstringgrid& g, int i, int j) {
  if (i == j) return;
  for (int r = 0; r < g.rowcount(); ++r) {
    // One text is held aside because the first setcell overwrites it. The header in row 0 moves
    // with its column.
    std::string a = g.cell(i, r);
    g.setcell(i, r, g.cell(j, r));
    g.setcell(j, r, a);
  }
}

void swapgridrows(forms::tstringgrid& g, int i, int j) {
  if (i == j) return;
  for (int c = 0; c < g.colcount(); ++c) {
    std::string a = g.cell(c, i);
    g.setcell(c, i, g.cell(c, j));
    g.setcell(c, j, a);
  }
}

// Orders texts by their UTF-16 units although they are stored as UTF-8. U+1F600 therefore comes
// before U+FF21, though its number is larger, because its surrogates lie below U+E000.
bool ordinalless(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = 0, y = 0;
    // A byte that does not decode is compared by its own value and stepped over, so the loop moves
    // on through malformed text.
    if (!sys::decodeutf8(a, i, x)) x = static_cast<unsigned char>(a[i++]);
    if (!sys::decodeutf8(b, j, y)) y = static_cast<unsigned char>(b[j++]);
    if (x == y) continue;
    int rx = utf16rank(x), ry = utf16rank(y);
    // Within one class the order of code points and that of UTF-16 units agree, so the plain
    // comparison is enough.
    return rx != ry ? rx < ry : x < y;
  }
  // One text is used up: the shorter comes first, "ab" before "abc". Equal texts give false, as a
  // strict order for sorting requires.
  return i >= a.size() && j < b.size();
}

namespace {
// The sort runs on the keys and an order; the grid is rewritten once.
void reordercolumns(forms::tstringgrid& g, const std::vector<int>& order, int first) {
  // The columns are copied before any is written, since writing in place would overwrite columns
  // still to be read. With order 3, 1, 2 and first 1, the old column 3 lands in column 1.
  std::vector<std::vector<std::string>> cols;
  for (int c : order) {
    std::vector<std::string> col;
    for (int r = 0; r < g.rowcount(); ++r) col.push_back(g.cell(c, r));
    cols.push_back(std::move(col));
  }
  for (std::size_t k = 0; k < cols.size(); ++k)
    for (int r = 0; r < g.rowcount(); ++r)
      g.setcell(first + static_cast<int>(k), r, cols[k][static_cast<std::size_t>(r)]);
}
}  // namespace

void sortgridcolumns(forms::tstringgrid& g) {
  // Column 0 keeps its place, so n counts the others, and fewer than two need no sorting.
  int n = g.colcount() - 1;
  if (n < 2 || g.rowcount() == 0) return;
  // Slot 0 is unused: the sort works on positions 1 to n, which here are also the grid's column
  // numbers.
  std::vector<std::string> key(static_cast<std::size_t>(n) + 1);
  std::vector<int> order(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) key[k] = g.cell(k, 0), order[k] = k;
  // Keys and order are swapped together, so afterwards order[k] is the old number of the column
  // that belongs at k. A shell sort is not stable, so columns with equal names may change places.
  shellsort(
      n, [&](int a, int b) { return ordinalless(key[a], key[b]); },
      [&](int a, int b) { std::swap(key[a], key[b]), std::swap(order[a], order[b]); });
  reordercolumns(g, std::vector<int>(order.begin() + 1, order.end()), 1);
}

void sortgridrows(forms::tstringgrid& g, int c, char dir) {
  // The header row stays on top. Keys are compared as text, so "10" sorts before "9".
  int n = g.rowcount() - 1;
  if (n < 2 || c < 0 || c >= g.colcount()) return;
  bool down = dir == 'd' || dir == 'D';
  std::vector<std::string> key(static_cast<std::size_t>(n) + 1);
  std::vector<int> order(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) key[k] = g.cell(c, k), order[k] = k;
  // Descending swaps the operands instead of negating the result, so equal keys are still not less
  // than each other.
  shellsort(
      n, [&](int a, int b) { return down ? ordinalless(key[b], key[a]) : ordinalless(key[a], key[b]); },
      [&](int a, int b) { std::swap(key[a], key[b]), std::swap(order[a], order[b]); });
  // Rows are copied out in their new order before any is written back. This list counts from 0,
  // hence rows[k - 1] for grid row k.
  std::vector<std::vector<std::string>> rows;
  for (int k = 1; k <= n; ++k) {
    std::vector<std::string> row;
    for (int j = 0; j < g.colcount(); ++j) row.push_back(g.cell(j, order[k]));
    rows.push_back(std::move(row));
  }
  for (int k = 1; k <= n; ++k)
    for (int j = 0; j < g.colcount(); ++j) g.setcell(j, k, rows[k - 1][static_cast<std::size_t>(j)]);
}

void cutgridselection(forms::tstringgrid& g) {
  forms::tgridrect s = g.selection();
  // A selection over the full height removes its columns; a smaller one only has its cells
  // emptied. The clipboard is not filled here, so a caller that wants the text copies it first.
  if (s.top == 0 && s.bottom == g.rowcount() - 1) {
    // From right to left, because a deletion shifts the columns after it: for 1 to 3 the order is
    // 3, 2, 1.
    for (int c = s.right; c >= s.left; --c) deletegridcol(g, c);
    return;
  }
  // The bounds test skips the part of a selection that reaches beyond the grid.
  for (int r = s.top; r <= s.bottom; ++r)
    for (int c = s.left; c <= s.right; ++c)
      if (c < g.colcount() && r < g.rowcount()) g.setcell(c, r, std::string());
}

void selectallgrid(forms::tstringgrid& g) { g.setselection({0, 0, g.colcount() - 1, g.rowcount() - 1}); }

std::vector<std::string> gridlines(const forms::tstringgrid& g) {
  std::vector<std::string> lines;
  for (int r = 0; r < g.rowcount(); ++r) {
    std::string line;
    // A tab follows the last cell too, so "a" and "b" give "a", tab, "b", tab. Cells are not
    // quoted, unlike in writegridtext.
    for (int c = 0; c < g.colcount(); ++c) line += g.cell(c, r) + "\t";
    lines.push_back(std::move(line));
  }
  return lines;
}

void copygridtomemo(const forms::tstringgrid& g, forms::tmemo& m) {
  // The memo is still hidden on return; showing it is left to the caller.
  m.setvisible(false);
  m.clear();
  for (const std::string& line : gridlines(g)) m.addline(line);
}

void copyallgridtoclipboard(const forms::tstringgrid& g) {
  std::string text;
  // Rows end in CR LF here, while copygridselection parts them with CR; pastegridtext reads both.
  for (const std::string& line : gridlines(g)) text += line + "\r\n";
  forms::clipboard().setastext(text);
}

void copygridfrom(forms::tstringgrid& to, const forms::tstringgrid& from) {
  // Sized first, so that each source cell has a place to go. Only texts are copied, not the
  // selection or the current cell.
  to.setrowcount(from.rowcount());
  to.setcolcount(from.colcount());
  for (int r = 0; r < from.rowcount(); ++r)
    for (int c = 0; c < from.colcount(); ++c) to.setcell(c, r, from.cell(c, r));
}

// Rows are matched by position and not by an id: row 2 of the source goes to row 2 of the target.
// When column gives the same number for two source columns, the later one overwrites the earlier.
void mergegridfrom(forms::tstringgrid& to, const forms::tstringgrid& from,
                   const std::function<int(const std::string&)>& column) {
  for (int c = 0; c < from.colcount(); ++c) {
    int k = column(from.rowcount() > 0 ? from.cell(c, 0) : std::string());
    // Counted after the call to column, which may give an empty target its first row. Source rows
    // beyond the target's are left out: 5 rows merged into 3 fill rows 0 to 2.
    int n = std::min(to.rowcount(), from.rowcount());
    for (int r = 0; r < n; ++r) to.setcell(k, r, from.cell(c, r));
  }
}

std::int32_t gridvarnum(forms::tstringgrid& g, const std::string& patterns, bool addifabsent, bool whole,
                        bool& hasvars) {
  // A negative result means that no header matched.
  std::int32_t k = findkeyword(patterns, gridheaders(g), whole);
  if (k >= 0 || !addifabsent) return k;
  // The whole of patterns becomes the new header, so a call that may add a column should pass a
  // single name and not alternatives parted by "|". The new column is the last, which gives the
  // number returned.
  addgridvariable(g, patterns, hasvars);
  return g.colcount() - 1;
}

void addgridvariable(forms::tstringgrid& g, const std::string& name, bool& hasvars) {
  // The name needs a row 0 to stand in, which an empty grid lacks.
  if (g.rowcount() == 0) g.setrowcount(1);
  g.setcolcount(g.colcount() + 1);
  g.setcell(g.colcount() - 1, 0, name);
  hasvars = true;
}

void cleangridvarnames(forms::tstringgrid& g) {
  // "my var" becomes "my_var", so names that differ only in blank and underscore end up equal. The
  // row count is tested to keep an empty grid from being read.
  for (int c = 0; c < g.colcount() && g.rowcount() > 0; ++c) g.setcell(c, 0, replacechar(g.cell(c, 0), U' ', U'_'));
}

bool addgridcase(forms::tstringgrid& g, int idcol, int activecol, const std::string& id, const std::string& active) {
  // Both columns are checked before the row is added, so a refusal leaves the grid as it was.
  if (idcol < 0 || idcol >= g.colcount() || activecol < 0 || activecol >= g.colcount()) return false;
  g.setrowcount(g.rowcount() + 1);
  g.setcell(idcol, g.rowcount() - 1, id);
  g.setcell(activecol, g.rowcount() - 1, active);
  return true;
}

bool isnumericgridcell(const forms::tstringgrid& g, int c, int r) {
  extended v = 0;
  // Position 0 means the whole text was accepted; showerr is false, so testing a cell brings up no
  // message.
  return strtoextended(g.cell(c, r), v, false, 0) == 0;
}

bool isnumericgridvar(const forms::tstringgrid& g, int c) {
  std::string h = g.rowcount() > 0 ? g.cell(c, 0) : std::string();
  // A leading "#" or "$" in the header decides the type whatever the cells hold.
  if (!h.empty() && h.front() == '#') return true;
  if (!h.empty() && h.front() == '$') return false;
  // One cell that is no number makes the variable text. A column without cases counts as numeric.
  for (int r = 1; r < g.rowcount(); ++r)
    if (!isnumericgridcell(g, c, r)) return false;
  return true;
}

bool isemptygridrow(const forms::tstringgrid& g, int r) {
  for (int c = 0; c < g.colcount(); ++c)
    if (!g.cell(c, r).empty()) return false;
  return true;
}

int gridmaxwidth(const forms::tstringgrid& g, int c, bool includefirst) {
  // The width is at least 1, also without rows, and is counted in characters: "é" counts 1
  // although it takes two bytes in UTF-8.
  std::size_t w = 1;
  for (int r = includefirst ? 0 : 1; r < g.rowcount(); ++r) w = std::max(w, sys::utf8length(g.cell(c, r)));
  return static_cast<int>(w);
}

excel::twritesheet gridsheet(const forms::tstringgrid& g, const std::string& name) {
  excel::twritesheet s;
  s.name = name;
  for (int r = 0; r < g.rowcount(); ++r) {
    // The row is added before its cells, so sheet and grid rows keep the same numbers even when
    // there are no columns.
    s.rows.emplace_back();
    for (int c = 0; c < g.colcount(); ++c) s.rows.back().push_back(excel::cellfromtext(g.cell(c, r)));
  }
  return s;
}

bool savegridtoexcel(const forms::tstringgrid& g, const std::string& fn, std::string& savedas, std::string* why) {
  // "data.xls" becomes "data.xlsx". The name is set before writing, so the caller has it after a
  // failure as well.
  savedas = stripext(fn) + ".xlsx";
  try {
    excel::writexlsx(savedas, {gridsheet(g, "Sheet1")});
  } catch (const excel::eworkbook& e) {
    // With why the caller gets the message and no box is shown. Exceptions other than eworkbook
    // pass through to the caller.
    if (why) *why = e.what();
    else showerror(e.what());
    return false;
  }
  return true;
}

std::string transfergridtoexcel(const forms::tstringgrid& g, const std::string& sheetname) {
  // This name serves the file, with blanks and apostrophes turned into underscores; the sheet
  // inside is given sheetname itself.
  std::string name = excel::validsheetname(sheetname, {});
  for (char& ch : name)
    if (ch == ' ' || ch == '\'') ch = '_';
  std::string fn = sys::joinpath(trimrightset(scratchfolder, " \\/"), name + ".xlsx");
  try {
    excel::writexlsx(fn, {gridsheet(g, sheetname)});
  } catch (const excel::eworkbook& e) {
    showerror(e.what());
    return {};
  }
  // The workbook is already written here, so its path is returned even if it could not be opened.
  // An empty result means that writing failed.
  if (!sys::opendocument(fn)) showerror("Cannot open the workbook " + fn + ".");
  return fn;
}

bool loadgridfromexcel(forms::tstringgrid& g, const std::string& fn, int sheet, int maxnr, int maxnc,
                       forms::tprogressbar* pb) {
  // Read before the grid is changed, so an exception from the reader, which is not caught here,
  // leaves the old cells in place.
  excel::tworkbook book = excel::readworkbook(sys::normalizepath(fn));
  // Sheets are counted from 1.
  if (sheet < 1 || sheet > static_cast<int>(book.sheets.size())) return false;
  const excel::tsheet& s = book.sheets[static_cast<std::size_t>(sheet - 1)];
  // The limits leave out the header row and the label column, hence the 1 added: maxnr = 10 gives
  // 11 rows. A limit of 0 or less takes the sheet's own size.
  int rows = maxnr > 0 ? maxnr + 1 : s.rows();
  int cols = maxnc > 0 ? maxnc + 1 : s.cols();
  g.setredraw(false);
  // Taken down to nothing first to drop the old cells, since empty sheet cells are skipped below
  // and would not overwrite them.
  g.setrowcount(0);
  g.setcolcount(0);
  g.setrowcount(rows);
  g.setcolcount(cols);
  if (pb) pb->setrange(0, rows);
  bool ok = true;
  for (int r = 0; r < rows && ok; ++r) {
    for (int c = 0; c < cols; ++c) {
      const excel::tcell& cell = s.at(r, c);
      if (cell.kind == excel::cellkind::empty) continue;
      std::string text;
      if (!excel::celltext(cell, text)) {
        // Ends both loops: what was read so far stays in the grid, the message follows, and the
        // result is still true. False is returned only for a sheet number that does not exist.
        ok = false;
        break;
      }
      g.setcell(c, r, text);
    }
    if (pb) pb->setposition(r + 1);
  }
  // Redrawing is turned on again before the message, so the grid is up to date behind it.
  g.setredraw(true);
  if (!ok) showgridmessage(excelnullmessage);
  g.setcurrent(std::max(0, g.col()), 0);
  return true;
}

bool savegridtovantor(const forms::tstringgrid& g, const std::string& name) {
  tsmatds m;
  // A grid that cannot be converted saves nothing, and failflag stays 1.
  if (!gridtomatrix(g, m)) return false;
  return m.save(name, nodt);
}

// ---- the table -------------------------------------------------------------

tstringgriddb::tstringgriddb(forms::tstringgrid* g) : grid(g) {
  // Without a grid of its caller the table makes one inside a form that holder_ owns. A grid
  // passed in still belongs to the caller and must outlive this object, because the destructor
  // clears its handlers.
  if (!grid) {
    forms::application::ensure();
    holder_ = std::make_unique<forms::tform>("TStringGridHolder");
    grid = holder_->add<forms::tstringgrid>("grid", 1, 1);
    grid->setfixedcols(0);
    grid->setcurrent(0, 0);
    grid->setediting(true);
    grid->setrangeselect(true);
  }
  install();
}

tstringgriddb::~tstringgriddb() {
  // The table's own grid goes away with holder_. A caller's grid lives on, and its handlers, which
  // hold this object's address, must not be left set.
  if (holder_ || !grid) return;
  grid->onkeypress = nullptr;
  grid->ondblclick = nullptr;
  grid->onmousedown = nullptr;
}

void tstringgriddb::install() {
  // The handlers capture this, so the object must stay at its address. They replace those already
  // set on the grid, so the last table installed on a grid gets its events.
  grid->onkeypress = [this](char32_t& key) { keypress(key); };
  grid->ondblclick = [this] { dblclick(); };
  grid->onmousedown = [this](int button, int col, int row) { mousedown(button, col, row); };
}

void tstringgriddb::keypress(char32_t& key) {
  // The control codes of Ctrl+C and Ctrl+V. The key itself is passed on unchanged.
  if (key == 3) copytoclipboard();
  else if (key == 22) copyfromclipboard();
}

void tstringgriddb::dblclick() {
  // Row 0 holds the headers and only shows a message; a negative row does nothing.
  if (grid->row() > 0) setgridediting(*grid);
  else if (grid->row() == 0) showgridmessage("Now pretend your data have been sorted.");
}

void tstringgriddb::mousedown(int, int col, int row) {
  // Acts on a click in the header row when columnselect is on.
  if (!columnselect || row != 0 || col < 0) return;
  grid->setcurrent(col, 0);
  // The selection spans the full height, so cutselection afterwards deletes the column instead of
  // emptying its cells.
  grid->setselection({col, 0, col, grid->rowcount() - 1});
}

std::int32_t tstringgriddb::getvarnum(const std::string& name, bool addifabsent, bool whole) {
  return gridvarnum(*grid, name, addifabsent, whole, hasvars);
}

std::int32_t tstringgriddb::findvariable(const std::string& name) { return getvarnum(name, false, true); }

std::int32_t tstringgriddb::findorcreatevariable(const std::string& name) { return getvarnum(name, true, true); }

void tstringgriddb::addvariable(const std::string& name) { addgridvariable(*grid, name, hasvars); }
void tstringgriddb::cleanvarnames() { cleangridvarnames(*grid); }

std::string tstringgriddb::getvarname(int j) const { return grid->cell(j, 0); }
void tstringgriddb::setvarname(int j, const std::string& name) { grid->setcell(j, 0, name); }
std::string tstringgriddb::getvalue(int c, int r) const { return grid->cell(c, r); }
void tstringgriddb::setvalue(int c, int r, const std::string& text) { grid->setcell(c, r, text); }

std::int32_t tstringgriddb::lookupidcol(std::int32_t def) {
  std::int32_t k = getvarnum("@id", false, true);
  // Used by getid, setid and addcase. If "@id" is absent and def is negative, addcase refuses the
  // new case.
  idcol = k >= 0 ? k : def;
  return idcol;
}

std::string tstringgriddb::getid(int r) const { return grid->cell(idcol, r); }
void tstringgriddb::setid(int r, const std::string& text) { grid->setcell(idcol, r, text); }

bool tstringgriddb::addcase(const std::string& id, const std::string& active) {
  return addgridcase(*grid, idcol, activecol, id, active);
}

void tstringgriddb::setactive(const std::string& text) {
  // The column is created when absent, and its number is kept for isactive and addcase. The loop
  // starts at 1 to spare the header.
  activecol = getvarnum("active", true, true);
  for (int r = 1; r < grid->rowcount(); ++r) grid->setcell(activecol, r, text);
}

// An exact match: "yes" or "Yes " does not count as active.
bool tstringgriddb::isactive(int r) const { return grid->cell(activecol, r) == "Yes"; }
bool tstringgriddb::isemptyrow(int r) const { return isemptygridrow(*grid, r); }

bool tstringgriddb::ismissing(int c, int r) const {
  std::string t = grid->cell(c, r);
  // The text is not trimmed, so a cell holding a single blank is not missing.
  return t.empty() || t == "." || t == "?";
}

bool tstringgriddb::isnumeric(int c, int r) const { return isnumericgridcell(*grid, c, r); }
bool tstringgriddb::isnumericvar(int c) const { return isnumericgridvar(*grid, c); }

// The names parted by "|" are alternatives. A column that is not found is not created, and fromcol
// then becomes negative.
std::int32_t tstringgriddb::getfromcol() { return fromcol = getvarnum("@from|@ego|@member|@alter1", false, true); }
std::int32_t tstringgriddb::gettocol() { return tocol = getvarnum("@to|@alter|@leader|@alter2", false, true); }

std::string tstringgriddb::fromnode(int r) const {
  std::string t = grid->cell(0, r);
  // Column 0 is read as a pair such as "ann->bob", split at the first arrow: "a->b->c" has "a" on
  // the left. A label without an arrow gives the empty text.
  std::size_t p = t.find("->");
  return p == std::string::npos ? std::string() : t.substr(0, p);
}

std::string tstringgriddb::tonode(int r) const {
  std::string t = grid->cell(0, r);
  std::size_t p = t.find("->");
  // The 2 skips the arrow itself. Only this side goes through cutatslash, so findfromto compares
  // its second name with the shortened text.
  return p == std::string::npos ? std::string() : cutatslash(t.substr(p + 2));
}

std::int32_t tstringgriddb::findfromto(const std::string& from, const std::string& to) const {
  // The first matching row wins. Two empty names match a row without an arrow, as both node
  // functions return the empty text for it.
  for (int r = 0; r < grid->rowcount(); ++r)
    if (fromnode(r) == from && tonode(r) == to) return r;
  return -1;
}

void tstringgriddb::copygrid(const tstringgriddb& other) { copygridfrom(*grid, *other.grid); }

void tstringgriddb::mergefrom(const tstringgriddb& other) {
  // Variables are paired by whole name, and those this grid lacks are added at its right end as
  // the merge goes along.
  mergegridfrom(*grid, *other.grid, [this](const std::string& name) { return findorcreatevariable(name); });
}

// Moving columns does not update idcol, activecol, fromcol or tocol, which are plain numbers; look
// them up again after a sort, swap or deletion.
void tstringgriddb::sortcolumnsalphabetically() { sortgridcolumns(*grid); }
bool tstringgriddb::columnslessthan(int i, int j) const { return ordinalless(getvarname(i), getvarname(j)); }
void tstringgriddb::swapcolumns(int i, int j) { swapgridcolumns(*grid, i, j); }
void tstringgriddb::deletecol(int c) { deletegridcol(*grid, c); }
void tstringgriddb::deleterow(int r) { deletegridrow(*grid, r); }
void tstringgriddb::selectall() { selectallgrid(*grid); }
void tstringgriddb::cutselection() { cutgridselection(*grid); }
void tstringgriddb::moveselectionto(tstringgriddb&) {}

void tstringgriddb::copytoclipboard() { forms::clipboard().setastext(copygridselection(*grid)); }
void tstringgriddb::copyselectiontoclipboard() { copytoclipboard(); }
void tstringgriddb::copyfromclipboard() { pastegridtext(*grid, forms::clipboard().astext()); }
void tstringgriddb::copyToMemo(forms::tmemo& memo) { copygridtomemo(*grid, memo); }
void tstringgriddb::copyalltoclipboard() { copyallgridtoclipboard(*grid); }
bool tstringgriddb::SaveToText(textfile& writer) { return writegridtext(*grid, writer); }
bool tstringgriddb::SaveToText(const std::string& fn) { return savegridtext(*grid, fn); }
bool tstringgriddb::LoadFromText(const std::string& fn) { return loadgridtext(*grid, fn); }

bool tstringgriddb::converttotsmat(tsmat& m) const { return gridtomatrix(*grid, m); }
bool tstringgriddb::SaveToVANTOR(const std::string& name) { return savegridtovantor(*grid, name); }
void tstringgriddb::loadfromvantor(const std::string&, int) {}
std::string tstringgriddb::transferToExcel(const std::string& sheetname) {
  return transfergridtoexcel(*grid, sheetname);
}

bool tstringgriddb::savetoexcel(const std::string& name, std::string& savedas, std::string* why) {
  return savegridtoexcel(*grid, name, savedas, why);
}

bool tstringgriddb::loadfromexcel(const std::string& name, int maxnr, forms::tprogressbar* progress, int maxnc) {
  // Reads the first sheet. The order of the arguments differs from that of this method, where
  // progress stands before maxnc.
  return loadgridfromexcel(*grid, name, 1, maxnr, maxnc, progress);
}

}  // namespace vt
