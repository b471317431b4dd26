#pragma once
// Read-only folders and unreadable files that bind root too. CI runs as
// root, whom permission bits do not stop, so a test of a refused write would
// otherwise test nothing there.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/testsupport.h"

namespace vt::test {

// While it lives, the capabilities that pass over permission bits
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) are out of the calling
// thread's effective set; they are back when it goes. Root still owns the
// files it made, so their owner bits now decide. Nothing changes for a user
// without those capabilities.
class permissionsbind {
 public:
  permissionsbind() {
    if (capabilities(false)) {
      saved_ = data_[0].effective;
      data_[0].effective &= ~mask;
      dropped_ = data_[0].effective != saved_ && capabilities(true);
    }
    binding_ = probe();
  }
  ~permissionsbind() {
    if (!dropped_) return;
    data_[0].effective = saved_;
    capabilities(true);
  }
  permissionsbind(const permissionsbind&) = delete;
  permissionsbind& operator=(const permissionsbind&) = delete;

  // A folder without write permission refuses a new file here.
  bool binding() const { return binding_; }

  // The prefix of a shell command that starts a program which must meet the
  // same bits: for root, setpriv takes the capabilities out of what the
  // program can gain. Empty for any other user.
  static std::string programprefix() {
    if (geteuid() != 0) return {};
    const std::string caps = "-dac_override,-dac_read_search,-fowner";
    return "setpriv --bounding-set " + caps + " --inh-caps " + caps + " ";
  }
  // A program started with programprefix can be refused a write.
  static bool programsbind() {
    tempfolder t("vtperm");
    std::filesystem::path ro = t.path() / "ro";
    std::filesystem::create_directories(ro);
    std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string cmd = programprefix() + "sh -c ': > \"$0\"' '" + (ro / "f").string() + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    bool made = std::filesystem::exists(ro / "f");
    std::filesystem::permissions(ro, std::filesystem::perms::owner_all);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) != 0 && !made;
  }

 private:
  static constexpr __u32 mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

  bool capabilities(bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data_) == 0;
  }
  static bool probe() {
    tempfolder t("vtperm");
    std::filesystem::path ro = t.path() / "ro";
    std::filesystem::create_directories(ro);
    std::filesystem::permissions(ro, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    bool refused = !std::ofstream(ro / "f");
    std::filesystem::permissions(ro, std::filesystem::perms::owner_all);
    return refused;
  }

  __user_cap_data_struct data_[_LINUX_CAPABILITY_U32S_3]{};
  __u32 saved_ = 0;
  bool dropped_ = false;
  bool binding_ = false;
};

}  // namespace vt::test
