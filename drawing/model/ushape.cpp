#include "drawing/model/ushape.h"

#include <cstdio>

namespace vt::drawing {

namespace {

// The desktop colours by system colour index (0 to 30), as a default
// desktop shows them.
constexpr std::array<tcolorref, 31> ushape_systemcolors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0xF0F0F0, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

constexpr std::array<tcolorref, 19> ushape_initialpalette = {
    colors::silver, colors::red,    colors::blue,   colors::black, colors::gray,   colors::fuchsia, colors::green,
    colors::lime,   colors::aqua,   colors::yellow, colors::gray,  colors::maroon, colors::navy,    colors::olive,
    colors::purple, colors::silver, colors::teal,   colors::white, colors::silver};

constexpr std::array<tshape, shapecount> ushape_table = {shnoshape, shcircle,       shsquare,       shuptriangle,
                                                         shbox,     shdowntriangle, shcirclebox,    shdiamond,
                                                         shplus,    shthing,        shroundedsquare};

const char* const ushape_names[shapecount] = {"No Shape", "Circle",        "Square",        "Up Triangle",
                                              "Box",      "Down Triangle", "Circle-in-Box", "Diamond",
                                              "Plus",     "Thing",         "Rounded Square"};

std::int32_t ushape_mod(std::int32_t k, std::int32_t m) { return ((k % m) + m) % m; }

}  // namespace

tcolorref displaycolor(tcolorref c) {
  if ((c & colors::systemflag) == colors::systemflag) {
    const tcolorref k = c & 0xFFu;
    return k < ushape_systemcolors.size() ? ushape_systemcolors[k] : colors::black;
  }
  return c & 0xFFFFFFu;
}

std::string colortohex(tcolorref c) {
  const tcolorref d = displaycolor(c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", d & 0xFFu, (d >> 8) & 0xFFu, (d >> 16) & 0xFFu);
  return buf;
}

std::string shapename(tshape s) {
  const auto k = static_cast<std::int32_t>(s);
  return k >= 0 && k < shapecount ? ushape_names[k] : "";
}

tshape shapefromordinal(std::int32_t k) { return k >= 0 && k < shapecount ? static_cast<tshape>(k) : shroundedsquare; }

std::array<tcolorref, 19>& partitionpalette() {
  static std::array<tcolorref, 19> p = ushape_initialpalette;
  return p;
}

void resetpartitionpalette() { partitionpalette() = ushape_initialpalette; }

tcolorref partitioncolor(std::int32_t k) { return partitionpalette()[static_cast<std::size_t>(ushape_mod(k, 18))]; }

const std::array<tshape, shapecount>& shapetable() { return ushape_table; }

tshape shapeforvalue(std::int32_t k) { return ushape_table[static_cast<std::size_t>(ushape_mod(k, shapecount))]; }

}  // namespace vt::drawing
