#pragma once
// What the machine can give one command: its physical memory and the free
// space of the file system a file goes to. A command that sizes its work
// from a parameter or a header asks here before it allocates or writes, so
// that a typing slip (32767 levels) is refused in words rather than filling
// the memory or the disk.
#include <cstdint>
#include <string>

namespace vt::sys {

// Physical memory of the machine in bytes; 0 when it cannot be read.
std::uint64_t physicalmemory();
// Free bytes (for an unprivileged user) on the file system of path, or of
// the nearest folder above it that exists; 0 when it cannot be read.
std::uint64_t freediskspace(const std::string& path);

// The setting: the share of the machine's memory, and of the free disk,
// that one command may take without asking, in percent (1..100; the
// registry value "ResourceShare", 50 when absent).
extern int resourceshare;
inline constexpr int defaultresourceshare = 50;

// Tests give the machine's figures instead of reading them; a negative
// value (the default) reads the machine.
void setmachinefigures(std::int64_t memory, std::int64_t freedisk);

enum class resourceverdict {
  fits,        // within the share
  overshare,   // above the share, within what the machine has
  overmachine  // above all the memory, or all the free disk
};
struct resourcecheck {
  resourceverdict verdict = resourceverdict::fits;
  std::string reason;  // empty when it fits: what is needed against what there is
};

// Checks memory bytes to be allocated and disk bytes to be written under
// path (no disk check when disk is 0). Figures that cannot be read pass.
// With disk bytes, an existing folder of path that the user may not write
// is over what the machine gives, whatever its room (the reason names it).
resourcecheck checkresources(std::uint64_t memory, std::uint64_t disk, const std::string& path);

// The check with its box, for a command: true when the work may go on.
// Over the share, a command whose parameters come from a dialog (ask) is
// asked "Go on anyway?" (No when nobody answers); otherwise, and always
// over what the machine has, an error box names the command and the need.
bool resourcesallowed(const std::string& command, std::uint64_t memory, std::uint64_t disk, const std::string& path,
                      bool ask);

// a x b x c x d, held at the largest value instead of wrapping (sizes
// come from parameters: 32767^3 x 8 bytes must not look small).
std::uint64_t saturatedproduct(std::uint64_t a, std::uint64_t b, std::uint64_t c = 1, std::uint64_t d = 1);

// Bytes as "12.4 GB", "131 MB", "512 KB".
std::string bytestext(std::uint64_t bytes);

}  // namespace vt::sys
