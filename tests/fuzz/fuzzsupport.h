#pragma once
// Shared plumbing of the fuzz targets: a scratch folder that is the current
// folder for the whole run (so no reader or command writes anywhere else),
// writing the input bytes to a file there, and forgetting what the previous
// input left behind (message records, status code).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt::fuzz {

// The scratch folder, made (and made current) at the first call; removed at exit.
const std::string& scratch();
// Writes n bytes to name inside the scratch folder; returns its full path.
std::string writescratch(const std::string& name, const void* data, std::size_t n);
// Removes every file of the scratch folder.
void clearscratch();
// Scripted mode on, message records and the shared status code cleared.
void resetstate();
// The messages the last input raised and the status code, to standard output.
void printmessages();

// The input cut into pieces: the first byte chooses a variant, then each
// piece but the last is a 16-bit little-endian length and that many bytes
// (cut short at the end of the input); the last piece is the rest.
class input {
 public:
  input(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  std::uint8_t byte() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  std::string_view piece() {
    std::size_t len = byte();
    len |= static_cast<std::size_t>(byte()) << 8;
    if (len > n_) len = n_;
    std::string_view s(reinterpret_cast<const char*>(p_), len);
    p_ += len;
    n_ -= len;
    return s;
  }
  std::string_view rest() {
    std::string_view s(reinterpret_cast<const char*>(p_), n_);
    p_ += n_;
    n_ = 0;
    return s;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

inline std::string writescratch(const std::string& name, std::string_view s) {
  return writescratch(name, s.data(), s.size());
}

}  // namespace vt::fuzz
