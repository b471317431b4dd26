#include "foundation/uglobalrandom.h"

#include "platform/system/clock.h"

namespace vt {

std::uint32_t globalseed = 0;

namespace {
inline std::uint32_t advance() {
  globalseed = globalseed * 134775813u + 1u;
  return globalseed;
}
}  // namespace

double random() { return static_cast<double>(advance()) * (1.0 / 4294967296.0); }

std::uint32_t randombelow(std::uint32_t n) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(advance()) * n) >> 32);
}

void randomize() {
  std::uint64_t c = sys::perfcounter();
  if (c == 0) c = sys::tickcount();
  globalseed = static_cast<std::uint32_t>(c);
}

}  // namespace vt
