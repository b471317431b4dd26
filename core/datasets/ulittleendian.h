#pragma once
// Fields of the binary files are little-endian whatever the host's order:
// these read and write one field of type T (an integer or a float) at a
// byte position.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vt {

inline constexpr bool littlehost = std::endian::native == std::endian::little;

// The T whose bytes start at p, low byte first.
template <class T>
T getle(const unsigned char* p) {
  unsigned char b[sizeof(T)];
  std::memcpy(b, p, sizeof(T));
  if constexpr (!littlehost) std::reverse(b, b + sizeof(T));
  T v;
  std::memcpy(&v, b, sizeof(T));
  return v;
}

// v's bytes at p, low byte first.
template <class T>
void putle(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof(T));
  if constexpr (!littlehost) std::reverse(p, p + sizeof(T));
}

// v's bytes appended to b, low byte first.
template <class T>
void appendle(std::vector<unsigned char>& b, T v) {
  const std::size_t at = b.size();
  b.resize(at + sizeof(T));
  putle(b.data() + at, v);
}

}  // namespace vt
