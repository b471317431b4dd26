#pragma once
// Node symbols, the colour numbers of the drawing model and the two small
// tables that turn an attribute value's rank into a colour or a shape.
//
// Colours are the system's 32-bit colour numbers: 0x00BBGGRR (red in the
// low byte) for plain colours, the top byte 0xFF with a system colour index
// in the low byte for the desktop's colours (the highlight colour of new
// nodes). displaycolor maps them to plain colours from a fixed table when
// painted, so pictures do not depend on the desktop.
#include <array>
#include <cstdint>
#include <string>

namespace vt::drawing {

using tcolorref = std::uint32_t;

namespace colors {
constexpr tcolorref black = 0x000000, maroon = 0x000080, green = 0x008000, olive = 0x008080, navy = 0x800000,
                    purple = 0x800080, teal = 0x808000, gray = 0x808080, silver = 0xC0C0C0, red = 0x0000FF,
                    lime = 0x00FF00, yellow = 0x00FFFF, blue = 0xFF0000, fuchsia = 0xFF00FF, aqua = 0xFFFF00,
                    white = 0xFFFFFF;
constexpr tcolorref systemflag = 0xFF000000u;
constexpr tcolorref highlight = systemflag | 13u;  // the system highlight colour
constexpr tcolorref window = systemflag | 5u;
constexpr tcolorref windowtext = systemflag | 8u;
constexpr tcolorref btnface = systemflag | 15u;
}  // namespace colors

// The plain colour (0x00BBGGRR) to paint for a colour number.
tcolorref displaycolor(tcolorref c);
// Six upper-case hexadecimal digits red, green, blue of the painted colour.
std::string colortohex(tcolorref c);

enum tshape : std::int32_t {
  shnoshape,
  shcircle,
  shsquare,
  shuptriangle,
  shbox,
  shdowntriangle,
  shcirclebox,
  shdiamond,
  shplus,
  shthing,
  shroundedsquare
};
constexpr std::int32_t shapecount = 11;
// "No Shape", "Circle", ... as the shape dialogs list them; "" out of range.
std::string shapename(tshape s);
// Out-of-range ordinals (from a file) read as the default rounded square.
tshape shapefromordinal(std::int32_t k);

// 19 entries, 0 to 18, changed for the rest of the run by the palette dialog.
std::array<tcolorref, 19>& partitionpalette();
void resetpartitionpalette();
// Entry k mod 18: node groups use entries 0 to 17 (rank 18 wraps to silver).
tcolorref partitioncolor(std::int32_t k);
// The 11 shapes in enumeration order; value number k takes entry k mod 11.
const std::array<tshape, shapecount>& shapetable();
tshape shapeforvalue(std::int32_t k);

}  // namespace vt::drawing
