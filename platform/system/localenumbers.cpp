#include "platform/system/localenumbers.h"

#include <atomic>
#include <locale>
#include <stdexcept>

namespace vt::sys {

namespace {
std::atomic<char> localenumbersfixed{0};
}  // namespace

char decimalseparator() {
  if (const char c = localenumbersfixed.load()) return c;
  try {
    return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::runtime_error&) {
    return '.';  // no usable locale in the environment: the C locale's point
  }
}

void setdecimalseparator(char c) { localenumbersfixed.store(c); }

}  // namespace vt::sys
