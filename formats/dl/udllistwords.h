#pragma once
// Words and lines of the DL list formats, shared by their readers.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "formats/dl/udlsource.h"

namespace vt {

// ---- words and lines -------------------------------------------------------

inline bool dllistsep(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

// Lines of the data part split into words. The quick form skips blank lines
// and splits at runs of blanks, commas and tabs; the parser form takes a line
// from its first non-blank character and cuts words one separator at a time,
// the first empty word ending the line.
class dllistlines {
 public:
  // A reader that takes only the first most words of a line (the edge
  // lists) has no more split off: a line of millions costs only its text.
  explicit dllistlines(dlsource& f, std::size_t most = static_cast<std::size_t>(-1)) : f_(f), most_(most) {}
  bool quick() {
    while (f_.readline(line_)) {
      words_.clear();
      std::size_t i = 0;
      const std::size_t n = line_.size();
      while (i < n && words_.size() < most_) {
        while (i < n && dllistsep(line_[i])) ++i;
        const std::size_t b = i;
        while (i < n && !dllistsep(line_[i])) ++i;
        if (i > b) words_.emplace_back(line_.data() + b, i - b);
      }
      if (!words_.empty()) return true;
    }
    return false;
  }
  bool parser() {
    if (!f_.readline(line_)) return false;
    words_.clear();
    std::size_t i = 0;
    const std::size_t n = line_.size();
    while (i < n && (line_[i] == ' ' || line_[i] == '\t')) ++i;
    rest_ = std::string_view(line_).substr(i);
    while (i < n) {
      while (i < n && (line_[i] == ' ' || line_[i] == '\t')) ++i;
      const std::size_t b = i;
      while (i < n && !dllistsep(line_[i])) ++i;
      if (i == b) break;
      words_.emplace_back(line_.data() + b, i - b);
      if (i < n) ++i;  // the separator that cut the word
    }
    while (!rest_.empty() && rest_.back() == '\r') rest_.remove_suffix(1);
    return true;
  }
  const std::vector<std::string_view>& words() const { return words_; }
  std::string_view rest() const { return rest_; }  // the parser line from its first non-blank

 private:
  dlsource& f_;
  std::size_t most_;
  std::string line_;
  std::vector<std::string_view> words_;
  std::string_view rest_;
};

inline bool dlstartswith(std::string_view w, std::string_view marks) {
  return !w.empty() && marks.find(w.front()) != std::string_view::npos;
}

inline bool dlwholeint(std::string_view w, std::int32_t& v) {
  if (!w.empty() && w.front() == '+') w.remove_prefix(1);
  const char* e = w.data() + w.size();
  auto r = std::from_chars(w.data(), e, v);
  return r.ec == std::errc() && r.ptr == e && !w.empty();
}

// The integer value of a word, 0 when it is none.
inline std::int32_t dlintorzero(std::string_view w) {
  std::int32_t v = 0;
  return dlwholeint(w, v) ? v : 0;
}

// A value word; one that is no number is missing.
inline extended dllistvalue(std::string_view w) {
  if (!w.empty() && w.front() == '+') w.remove_prefix(1);
  double x = 0;
  const char* e = w.data() + w.size();
  auto r = std::from_chars(w.data(), e, x);
  if (r.ec == std::errc() && r.ptr == e && !w.empty()) return x;
  extended v = missingvalue;
  if (strtoextended(std::string(w), v, false, missingvalue) != 0) return missingvalue;
  return v;
}

}  // namespace vt
