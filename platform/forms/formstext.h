#pragma once
// Text helpers the parts of the forms layer share to match captions, names
// and the words of answer scripts.
#include <string>

namespace vt::forms::detail {

// ASCII letters in lower case; every other byte (UTF-8 included) as it is.
inline std::string lowerascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// s without leading and trailing blanks, tabs and line ends.
inline std::string trimblanks(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace vt::forms::detail
