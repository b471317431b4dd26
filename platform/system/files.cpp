#include "platform/system/files.h"

#include <fcntl.h>
#include <signal.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace vt::sys {

namespace {

// Letter case folded for ASCII and the Latin-1 letters (two-byte UTF-8 after
// 0xC3), enough for names made on a case-insensitive system.
std::string foldcase(const std::string& s) {
  std::string r = s;
  for (std::size_t i = 0; i < r.size(); ++i) {
    auto c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z') {
      r[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      auto d = static_cast<unsigned char>(r[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return r;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(fs::path(path), ec);
}

// The folder part with its separator ("" for a bare name), and the name part.
void splitpath(const std::string& path, std::string& folder, std::string& name) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder.clear();
    name = path;
  } else {
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
  }
}

}  // namespace

std::string withouttrailingseparator(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string normalizepath(const std::string& path) {
  std::string r = path;
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

std::string resolveexisting(const std::string& path) {
  std::string p = normalizepath(path);
  if (p.empty()) return std::string();
  if (exists(p)) return p;
  std::string folder, name;
  splitpath(p, folder, name);
  if (name.empty()) return std::string();
  std::string want = foldcase(name);
  std::string found;
  int matches = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (foldcase(entry) == want) {
      found = entry;
      ++matches;
    }
  }
  // Two names differing only in case: neither is chosen over the other.
  return matches == 1 ? folder + found : std::string();
}

bool fileexists(const std::string& path) {
  std::string p = resolveexisting(path);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(fs::path(p), ec);
}

bool folderexists(const std::string& path) {
  std::error_code ec;
  std::string p = normalizepath(path);
  return !p.empty() && fs::is_directory(fs::path(p), ec);
}

std::string joinpath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (name.empty()) return folder;
  if (folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

std::string currentfolder() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  return ec ? std::string() : p.string();
}

bool setcurrentfolder(const std::string& path) {
  std::error_code ec;
  fs::current_path(fs::path(normalizepath(path)), ec);
  return !ec;
}

bool createfolder(const std::string& path) {
  std::string p = normalizepath(path);
  if (p.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(p), ec);
  return fs::is_directory(fs::path(p), ec);
}

bool copyfile(const std::string& source, const std::string& target, bool failifexists) {
  std::string src = resolveexisting(source);
  std::string dst = normalizepath(target);
  if (src.empty() || dst.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(src), ec)) return false;
  if (fs::equivalent(fs::path(src), fs::path(dst), ec)) return !failifexists;
  auto opts = failifexists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  return fs::copy_file(fs::path(src), fs::path(dst), opts, ec) && !ec;
}

bool movefile(const std::string& source, const std::string& target) {
  std::string src = resolveexisting(source);
  std::string dst = normalizepath(target);
  if (src.empty() || dst.empty() || exists(dst)) return false;  // never over an existing file
  std::error_code ec;
  fs::rename(fs::path(src), fs::path(dst), ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  // Another file system: copy, then remove the source only when the copy is whole.
  fs::copy(fs::path(src), fs::path(dst), fs::copy_options::recursive, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove_all(fs::path(dst), ignore);
    return false;
  }
  fs::remove_all(fs::path(src), ec);
  return true;
}

bool deletefile(const std::string& path) {
  std::string p = normalizepath(path);
  std::error_code ec;
  if (p.empty() || fs::is_directory(fs::path(p), ec)) return false;
  return fs::remove(fs::path(p), ec);
}

exclusivecreate createfileexclusive(const std::string& path) {
  std::string p = normalizepath(path);
  if (p.empty()) return exclusivecreate::failed;
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? exclusivecreate::exists : exclusivecreate::failed;
  ::close(fd);
  return exclusivecreate::created;
}

bool copyfolder(const std::string& source, const std::string& targetparent) {
  std::string src = withouttrailingseparator(normalizepath(source));
  std::string parent = normalizepath(targetparent);
  std::error_code ec;
  if (src.empty() || parent.empty() || !fs::is_directory(fs::path(src), ec)) return false;
  fs::path target = fs::path(parent) / fs::path(src).filename();
  fs::create_directories(fs::path(parent), ec);
  if (ec) return false;
  fs::copy(fs::path(src), target, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return !ec;
}

std::string linkedfile(const std::string& path) {
  std::string p = normalizepath(path);
  // As the system follows them, 40 links at most (a loop is left as it is).
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (p.empty() || ::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) return p;
    to.resize(static_cast<std::size_t>(n));
    if (to[0] == '/') {
      p = to;
    } else {
      std::string folder, name;
      splitpath(p, folder, name);
      p = folder + to;
    }
  }
  return p;
}

namespace {

// Whether the calling thread holds capability cap in its effective set.
bool effectivecapability(unsigned cap) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0 || cap / 32 >= _LINUX_CAPABILITY_U32S_3) return false;
  return (data[cap / 32].effective & (1u << (cap % 32))) != 0;
}

// Whether the inode flags of path (a file or a folder) forbid removing or
// replacing its entries: append-only or immutable. False where the file
// system keeps no such flags.
bool fixedentries(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (folder ? O_DIRECTORY : O_NOFOLLOW));
  if (fd < 0) return false;
  int flags = 0;
  const bool known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  ::close(fd);
  return known && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
}

}  // namespace

bool fixedfolder(const std::string& path) {
  std::string folder, name;
  splitpath(linkedfile(path), folder, name);
  return fixedentries(folder.empty() ? std::string(".") : folder, true);
}

int replacerefusal(const std::string& path) {
  const std::string p = linkedfile(path);
  struct stat st {};
  const int why = errno;
  if (p.empty()) return 0;
  std::string folder, name;
  splitpath(p, folder, name);
  const std::string dirpath = folder.empty() ? std::string(".") : folder;
  // An append-only or immutable folder lets a temporary file in but never
  // out again: the rename (and the removal of what is left) would fail.
  if (fixedentries(dirpath, true)) {
    errno = why;
    return EPERM;
  }
  if (::stat(p.c_str(), &st) != 0) {
    // Links that name each other never reach a file to write.
    const int refusal = errno == ELOOP ? ELOOP : 0;
    errno = why;
    return refusal;
  }
  if (S_ISDIR(st.st_mode)) {
    errno = why;
    return EISDIR;  // a folder standing in the file's place
  }
  // The effective ids and capabilities decide, as they do for an open; an
  // immutable file answers EPERM. A read-only file system refuses the
  // rename itself, with its own reason.
  int refusal = 0;
  if (::faccessat(AT_FDCWD, p.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
    refusal = ewriteprotected;
  // In a sticky folder (a shared one) only the file's owner, the folder's
  // owner or a holder of CAP_FOWNER may rename over the file, whatever its
  // bits let others do.
  struct stat dir {};
  if (refusal == 0 && ::stat(dirpath.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) != 0 && st.st_uid != ::geteuid() &&
      dir.st_uid != ::geteuid() && !effectivecapability(CAP_FOWNER))
    refusal = EPERM;
  // An append-only file may grow but is never replaced.
  if (refusal == 0 && S_ISREG(st.st_mode) && fixedentries(p, false)) refusal = EPERM;
  errno = why;
  return refusal;
}

bool writeprotected(const std::string& path) { return replacerefusal(path) == ewriteprotected; }

std::string errortext(int e) {
  if (e == ewriteprotected) return "it is write-protected";
  return std::strerror(e);
}

bool replacefile(const std::string& source, const std::string& target) {
  // Through a symbolic link the file it names is replaced; the link stays.
  const std::string src = normalizepath(source), dst = linkedfile(target);
  if (const int refusal = replacerefusal(dst); refusal != 0) {
    errno = refusal;
    return false;
  }
  struct stat old {
  }, fresh{};
  if (::stat(dst.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::stat(src.c_str(), &fresh) == 0 &&
      (fresh.st_mode & 07777) != (old.st_mode & 07777) && ::chmod(src.c_str(), old.st_mode & 07777) != 0)
    return false;  // errno tells why
  std::error_code ec;
  fs::rename(fs::path(src), fs::path(dst), ec);
  if (ec) errno = ec.value();  // the reason, for the caller's message
  return !ec;
}

namespace {

constexpr off_t largefile = off_t{8} << 20;

// Work on named files left to a helper thread, one file after another: the
// last names of replaced large files, removed (freeing a large file's pages
// and blocks takes the file system tens of milliseconds that the caller
// need not wait for), and the writeback of finished temporary files. The
// helper opens what it works on by name, so a file renamed or removed
// before its turn is simply passed over; everything queued is done before
// the program ends.
class filehelper {
 public:
  explicit filehelper(void (*act)(const std::string&)) : act_(act) {}
  ~filehelper() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      ending_ = true;
    }
    wake_.notify_all();
    if (helper_.joinable()) helper_.join();
  }
  filehelper(const filehelper&) = delete;
  filehelper& operator=(const filehelper&) = delete;
  void add(std::string path) {
    std::unique_lock<std::mutex> lock(mu_);
    if (!helper_.joinable()) {
      try {
        helper_ = std::thread([this] { loop(); });
      } catch (const std::system_error&) {
        // No helper thread: the work is done now instead.
        lock.unlock();
        act_(path);
        return;
      }
    }
    paths_.push_back(std::move(path));
    wake_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mu_);
    idle_.wait(lock, [&] { return paths_.empty() && !busy_; });
  }
  // While held, nothing queued is begun.
  void hold() {
    std::lock_guard<std::mutex> lock(mu_);
    ++held_;
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      --held_;
    }
    wake_.notify_all();
  }

 private:
  void loop() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      wake_.wait(lock, [&] { return ending_ || (!paths_.empty() && held_ == 0); });
      if (paths_.empty()) return;
      const std::string path = std::move(paths_.front());
      paths_.pop_front();
      busy_ = true;
      lock.unlock();
      act_(path);
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }
  void (*act_)(const std::string&);
  std::mutex mu_;
  std::condition_variable wake_, idle_;
  std::deque<std::string> paths_;
  bool ending_ = false, busy_ = false;
  int held_ = 0;
  std::thread helper_;
};

filehelper& oldfiles() {
  static filehelper q([](const std::string& path) { ::unlink(path.c_str()); });
  return q;
}

// A file's dirty pages sent to the disk without waiting for them: the
// rename of a file over an existing one makes the file system allocate and
// start writing all of them inside the rename.
filehelper& writebacks() {
  static filehelper q([](const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // renamed or removed meanwhile: nothing left to do early
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
  });
  return q;
}

}  // namespace

namespace {

std::atomic<std::uint64_t> tempcounter{0};

std::string pidpart() { return std::to_string(::getpid()) + "-" + std::to_string(++tempcounter); }

// "<pid>-<n>" at the start of s: the writer's process id, or 0 when s is not
// of that form.
long writerof(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == 0 || i > 9 || i + 1 >= s.size() || s[i] != '-') return 0;
  for (std::size_t j = i + 1; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return 0;
  return std::strtol(s.c_str(), nullptr, 10);
}

}  // namespace

std::string tempbeside(const std::string& target) { return linkedfile(target) + ".~" + pidpart(); }

bool processalive(long pid) {
  if (pid <= 0) return false;
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void removestaletemps(const std::string& target) {
  std::string folder, name;
  splitpath(linkedfile(target), folder, name);
  if (name.empty()) return;
  std::vector<std::string> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec), end; !ec && it != end;
       it.increment(ec))
    entries.push_back(it->path().filename().string());
  removestaletemps(target, entries, {});
}

void removestaletemps(const std::string& target, const std::vector<std::string>& entries,
                      const std::vector<std::string>& kept) {
  const std::string t = linkedfile(target);
  std::string folder, name;
  splitpath(t, folder, name);
  if (name.empty()) return;
  const std::string stem = name + ".~";
  for (const std::string& entry : entries) {
    if (entry.size() <= stem.size() || entry.compare(0, stem.size(), stem) != 0) continue;
    if (std::find(kept.begin(), kept.end(), entry) != kept.end()) continue;
    std::string rest = entry.substr(stem.size());
    if (rest.compare(0, 3, "old") == 0) rest.erase(0, 3);
    // The rollback journal of a database written under a temporary name.
    const std::string journal = "-journal";
    if (rest.size() > journal.size() && rest.compare(rest.size() - journal.size(), journal.size(), journal) == 0)
      rest.erase(rest.size() - journal.size());
    const long pid = writerof(rest);
    if (pid != 0 && !processalive(pid)) ::unlink((folder + entry).c_str());
  }
}

long tempwriter(const std::string& target, const std::string& entry) {
  std::string folder, name;
  splitpath(normalizepath(target), folder, name);
  const std::string stem = name + ".~";
  if (name.empty() || entry.size() <= stem.size() || entry.compare(0, stem.size(), stem) != 0) return 0;
  std::string rest = entry.substr(stem.size());
  if (rest.compare(0, 3, "old") == 0) rest.erase(0, 3);
  return writerof(rest);
}

bool replacefilereleasing(const std::string& source, const std::string& target) {
  const std::string dst = linkedfile(target);
  struct stat st {};
  if (::lstat(dst.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size >= largefile) {
    // A second name keeps the old file's storage through the rename, which
    // stays the one atomic step; without hard links it is the plain rename.
    const std::string old = dst + ".~old" + pidpart();
    if (::link(dst.c_str(), old.c_str()) == 0) {
      if (replacefile(source, target)) {
        oldfiles().add(old);
        return true;
      }
      ::unlink(old.c_str());
      return false;
    }
  }
  return replacefile(source, target);
}

std::string keepold(const std::string& target) {
  const std::string dst = linkedfile(target);
  struct stat st {};
  if (::lstat(dst.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::string();
  std::string old = dst + ".~old" + pidpart();
  return ::link(dst.c_str(), old.c_str()) == 0 ? old : std::string();
}

bool putback(const std::string& old, const std::string& target) {
  return ::rename(old.c_str(), linkedfile(target).c_str()) == 0;
}

void dropold(const std::string& old) {
  struct stat st {};
  if (::lstat(old.c_str(), &st) == 0 && st.st_nlink == 1 && st.st_size >= largefile) oldfiles().add(old);
  else ::unlink(old.c_str());
}

void waitforreplacedfiles() {
  writebacks().wait();
  oldfiles().wait();
}

replacedfileshold::replacedfileshold() { oldfiles().hold(); }

replacedfileshold::~replacedfileshold() { oldfiles().release(); }

void startwriteback(const std::string& path) {
  const std::string p = normalizepath(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= largefile) writebacks().add(p);
}

// A full disk shows at the write, or only at close (delayed allocation,
// network files).
bool writewhole(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  int failure = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;  // no byte taken: no room for it
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && failure == 0) failure = errno;
  errno = failure;
  return failure == 0;
}

bool writefilereplacing(const std::string& path, const std::string& bytes) {
  const std::string target = normalizepath(path);
  removestaletemps(target);
  const std::string tmp = tempbeside(target);
  if (writewhole(tmp, bytes) && replacefile(tmp, target)) return true;
  const int why = errno;
  ::unlink(tmp.c_str());
  errno = why;
  return false;
}

std::vector<std::string> listfolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  std::string p = normalizepath(path);
  for (fs::directory_iterator it(p.empty() ? fs::path(".") : fs::path(p), ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vt::sys
