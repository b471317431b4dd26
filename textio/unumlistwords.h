#pragma once
// The token tests the number-list routines of both generations share.
#include <cstdint>
#include <string>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "textio/uparser.h"
#include "textio/utextfile.h"

namespace vt::numlistwords {

inline bool isint(const std::string& t, std::int32_t& v) {
  std::int32_t x = 0;
  if (strtoint(t, x, false, 0) != 0) return false;
  v = x;
  return true;
}

inline bool isint(const std::string& t) {
  std::int32_t v = 0;
  return isint(t, v);
}

// "1-3" read as one token: a range, not a dataset name.
inline bool ishyphenrange(const std::string& t) {
  std::size_t h = t.find('-', 1);
  return h != std::string::npos && isint(t.substr(0, h));
}

// A list begun by a fraction ("1.5 2") is read as a list, so the list's
// refusal names the fraction, unless a dataset of that name exists: as a
// dataset reference it would fail on a file that is not there.
inline bool isfractionfirst(const std::string& t) {
  extended x = 0;
  return !isint(t) && strtoextended(t, x, false, 0) == 0 && !datasetexists(t, false);
}

// A dataset reference taken apart: the name as typed (letter case and "/"
// kept, so paths reach their folders), then the next two tokens of the
// standard tokenizer.
struct dsref {
  std::string name, second, third;
};

inline dsref splitref(const std::string& s) {
  byteset alone = standardstandalone();
  alone.reset('/');
  parser np(standarddelimiters(), byteset(), alone, standardnewline(), false);
  np.setbuffer(s);
  np.nexttoken();
  dsref r;
  r.name = np.lasttoken;
  parser rest;
  rest.setbuffer(np.getbuffer());
  rest.nexttoken();
  r.second = rest.lasttoken;
  rest.nexttoken();
  r.third = rest.lasttoken;
  return r;
}

inline std::string firsttoken(const std::string& s) {
  parser p;
  p.setbuffer(s);
  p.nexttoken();
  return p.lasttoken;
}

}  // namespace vt::numlistwords
