#pragma once
// The DL editor's readers: a delimited text file or one level of a dataset
// into a grid, and the begin/end bracket of bulk grid changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/sheetgrid.h"

namespace vt {

// The rows of a text file's bytes: decoded (a UTF-16 or UTF-8 byte-order mark
// names the encoding, else UTF-8 with Windows-1252 for stray bytes), cut at
// CR LF, LF or CR, each line split by the comma rule of splitdelimited;
// lines without a field are skipped. Raises grid::egridread when the rows
// would make a grid of more than grid::maxcsvcells cells.
std::vector<std::vector<std::string>> textgridrows(std::string_view bytes);

// Bulk changes of a grid: spreadsheet mode saved and off, drawing stopped;
// the end fits row 1 and makes its height the default, keeping row 0's.
void begingridupdate(grid::tgrid& g);
void endgridupdate(grid::tgrid& g);

// The text file into the grid from row 0, one line a row, its fields as
// texts from column 0; the grid grows to hold them and is neither cleared nor
// shrunk, so cells outside the text keep what they held. Raises
// grid::egridread naming the file when it cannot be read (the grid is as it
// was).
void readtextintogrid(const std::string& name, grid::tgrid& g);

// Level k of the dataset into the grid: nc + 1 columns and nr + 1 rows, the
// labels in column 0 and row 0, the level's label in cell (0, 0). False with
// why when the dataset cannot be loaded or has no level k (the grid is as it
// was).
bool readdatasetintogrid(const std::string& name, grid::tgrid& g, std::int32_t k, std::string& why);

}  // namespace vt
