#pragma once
// What the two-period change commands share: the stack of two networks
// (level 1 at T1, level 2 at T2) with its checks and messages, the tie
// definitions of their dialogs, and the ties of both periods as dense 0/1
// rows. A tie is a cell above 0; a missing cell is no tie (the loader sets
// it to 0), one rule for every change command.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class logfile;
class tsmat3;
class tsmat3ds;

// The ego-alter codes of "Define egonet by" (and the alter-alter codes of
// "New to old ties"): the item number is the code.
enum : std::int32_t { outgoingtie = 0, incomingtie = 1, reciprocatedtie = 2, anytie = 3 };
extern const char* const egotieitems[4];  // "Outgoing ties" .. "Any kind of tie"
// The items of "Alter-Alter ties " (0 "Reciprocated", 1 "Any kind of tie")
// and their codes above.
extern const char* const altertieitems[2];
std::int32_t altertiecode(std::int32_t item);  // 0 -> 2, 1 -> 3, else -1 (no tie)
// The text of an item (empty for none).
std::string tieitemtext(const char* const* items, std::int32_t count, std::int32_t item);

// Loads name as a stack and checks it, writing the commands' own messages
// into the log: "Input dataset is not square.", "ERROR: Must have 2 time
// periods." (false), or with more than two levels the note that only the
// first two are analysed (and an empty line). A failed load reports itself.
// Missing cells of levels 1 and 2 become 0, their count said in the log.
bool loadtwoperiods(logfile& log, const std::string& name, tsmat3ds& m);

// The ties of levels 1 and 2 by one code, as n x n rows of 0 and 1: cell
// (i, j) is 1 when i is tied to j (outgoing: m(i, j) > 0, incoming:
// m(j, i) > 0, reciprocated both, any either); the diagonal cell (i, i) is
// m(i, i) > 0 for every code. Any other code gives no tie at all. Built
// from the ego-network finder's neighbour lists; n^2 bytes per period.
class periodties {
 public:
  void build(const tsmat3& m, std::int32_t code);
  std::int32_t n = 0;
  // Row i (1-based) of period t (1 or 2); cell j at [j - 1].
  const std::uint8_t* row(std::int32_t t, std::int32_t i) const { return cells_.data() + offset(t, i); }
  bool tie(std::int32_t t, std::int32_t i, std::int32_t j) const { return row(t, i)[j - 1] != 0; }

 private:
  std::size_t offset(std::int32_t t, std::int32_t i) const {
    return (static_cast<std::size_t>(t - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i - 1)) *
           static_cast<std::size_t>(n);
  }
  std::vector<std::uint8_t> cells_;
};

}  // namespace vt
