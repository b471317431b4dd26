#pragma once
// Rows of bytes held in runs of a few megabytes, for the tables and grids
// of millions of short rows: a row costs its bytes, a byte or two of length
// and 8 more, never an allocation of its own, and a growing store is never
// copied whole. A row rewritten moves to the end (in place when it is the
// last one written, as when a row is filled cell by cell); the space a
// row leaves behind is taken back once it outweighs the rest.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vt::sys {

class packedrows {
 public:
  int size() const { return static_cast<int>(at_.size()); }
  void clear();
  void resize(int n);  // rows added are empty
  std::string_view get(int k) const;
  void set(int k, std::string_view bytes);  // bytes not a view of this store
  // Row k with more at its end: in place when it is the last row written, so
  // a row filled cell by cell is not copied for each cell.
  void append(int k, std::string_view more);
  void push(std::string_view bytes);
  void erase(int k);
  void swap(packedrows& other) noexcept;

  // A length as 7 bits a byte, the high bit set while more follow.
  static void putlength(std::string& out, std::size_t n);
  static std::size_t getlength(const char*& p);

 private:
  struct where {
    std::uint32_t chunk = 0, at = 0;
  };
  static constexpr std::uint32_t none = 0xffffffffu;  // chunk of an empty row
  where add(std::string_view bytes);
  std::size_t held(where w) const;  // the bytes of the row at w, length included
  void dropped(where w);
  void takeback();                  // the rows copied afresh when the space left behind outweighs them
  std::deque<std::string> chunks_;  // no row split between two
  std::deque<where> at_;
  std::size_t live_ = 0, dropped_ = 0;
};

}  // namespace vt::sys
