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

inline bool dlstartswith(std::string_view w, std::string_view marks) {
  return !w.empty() && marks.find(w.front()) != std::string_view::npos;
}

inline bool dllistsep(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

// Lines of the data part split into words. The quick form skips blank lines
// and splits at runs of blanks, commas and tabs; a word that opens with a
// double quote runs to its closing quote ("" inside standing for one), one
// that opens with a typographic quote to its closing one, and keeps the
// separators inside without its quotes, so a quoted label is one word. The
// parser form takes a line from its first non-blank character and cuts
// words one separator at a time, the first empty word ending the line.
class dllistlines {
 public:
  // A reader that takes only the first most words of a line (the edge
  // lists) has no more split off: a line of millions costs only its text.
  explicit dllistlines(dlsource& f, std::size_t most = static_cast<std::size_t>(-1)) : f_(f), most_(most) {}
  bool quick() {
    while (f_.readline(line_)) {
      words_.clear();
      quoted_.clear();
      unquoted_.clear();
      // Unquoted words are never longer than the line, so views into this
      // text stay valid while the line is split.
      unquoted_.reserve(line_.size());
      std::size_t i = 0;
      const std::size_t n = line_.size();
      while (i < n && words_.size() < most_) {
        while (i < n && dllistsep(line_[i])) ++i;
        if (i >= n) break;
        const std::size_t q = openquote(i);
        if (q > 0) {
          words_.push_back(quotedword(i, q));
          quoted_.push_back(true);
          continue;
        }
        const std::size_t b = i;
        while (i < n && !dllistsep(line_[i])) ++i;
        words_.emplace_back(line_.data() + b, i - b);
        quoted_.push_back(false);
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
  // The quick line's first word is an end mark: unquoted and opening with
  // one of marks (a quoted label may begin with "!").
  bool endsat(std::string_view marks) const {
    return !words_.empty() && !quoted_.front() && dlstartswith(words_.front(), marks);
  }
  std::string_view rest() const { return rest_; }  // the parser line from its first non-blank

 private:
  // The length of the quote that opens a word at i (0 when none): the
  // double quote, or the typographic quotes of three bytes.
  std::size_t openquote(std::size_t i) const {
    if (line_[i] == '"') return 1;
    if (line_.compare(i, 3, leftquote) == 0 || line_.compare(i, 3, rightquote) == 0) return 3;
    return 0;
  }
  // The quoted word at i, its opening quote q bytes long; i moves past the
  // closing quote (to the line's end when it is not closed).
  std::string_view quotedword(std::size_t& i, std::size_t q) {
    const bool plain = q == 1;
    const std::string_view close = plain ? std::string_view("\"") : std::string_view(rightquote);
    const std::size_t b = i + q;
    std::size_t e = line_.find(close, b);
    if (plain && e != std::string::npos && e + 1 < line_.size() && line_[e + 1] == '"') {
      // Doubled quotes: the word is built without them.
      const std::size_t start = unquoted_.size();
      std::size_t k = b;
      for (;;) {
        e = line_.find('"', k);
        if (e == std::string::npos) {
          unquoted_.append(line_, k, std::string::npos);
          i = line_.size();
          break;
        }
        unquoted_.append(line_, k, e - k);
        if (e + 1 < line_.size() && line_[e + 1] == '"') {
          unquoted_ += '"';
          k = e + 2;
          continue;
        }
        i = e + 1;
        break;
      }
      return std::string_view(unquoted_).substr(start);
    }
    if (e == std::string::npos) {
      i = line_.size();
      return std::string_view(line_).substr(b);
    }
    i = e + close.size();
    return std::string_view(line_).substr(b, e - b);
  }

  static constexpr const char* leftquote = "\xE2\x80\x9C";   // U+201C
  static constexpr const char* rightquote = "\xE2\x80\x9D";  // U+201D

  dlsource& f_;
  std::size_t most_;
  std::string line_;
  std::vector<std::string_view> words_;
  std::vector<bool> quoted_;
  std::string unquoted_;
  std::string_view rest_;
};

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
