#include "platform/system/hugepages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace vt::sys {

void advisehugepages(void* block, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
  if (block == nullptr || bytes < 2 * huge) return;
  // Only whole huge pages inside the block can be backed so.
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t from = (start + huge - 1) & ~(huge - 1), to = (start + bytes) & ~(huge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // a hint: failure is harmless
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace vt::sys
