// The drawing program's readers of networks, 2-mode networks, attributes
// and coordinates, into one graph. Input: a variant byte (modulo 5: 0 a DL
// network, 1 a 2-mode DL file, 2 a DL network then DL attributes, 3 a DL
// network then DL coordinates, 4 a dataset pair as a network and then as a
// 2-mode network), then a piece and the rest: for 0 to 3 the network file
// "fz.txt" and the second file "second.txt"; for 4 the header "fz.##h" and
// the data "fz.##d".
#include <cstdint>
#include <string>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte() % 5;
  vt::drawing::tnetworkfilestate s;
  vt::drawing::TGraph g;
  g.settings.drawrect = {0, 0, 400, 300};
  bool hascoords = false;
  if (variant == 4) {
    const std::string h = vt::fuzz::writescratch("fz.##h", in.piece());
    vt::fuzz::writescratch("fz.##d", in.rest());
    s.networkfile = h;
    vt::drawing::loadnetworkfile(g, s, hascoords, 1, 0.0001, 1E36);
    vt::drawing::load2modedataset(g, s);
  } else {
    s.networkfile = vt::fuzz::writescratch("fz.txt", in.piece());
    const std::string second = vt::fuzz::writescratch("second.txt", in.rest());
    s.attributefile = s.coordinatesfile = second;
    if (variant == 1) {
      vt::drawing::load2modefile(g, s, 3);
    } else {
      vt::drawing::loadnetworkfile(g, s, hascoords, 3, 0.0001, 1E36);
      if (variant == 2) vt::drawing::loadattributefile(g, s, 3);
      if (variant == 3) vt::drawing::loadcoordinates(g, s, 3);
    }
  }
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
