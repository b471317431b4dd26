// The data bodies a double matrix reads. Input: the stored datatype (1
// byte), the rows and columns the header would give (1 byte each), then the
// body bytes. A body that does not fit must fail with einouterror.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/ucommon.h"
#include "core/ufile.h"
#include "core/utdmat.h"
#include "tests/fuzz/fuzztargets.h"

int vtfuzz_tdmatbody(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static const std::string fn =
      (std::filesystem::temp_directory_path() / ("vtfuzz-tdmat-" + std::to_string(getpid()) + ".bin")).string();
  {
    std::ofstream out(fn, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 3), static_cast<std::streamsize>(size - 3));
  }
  vt::ufile f;
  if (f.open(fn, 'R') != 0) {
    std::remove(fn.c_str());
    return 0;
  }
  f.dt = static_cast<vt::datatype>(data[0] % vt::datatypecount);
  vt::tdmat m;
  m.nr = data[1];
  m.nc = data[2];
  try {
    m.loadmat(f);
  } catch (const vt::einouterror&) {
  }
  f.closeufile();
  std::remove(fn.c_str());
  return 0;
}

#ifdef VT_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vtfuzz_tdmatbody(data, size);
}
#endif
