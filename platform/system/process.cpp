#include "platform/system/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/scripted.h"

namespace vt::sys {

namespace {

bool isexecutable(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool endswithexe(const std::string& s) {
  if (s.size() <= 4) return false;
  std::string tail = s.substr(s.size() - 4);
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".exe";
}

std::vector<std::string> pathfolders() {
  const char* p = std::getenv("PATH");
  std::string path = p ? p : "/usr/local/bin:/usr/bin:/bin";
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t colon = path.find(':', pos);
    if (colon == std::string::npos) colon = path.size();
    // An empty entry would mean the current folder; it is left out on purpose.
    if (colon > pos) out.push_back(path.substr(pos, colon - pos));
    pos = colon + 1;
  }
  return out;
}

// Double fork: the middle process exits at once and is reaped here, so the
// program is adopted by init and never lingers as our zombie. A close-on-exec
// pipe carries errno back when exec fails; it reads end-of-file when exec works.
// Between fork and exec only async-signal-safe calls are made.
bool spawn(const std::string& path, const std::vector<std::string>& args) {
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back(path);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return false;
  pid_t middle = ::fork();
  if (middle == 0) {
    ::close(pipefd[0]);
    pid_t child = ::fork();
    if (child != 0) {
      if (child < 0) {
        int e = errno;
        (void)!::write(pipefd[1], &e, sizeof e);
      }
      ::_exit(child < 0 ? 1 : 0);
    }
    ::setsid();  // its own session: a Ctrl-C aimed at us does not reach it
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);  // ignored ones survive exec
    int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0 && null != 0) {
      ::dup2(null, 0);
      ::close(null);
    }
    ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);  // our other descriptors stay ours
    ::execv(path.c_str(), argv.data());
    int e = errno;
    (void)!::write(pipefd[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(pipefd[1]);
  if (middle < 0) {
    ::close(pipefd[0]);
    return false;
  }
  int status = 0;
  pid_t w;
  do {
    w = ::waitpid(middle, &status, 0);
  } while (w < 0 && errno == EINTR);
  // ECHILD: SIGCHLD is ignored and the middle process was reaped for us.
  bool middleok = (w == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0) || (w < 0 && errno == ECHILD);
  int err = 0;
  ssize_t n;
  do {
    n = ::read(pipefd[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(pipefd[0]);
  return middleok && n == 0;
}

}  // namespace

std::string findprogram(const std::string& name) {
  if (name.empty()) return {};
  std::vector<std::string> tries{name};
  if (endswithexe(name)) tries.push_back(name.substr(0, name.size() - 4));
  if (name.find('\\') != std::string::npos) {  // a path written the Windows way
    std::string slashed = name;
    for (char& c : slashed)
      if (c == '\\') c = '/';
    tries.push_back(slashed);
    if (endswithexe(slashed)) tries.push_back(slashed.substr(0, slashed.size() - 4));
  }
  for (const auto& t : tries) {
    if (t.find('/') != std::string::npos) {
      if (isexecutable(t)) return t;
      continue;
    }
    for (const auto& folder : pathfolders()) {
      std::string candidate = folder + (folder.back() == '/' ? "" : "/") + t;
      if (isexecutable(candidate)) return candidate;
    }
  }
  return {};
}

bool startprogram(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return false;
  std::string path = findprogram(program);
  if (scriptedmode()) {
    recordstart({path.empty() ? program : path, args, false});
    return true;
  }
  return !path.empty() && spawn(path, args);
}

bool opendocument(const std::string& path) {
  if (path.empty()) return false;
  if (scriptedmode()) {
    recordstart({path, {}, true});
    return true;
  }
  std::string opener = findprogram("xdg-open");
  return !opener.empty() && spawn(opener, {path});
}

}  // namespace vt::sys
