#pragma once
// Frequency table of text values: the distinct values in order of first
// appearance with their counts, and for every case added the position of its
// value. Used for component sizes, ego-network composition by attribute and
// counts of combinations.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"

namespace vt {

class tfreq {
 public:
  tstrvec dvn;  // distinct values 1..k, in order of first appearance
  tivec map;    // per case added, the position of its value in dvn
  tivec f;      // count of each value, parallel to dvn
  std::int32_t tot = 0;
  std::string title = "Frequencies";
  std::string vlab = "Value", flab = "Freq", plab = "Prop";

  tfreq() = default;

  void clearall();               // counts and values gone, tot 0; map kept
  void clearvals();              // counts gone, tot 0; values and map kept
  bool alloc(std::int32_t num);  // room for num values
  // Counts one case of s; its value's position, or (existingonly and s not
  // among the values) 0 with nothing counted; -1 when storage ran out.
  std::int32_t addcase(const std::string& s, bool existingonly);
  bool build(const std::string& s) { return addcase(s, false) != -1; }
  // addcase through a hash from value to position, for many distinct
  // values: the same table as addcase, without its linear search. The
  // index is rebuilt from dvn after a sort or clearall; a caller that edits
  // dvn by hand calls reindex.
  std::int32_t addcasehashed(const std::string& s, bool existingonly);
  void reindex() { indexed_ = false; }
  void codevector(const tstrvec& v);
  std::int32_t readn() const { return dvn.n; }
  void writen(std::int32_t k) { dvn.n = k; }
  std::int32_t gettot() const;  // sum of the counts
  std::string dvnofmap(std::int32_t i) const { return dvn.getvalue(map[i]); }
  float prop(std::int32_t i) const;  // count / tot; 0 when tot <= 0
  float pct(std::int32_t i) const;   // count * 100 / tot; 0 when tot <= 0
  // Shell sorts ("D" descending, else ascending) carrying the other column
  // along. map is not renumbered, so dvnofmap is only meaningful before.
  void sortbyfreq(char direction);
  void sortbyvalue(char direction);
  // het = 1 - sum p^2, iqv = het / (1 - 1/k) (0 for one value); both 1E38
  // for an empty table.
  void getheterogeneity(double& het, double& iqv) const;
  // The table is printed by writefrequencytable (textio/ufreqtable.h).
  // k x 2 single-precision dataset: rows labelled by value, columns "Freq"
  // and "Prop". Nothing is saved (false) when it cannot be allocated.
  bool save(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::int32_t> index_;
  bool indexed_ = false;
};

}  // namespace vt
