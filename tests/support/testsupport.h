#pragma once
// Small helpers that the test programs share.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <exception>
#include <random>
#include <string>
#include <system_error>
#include <thread>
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

// The messages work shows in a forked child (scripted mode), in order: the
// child's files change, nothing else of it reaches the caller. With a
// limit, the child's writes past that many bytes of a file fail as on a
// full disk (filesizelimit).
inline std::vector<std::string> messagesinchild(const std::function<void()>& work, rlim_t limit = RLIM_INFINITY) {
  const std::string said = inchild([&] {
    const std::size_t before = sys::scriptedhandler().shown.size();
    {
      filesizelimit full;
      if (limit != RLIM_INFINITY) full.on(limit);
      try {
        work();
      } catch (const std::exception& e) {
        sys::scriptedhandler().shown.push_back({});
        sys::scriptedhandler().shown.back().text = std::string("escaped: ") + e.what();
      }
    }
    std::string texts;
    const auto& shown = sys::scriptedhandler().shown;
    for (std::size_t i = before; i < shown.size(); ++i) texts.append(shown[i].text).push_back('\0');
    return texts;
  });
  // Each message ends in a 0; inchild's word of a failed child does not.
  if (!said.empty() && said.back() != '\0') return {said};
  std::vector<std::string> messages;
  for (std::size_t at = 0, end; (end = said.find('\0', at)) != std::string::npos; at = end + 1)
    messages.push_back(said.substr(at, end - at));
  return messages;
}

// A writer killed at any instant: work runs once here (the span it takes),
// then runs times in a forked child killed with SIGKILL at a random instant
// of about that span, before(run) setting each run up and after(run)
// checking what the kill left.
inline void killedatrandom(int runs, unsigned seed, const std::function<bool()>& work,
                           const std::function<void(int)>& before, const std::function<void(int)>& after) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(work());
  const auto span = std::max<long>(
      1, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
  std::mt19937 pick(seed);
  for (int run = 0; run < runs; ++run) {
    before(run);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      (void)!::write(ready[1], "s", 1);
      _exit(work() ? 0 : 1);
    }
    ::close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(pick() % (span + span / 4)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    after(run);
  }
}

// A file's bytes; empty when it cannot be read.
inline std::string readfile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts of the messages shown so far in scripted mode.
// Writes head, then unit repeated to at least bytes bytes, then tail: a
// hostile file of one long line made without holding it.
inline std::string writerepeated(const std::string& path, const std::string& head, const std::string& unit,
                                 std::size_t bytes, const std::string& tail) {
  std::ofstream f(path, std::ios::binary);
  f << head;
  std::string block;
  while (block.size() < (std::size_t{1} << 20)) block += unit;
  for (std::size_t n = 0; n < bytes; n += block.size()) f << block;
  f << tail;
  return path;
}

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
// not a measure of speed. Under the sanitizers every load and store is
// checked and freed memory is held back for a while (256 MB by default), so
// the bounds widen by that much there: a loop that is quadratic still fails.
inline void expectwithinbudget(const std::string& what, const std::function<void()>& f, double seconds,
                               long megabytes) {
  if (sanitized) {
    seconds *= 8;
    megabytes += 256;
  }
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
