/*
 * A string grid that treats row 0 as variable names and the rows below as cases, with columns
 * found by name. Most of the work is passed to the shared grid helpers; this class adds the event
 * handling and remembers which columns hold ids, the active mark and the ends of a tie. Those
 * remembered columns are shared state: a lookup stores them, and the row accessors then read
 * through them, so the lookup has to come first. Cells are addressed column first, then row.
 */
#include "textforms/ustringdb.h"

#include <algorithm>

#include "coreforms/utstringgriddb.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/forms/components.h"
#include "platform/forms/dialogs.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/uquickparser.h"
#include "textio/utextfile.h"

namespace vt {

namespace {
void showstringdbmessage(const std::string& text) { sys::messagebox(sys::msgkind::information, text); }
}  // namespace

// The grid starts as a single cell. The handlers capture this, so they are valid just as long as
// the object stays at its address.
tstringdb::tstringdb(forms::tcontainer& parent, std::string name) : forms::tstringgrid(parent, std::move(name), 1, 1) {
  setcurrent(0, 0);
  setrangeselect(true);
  setediting(true);
  ondblclick = [this] { dblclick(); };
  onmousedown = [this](int button, int col, int row) { mousedown(button, col, row); };
  onkeypress = [this](char32_t& key) { keypress(key); };
  onclick = [this] { oneclick(); };
}

void tstringdb::dblclick() {
  // Sorting is offered from the name row alone; a double click on a case row does nothing here.
  if (row() != 0) return;
  std::string answer;
  if (forms::inputquery("Sorting rows of grid by a given column.", "Ascending or Descending?", answer)) {
    // Just the first character of the answer is passed on as the direction: "Descending" sends
    // 'D', and an empty answer confirmed with OK sends a blank.
    sortrows(std::max(0, col()), answer.empty() ? ' ' : answer.front());
  } else {
    setediting(true);
  }
}

void tstringdb::mousedown(int button, int, int) {
  if (button == 2) showstringdbmessage("Menu pops up here");
}

void tstringdb::keypress(char32_t& key) {
  // Control characters carry the letter's place in the alphabet: 3 is Ctrl+C and 22 is Ctrl+V.
  if (key == 3) copytoclipboard();
  else if (key == 22) copyfromclipboard();
}

// ---- columns and cells -------------------------------------------------------

std::int32_t tstringdb::getvarnum(const std::string& varname, bool addifabsent, bool ignoreswitches) {
  return gridvarnum(*this, varname, addifabsent, ignoreswitches, hasvars);
}

std::int32_t tstringdb::findvariable(const std::string& varname) { return getvarnum(varname, false, true); }

std::int32_t tstringdb::findorcreatevariable(const std::string& varname) { return getvarnum(varname, true, true); }

void tstringdb::addvariable(const std::string& varname) { addgridvariable(*this, varname, hasvars); }

// Stores the result in idcol for getid, setid and addcase. When the grid has no "@id" column, def
// is stored instead, so the caller decides which column then serves as the id.
std::int32_t tstringdb::lookupidcol(std::int32_t def) {
  std::int32_t k = getvarnum("@id", false, true);
  idcol = k >= 0 ? k : def;
  return idcol;
}

// This and the next two lookups don't create a column when none matches; they store the result of
// the failed search. Check the returned number before using fromnode, tonode or egonode, and
// repeat the lookup after columns are moved or deleted, because the stored numbers don't follow.
std::int32_t tstringdb::getfromcol() { return fromcol = getvarnum("@from|@member|@alter1", false, true); }
std::int32_t tstringdb::gettocol() { return tocol = getvarnum("@to|@alter|@leader|@alter2", false, true); }
std::int32_t tstringdb::getegocol() { return egocol = getvarnum("@ego", false, true); }

std::string tstringdb::getid(int i) const { return cell(idcol, i); }
void tstringdb::setid(int i, const std::string& s) { setcell(idcol, i, s); }
std::string tstringdb::getvarname(int j) const { return cell(j, 0); }
void tstringdb::setvarname(int j, const std::string& s) { setcell(j, 0, s); }
std::string tstringdb::getvalue(int i, int j) const { return cell(i, j); }
void tstringdb::setvalue(int i, int j, const std::string& x) { setcell(i, j, x); }
std::string tstringdb::fromnode(int i) const { return cell(fromcol, i); }
std::string tstringdb::tonode(int i) const { return cell(tocol, i); }
std::string tstringdb::egonode(int i) const { return cell(egocol, i); }

// Scans for the first row whose two ends both match exactly, and gives -1 when there is none.
// Direction counts: a row from A to B isn't found by asking for B to A. Both getfromcol and
// gettocol must have been run.
std::int32_t tstringdb::findfromto(const std::string& fromstr, const std::string& tostr) const {
  for (int r = 0; r < rowcount(); ++r)
    if (fromnode(r) == fromstr && tonode(r) == tostr) return r;
  return -1;
}

bool tstringdb::addcase(const std::string& idstr, const std::string& active) {
  return addgridcase(*this, idcol, activecol, idstr, active);
}

bool tstringdb::isactive(int i) const { return cell(activecol, i) == "Yes"; }

// Finds or creates the "active" column and remembers it for isactive and addcase. The loop starts
// at 1 to keep the variable name in row 0. Since isactive compares with exactly "Yes", any other
// spelling of v marks the cases inactive.
void tstringdb::setactive(const std::string& v) {
  activecol = getvarnum("active", true, true);
  for (int r = 1; r < rowcount(); ++r) setcell(activecol, r, v);
}

bool tstringdb::isemptyrow(int r) const { return isemptygridrow(*this, r); }

// Column first, then row. An empty cell and "?" count as missing whatever the missing list
// contains.
bool tstringdb::ismissing(int j, int i) const {
  std::string t = cell(j, i);
  return t.empty() || t == "?" || matchesany(t, missing, true);
}

bool tstringdb::isnumeric(int j, int i) const { return isnumericgridcell(*this, j, i); }
bool tstringdb::isnumericvar(int j) const { return isnumericgridvar(*this, j); }

// ---- editing, order and display -----------------------------------------------

void tstringdb::deletecol(int c) { deletegridcol(*this, c); }

void tstringdb::deletevariable(const std::string& name) {
  std::int32_t k = findvariable(name);
  // Greater than 0, not at least 0: column 0 can't be deleted by name, and a name that isn't found
  // is ignored.
  if (k > 0) deletecol(k);
}

void tstringdb::deleterow(int r) { deletegridrow(*this, r); }
void tstringdb::cutselection() { cutgridselection(*this); }
void tstringdb::selectall() { selectallgrid(*this); }
void tstringdb::swapcolumns(int i, int j) { swapgridcolumns(*this, i, j); }
void tstringdb::swaprows(int i, int j) { swapgridrows(*this, i, j); }
void tstringdb::copygrid(const tstringdb& other) { copygridfrom(*this, other); }

void tstringdb::mergefrom(const tstringdb& src) {
  // The callback maps each variable name to a column of this grid, adding the column if it is
  // absent, so columns are paired by name rather than by position.
  mergegridfrom(*this, src, [this](const std::string& name) { return findorcreatevariable(name); });
}

// Appends copies of the selected columns to the right of other's; the columns here stay in place.
// With columns 2 to 4 selected and three columns in other, they arrive as 3, 4 and 5.
void tstringdb::moveselectionto(tstringdb& other) {
  forms::tgridrect s = selection();
  int first = s.left, last = s.right;
  // A selection one column wide is taken as no choice of columns, and everything except column 0
  // is sent.
  if (first == last) first = 1, last = colcount() - 1;
  first = std::max(first, 1);
  for (int c = first; c <= last && c < colcount(); ++c) {
    int k = other.colcount();
    other.setcolcount(k + 1);
    // The target grows to hold the longer column but is never shortened, so its existing rows
    // survive.
    if (other.rowcount() < rowcount()) other.setrowcount(rowcount());
    for (int r = 0; r < rowcount(); ++r) other.setcell(k, r, cell(c, r));
    other.hasvars = true;
  }
}

void tstringdb::cleanvarnames() { cleangridvarnames(*this); }

void tstringdb::sortrows(int c, char dir) { sortgridrows(*this, c, dir); }
void tstringdb::sortcolumnsalphabetically() { sortgridcolumns(*this); }
bool tstringdb::rowslessthan(int c, int i, int j) const { return ordinalless(cell(c, i), cell(c, j)); }
// The operands are swapped rather than the result negated, so equal cells are neither less nor
// more.
bool tstringdb::rowsmorethan(int c, int i, int j) const { return ordinalless(cell(c, j), cell(c, i)); }
bool tstringdb::columnslessthan(int i, int j) const { return ordinalless(getvarname(i), getvarname(j)); }

// Here w counts characters, not the base grid's units: 10 becomes 7 * 10 + 7 = 77, and 0 still
// leaves 7. The base method is named in full because an unqualified call would come back to this
// one.
void tstringdb::setcolwidth(int c, int w) {
  if (!validcol(c) || w < 0) {
    showstringdbmessage("Can't change column size");
    return;
  }
  forms::tstringgrid::setcolwidth(c, 7 * w + 7);
}

int tstringdb::getmaxwidth(int c, bool includefirst) const { return gridmaxwidth(*this, c, includefirst); }

int tstringdb::setautowidth(int c) {
  // The header is left out of the measurement, so a long variable name doesn't widen the column.
  int w = getmaxwidth(c, false);
  setcolwidth(c, w);
  return w;
}

// ---- clipboard -------------------------------------------------------------------

void tstringdb::copytoclipboard() { forms::clipboard().setastext(copygridselection(*this)); }
void tstringdb::copyselectiontoclipboard() { copytoclipboard(); }
void tstringdb::copyToMemo(forms::tmemo& mem) { copygridtomemo(*this, mem); }
void tstringdb::copyalltoclipboard() { copyallgridtoclipboard(*this); }
void tstringdb::copyfromclipboard() { pastegridtext(*this, forms::clipboard().astext()); }
void tstringdb::pastefromclipboard() { copyfromclipboard(); }

// ---- conversion and files ------------------------------------------------------

bool tstringdb::converttotsmat(tsmat& m) const { return gridtomatrix(*this, m); }
bool tstringdb::SaveToVANTOR(const std::string& fn) { return savegridtovantor(*this, fn); }
bool tstringdb::SaveToText(const std::string& fn) { return savegridtext(*this, fn); }
bool tstringdb::SaveToStream(textfile& s) { return writegridtext(*this, s); }

bool tstringdb::savetoexcel(const std::string& fn, std::string& savedas, std::string* why) {
  return savegridtoexcel(*this, fn, savedas, why);
}

std::string tstringdb::transferToExcel(const std::string& sheetname) { return transfergridtoexcel(*this, sheetname); }

void tstringdb::loadfromexcel(const std::string& fn, int sheet, int maxnr, int maxnc, forms::tprogressbar* pb) {
  loadgridfromexcel(*this, fn, sheet, maxnr, maxnc, pb);
}

// Reads up to five words per record into a grid of five columns, replacing cells from row 0 on.
// The sheet limits and the progress bar are accepted but not used. If the file can't be opened,
// the grid stays as it was.
void tstringdb::loadfromtext(const std::string& fn, int, int, forms::tprogressbar*) {
  ttextfile in;
  if (!in.open(fn, 'R', true)) return;
  // The diagnostic copy goes to the scratch folder, never the current folder.
  textfile diag;
  diag.assign(sys::joinpath(trimrightset(scratchfolder, " \\/"), "diag.txt"));
  // The copy is optional: when it can't be created, loading goes on without it.
  bool havediag = diag.rewrite() == 0;
  setcolcount(5);
  Tquickparser q;
  int n = 0;
  try {
    while (q.readbuffer(in.f)) {
      // Rows are added in blocks to avoid a resize per record: with one row at the start, record 1
      // grows the grid to 101 and record 101 to 201.
      if (n >= rowcount()) setrowcount(n + 100);
      std::string line;
      for (int c = 0; c < 5; ++c) {
        std::string w =
            static_cast<std::size_t>(c) < q.words().size() ? q.words()[static_cast<std::size_t>(c)] : std::string();
        // Short records are padded with empty strings, which also wipes whatever the cell held
        // before. A record of a and b is logged as "|a|b|||".
        setcell(c, n, w);
        line += "|" + w;
      }
      if (havediag) diag.writeline(line);
      ++n;
    }
  } catch (const std::exception& e) {
    // A read failure ends the file; what was read stays, and the reason is said.
    showerror("ERROR: Reading " + fn + " stopped after " + std::to_string(n) + " rows: " + e.what());
  }
  // Cuts off the spare rows of the last block, and also runs after a read failure, so exactly the
  // n complete records remain.
  setrowcount(n);
  diag.close();
  in.close();
}

}  // namespace vt
