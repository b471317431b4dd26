// The data bodies a double matrix reads. Input: the stored datatype (1
// byte), the rows and columns the header would give (1 byte each), then the
// body bytes. A body that does not fit must fail with einouterror.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/matrices/utdmat.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  vt::fuzz::resetstate();
  vt::fuzz::clearscratch();
  const std::string fn = vt::fuzz::writescratch("fz.bin", data + 3, size - 3);
  vt::ufile f;
  if (f.open(fn, 'R') != 0) return 0;
  f.dt = static_cast<vt::datatype>(data[0] % vt::datatypecount);
  vt::tdmat m;
  m.nr = data[1];
  m.nc = data[2];
  try {
    m.loadmat(f);
  } catch (const vt::einouterror&) {
  }
  f.closeufile();
  return 0;
}
