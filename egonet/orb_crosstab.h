#pragma once
// A two-way table of text pairs: counts by row and column category (each in
// order of first appearance while counting), the chi-square test of
// independence with its significance and, for 2 x 2 tables, Yule's Q.
// getstats orders rows and columns by label (ascending text) into f, which
// display prints.
#include <cstdint>
#include <string>
#include <vector>

#include "core/matrices/utimat.h"

namespace vt {
class textfile;
}

namespace vt::egonet {

class tcrosstab {
 public:
  // maxnr x maxnc is a hint: the table grows past it keeping every count.
  tcrosstab(std::int32_t maxnr = 250, std::int32_t maxnc = 250);

  timat f;                           // after getstats: the counts in label order, labelled, titled
  std::vector<std::int32_t> rs, cs;  // row and column sums, from index 1 (appearance order)
  std::int32_t tot = 0;
  double yulesq = 0;  // 2 x 2 tables only; 1E38 when a d + b c is 0
  double chisqprob = 0;
  double chisq = 0;
  std::int32_t df = 0;

  void clear();
  // Cell (i, j) from 1, in appearance order; the table grows as needed.
  void addcase(std::int32_t i, std::int32_t j);
  void addstringcase(const std::string& a, const std::string& b);
  // False when df falls to 0 or below with a positive chi-square (the
  // significance is then 1). A table without cases has no test: df 0, the
  // chi-square and its significance missing (1E38).
  bool getstats();
  void settitle(const std::string& t) { f.title = t; }
  // The counts with 3 decimals; width below 1: as wide as the values need.
  void display(textfile& out, std::int32_t width) const;

  std::int32_t rows() const { return static_cast<std::int32_t>(rowlabels_.size()); }
  std::int32_t cols() const { return static_cast<std::int32_t>(collabels_.size()); }

 private:
  std::vector<std::string> rowlabels_, collabels_;
  std::vector<std::vector<std::int32_t>> counts_;  // [i - 1][j - 1]
};

}  // namespace vt::egonet
