#pragma once
// The relational cross-tabulation and its QAP test.
//
// ttable: a two-way table of category codes (rows = categories of X,
// columns = categories of Y, counts 32-bit) with its margins and five
// statistics over the category values alist (rows) and blist (columns),
// both ascending; a missing category (1E37 or more) can only be the last.
//   chisq     Pearson chi-square over the non-missing rows and columns, the
//             expected count e = rs(i) cs(j) / tot taken from the whole
//             table (missing categories included); df starts at
//             (nr - 1)(nc - 1) and loses one for every cell with e <= 0.0003
//             (such a cell adds nothing)
//   rankcorr  Pearson correlation of the category values, weighted by the
//             counts; 1E38 when nothing was added or a variance is below 1E-7
//   jaccard   both / either, entailxy both / xpos, entailyx both / ypos,
//             where a category is positive when its value is above 0; 1E38
//             when the denominator is 0
// Cost: O(nr nc) per getstats.
//
// tqaptab: the table of a(i, j) against b(p(i), p(j)) over the lower triangle
// (sym) or every off-diagonal cell, p a node permutation of b's rows and
// columns together; the categories are each matrix's distinct values, fixed
// from the observed data. Each cell is mapped to its category once, so a
// permutation only refills the counts: O(n^2 + nr nc) each, through
// qappermutations (globalseed := seed, each permutation shuffling the
// previous one further). An undefined permuted statistic is no evidence:
// it is left out of the counts and their denominator,
//   Prop >= Obs = (count >= + 1) / (valid + 1),  Prop <= Obs likewise,
// a value within rounding of the observed one counting in both
// (kernels/stats/permutationties.h), and the significance (Prop >= Obs for
// a positive observed value, else Prop <= Obs) is missing when the observed
// value is.
#include <cstdint>
#include <vector>

#include "core/matrices/utsmat.h"
#include "kernels/stats/ustats.h"

namespace vt {

class ttable {
 public:
  std::int32_t nr = 0, nc = 0;
  std::vector<std::int32_t> f;  // row-major, cell (i, j) at (i - 1) nc + j - 1
  std::vector<std::int32_t> rs, cs;
  std::int32_t tot = 0;
  double jaccard = 0, chisq = 0, rankcorr = 0, entailxy = 0, entailyx = 0;
  std::int32_t df = 0;

  void allocate(std::int32_t rows, std::int32_t cols);
  void clear();  // counts, margins, tot, df, chisq and jaccard to 0
  void addcase(std::int32_t i, std::int32_t j) {
    ++f[static_cast<std::size_t>((i - 1) * nc + (j - 1))];
    ++rs[static_cast<std::size_t>(i - 1)];
    ++cs[static_cast<std::size_t>(j - 1)];
    ++tot;
  }
  std::int32_t at(std::int32_t i, std::int32_t j) const { return f[static_cast<std::size_t>((i - 1) * nc + (j - 1))]; }
  void getstats(const std::vector<float>& alist, const std::vector<float>& blist);
};

class tqaptab {
 public:
  static constexpr std::int32_t nmeas = 5;
  enum column : std::int32_t { obsvalue = 1, significance, average, stddev, minimum, maximum, propge, prople };

  bool sym = false;
  bool naok = true;  // a missing value is a category of its own (the last)
  std::int32_t seed = 32767;
  std::int32_t nperm = 20000;
  std::vector<float> alist, blist;
  ttable obstab;
  tsmat obsmeas;  // 5 x 8: "Chi-Square", "Correlation", "Jaccard", "EntailXY", "EntailYX"

  tqaptab();
  // alist, blist and obstab for a against b unpermuted, then column 1 of
  // obsmeas. a and b square of one size.
  void getobserved(const tsmat& a, const tsmat& b);
  // After getobserved. False when stopped through the progress monitor.
  bool runpermutations(const tsmat& a, const tsmat& b);

 private:
  tsmat acode_, bcode_;  // category positions as values, 1E38 for a cell that takes no part
  void codes(const tsmat& m, const std::vector<float>& list, tsmat& code) const;
  std::vector<float> valuelist(const tsmat& m) const;
};

// The five statistics of a table in row order of obsmeas.
void ttablemeasures(const ttable& t, double v[tqaptab::nmeas]);

}  // namespace vt
