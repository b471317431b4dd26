#pragma once
// Frequency table of values held as variants: the distinct values with their
// counts and proportions, the univariate statistics of all values,
// heterogeneity (1 - sum p^2) and the index of qualitative variation
// (k x het / (k - 1) for k categories), and the table as a matrix. The
// callers feed it partition codes and attribute values.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/vectors/utvvec.h"
#include "foundation/utunivariate.h"

namespace vt {

class tsmat;

// One row of a frequency table as a matrix.
struct frequencyrow {
  std::int32_t f = 0;
  float p = 0;
  std::string label;
};
// n x 2 ("Frequency", "Proportion"), row i from row(i) and labelled by its
// label, title "Frequencies". failflag is 1 until the table is written;
// false when the matrix cannot be had. The frequency tables of every kind
// write their matrix through it.
bool savefrequencytable(tsmat& m, std::int32_t n, const std::function<frequencyrow(std::int32_t)>& row);

class tvfreq {
 public:
  // One category.
  struct tcat {
    std::int32_t f = 0;  // count
    float p = 0;         // proportion
    tvariant l;          // the category's value
  };

  std::vector<tcat> vals;  // entries 1..n used
  tunivariate stats;       // all values of the last run as reals; one with no number counts as missing
  tvvec map;               // the distinct values in the order the run met them
  tvvec attrib;            // the values added with addcase
  std::int32_t bign = 0;   // values in the last run
  std::int32_t n = 0;      // categories
  double het = 0;
  double iqv = 0;

  tvfreq() { clear(); }

  void addcase(const tvariant& x) { attrib.append(x); }
  // x wt times; none when wt <= 0.
  void addcasewtd(const tvariant& x, std::int32_t wt);
  // Empties attrib; the categories of the last run stay.
  void clear() { attrib.n = 0; }
  // Tabulates v, which is sorted in place (descending or ascending), so the
  // categories come out in that order of value. With reset false the
  // categories of earlier runs stay, with count 0 unless met again. An
  // empty v only sets bign to 0.
  void run(tvvec& v, bool sortdescending, bool reset);
  void calc(bool sortdescending) { run(attrib, sortdescending, true); }
  void calcheterogeneity();
  // n x 2 ("Frequency", "Proportion"), rows labelled by the values' texts,
  // title "Frequencies". failflag is 1 until the table is written; false
  // when the matrix cannot be had.
  bool saveasmatrix(tsmat& m) const;
};

}  // namespace vt
