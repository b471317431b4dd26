#include "drawing/model/vs_xml.h"

#include <algorithm>

#include <charconv>
#include <cstdio>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "drawing/model/ushape.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/datapacket.h"

namespace vt::drawing {

namespace {

// name, or name_2, name_3, ... when a field of that name exists already.
std::string vsxml_uniquename(const data::tclientdataset& ds, const std::string& name) {
  const std::string base = name.empty() ? std::string("Field") : name;
  std::string candidate = base;
  for (std::int32_t k = 2; ds.fieldindex(candidate) >= 0; ++k) candidate = base + "_" + std::to_string(k);
  return candidate;
}

// An unknown value as unknown, "?", never as the code held for it.
std::string vsxml_floattext(float x) {
  if (ismissing(x)) return "?";
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// The fixed names are reserved first, so a column never takes one.
std::vector<std::string> vsxml_columns(const std::vector<std::string>& fixedbefore,
                                       const std::vector<std::string>& columns,
                                       const std::vector<std::string>& fixedafter) {
  data::tclientdataset names;
  for (const auto& f : fixedbefore) names.addfielddef(f, data::fieldkind::text);
  for (const auto& f : fixedafter) names.addfielddef(f, data::fieldkind::text);
  std::vector<std::string> out;
  for (const auto& c : columns) {
    out.push_back(vsxml_uniquename(names, c));
    names.addfielddef(out.back(), data::fieldkind::text);
  }
  return out;
}

const std::vector<std::string> vsxml_nodefixed = {"X_Coord",      "Y_Coord",      "Color",        "Shape",
                                                  "Size",         "Caption_Text", "Caption_Size", "Caption_Color",
                                                  "Caption_Font", "Rim_Color",    "Rim_Size",     "Active"};
const std::vector<std::string> vsxml_tiefixed = {"Color", "Size", "Active"};

}  // namespace

std::string xmlcolortext(tcolorref c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  return buf;
}

void buildnodesdataset(const TGraph& g, bool onlyavailable, data::tclientdataset& ds) {
  using data::fieldkind;
  ds.clearfielddefs();
  std::vector<std::string> attribs;
  for (std::size_t a = 1; a < g.alist.size(); ++a) attribs.push_back(g.alist[a]);
  const std::vector<std::string> columns = vsxml_columns({"ID"}, attribs, vsxml_nodefixed);
  ds.addfielddef("ID", fieldkind::text, 25);
  for (const auto& c : columns) ds.addfielddef(c, fieldkind::text, 25);
  ds.addfielddef("X_Coord", fieldkind::integer);
  ds.addfielddef("Y_Coord", fieldkind::integer);
  ds.addfielddef("Color", fieldkind::text, 16);
  ds.addfielddef("Shape", fieldkind::text, 25);
  ds.addfielddef("Size", fieldkind::integer);
  ds.addfielddef("Caption_Text", fieldkind::text, 25);
  ds.addfielddef("Caption_Size", fieldkind::integer);
  ds.addfielddef("Caption_Color", fieldkind::text, 16);
  ds.addfielddef("Caption_Font", fieldkind::text, 40);
  ds.addfielddef("Rim_Color", fieldkind::text, 16);
  ds.addfielddef("Rim_Size", fieldkind::integer);
  ds.addfielddef("Active", fieldkind::boolean);
  ds.createdataset();
  for (std::int32_t i = 1; i <= g.np; ++i) {
    const tnode& p = g.node(i);
    if (onlyavailable && !p.available()) continue;
    ds.append();
    // Position 0 is "ID": the graph's own value, else the key.
    const std::string id = trimcontrols(g.attribute(i, 0));
    ds.settext("ID", id.empty() && g.alist.empty() ? p.key() : id);
    for (std::size_t c = 0; c < columns.size(); ++c)
      ds.settext(columns[c], trimcontrols(g.attribute(i, static_cast<std::int32_t>(c + 1))));
    ds.setvalue("X_Coord", std::int64_t{p.x});
    ds.setvalue("Y_Coord", std::int64_t{p.y});
    ds.settext("Color", xmlcolortext(p.color));
    ds.settext("Shape", shapename(p.shape));
    ds.setvalue("Size", std::int64_t{p.size});
    ds.settext("Caption_Text", p.labeltext);
    ds.setvalue("Caption_Size", std::int64_t{p.font.size});
    ds.settext("Caption_Color", xmlcolortext(p.font.color));
    // The model keeps no font name per node: every label uses the canvas font.
    ds.settext("Caption_Font", "Arial");
    ds.settext("Rim_Color", xmlcolortext(p.rimcolor));
    ds.setvalue("Rim_Size", std::int64_t{p.rimsize});
    ds.setvalue("Active", p.available());
    ds.post();
  }
  ds.first();
}

void buildtiesdataset(const TGraph& g, std::int32_t scope, data::tclientdataset& ds) {
  using data::fieldkind;
  ds.clearfielddefs();
  // The relations are the first nr names (the list may keep names past
  // them); the last of those is left out when it begins with "*", as the
  // VNA writer leaves out the counting relation it is.
  std::int32_t rels = std::clamp<std::int32_t>(g.nr, 0, static_cast<std::int32_t>(g.rlist.size()));
  if (rels > 0 && !g.rlist[static_cast<std::size_t>(rels - 1)].empty() &&
      g.rlist[static_cast<std::size_t>(rels - 1)][0] == '*')
    --rels;
  const std::vector<std::string> columns =
      vsxml_columns({"ID", "From_Node", "To_Node"}, std::vector<std::string>(g.rlist.begin(), g.rlist.begin() + rels),
                    vsxml_tiefixed);
  ds.addfielddef("ID", fieldkind::text, 25);
  ds.addfielddef("From_Node", fieldkind::text, 25);
  ds.addfielddef("To_Node", fieldkind::text, 25);
  for (const auto& c : columns) ds.addfielddef(c, fieldkind::text, 25);
  ds.addfielddef("Color", fieldkind::text, 16);
  ds.addfielddef("Size", fieldkind::integer);
  ds.addfielddef("Active", fieldkind::boolean);
  ds.createdataset();
  for (std::int32_t k = 1; k <= g.nl; ++k) {
    const TLink& l = g.link(k);
    const bool ends = g.nodeavail(l.f) && g.nodeavail(l.t);
    const bool admitted = scope == 0 || (scope == 1 && ends) || (scope == 3 && g.linkavail(k));
    if (!admitted) continue;
    ds.append();
    ds.settext("ID", "");
    ds.settext("From_Node", g.validnode(l.f) ? g.node(l.f).key() : std::string());
    ds.settext("To_Node", g.validnode(l.t) ? g.node(l.t).key() : std::string());
    for (std::int32_t r = 1; r <= rels; ++r)
      ds.settext(columns[static_cast<std::size_t>(r - 1)], vsxml_floattext(l.getweight(r)));
    ds.settext("Color", xmlcolortext(l.color));
    ds.setvalue("Size", std::int64_t{l.size});
    ds.setvalue("Active", g.linkavail(k));
    ds.post();
  }
  ds.first();
}

bool savenodesxml(const TGraph& g, const std::string& fn, bool onlyavailable, std::string* why) {
  try {
    data::tclientdataset ds;
    buildnodesdataset(g, onlyavailable, ds);
    data::savetoxml(ds, fn);
    return true;
  } catch (const data::dataseterror& e) {
    if (why) *why = e.what();
    return false;
  }
}

bool savetiesxml(const TGraph& g, const std::string& fn, std::int32_t scope, std::string* why) {
  try {
    data::tclientdataset ds;
    buildtiesdataset(g, scope, ds);
    data::savetoxml(ds, fn);
    return true;
  } catch (const data::dataseterror& e) {
    if (why) *why = e.what();
    return false;
  }
}

}  // namespace vt::drawing
