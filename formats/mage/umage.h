#pragma once
// Kinemage files for the 3-D viewer Mage: the nodes as balls with labels and
// the ties as vectors (symmetric networks) or arrows, for 1-mode and 2-mode
// networks and grouped and coloured by categorical node attributes. Shared
// with the drawing program; no forms.
//
// Every writer first rescales the coordinates in place into a box from 0 to
// 9 (over all cells; a range below 0.0003 counts as 1) and returns the
// shared status code. A tie is a cell above 0 that is not missing: the
// kinemage has no code for a cell that is not known.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

struct magestyle {
  float ballsize = 0.15f;
  float linewidth = 2;
  float arrowsize = 0.25f;
  float arrowangle = 20;
  std::int32_t fontsize = 20;
};
extern magestyle magesettings;

// The colour of group code g: (g mod 5) of orange, sky, red, sea, yellow.
std::string magecolour(std::int32_t g);

smallint writemage(const std::string& fn, const smatrix& net, smatrix& crd);
// Coordinate rows 1..n are the row nodes, n+1..n+m the column nodes.
smallint writemage2mode(const std::string& fn, const smatrix& net, smatrix& crd);
// One group per attribute column; the attribute matrix needs a row per node.
smallint writemagegroups(const std::string& fn, const smatrix& net, smatrix& crd, const smatrix& attr);

}  // namespace vt
