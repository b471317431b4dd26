/*
 * Turns a dataset into an XML packet and back. Saving first walks the fields to build the
 * definitions and a list of attribute names, then walks the records and uses that list by position
 * to name the cells. Loading checks the definitions and the number of cells, fills a separate
 * table record by record through its text setter, and swaps it into the caller's dataset as the
 * last step. The file versions only add reading or writing around the text versions.
 */
#include "platform/dataset/datapacket.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <cerrno>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "platform/system/files.h"

namespace vt::data {

namespace {

// Works on bytes: those from 0x80 up count as letters, so a UTF-8 letter in a field name is kept
// whole.
bool xmlnamestart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool xmlnamechar(unsigned char c) { return xmlnamestart(c) || std::isdigit(c) || c == '.' || c == '-'; }

// An XML attribute name for the field, unique among those taken.
std::string xmlattrname(const std::string& name, std::set<std::string>& taken) {
  // Unfit bytes become "_", and a bad first character gets "_" in front: "2nd" gives "_2nd". Where
  // two names fall together a number is added, so "Net Price" and then "Net_Price" give
  // "Net_Price" and "Net_Price_2".
  std::string s;
  for (char c : name) s += xmlnamechar(static_cast<unsigned char>(c)) ? c : '_';
  if (s.empty() || !xmlnamestart(static_cast<unsigned char>(s[0]))) s.insert(0, "_");
  // The loader passes over an undeclared RowState attribute, so a field of that name is written
  // under another one.
  if (s == "RowState") s += "_";
  std::string t = s;
  for (int k = 2; taken.count(t); ++k) t = s + "_" + std::to_string(k);
  taken.insert(t);
  return t;
}

// The shortest digits that read back as the same double, with no locale involved: 0.1 gives "0.1".
std::string roundtriptext(double x) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

const char* fieldtype(const fielddef& f, const tclientdataset& ds, int i) {
  switch (f.kind) {
    case fieldkind::text:
      return "string";
    case fieldkind::real:
      return "r8";
    case fieldkind::boolean:
      return "boolean";
    default:
      // Integers are declared by content: one value such as 2147483648 in any record makes the
      // whole field "i8". An integer field with no values is "i4".
      for (int k = 0; k < ds.totalcount(); ++k) {
        const fieldvalue v = ds.rowvalue(k, i);
        if (v.index() == 3) {
          std::int64_t n = std::get<std::int64_t>(v);
          if (n < INT32_MIN || n > INT32_MAX) return "i8";
        }
      }
      return "i4";
  }
}

}  // namespace

std::string savetoxmltext(const tclientdataset& ds, double nullfrom) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("standalone") = "yes";
  auto packet = doc.append_child("DATAPACKET");
  packet.append_attribute("Version") = "2.0";
  auto meta = packet.append_child("METADATA");
  auto fields = meta.append_child("FIELDS");
  std::set<std::string> taken;
  std::vector<std::string> attrs;
  for (int i = 0; i < ds.fieldcount(); ++i) {
    const fielddef& f = ds.field(i);
    // Kept in field order, so that attrs[i] names cell i of each record below.
    attrs.push_back(xmlattrname(f.name, taken));
    auto fe = fields.append_child("FIELD");
    fe.append_attribute("attrname") = attrs.back().c_str();
    if (attrs.back() != f.name) fe.append_attribute("fieldname") = f.name.c_str();
    fe.append_attribute("fieldtype") = fieldtype(f, ds, i);
    if (f.kind == fieldkind::text) {
      // Counted in bytes, and at least 1 even for an empty table.
      std::size_t w = static_cast<std::size_t>(std::max(1, f.width));
      for (int k = 0; k < ds.totalcount(); ++k)
        if (const fieldvalue v = ds.rowvalue(k, i); v.index() == 1) w = std::max(w, std::get<std::string>(v).size());
      fe.append_attribute("WIDTH") = static_cast<unsigned long long>(w);
    }
    if (f.required) fe.append_attribute("required") = "true";
  }
  meta.append_child("PARAMS");
  auto rows = packet.append_child("ROWDATA");
  for (int k = 0; k < ds.totalcount(); ++k) {
    auto re = rows.append_child("ROW");
    const auto& r = ds.row(k);
    for (std::size_t i = 0; i < r.size(); ++i) {
      const fieldvalue& v = r[i];
      // Null is told by the missing attribute. With nullfrom 1E37 a real of 1E38 is left out too;
      // the test applies to reals only, not to integers.
      if (isnull(v) || (v.index() == 2 && std::get<double>(v) >= nullfrom)) continue;
      std::string t = v.index() == 2   ? roundtriptext(std::get<double>(v))
                      : v.index() == 4 ? (std::get<bool>(v) ? "TRUE" : "FALSE")
                                       : valuetext(v);
      re.append_attribute(attrs[i].c_str()) = t.c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

void savetoxml(const tclientdataset& ds, const std::string& fn, double nullfrom) {
  if (!sys::writefilereplacing(fn, savetoxmltext(ds, nullfrom)))
    throw dataseterror("Cannot write " + fn + ": " + std::strerror(errno != 0 ? errno : EIO));
}

void loadfromxmltext(tclientdataset& ds, const std::string& xml) {
  pugi::xml_document doc;
  // No entity or doctype processing beyond the five predefined entities.
  pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype);
  if (!ok) throw dataseterror(std::string("Not an XML data packet: ") + ok.description());
  auto packet = doc.child("DATAPACKET");
  if (!packet) throw dataseterror("Not an XML data packet: no DATAPACKET");
  auto fields = packet.child("METADATA").child("FIELDS");
  if (!fields) throw dataseterror("The data packet has no field definitions");

  // Everything is built in t, so an exception on the way out leaves ds untouched.
  tclientdataset t;
  std::vector<std::string> attrs;
  std::map<std::string, std::size_t> byattr;
  for (auto fe : fields.children("FIELD")) {
    std::string attr = fe.attribute("attrname").value();
    // The real name is in "fieldname" only where it differs from the attribute name; rows are
    // matched by the attribute name.
    std::string name = fe.attribute("fieldname") ? fe.attribute("fieldname").value() : attr;
    std::string type = fe.attribute("fieldtype").value();
    if (attr.empty() || name.empty()) throw dataseterror("A field of the data packet has no name");
    fieldkind k;
    if (type == "string" || type == "string.uni" || type == "wstring") k = fieldkind::text;
    else if (type == "r8" || type == "r4" || type == "fixed") k = fieldkind::real;
    else if (type == "i1" || type == "i2" || type == "i4" || type == "i8" || type == "ui1" || type == "ui2" ||
             type == "ui4")
      k = fieldkind::integer;
    else if (type == "boolean") k = fieldkind::boolean;
    else throw dataseterror("Field '" + name + "' has a type this table cannot hold: " + type);
    // A missing WIDTH reads as 0, which is accepted. The upper bound also keeps the cast to int
    // below in range.
    long long w = fe.attribute("WIDTH").as_llong(0);
    if (w < 0 || w > (1 << 24)) throw dataseterror("Field '" + name + "' has a bad width");
    if (byattr.count(attr)) throw dataseterror("Duplicate field name '" + attr + "'");
    t.addfielddef(name, k, static_cast<int>(w), fe.attribute("required").as_bool(false));
    byattr[attr] = attrs.size();
    attrs.push_back(attr);
  }
  if (attrs.empty()) throw dataseterror("The data packet has no field definitions");
  auto rows = packet.child("ROWDATA");
  // Cells are held for every field of every row: bound them by what the packet can hold.
  std::size_t nrows = 0;
  for (auto re = rows.child("ROW"); re; re = re.next_sibling("ROW")) ++nrows;
  // Dividing avoids an overflow in rows times fields, and the test for rows comes first so that
  // nothing is divided by zero. A packet of 60000 bytes with 5000 rows may have (120000 + 65536) /
  // 5000 = 37 fields; 38 are refused.
  if (nrows > 0 && attrs.size() > (2 * xml.size() + 65536) / nrows)
    throw dataseterror("The data packet declares more cells than it can hold");
  t.createdataset();
  for (auto re : rows.children("ROW")) {
    t.append();
    for (auto a : re.attributes()) {
      auto it = byattr.find(a.name());
      if (it == byattr.end()) {
        // Reached only when no field has this attribute name, so a declared RowState field is
        // still loaded.
        if (std::string(a.name()) == "RowState") continue;
        throw dataseterror(std::string("A row of the data packet names an unknown field ") + a.name());
      }
      t.settext(static_cast<int>(it->second), a.value());
    }
    t.post();
  }
  t.first();
  ds.swapcontents(t);
}

void loadfromxml(tclientdataset& ds, const std::string& fn) {
  std::ifstream f(sys::resolveexisting(fn), std::ios::binary);
  if (!f) throw dataseterror("Cannot open " + fn);
  std::ostringstream s;
  s << f.rdbuf();
  loadfromxmltext(ds, s.str());
}

}  // namespace vt::data
