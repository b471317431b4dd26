#include "textio/uquickparser.h"

#include <exception>

#include "core/general/ugeneral.h"
#include "textio/udelimited.h"

namespace vt {

Tquickparser::Tquickparser() = default;
Tquickparser::~Tquickparser() = default;

void Tquickparser::setbuffer(const std::string& s) {
  buffer_.clear();
  std::string t = s;
  for (char& c : t)
    if (delims.find(c) != std::string::npos) c = delimiter_;

  const std::string_view d(&delimiter_, delimiter_ != 0 ? 1 : 0);
  for (std::string& w : delimitedfields(t, d)) buffer_.push_back(std::move(w));
}

std::string Tquickparser::getbuffer() const {
  if (buffer_.size() == 1 && buffer_[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t k = 0; k < buffer_.size(); ++k) {
    const std::string& w = buffer_[k];
    bool quote = false;
    for (unsigned char c : w)
      if (c <= ' ' || c == '"' || c == ',') quote = true;
    if (k > 0) out += ',';
    out += quote ? doublequoted(w) : w;
  }
  return out;
}

std::string Tquickparser::getnextword() {
  if (buffer_.empty()) {
    lastword.clear();
    return lastword;
  }
  lastword = shortstring(buffer_.front());
  buffer_.pop_front();
  return lastword;
}

void Tquickparser::putbacklastword() { buffer_.push_front(lastword); }

std::int32_t Tquickparser::getnextint() {
  if (buffer_.empty()) {
    getnextword();
    return -1;
  }
  std::int32_t v = 0;
  return standardint(getnextword(), v) ? v : -1;
}

void Tquickparser::setdelimiter(char c) { delimiter_ = c; }

void Tquickparser::recode(const std::string& olds, const std::string& news) {
  const std::string key = ucase(olds);
  for (std::string& w : buffer_)
    if (ucase(w) == key) w = news;
}

bool Tquickparser::readbuffer(textfile& f) {
  try {
    if (f.seekeof()) {
      buffer_.clear();
      return false;
    }
    std::string line;
    do line = f.readline();
    while (line.empty() && !f.eof());
    setbuffer(line);
  } catch (const std::exception&) {
    buffer_.clear();
    return false;
  }
  return !buffer_.empty();
}

bool Tquickparser::readbuffer(std::istream& in) {
  try {
    buffer_.clear();
    if (!in.good() || in.peek() == std::istream::traits_type::eof()) return false;
    bool atstart = in.tellg() == std::streampos(0);
    std::string line;
    while (std::getline(in, line)) {
      if (atstart && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      atstart = false;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      bool words = false;
      for (unsigned char c : line)
        if (c > ' ') words = true;
      if (words) break;
    }
    setbuffer(line);
  } catch (const std::exception&) {
    buffer_.clear();
    return false;
  }
  return !buffer_.empty();
}

std::string nthword(const std::string& s, std::int32_t n) {
  Tquickparser q;
  q.setbuffer(s);
  if (n < 1 || n > q.count()) return {};
  std::string w;
  for (std::int32_t i = 0; i < n; ++i) w = q.getnextword();
  return w;
}

}  // namespace vt
