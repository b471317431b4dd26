#pragma once
// The ego program's frequency table: the categories of a text variable over
// a set of cases, in order of first appearance (texts compared exactly, so A
// and a are two categories), their proportions and heterogeneity, and the
// count of value pairs that are the same or different (homophily).
//
// Call order for one variable of one ego: starttab (cases), tabasyougo per
// value (or buildhomophily per pair), endtab, then calcheterogeneity.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vt::egonet {

struct tcat {
  std::int32_t f = 0;
  float p = 0;
};

class tfreq {
 public:
  tfreq() { starttab(0); }

  std::vector<tcat> vals;           // entry k (from 1) for category k
  tcat same, different;             // pairs with equal and unequal values
  std::vector<std::string> map;     // category texts from index 0, first appearance order
  std::vector<std::string> attrib;  // cases gathered by addcase
  std::int32_t bign = 0;            // cases (or pairs) counted
  std::int32_t ncats = 0;           // categories after endtab or run
  float het = 0;                    // 1 - sum p^2
  float iqv = 0;                    // het / (1 - 1/k)

  // n: room for that many categories (a hint; the table grows as needed).
  void starttab(std::int32_t n);
  void tabasyougo(const std::string& s);
  void buildhomophily(const std::string& s1, const std::string& s2);
  // Proportions over bign (kept as they were when bign is 0).
  void endtab();
  void addcase(const std::string& s, std::int32_t wt);
  void run(const std::vector<std::string>& v);
  void calc() { run(attrib); }
  void clear() { starttab(0); }
  // No category: both 1E38; one category: both 0.
  void calcheterogeneity();
  // Category k's text, k from 1.
  const std::string& category(std::int32_t k) const { return map[static_cast<std::size_t>(k - 1)]; }

 private:
  std::unordered_map<std::string, std::int32_t> index_;
};

}  // namespace vt::egonet
