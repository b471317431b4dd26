// Node attributes (one text per node and attribute) and the styling that
// turns an attribute into colours, shapes, sizes or labels.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <unordered_map>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utvec.h"
#include "drawing/model/utgraph2.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/datapacket.h"

namespace vt::drawing {

namespace {

const std::string utgraph2attribs_none;

// A number, or a missing value, which leaves a column of measures numeric.
bool utgraph2attribs_numeric(const std::string& s) {
  const std::string t = trimcontrols(s);
  return ismissingstr(t) || isnumeric(t);
}

// The value of a numeric text; 0 for any other (a missing word included,
// which would otherwise read as 1E38 and swamp the scale).
extended utgraph2attribs_number(const std::string& s) {
  const std::string t = trimcontrols(s);
  if (!isnumeric(t)) return 0;
  extended v = 0;
  strtoextended(t, v, false, 0);
  return v;
}

// The value of a numeric text below 1E37; false for any other, so an
// unknown value ("?", a word) is never taken for a number on the picture.
bool utgraph2attribs_known(const std::string& s, extended& v) {
  const std::string t = trimcontrols(s);
  if (!isnumeric(t)) return false;
  v = 0;
  strtoextended(t, v, false, 0);
  return v < 1E37L;
}

// The position of name in alist, -1 when absent.
std::int32_t utgraph2attribs_find(const std::vector<std::string>& alist, const std::string& name) {
  const auto it = std::find(alist.begin(), alist.end(), name);
  return it == alist.end() ? -1 : static_cast<std::int32_t>(it - alist.begin());
}

// Every available node's value of attribute a is a number.
bool utgraph2attribs_allnumeric(const TGraph& g, std::int32_t a) {
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).available() && !utgraph2attribs_numeric(g.attribute(i, a))) return false;
  return true;
}

}  // namespace

const std::string& TGraph::attribute(std::int32_t i, std::int32_t a) const {
  if (!validnode(i) || a < 0) return utgraph2attribs_none;
  const auto& v = node(i).attribs;
  return static_cast<std::size_t>(a) < v.size() ? v[static_cast<std::size_t>(a)] : utgraph2attribs_none;
}

bool TGraph::knownattribute(std::int32_t i, std::int32_t a) const {
  return !ismissingstr(trimcontrols(attribute(i, a)));
}

std::int32_t TGraph::GetAttributePosition(const std::string& name, bool createifnotfound) {
  const std::int32_t a = utgraph2attribs_find(alist, name);
  return a < 0 && createifnotfound ? AppendAttributeName(name) : a;
}

std::int32_t TGraph::AppendAttributeName(const std::string& name) {
  alist.push_back(name);
  return static_cast<std::int32_t>(alist.size()) - 1;
}

namespace {

// The vector's text of value i; a nonzero number its three decimals would
// show as zero (a measure of data in small units) keeps its digits in
// exponent form instead.
std::string utgraph2attribs_formatted(const tvec& attr, std::int32_t i) {
  std::string s = attr.formatted(i);
  if (s.find("0.000") == std::string::npos || s.find_first_of("123456789") != std::string::npos) return s;
  const extended x = attr.fget(i);  // a number: its text shows one
  if (x != 0 && std::isfinite(static_cast<double>(x)) && std::fabs(x) < 0.0005L) s = significantstr(10, 3, x);
  return s;
}

}  // namespace

std::int32_t TGraph::addattribute(const std::string& name, const tvec& attr, const tivec& map) {
  const std::int32_t p = GetAttributePosition(name, true);
  for (std::int32_t i = 1; i <= np; ++i) node(i).safeputattrib(p, "-999");
  for (std::int32_t i = 1; i <= map.n && i <= attr.n; ++i) {
    const std::int32_t k = map.getvalue(i);
    if (validnode(k)) node(k).safeputattrib(p, utgraph2attribs_formatted(attr, i));
  }
  return p;
}

std::int32_t TGraph::addattribute(const std::string& name, const tvec& attr) {
  const std::int32_t p = GetAttributePosition(name, true);
  for (std::int32_t i = 1; i <= np; ++i) node(i).safeputattrib(p, "");
  for (std::int32_t i = 1; i <= attr.n && i <= np; ++i) node(i).safeputattrib(p, utgraph2attribs_formatted(attr, i));
  return p;
}

std::int32_t TGraph::addtextattribute(const std::string& name, const std::vector<std::string>& texts,
                                      const tivec* map) {
  const std::int32_t p = GetAttributePosition(name, true);
  for (std::int32_t i = 1; i <= np; ++i) node(i).safeputattrib(p, map ? "-999" : "");
  const auto n = static_cast<std::int32_t>(texts.size());
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t k = map ? (i <= map->n ? map->getvalue(i) : 0) : i;
    if (validnode(k)) node(k).safeputattrib(p, texts[static_cast<std::size_t>(i - 1)]);
  }
  return p;
}

bool TGraph::exportattribute(tvec& attr, std::int32_t a, const tivec* map) const {
  if (a < 0 || a >= attributecount()) return false;
  const std::int32_t n = map ? map->n : np;
  const std::int32_t need = n > np ? n : np;
  if (attr.getallocn() < need && !attr.reallocsize(need)) return false;
  for (std::int32_t i = 1; i <= n; ++i) attr.sput(i, attribute(map ? map->getvalue(i) : i, a), "");
  attr.n = n;
  return true;
}

bool TGraph::getattribute(tvec& attr, const std::string& name, const tivec* map) const {
  return exportattribute(attr, utgraph2attribs_find(alist, name), map);
}

void TGraph::setattributevalue(std::int32_t i, std::int32_t a, const std::string& valstr) {
  if (validnode(i) && a >= 0 && a < attributecount()) node(i).safeputattrib(a, valstr);
}

void TGraph::setattributevalue(const std::string& nodestr, const std::string& attrstr, const std::string& valstr) {
  setattributevalue(findnode(nodestr, false), utgraph2attribs_find(alist, attrstr), valstr);
}

void TGraph::removeattribute(const std::string& name) {
  const std::int32_t p = utgraph2attribs_find(alist, name);
  if (p <= 0) return;  // absent, or the ID, which stays
  for (std::int32_t i = 1; i <= np; ++i) {
    auto& v = node(i).attribs;
    if (static_cast<std::size_t>(p) < v.size()) v.erase(v.begin() + p);
  }
  alist.erase(alist.begin() + p);
  // The current attribute stays the one it was; the removed one gives way to the ID.
  if (currentattr == p) currentattr = 0;
  else if (currentattr > p) --currentattr;
}

bool TGraph::isnumericattr(std::int32_t a) const {
  return a >= 1 && a < attributecount() && utgraph2attribs_allnumeric(*this, a);
}

void TGraph::matchlabels(const tstrvec& dvn, tivec& dsl, std::int32_t& nmatch) const {
  nmatch = 0;
  if (dvn.n <= 0 || !dvn.hasval(1)) return;
  std::unordered_map<std::string, std::int32_t> at;
  for (std::int32_t k = dvn.n; k >= 1; --k) at[dvn.getvalue(k)] = k;  // the first of equal labels wins
  if (dsl.getallocn() < np && !dsl.allocsize(np, true)) return;
  for (std::int32_t i = 1; i <= np; ++i) {
    auto it = at.find(node(i).key());
    const std::int32_t pos = it == at.end() ? 0 : it->second;
    if (validnode(node(i).ID)) dsl.setvalue(node(i).ID, pos);
    if (pos > 0) ++nmatch;
  }
  if (dsl.n < np) dsl.n = np;
}

// ---- styling by attribute ----------------------------------------------------------

namespace {

// Calls take(node, k) for every available node, k its value's number among
// the distinct known values (from 1, in order of first appearance, exact
// texts); 0 for a node whose value is missing, which numbers no value, so
// the others take what they would without it.
template <class F>
void utgraph2attribs_eachvalue(TGraph& g, std::int32_t a, F take) {
  std::unordered_map<std::string, std::int32_t> number;
  for (std::int32_t i = 1; i <= g.np; ++i) {
    if (!g.node(i).available()) continue;
    if (!g.knownattribute(i, a)) {
      take(g.node(i), 0);
      continue;
    }
    const auto r = number.emplace(g.attribute(i, a), static_cast<std::int32_t>(number.size()) + 1);
    take(g.node(i), r.first->second);
  }
}

}  // namespace

void TGraph::colorbyattrib(std::int32_t a) {
  if (a == -1) a = currentattr;
  if (a < 0 || a >= attributecount()) return;
  const tcolorref none = settings.defaultnodecolor;
  utgraph2attribs_eachvalue(*this, a, [none](tnode& n, std::int32_t k) { n.color = k > 0 ? partitioncolor(k) : none; });
}

void TGraph::shapebyattrib(std::int32_t a) {
  if (a == -1) a = currentattr;
  if (a < 0 || a >= attributecount()) return;
  const tshape none = settings.defaultnodeshape;
  utgraph2attribs_eachvalue(*this, a, [none](tnode& n, std::int32_t k) { n.shape = k > 0 ? shapeforvalue(k) : none; });
}

void TGraph::sizebyattrib(std::int32_t a, std::int32_t minsize, std::int32_t maxsize) {
  if (a < -1 || a >= attributecount()) return;
  if (a == -1) a = currentattr;
  if (a < 0 || a >= attributecount()) return;
  // The range is that of the known values; a node without one keeps the
  // default size.
  extended lo = 1E38L, hi = -1E36L, v = 0;
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!node(i).available() || !utgraph2attribs_known(attribute(i, a), v)) continue;
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  const extended range = hi - lo;
  const bool reversed = maxsize < minsize;
  if (reversed) std::swap(minsize, maxsize);
  if (!(range > 0)) return;
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!node(i).available()) continue;
    if (!utgraph2attribs_known(attribute(i, a), v)) {
      node(i).size = settings.defaultnodesize;
      continue;
    }
    if (reversed) v = hi - v + lo;
    node(i).size = minsize + roundhalfeven(static_cast<double>(maxsize * (v - lo) / range));
  }
}

void TGraph::sizebyattrib(const std::string& name, std::int32_t minsize, std::int32_t maxsize) {
  // An absent name sizes nothing (-1 would mean the current attribute).
  if (const std::int32_t a = utgraph2attribs_find(alist, name); a >= 0) sizebyattrib(a, minsize, maxsize);
}

void TGraph::labelbyattrib(std::int32_t a, std::int32_t d) {
  if (a < 0 || a >= attributecount()) return;
  const bool numeric = utgraph2attribs_allnumeric(*this, a);
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!node(i).available()) continue;
    const std::string& s = attribute(i, a);
    const std::string t = trimcontrols(s);
    node(i).labeltext = numeric && !ismissingstr(t) ? trimcontrols(realstr(0, d, utgraph2attribs_number(s))) : t;
  }
}

void TGraph::buildNodepropertiesdataset(data::tclientdataset& ds) const {
  using data::fieldkind;
  ds.clearfielddefs();
  ds.addfielddef("NodeKey", fieldkind::integer);
  ds.addfielddef("UserId", fieldkind::text, 25);
  ds.addfielddef("CoordsX", fieldkind::integer);
  ds.addfielddef("CoordsY", fieldkind::integer);
  ds.addfielddef("MarkerSize", fieldkind::integer);
  ds.addfielddef("MarkerColor", fieldkind::text, 25);
  ds.addfielddef("MarkerShape", fieldkind::text, 25);
  ds.addfielddef("RimSize", fieldkind::integer);
  ds.addfielddef("RimColor", fieldkind::text, 25);
  ds.addfielddef("CaptionSize", fieldkind::integer);
  ds.addfielddef("CaptionColor", fieldkind::text, 25);
  ds.addfielddef("CaptionOffsetX", fieldkind::integer);
  ds.addfielddef("CaptionOffsetY", fieldkind::integer);
  ds.createdataset();
  ds.setindexfield("NodeKey");
  for (std::int32_t i = 1; i <= np; ++i) {
    if (!node(i).available()) continue;
    ds.append();
    ds.setvalue("NodeKey", std::int64_t{i});
    ds.settext("UserId", std::to_string(node(i).ID));
    ds.post();
  }
  ds.first();
}

bool TGraph::saveasxml(const std::string& fn, std::string& why) const {
  try {
    data::tclientdataset ds;
    buildNodepropertiesdataset(ds);
    data::savetoxml(ds, fn);
    return true;
  } catch (const data::dataseterror& e) {
    why = e.what();
    return false;
  }
}

}  // namespace vt::drawing
