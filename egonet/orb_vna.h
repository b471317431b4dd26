#pragma once
// A section of a star-command file held as plain cells, row 0 the names.
#include <string>
#include <vector>

namespace vt::egonet {

class sectiongrid {
 public:
  int colcount() const { return cols_; }
  int rowcount() const { return static_cast<int>(cells_.size()); }
  void setcolcount(int n);
  void setrowcount(int n);
  void setcell(int c, int r, const std::string& s);
  const std::string& cell(int c, int r) const;  // "" outside the grid
  bool found = false;                           // the section was in the file

 private:
  int cols_ = 0;
  std::vector<std::vector<std::string>> cells_;
};

// The first section whose star line begins with one of the "|"-separated
// commands (letter case ignored) and with none of skip's, into grid; a
// section not found leaves one empty cell. False when fn cannot be opened.
bool readstarsection(const std::string& fn, sectiongrid& grid, const std::string& commands,
                     const std::string& skip = {});

}  // namespace vt::egonet
