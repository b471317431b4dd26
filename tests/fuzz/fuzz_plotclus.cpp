// The cluster-diagram windows' readers: a partition indicator dataset drawn
// (its labels decide the tree) and a bitmap loaded for review. Input: a
// variant byte (bit 0: bitmap, bits 1-2: kind, bit 3: reversed), then for a
// dataset the header as a 16-bit-length piece and the data file, for a
// bitmap the file.
#include <cstdint>

#include "fuzzsupport.h"
#include "platform/forms/application.h"
#include "platform/forms/script.h"
#include "textforms/plotclus.h"
#include "textforms/plotclus2.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::forms::application::ensure();
  vt::forms::resetscript();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  if (variant & 1) {
    vt::TReviewCluster w;
    w.Image1->loadfromfile(vt::fuzz::writescratch("fz.bmp", in.rest()));
    return 0;
  }
  vt::fuzz::writescratch("fz.##h", in.piece());
  const std::string d = vt::fuzz::writescratch("fz.##d", in.rest());
  vt::TPlotCluster& w = vt::plotcluster();
  w.setsize(300, 200);
  vt::drawdendrogram(d.substr(0, d.size() - 4), false, (variant >> 1) & 3, (variant & 8) != 0);
  if (w.tree) {
    // A click on every inner node's point, then back out.
    for (const vt::treenode& n : w.tree->nodes) w.Image1MouseDown(vt::forms::mbleft, n.x, n.y);
    w.Image1MouseDown(vt::forms::mbright, 0, 0);
  }
  w.close();
  w.FormClose();
  return 0;
}
