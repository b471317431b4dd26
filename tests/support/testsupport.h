#pragma once
// Small helpers that the test programs share.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/system/messages.h"

// A condition the test needs but cannot make here ends it: a skip on a
// developer's machine, a failure in CI (VT_CI set), whose set-up must make it.
#define VT_NEEDS(cond, why)                                                            \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      if (std::getenv("VT_CI")) GTEST_FAIL() << (why) << "; CI's set-up must make it"; \
      GTEST_SKIP() << (why);                                                           \
    }                                                                                  \
  } while (0)

namespace vt::test {

// Keeps an environment variable for the length of a scope; with a value (or
// nullptr to unset) it also changes it for that scope.
class envguard {
 public:
  explicit envguard(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  envguard(const char* name, const char* value) : envguard(name) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~envguard() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  envguard(const envguard&) = delete;
  envguard& operator=(const envguard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh folder under the temporary folder, removed with everything in it.
class tempfolder {
 public:
  explicit tempfolder(const std::string& stem = "vttest") {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~tempfolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  tempfolder(const tempfolder&) = delete;
  tempfolder& operator=(const tempfolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A full disk, as the writer sees it: while on(bytes) holds, writes that
// would take a file past that size fail (EFBIG, SIGXFSZ ignored). Restored
// at the end of the scope.
class filesizelimit {
 public:
  filesizelimit() {
    oldsignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
  }
  void on(rlim_t bytes) {
    rlimit r = old_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~filesizelimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldsignal_);
  }
  filesizelimit(const filesizelimit&) = delete;
  filesizelimit& operator=(const filesizelimit&) = delete;

 private:
  rlimit old_{};
  void (*oldsignal_)(int) = nullptr;
};

// A process id that is surely not running: one above the highest the system
// gives. For the temporary files of a killed writer.
inline long deadprocessid() {
  long dead = 4194305;
  if (std::ifstream in("/proc/sys/kernel/pid_max"); in >> dead) ++dead;
  return dead;
}

// What f returns, run in a forked child whose limits and state end with it;
// "the child failed" when it does not end normally.
inline std::string inchild(const std::function<std::string()>& f) {
  int fds[2];
  if (::pipe(fds) != 0) return "the child failed: no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string said = f();
    const ssize_t n = ::write(fds[1], said.data(), said.size());
    ::_exit(n == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string said;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child failed";
  return said;
}

// A file's bytes; empty when it cannot be read.
inline std::string readfile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts of the messages shown so far in scripted mode.
inline std::vector<std::string> shownmessages() {
  std::vector<std::string> t;
  for (const auto& r : sys::scriptedhandler().shown) t.push_back(r.text);
  return t;
}

// Built with AddressSanitizer, whose allocator and shadow memory change what
// a process holds and how much address space it needs.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitized = true;
#else
inline constexpr bool sanitized = false;
#endif
#else
inline constexpr bool sanitized = false;
#endif

// The peak resident memory of the process so far, in MB: a hostile input
// must leave it about where it was.
inline long peakmegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

// A memory figure of /proc/self/status in MB: "VmRSS" now, "VmHWM" its peak;
// -1 where it is not to be had.
inline long procmegabytes(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::atol(line.c_str() + field.size() + 1) / 1024;
  return -1;
}

// Starts the peak ("VmHWM") over from what the process holds now, so the
// next peak is one case's own however much earlier tests took; false where
// the system cannot.
inline bool resetpeakmemory() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

// The processor time this process has used, in seconds: unlike the clock
// on the wall it hardly grows when other programs load the machine.
inline double processseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs f and expects it to use less than seconds of processor time and to
// raise the peak memory by less than megabytes (measured from here where
// the system lets the peak start over, else over the process's peak so
// far). For hostile inputs that once took far more: the bounds are meant to
// be generous, a guard against a quadratic loop or an early allocation,
// not a measure of speed.
inline void expectwithinbudget(const std::string& what, const std::function<void()>& f, double seconds,
                               long megabytes) {
  const bool peakfromhere = resetpeakmemory();
  const long before = peakfromhere ? procmegabytes("VmRSS") : peakmegabytes();
  const double start = processseconds();
  f();
  const double took = processseconds() - start;
  const long grew = (peakfromhere ? procmegabytes("VmHWM") : peakmegabytes()) - before;
  EXPECT_LT(took, seconds) << what;
  EXPECT_LT(grew, megabytes) << what;
  if (std::getenv("VT_BUDGETLOG")) std::fprintf(stderr, "%s: %.2f s, %ld MB\n", what.c_str(), took, grew);
}

}  // namespace vt::test
