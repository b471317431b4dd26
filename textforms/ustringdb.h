#pragma once
// The case-by-variable table of the importers: a string grid whose row 0
// holds the variable names and whose further rows are cases (nodes, ties,
// egos). Columns are recognised by keyword: the identifier, the ego, the
// sender and receiver of a tie, and the active flag. It fills from
// star-command files, text files and workbooks, is inspected, and becomes a
// dataset; on a form it edits, sorts and exchanges text with the clipboard.
//
// Positions are (column, row) from 0. On a form of its own when headless:
// forms::tform f("holder"); tstringdb* db = f.add<tstringdb>("db");
#include <cstdint>
#include <string>

#include "platform/forms/controls.h"

namespace vt {

class textfile;
class tsmat;

class tstringdb : public forms::tstringgrid {
 public:
  tstringdb(forms::tcontainer& parent, std::string name = {});  // Create

  std::string missing = "@.i|@.a|@na";  // keyword patterns of missing-value codes
  std::int32_t fromcol = 2;
  std::int32_t tocol = 3;
  std::int32_t idcol = 0;
  std::int32_t egocol = 1;
  std::int32_t activecol = 1;
  bool hasvars = false;
  bool ctrlclick = false;
  bool columnselect = true;

  // The grid's events.
  void dblclick();
  void mousedown(int button, int col, int row);
  void keypress(char32_t& key);
  void oneclick() {}

  // ---- columns and cells ---------------------------------------------------
  // Unless ignoreswitches, names and patterns are compared up to their first "/".
  std::int32_t getvarnum(const std::string& varname, bool addifabsent, bool ignoreswitches);
  std::int32_t findvariable(const std::string& varname);
  std::int32_t findorcreatevariable(const std::string& varname);
  void addvariable(const std::string& varname);
  std::int32_t lookupidcol(std::int32_t def);
  std::int32_t getfromcol();
  std::int32_t gettocol();
  std::int32_t getegocol();
  std::string getid(int i) const;
  void setid(int i, const std::string& s);
  std::string getvarname(int j) const;
  void setvarname(int j, const std::string& s);
  std::string getvalue(int i, int j) const;  // column i, row j
  void setvalue(int i, int j, const std::string& x);
  std::string fromnode(int i) const;
  std::string tonode(int i) const;
  std::string egonode(int i) const;
  std::int32_t findfromto(const std::string& fromstr, const std::string& tostr) const;
  bool addcase(const std::string& idstr, const std::string& active);
  bool isactive(int i) const;
  void setactive(const std::string& v);
  bool isemptyrow(int r) const;
  bool ismissing(int j, int i) const;  // column j, row i
  bool isnumeric(int j, int i) const;
  bool isnumericvar(int j) const;
  bool validrow(int i) const { return i >= 0 && i < rowcount(); }
  bool validcol(int j) const { return j >= 0 && j < colcount(); }

  // ---- editing, order and display -----------------------------------------
  void deletecol(int c);
  void deletevariable(const std::string& name);
  void deleterow(int r);  // -1: the current row
  void cutselection();
  void selectall();
  void swapcolumns(int i, int j);
  void swaprows(int i, int j);
  void copygrid(const tstringdb& other);
  void mergefrom(const tstringdb& src);
  void moveselectionto(tstringdb& other);
  void cleanvarnames();
  void sortrows(int c, char dir);  // "d" or "D" descending
  void sortcolumnsalphabetically();
  bool rowslessthan(int c, int i, int j) const;
  bool rowsmorethan(int c, int i, int j) const;
  bool columnslessthan(int i, int j) const;
  void disableredraw() { setredraw(false); }
  void enableredraw() { setredraw(true); }
  void setcolwidth(int c, int w);  // 7 w + 7 pixels
  int getmaxwidth(int c, bool includefirst) const;
  int setautowidth(int c);

  // ---- clipboard -------------------------------------------------------------
  void copytoclipboard();
  void copyselectiontoclipboard();
  void copyToMemo(forms::tmemo& mem);
  void copyalltoclipboard();
  void copyfromclipboard();
  void pastefromclipboard();

  // ---- conversion and files -------------------------------------------------
  bool converttotsmat(tsmat& m) const;
  bool SaveToVANTOR(const std::string& fn);
  bool SaveToText(const std::string& fn);
  bool SaveToStream(textfile& s);
  // Writes ".xlsx" in place of fn's extension; savedas names it. A failure
  // gives false, its message in why when why is given (else shown).
  bool savetoexcel(const std::string& fn, std::string& savedas, std::string* why = nullptr);
  std::string transferToExcel(const std::string& sheetname);
  void loadfromexcel(const std::string& fn, int sheet, int maxnr, int maxnc, forms::tprogressbar* pb);
  // Five words a line; a copy of each row goes to "diag.txt" in the scratch folder.
  void loadfromtext(const std::string& fn, int maxnr, int maxnc, forms::tprogressbar* pb);
  void loadfromvantor(const std::string& fn, int maxnr, int maxnc, forms::tprogressbar* pb) {}
};

}  // namespace vt
