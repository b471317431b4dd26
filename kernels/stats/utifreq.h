#pragma once
// Frequency table of integer codes, tabulated in ascending order of code.
// Used for the distribution of geodesic distances and of attribute codes.
#include <cstdint>
#include <vector>

#include "core/vectors/utivec.h"

namespace vt {

class tsmat;

struct tcat {
  std::int32_t f = 0;  // count
  float p = 0;         // proportion
};

class tifreq {
 public:
  std::vector<tcat> vals;  // entries 1..ncats used
  tivec map;               // category i has code map[i], ascending
  tivec attrib;            // codes added with addcase, one per case
  std::int32_t bign = 0;   // cases tabulated
  std::int32_t ncats = 0;
  float het = 0;

  tifreq() { clear(); }

  void addcase(std::int32_t code, double wt = 1) { attrib.iappend(code); }  // the weight is not used
  void clear() { attrib.n = 0; }
  // Tabulates v, which is sorted ascending in place. An empty v changes nothing.
  void run(tivec& v);
  void calc() { run(attrib); }
  void calcheterogeneity();  // het = 1 - sum p^2
  // ncats x 2 ("Frequency", "Proportion"), rows labelled by code, title
  // "Frequencies". failflag is 1 until the table is written.
  bool saveasmatrix(tsmat& m) const;
};

}  // namespace vt
