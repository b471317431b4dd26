#pragma once
// Building and reading the bytes of dataset files in the core tests.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/datasets/ufile.h"

namespace vt::test {

using bytes = std::vector<unsigned char>;

// File contents field by field, little-endian.
struct bb {
  bytes b;
  bb& u8(unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    return *this;
  }
  bb& i16(std::int32_t v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  bb& i32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) u8((u >> (8 * k)) & 0xFF);
    return *this;
  }
  bb& f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return i32(static_cast<std::int32_t>(u));
  }
  bb& ext(long double v) {
    unsigned char e[10];
    encodeextended(v, e);
    b.insert(b.end(), e, e + 10);
    return *this;
  }
  bb& text(const std::string& s) {  // raw bytes
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  bb& shorttext(const std::string& s) { return u8(static_cast<unsigned>(s.size())).text(s); }
  bb& field(const std::string& s, std::size_t width) {  // a short text in a fixed field
    shorttext(s);
    for (std::size_t k = s.size() + 1; k < width; ++k) u8(0);
    return *this;
  }
  // "DATE:" and the date block of 5 March 2024, a Tuesday.
  bb& dated(std::int32_t code) { return shorttext("DATE:").i16(24).i16(3).i16(5).i16(3).i16(code); }
};

inline bytes readbytes(const std::string& path) {
  std::ifstream i(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(i), {});
}

inline void writebytes(const std::string& path, const bytes& b) {
  std::ofstream o(path, std::ios::binary);
  o.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace vt::test
