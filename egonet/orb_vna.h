#pragma once
// A section of a star-command file held as plain cells, row 0 the names.
#include <string>
#include <vector>

namespace vt::egonet {

// The most columns a section may name: what a table of the program can be
// saved as (a dataset's header).
constexpr int maxsectioncolumns = 32767;

class sectiongrid {
 public:
  int colcount() const { return cols_; }
  int rowcount() const { return static_cast<int>(cells_.size()); }
  void setcolcount(int n);
  void setrowcount(int n);
  void setcell(int c, int r, std::string s);
  const std::string& cell(int c, int r) const;  // "" outside the grid
  bool found = false;                           // the section was in the file
  long long refusedcols = 0;                    // the columns of a header too wide to read
  long long longline = 0;                       // the line of a word longer than a label holds

 private:
  int cols_ = 0;
  std::vector<std::vector<std::string>> cells_;
};

// The first section whose star line begins with one of the "|"-separated
// commands (letter case ignored) and with none of skip's, into grid; a
// section not found leaves one empty cell. False when fn cannot be opened.
// A header naming more than maxsectioncolumns columns is not read: the grid
// keeps one empty cell and refusedcols the count; nor is a file with a word
// longer than a label holds (longline its line).
bool readstarsection(const std::string& fn, sectiongrid& grid, const std::string& commands,
                     const std::string& skip = {});

}  // namespace vt::egonet
