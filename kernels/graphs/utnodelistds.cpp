#include "kernels/graphs/utnodelistds.h"

#include "textio/ulogfile.h"

namespace vt {

void tnodelistds::displaymat(textfile& t, std::int32_t width, std::int32_t decimals) const {
  writematrix(t, *this, -1, width, decimals, 1, "0", ".");
}

}  // namespace vt
