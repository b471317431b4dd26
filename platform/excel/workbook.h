#pragma once
// Workbook files: ".xlsx" read from its zip parts, ".xls" read through
// FreeXL, ".xlsx" written with libxlsxwriter. Workbooks come from outside and
// are treated as hostile: every size is checked against a limit before
// anything is allocated, and a bad file raises eworkbook with a message a
// person can act on; nothing of a failed read is returned.
//
// Cells are addressed (row, column) from 0, as stored; the used range runs
// from the first cell, A1, to the last row and column that hold a value.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::excel {

struct eworkbook : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class cellkind : std::uint8_t { empty, number, text, boolean, error };

struct tcell {
  cellkind kind = cellkind::empty;
  double number = 0;  // number, boolean (0 or 1)
  std::string text;   // text; for an error cell its code, such as "#NULL!"
  // A number shown with this many decimals ("0.000"); -1 the general format.
  std::int8_t decimals = -1;
};

// The text a cell shows as a value: numbers in general format with 15
// significant digits ("23", "0.5", "1E+20"), booleans "TRUE"/"FALSE". false
// for an error cell, which has no text form.
bool celltext(const tcell& c, std::string& text);
// A number's text in that form.
std::string numbertext(double x);

class tsheet {
 public:
  std::string name;
  std::int32_t rows() const { return rows_; }  // the used range from A1
  std::int32_t cols() const { return cols_; }
  // The cell at (r, c), empty outside the stored cells.
  const tcell& at(std::int32_t r, std::int32_t c) const;
  // Stores a cell (readers and tests); later stores of the same place win.
  void put(std::int32_t r, std::int32_t c, tcell cell);
  std::size_t cellcount() const { return cells_.size(); }

 private:
  struct placed {
    std::int32_t r, c;
    tcell cell;
  };
  mutable std::vector<placed> cells_;  // sorted on first lookup
  mutable bool sorted_ = true;
  std::int32_t rows_ = 0, cols_ = 0;
  void sort() const;
};

struct tworkbook {
  std::vector<tsheet> sheets;
};

// What a read may take. The defaults allow any sheet Excel can hold whose
// used range fits in memory as a grid of texts.
struct treadlimits {
  std::uint64_t maxpartbytes = 256ull << 20;  // one decompressed part of a ".xlsx"
  std::uint64_t maxfilebytes = 512ull << 20;  // the workbook file itself
  std::uint64_t maxarea = 1ull << 24;         // rows x columns of a sheet's used range
  std::int32_t maxsheets = 4096;
};

// By the file's first bytes (a zip, or a compound document), else by the
// extension in any letter case: ".xls" through FreeXL, anything else as
// ".xlsx". Raises eworkbook; the message names the file.
tworkbook readworkbook(const std::string& path, const treadlimits& limits = {});
tworkbook readxlsx(const std::string& path, const treadlimits& limits = {});
tworkbook readxls(const std::string& path, const treadlimits& limits = {});
// The names of the sheets alone (the sheets are read all the same).
std::vector<std::string> sheetnames(const std::string& path, const treadlimits& limits = {});

// A sheet to write: rows of cells, written from A1. Empty cells are skipped.
struct twritesheet {
  std::string name;
  std::vector<std::vector<tcell>> rows;
};

// A valid worksheet name made of want: the characters []:*?/\ become "_",
// at most 31 characters, not empty ("Sheet" + number then), and different
// from every name in taken (any letter case) by a suffix " (2)", " (3)", ...
std::string validsheetname(const std::string& want, const std::vector<std::string>& taken);

// Writes an ".xlsx" workbook whatever the extension of path: under a
// temporary name beside it (what a killed write left there goes first), read
// back whole and then renamed into place, so a failed write (a full disk or
// temporary folder, a file-size limit) leaves an old file whole. Sheet names
// are made valid. Raises eworkbook "Unable to write <path>: <reason>".
void writexlsx(const std::string& path, const std::vector<twritesheet>& sheets);

// A text cell, or a number cell when a number shows exactly the same text:
// in the general format ("23", "0.5") or, for a decimal written with a
// fixed count of decimals, in a format with that many ("1.50" as 1.5 shown
// "0.00"). What a number would change ("007", "-0.0", more than 15
// significant digits) stays text; the empty text is an empty cell.
tcell cellfromtext(const std::string& text);

}  // namespace vt::excel
