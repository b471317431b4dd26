#include "platform/system/sharedlib.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace vt::sys {

namespace {
std::mutex sharedlibmutex;
}

void* sharedlib::symbol(const char* symbolname) {
  std::lock_guard<std::mutex> hold(sharedlibmutex);
  if (!handle_) {
    handle_ = ::dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* why = ::dlerror();
      throw esharedlib("The library " + name_ + " cannot be loaded: " + (why ? why : "unknown reason"));
    }
  }
  ::dlerror();
  void* p = ::dlsym(handle_, symbolname);
  if (!p) {
    const char* why = ::dlerror();
    throw esharedlib("The library " + name_ + " has no " + symbolname + (why ? std::string(": ") + why : ""));
  }
  return p;
}

}  // namespace vt::sys
