#pragma once
// The displayed network's nodes (attributes and looks) and ties (values and
// looks) as two client-dataset XML data packets that other programs read.
// Field names are unique ignoring letter case: an attribute or relation
// whose name is taken by a fixed field or an earlier column gets "_2",
// "_3", ... appended. Colours are six hexadecimal digits, red, green and
// blue from the colour number's low three bytes (system colours too, so
// the highlight colour writes "0D0000").
#include <cstdint>
#include <string>

#include "drawing/model/utgraph2.h"

namespace vt::data {
class tclientdataset;
}

namespace vt::drawing {

// The colour number's low bytes as "RRGGBB", upper case.
std::string xmlcolortext(tcolorref c);

// "ID", the further attributes, "X_Coord", "Y_Coord", "Color", "Shape",
// "Size", "Caption_Text", "Caption_Size", "Caption_Color", "Caption_Font",
// "Rim_Color", "Rim_Size", "Active"; one record per node in node order
// (only the available ones when onlyavailable).
void buildnodesdataset(const TGraph& g, bool onlyavailable, data::tclientdataset& ds);
// "ID" (empty), "From_Node", "To_Node", one field per relation (the first
// nr names) but a last one whose name begins with "*" (the counting
// relation a VNA file's reading adds; a name that is no XML name is kept in
// the packet's fieldname), "Color", "Size", "Active"; one record per
// link the scope admits: 0 every link, 1 both ends available, 3 available
// links, any other none. A relation the link holds no value for writes 0.
void buildtiesdataset(const TGraph& g, std::int32_t scope, data::tclientdataset& ds);

// Attribute values are written without the blanks that pad numbers for sorting.
// Each saves its table; false when it cannot be written, and why, when
// given, receives the reason.
bool savenodesxml(const TGraph& g, const std::string& fn, bool onlyavailable, std::string* why = nullptr);
bool savetiesxml(const TGraph& g, const std::string& fn, std::int32_t scope, std::string* why = nullptr);

}  // namespace vt::drawing
