// VNA files into the graph, saved and read back. Input: a variant byte
// (bit 0 ignore reflexive ties, bit 1 ignore missing values, bit 2 read
// the second file's node data as attributes, bits 3-4 the scope of the
// save, bit 5 commas), then a piece, the VNA file "fz.vna", and the rest,
// the attribute file "attr.vna".
#include <cstdint>
#include <string>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_vnafiles.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  vt::drawing::tnetworkfilestate s;
  s.ignorereflexive = variant & 1;
  s.ignoremissing = variant & 2;
  const std::string fn = vt::fuzz::writescratch("fz.vna", in.piece());
  s.attributefile = vt::fuzz::writescratch("attr.vna", in.rest());
  vt::drawing::TGraph g;
  g.settings.drawrect = {0, 0, 400, 300};
  if (vt::drawing::loadvna(g, s, fn)) {
    if (variant & 4) vt::drawing::loadvnaattributes(g, s);
    const std::string out = vt::fuzz::scratch() + "/out.vna";
    if (vt::drawing::savevna(g, out, (variant >> 3) & 3, (variant >> 5) & 1)) {
      vt::drawing::TGraph h;
      h.settings.drawrect = g.settings.drawrect;
      vt::drawing::loadvna(h, s, out);
    }
  }
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
