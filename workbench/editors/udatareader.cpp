/*
 * Turns delimited text or one matrix of a dataset into grid cells. Both readers do all their
 * checking first, then change the grid between begingridupdate and endgridupdate, so a refused
 * input leaves the cells alone and drawing running. Text goes through decoding, line cutting and
 * comma splitting before a cell is written. The bracket keeps the saved spreadsheet mode in one
 * file-wide flag, so one pair must end before another begins, even on a different grid.
 */
#include "workbench/editors/udatareader.h"

#include <fstream>
#include <iterator>

#include "core/datasets/udserrors.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/system/codepage.h"
#include "textio/udelimited.h"
#include "textio/utextfile.h"

namespace vt {

namespace {

// A text file's bytes as UTF-8, its UTF-8 byte-order mark no part of the
// first cell.
std::string udatareaderdecode(std::string_view b) {
  if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) return sys::textbytestoutf8(b.substr(3));
  return textfiletoutf8(b);
}

}  // namespace

std::vector<std::vector<std::string>> textgridrows(std::string_view bytes) {
  const std::string text = udatareaderdecode(bytes);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> fields;
  std::size_t wide = 0;
  const std::vector<std::string> comma{","};
  for (std::size_t p = 0; p < text.size();) {
    std::size_t e = text.find_first_of("\r\n", p);
    if (e == std::string::npos) e = text.size();
    splitdelimited(fields, std::string_view(text).substr(p, e - p), comma);
    if (!fields.empty()) {
      wide = std::max(wide, fields.size());
      // Tests the full rectangle, widest row times row count, before the row is stored. A 3-field
      // line followed by a 5-field line counts as 10 cells, not 8. The 64-bit product keeps the
      // test from wrapping.
      if (static_cast<std::uint64_t>(wide) * (rows.size() + 1) > grid::maxcsvcells)
        throw grid::egridread("the text would need a grid of more than " + std::to_string(grid::maxcsvcells) +
                              " cells");
      rows.push_back(std::move(fields));
      fields = {};
    }
    p = e;
    // CR LF is passed as one break, while a lone CR or LF is passed by one of the two tests. Each
    // turn consumes at least one character, so the loop ends.
    if (p < text.size() && text[p] == '\r') ++p;
    if (p < text.size() && text[p] == '\n') ++p;
  }
  return rows;
}

// One flag for every grid and every pair of calls, as the editor keeps it.
static bool udatareaderspreadsheet = false;

void begingridupdate(grid::tgrid& g) {
  udatareaderspreadsheet = g.spreadsheet();
  g.setspreadsheet(false);
  g.disablecontrols();
}

void endgridupdate(grid::tgrid& g) {
  // Both options are on after the call, whether or not the grid had them before.
  g.removeoptions(grid::pgoAutoIncreaseRowHeights | grid::pgoAutoDecreaseRowHeights);
  const int row0 = g.rowcount() > 0 ? g.rowheight(0) : 0;
  if (g.rowcount() > 1) {
    g.autosizerow(1);
    g.setdefaultrowheight(g.rowheight(1));
    g.setrowheight(0, row0);
  }
  g.enablecontrols();
  g.addoptions(grid::pgoAutoIncreaseRowHeights | grid::pgoAutoDecreaseRowHeights);
  g.setspreadsheet(udatareaderspreadsheet);
}

void readtextintogrid(const std::string& name, grid::tgrid& g) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw grid::egridread("Cannot open file " + name + ".");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw grid::egridread("Cannot read file " + name + ".");
  std::vector<std::vector<std::string>> rows;
  try {
    // Parsed ahead of the bracket: an exception here leaves no grid with its drawing stopped.
    rows = textgridrows(bytes);
  } catch (const grid::egridread& e) {
    throw grid::egridread("Cannot read file " + name + ": " + e.what() + ".");
  }
  begingridupdate(g);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    if (g.colcount() < static_cast<int>(rows[r].size())) g.setcolcount(static_cast<int>(rows[r].size()));
    if (g.rowcount() <= row) g.setrowcount(row + 1);
    for (std::size_t c = 0; c < rows[r].size(); ++c) g.setcell(static_cast<int>(c), row, rows[r][c]);
  }
  endgridupdate(g);
}

bool readdatasetintogrid(const std::string& name, grid::tgrid& g, std::int32_t k, std::string& why) {
  tsmat3ds m;
  if (!m.load(name)) {
    why = "Cannot load dataset " + name + ".";
    return false;
  }
  // Matrices count from 1, so with nm = 3 the valid k are 1 to 3.
  if (k < 1 || k > m.nm) {
    why = "Dataset " + name + " has no matrix " + std::to_string(k) + "; it holds " + std::to_string(m.nm) +
          (m.nm == 1 ? " matrix." : " matrices.");
    return false;
  }
  if (static_cast<std::uint64_t>(m.nr + 1) * static_cast<std::uint64_t>(m.nc + 1) > grid::maxcsvcells) {
    why = "Dataset " + name + " is too large for the grid.";
    return false;
  }
  begingridupdate(g);
  g.setcolcount(m.nc + 1);
  g.setrowcount(m.nr + 1);
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    const float* row = m.levelrow(k, i);
    // The grid takes column before row, and its indexes start at 1 because 0 holds labels; the
    // level row starts at 0, so grid column 1 takes row[0].
    for (std::int32_t j = 1; j <= m.nc; ++j) g.setnumber(j, i, grid::fromsingle(row[j - 1]));
    g.setcell(0, i, m.rdvn.labelget(i));
  }
  for (std::int32_t j = 1; j <= m.nc; ++j) g.setcell(j, 0, m.cdvn.labelget(j));
  g.setcell(0, 0, m.mdvn.labelget(k));
  endgridupdate(g);
  return true;
}

}  // namespace vt
