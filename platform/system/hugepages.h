#pragma once
// A hint to back a large block with huge pages, given before the block is
// first touched: a fresh dense matrix of several megabytes then takes a few
// page faults instead of thousands, which on a virtual machine were most of
// the time of loading a dataset. Blocks under 4 MiB, and systems without the
// hint, are left as they are; the block's contents are not changed.
#include <cstddef>

namespace vt::sys {

void advisehugepages(void* block, std::size_t bytes);

}  // namespace vt::sys
