#include "platform/system/resources.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#include "platform/system/files.h"
#include "platform/system/messages.h"

namespace vt::sys {

int resourceshare = defaultresourceshare;

namespace {

std::int64_t givenmemory = -1, givendisk = -1;

std::uint64_t shareof(std::uint64_t total) {
  const int p = resourceshare < 1 ? 1 : (resourceshare > 100 ? 100 : resourceshare);
  return total / 100 * static_cast<std::uint64_t>(p) + total % 100 * static_cast<std::uint64_t>(p) / 100;
}

// The folder that holds p: the current folder for a bare name.
std::string folderof(const std::string& p) {
  const auto cut = p.find_last_of('/');
  if (cut == std::string::npos) return currentfolder();
  return cut == 0 ? "/" : p.substr(0, cut);
}

}  // namespace

void setmachinefigures(std::int64_t memory, std::int64_t freedisk) {
  givenmemory = memory;
  givendisk = freedisk;
}

std::uint64_t physicalmemory() {
  if (givenmemory >= 0) return static_cast<std::uint64_t>(givenmemory);
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  return saturatedproduct(static_cast<std::uint64_t>(pages), static_cast<std::uint64_t>(size));
}

std::uint64_t freediskspace(const std::string& path) {
  if (givendisk >= 0) return static_cast<std::uint64_t>(givendisk);
  // The file need not exist yet: its folder, or the nearest one above, does.
  std::string p = path.empty() ? currentfolder() : path;
  struct statvfs st {};
  for (int guard = 0; guard < 256; ++guard) {
    if (statvfs(p.c_str(), &st) == 0)
      return saturatedproduct(static_cast<std::uint64_t>(st.f_bavail), static_cast<std::uint64_t>(st.f_frsize));
    p = folderof(p);
  }
  return 0;
}

std::uint64_t saturatedproduct(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
  constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t r = 1;
  for (const std::uint64_t f : {a, b, c, d}) {
    if (f == 0) return 0;
    r = r > top / f ? top : r * f;
  }
  return r;
}

std::string bytestext(std::uint64_t bytes) {
  static const char* const units[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};
  double v = static_cast<double>(bytes);
  int u = 0;
  while (v >= 1000 && u < 6) {
    v /= 1000;
    ++u;
  }
  char buf[32];
  if (u == 0) std::snprintf(buf, sizeof buf, "%llu bytes", static_cast<unsigned long long>(bytes));
  else std::snprintf(buf, sizeof buf, v < 10 ? "%.2f %s" : (v < 100 ? "%.1f %s" : "%.0f %s"), v, units[u]);
  return buf;
}

resourcecheck checkresources(std::uint64_t memory, std::uint64_t disk, const std::string& path) {
  resourcecheck r;
  const auto weigh = [&](std::uint64_t need, std::uint64_t have, const std::string& what) {
    if (need == 0 || have == 0 || r.verdict == resourceverdict::overmachine) return;
    const std::uint64_t allowed = shareof(have);
    if (need <= allowed) return;
    const bool all = need > have;
    if (all || r.verdict == resourceverdict::fits) {
      r.verdict = all ? resourceverdict::overmachine : resourceverdict::overshare;
      r.reason =
          "it needs " + bytestext(need) + " of " + what + "; " +
          (what == "memory" ? "the machine has " + bytestext(have) : bytestext(have) + " are free where it goes");
      if (!all)
        r.reason += ", and one command may take " + std::to_string(resourceshare) + "% of it (" + bytestext(allowed) +
                    ", the setting ResourceShare)";
    }
  };
  if (disk > 0) {
    // A folder that cannot be written refuses the work whatever room it has.
    const std::string folder = folderof(normalizepath(path));
    if (folderexists(folder) && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      r.verdict = resourceverdict::overmachine;
      r.reason = "the folder " + folder + " cannot be written: " + errortext(errno);
      return r;
    }
  }
  weigh(memory, physicalmemory(), "memory");
  if (disk > 0) weigh(disk, freediskspace(path), "disk");
  return r;
}

bool resourcesallowed(const std::string& command, std::uint64_t memory, std::uint64_t disk, const std::string& path,
                      bool ask) {
  const resourcecheck c = checkresources(memory, disk, path);
  if (c.verdict == resourceverdict::fits) return true;
  messagerequest r;
  r.caption = command;
  if (ask && c.verdict == resourceverdict::overshare) {
    r.kind = msgkind::confirmation;
    r.text = command + ": " + c.reason + ". Go on anyway?";
    r.buttons = mbyes | mbno;
    r.defaultresult = mrno;
    return messagebox(r) == mryes;
  }
  r.kind = msgkind::error;
  r.text = "ERROR: " + command + ": " + c.reason + "; nothing was made.";
  messagebox(r);
  return false;
}

}  // namespace vt::sys
