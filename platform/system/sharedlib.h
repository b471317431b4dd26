#pragma once
// A shared library opened when it is first needed instead of at the
// program's start: every library a program is linked with is loaded,
// relocated and searched at each start, also by runs that never call it.
#include <stdexcept>
#include <string>
#include <utility>

namespace vt::sys {

// Why a library or one of its functions cannot be had.
struct esharedlib : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class sharedlib {
 public:
  // Opened by the first symbol(); kept open for the rest of the run.
  explicit sharedlib(std::string name) : name_(std::move(name)) {}
  sharedlib(const sharedlib&) = delete;
  sharedlib& operator=(const sharedlib&) = delete;
  const std::string& name() const { return name_; }
  // The address of a symbol; throws esharedlib with the loader's reason.
  void* symbol(const char* symbolname);
  template <class F>
  F* function(const char* symbolname) {
    return reinterpret_cast<F*>(symbol(symbolname));
  }

 private:
  std::string name_;
  void* handle_ = nullptr;
};

}  // namespace vt::sys
