// ".xlsx": a zip of XML parts. The workbook part lists the sheets and points
// at their parts through its relationships; texts sit in the shared-string
// part or inline in the cells.
#include <unzip.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <system_error>

#include "platform/excel/workbook.h"
#include "platform/system/codepage.h"

namespace vt::excel {

namespace {

constexpr std::int32_t xlsxmaxrows = 1048576;
constexpr std::int32_t xlsxmaxcols = 16384;

struct unzcloser {
  void operator()(void* z) const {
    if (z) unzClose(z);
  }
};

class xlsxpackage {
 public:
  xlsxpackage(const std::string& path, const treadlimits& limits) : path_(path), limits_(limits) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) fail("cannot be opened");
    if (size > limits.maxfilebytes) fail("is larger than " + std::to_string(limits.maxfilebytes >> 20) + " MB");
    zip_.reset(unzOpen64(path.c_str()));
    if (!zip_) fail("is not a workbook (not a zip archive)");
    // One pass over the directory: each lookup is then a search, not a scan.
    char name[1024];
    for (int rc = unzGoToFirstFile(zip_.get()); rc == UNZ_OK; rc = unzGoToNextFile(zip_.get())) {
      unz_file_info64 info{};
      if (unzGetCurrentFileInfo64(zip_.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
      unz64_file_pos pos{};
      if (info.size_filename >= sizeof name || unzGetFilePos64(zip_.get(), &pos) != UNZ_OK) continue;
      entries_.emplace(lowered(name), pos);
    }
  }

  [[noreturn]] void fail(const std::string& what) const { throw eworkbook("The workbook " + path_ + " " + what + "."); }

  // Part names compare in any letter case, as the package format asks.
  bool has(const std::string& name) const { return entries_.count(lowered(name)) > 0; }

  // The bytes of a part, decompressed up to the limit; the zip's own sizes
  // are not trusted.
  std::string read(const std::string& name) {
    auto it = entries_.find(lowered(name));
    if (it == entries_.end() || unzGoToFilePos64(zip_.get(), &it->second) != UNZ_OK) fail("lacks its part " + name);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      fail("is damaged (" + name + ")");
    if (info.flag & 1) fail("is encrypted");
    if (unzOpenCurrentFile(zip_.get()) != UNZ_OK) fail("is damaged (" + name + " cannot be unpacked)");
    std::string out;
    char buf[65536];
    for (;;) {
      int n = unzReadCurrentFile(zip_.get(), buf, sizeof buf);
      if (n < 0) {
        unzCloseCurrentFile(zip_.get());
        fail("is damaged (" + name + " cannot be unpacked)");
      }
      if (n == 0) break;
      if (out.size() + static_cast<std::size_t>(n) > limits_.maxpartbytes) {
        unzCloseCurrentFile(zip_.get());
        fail("has a part (" + name + ") larger than " + std::to_string(limits_.maxpartbytes >> 20) + " MB unpacked");
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
    if (unzCloseCurrentFile(zip_.get()) != UNZ_OK) fail("is damaged (" + name + " fails its check sum)");
    return out;
  }

  // The part parsed; a document type declaration (and so any entity) is refused.
  void parse(const std::string& name, pugi::xml_document& doc) {
    std::string bytes = read(name);
    auto res = doc.load_buffer(bytes.data(), bytes.size(),
                               pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata_single);
    if (!res) fail("is damaged (" + name + " is not well-formed XML: " + res.description() + ")");
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_doctype) fail("is refused: its part " + name + " declares a document type");
  }

  const treadlimits& limits() const { return limits_; }
  const std::string& path() const { return path_; }

 private:
  static std::string lowered(std::string s) {
    for (char& ch : s)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
  }
  std::string path_;
  treadlimits limits_;
  std::unique_ptr<void, unzcloser> zip_;
  std::map<std::string, unz64_file_pos> entries_;
};

// Names compared without a namespace prefix.
const char* localname(const char* n) {
  const char* colon = std::strrchr(n, ':');
  return colon ? colon + 1 : n;
}
bool named(pugi::xml_node n, const char* want) { return std::strcmp(localname(n.name()), want) == 0; }
pugi::xml_node childnamed(pugi::xml_node n, const char* want) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && named(c, want)) return c;
  return {};
}
pugi::xml_attribute attrnamed(pugi::xml_node n, const char* want) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
    if (std::strcmp(localname(a.name()), want) == 0) return a;
  return {};
}

// The "_xHHHH_" escapes of characters XML cannot hold.
std::string unescapex(const std::string& s) {
  if (s.find("_x") == std::string::npos) return s;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_') {
      unsigned v = 0;
      auto [p, ec] = std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
      if (ec == std::errc() && p == s.data() + i + 6) {
        sys::appendutf8(out, static_cast<char32_t>(v));
        i += 7;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

// The text of a string item: its <t>, or the <t> of each run; phonetic runs are skipped.
std::string itemtext(pugi::xml_node si) {
  std::string t;
  for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (named(c, "t")) t += c.text().get();
    else if (named(c, "r")) t += childnamed(c, "t").text().get();
  }
  return unescapex(t);
}

// "B3" to (row 2, column 1); false when malformed or outside a worksheet.
bool cellref(const char* ref, std::int32_t& r, std::int32_t& c) {
  std::int64_t col = 0, row = 0;
  const char* p = ref;
  int letters = 0, digits = 0;
  for (; *p >= 'A' && *p <= 'Z'; ++p, ++letters) {
    if (letters == 3) return false;
    col = col * 26 + (*p - 'A' + 1);
  }
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    if (digits == 7) return false;
    row = row * 10 + (*p - '0');
  }
  if (*p != 0 || letters == 0 || digits == 0 || col > xlsxmaxcols || row < 1 || row > xlsxmaxrows) return false;
  r = static_cast<std::int32_t>(row - 1);
  c = static_cast<std::int32_t>(col - 1);
  return true;
}

// A relationship target relative to the folder of its source part.
std::string resolvetarget(const std::string& sourcefolder, const std::string& target) {
  std::string t = target;
  std::filesystem::path p =
      !t.empty() && t.front() == '/' ? std::filesystem::path(t.substr(1)) : std::filesystem::path(sourcefolder) / t;
  std::string r = p.lexically_normal().generic_string();
  while (!r.empty() && r.front() == '/') r.erase(0, 1);
  return r;
}

std::string partfolder(const std::string& part) {
  std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash);
}

struct relationship {
  std::string id, type, target;
};

std::vector<relationship> readrels(xlsxpackage& pkg, const std::string& part) {
  std::vector<relationship> out;
  std::string folder = partfolder(part);
  std::string relspart = (folder.empty() ? std::string() : folder + "/") + "_rels/" +
                         part.substr(folder.empty() ? 0 : folder.size() + 1) + ".rels";
  if (!pkg.has(relspart)) return out;
  pugi::xml_document doc;
  pkg.parse(relspart, doc);
  for (pugi::xml_node r = childnamed(doc, "Relationships").first_child(); r; r = r.next_sibling())
    if (r.type() == pugi::node_element && named(r, "Relationship"))
      out.push_back({r.attribute("Id").value(), r.attribute("Type").value(),
                     resolvetarget(folder, r.attribute("Target").value())});
  return out;
}

bool typeis(const relationship& r, const char* tail) {
  std::size_t n = std::strlen(tail);
  return r.type.size() >= n && r.type.compare(r.type.size() - n, n, tail) == 0;
}

std::vector<std::string> readsharedstrings(xlsxpackage& pkg, const std::string& part) {
  std::vector<std::string> out;
  if (part.empty() || !pkg.has(part)) return out;
  pugi::xml_document doc;
  pkg.parse(part, doc);
  for (pugi::xml_node si = childnamed(doc, "sst").first_child(); si; si = si.next_sibling())
    if (si.type() == pugi::node_element && named(si, "si")) out.push_back(itemtext(si));
  return out;
}

// ---- dates ----------------------------------------------------------------
// A number shown in a date or time format reads as the text FreeXL gives for
// such ".xls" cells: "YYYY-MM-DD", "HH:MM:SS" or both, so both kinds of
// workbook read alike.

enum class datekind : std::uint8_t { none, date, time, datetime };

datekind builtindatekind(int id) {
  if ((id >= 14 && id <= 17) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return datekind::date;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return datekind::time;
  if (id == 22) return datekind::datetime;
  return datekind::none;
}

// By the format's letters outside quotes, brackets and escapes.
datekind codedatekind(const std::string& code) {
  bool date = false, time = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    char ch = code[i];
    if (ch == '"') {
      i = code.find('"', i + 1);
      if (i == std::string::npos) break;
    } else if (ch == '\\' || ch == '_' || ch == '*') {
      ++i;
    } else if (ch == '[') {
      std::size_t e = code.find(']', i);
      if (e == std::string::npos) break;
      i = e;  // colours, conditions, and elapsed times ("[h]"), which stay numbers
    } else if (ch == ';') {
      break;  // the first section decides
    } else {
      char l = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
      if (l == 'y' || l == 'd') date = true;
      if (l == 'h' || l == 's') time = true;
    }
  }
  return date && time ? datekind::datetime : date ? datekind::date : time ? datekind::time : datekind::none;
}

// A fixed count of decimals: "0", "0.0", "0.00", ...; -1 for any other code.
int codedecimals(const std::string& code) {
  if (code == "0") return 0;
  if (code.size() < 3 || code.size() > 32 || code.compare(0, 2, "0.") != 0) return -1;
  return code.find_first_not_of('0', 2) == std::string::npos ? static_cast<int>(code.size() - 2) : -1;
}

struct cellstyle {
  datekind date = datekind::none;
  std::int8_t decimals = -1;
};

cellstyle styleofcode(const std::string& code) {
  return {codedatekind(code), static_cast<std::int8_t>(codedecimals(code))};
}

// The date kind and the decimals of each cell style (its index in cellXfs).
std::vector<cellstyle> readstyles(xlsxpackage& pkg, const std::string& part) {
  std::vector<cellstyle> out;
  if (part.empty() || !pkg.has(part)) return out;
  pugi::xml_document doc;
  pkg.parse(part, doc);
  pugi::xml_node ss = childnamed(doc, "styleSheet");
  std::map<int, cellstyle> custom;
  for (pugi::xml_node f = childnamed(ss, "numFmts").first_child(); f; f = f.next_sibling())
    if (f.type() == pugi::node_element && named(f, "numFmt"))
      custom[f.attribute("numFmtId").as_int(-1)] = styleofcode(f.attribute("formatCode").value());
  for (pugi::xml_node x = childnamed(ss, "cellXfs").first_child(); x; x = x.next_sibling()) {
    if (x.type() != pugi::node_element || !named(x, "xf")) continue;
    int id = x.attribute("numFmtId").as_int(0);
    auto it = custom.find(id);
    if (it != custom.end()) out.push_back(it->second);
    else out.push_back({builtindatekind(id), static_cast<std::int8_t>(id == 1 ? 0 : id == 2 ? 2 : -1)});
  }
  return out;
}

// Days from 1970-01-01 to the civil date (the proleptic Gregorian calendar).
void civilfromdays(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  auto doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

// The serial's text, or false when it is no date (negative or far off).
bool serialtext(double serial, datekind kind, bool date1904, std::string& text) {
  if (!(serial >= 0 && serial < 2958466)) return false;  // up to 9999-12-31
  auto day = static_cast<long long>(std::floor(serial));
  auto secs = static_cast<long long>(std::llround((serial - static_cast<double>(day)) * 86400.0));
  if (secs >= 86400) ++day, secs -= 86400;
  char buf[32];
  std::string datepart, timepart;
  if (kind != datekind::time) {
    // Serial 60 is the 29 February 1900 that the 1900 system counts; days
    // before it are one later than days since 1899-12-30.
    long long unixdays;
    if (date1904) unixdays = day - 24107;
    else if (day == 60) return false;
    else unixdays = day - (day < 60 ? 25568 : 25569);
    long long y;
    unsigned m, d;
    civilfromdays(unixdays, y, m, d);
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", y, m, d);
    datepart = buf;
  }
  if (kind != datekind::date) {
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
    timepart = buf;
  }
  text = kind == datekind::datetime ? datepart + " " + timepart : kind == datekind::date ? datepart : timepart;
  return true;
}

struct sheetcontext {
  std::vector<std::string> strings;
  std::vector<cellstyle> styles;
  bool date1904 = false;
};

void readsheet(xlsxpackage& pkg, const std::string& part, const sheetcontext& cx, tsheet& sheet) {
  const std::vector<std::string>& strings = cx.strings;
  pugi::xml_document doc;
  pkg.parse(part, doc);
  pugi::xml_node data = childnamed(childnamed(doc, "worksheet"), "sheetData");
  auto bad = [&](const std::string& what) { pkg.fail("has a bad cell in sheet \"" + sheet.name + "\": " + what); };
  std::int32_t row = -1;
  for (pugi::xml_node rn = data.first_child(); rn; rn = rn.next_sibling()) {
    if (rn.type() != pugi::node_element || !named(rn, "row")) continue;
    if (pugi::xml_attribute ra = rn.attribute("r")) {
      long long v = ra.as_llong(0);
      if (v < 1 || v > xlsxmaxrows) bad("row number " + std::string(ra.value()) + " is out of range");
      row = static_cast<std::int32_t>(v - 1);
    } else {
      if (++row >= xlsxmaxrows) bad("too many rows");
    }
    std::int32_t col = -1;
    for (pugi::xml_node cn = rn.first_child(); cn; cn = cn.next_sibling()) {
      if (cn.type() != pugi::node_element || !named(cn, "c")) continue;
      std::int32_t r = row, c = col + 1;
      if (pugi::xml_attribute ref = cn.attribute("r")) {
        if (!cellref(ref.value(), r, c)) bad("reference " + std::string(ref.value()) + " is out of range");
      } else if (c >= xlsxmaxcols) {
        bad("too many columns in row " + std::to_string(row + 1));
      }
      col = c;
      std::string t = cn.attribute("t").value();
      pugi::xml_node v = childnamed(cn, "v");
      tcell cell;
      if (t == "inlineStr") {
        pugi::xml_node is = childnamed(cn, "is");
        if (!is) continue;
        cell.kind = cellkind::text;
        cell.text = itemtext(is);
      } else if (!v) {
        continue;  // formatted only
      } else if (t == "s") {
        long long k = -1;
        std::string_view txt = v.text().get();
        auto [p, ec] = std::from_chars(txt.data(), txt.data() + txt.size(), k);
        if (ec != std::errc() || p != txt.data() + txt.size() || k < 0 || static_cast<std::size_t>(k) >= strings.size())
          bad("shared string " + std::string(txt) + " is out of range");
        cell.kind = cellkind::text;
        cell.text = strings[static_cast<std::size_t>(k)];
      } else if (t == "str" || t == "d") {
        cell.kind = cellkind::text;
        cell.text = unescapex(v.text().get());
      } else if (t == "b") {
        cell.kind = cellkind::boolean;
        cell.number = std::strcmp(v.text().get(), "0") == 0 ? 0 : 1;
      } else if (t == "e") {
        cell.kind = cellkind::error;
        cell.text = v.text().get();
      } else {
        std::string_view txt = v.text().get();
        double x = 0;
        auto [p, ec] = std::from_chars(txt.data(), txt.data() + txt.size(), x);
        if (ec == std::errc() && p == txt.data() + txt.size()) {
          cell.kind = cellkind::number;
          cell.number = x;
          long long style = cn.attribute("s").as_llong(0);
          if (style >= 0 && static_cast<std::size_t>(style) < cx.styles.size()) {
            const cellstyle& st = cx.styles[static_cast<std::size_t>(style)];
            if (st.date != datekind::none && serialtext(x, st.date, cx.date1904, cell.text)) cell.kind = cellkind::text;
            else cell.decimals = st.decimals;
          }
        } else {
          cell.kind = cellkind::text;
          cell.text = std::string(txt);
        }
      }
      if (cell.kind == cellkind::text && cell.text.empty()) continue;
      sheet.put(r, c, std::move(cell));
    }
  }
  if (static_cast<std::uint64_t>(sheet.rows()) * static_cast<std::uint64_t>(sheet.cols()) > pkg.limits().maxarea)
    pkg.fail("has a sheet (\"" + sheet.name + "\") whose used range of " + std::to_string(sheet.rows()) + " rows and " +
             std::to_string(sheet.cols()) + " columns is larger than " + std::to_string(pkg.limits().maxarea) +
             " cells");
}

}  // namespace

tworkbook readxlsx(const std::string& path, const treadlimits& limits) {
  xlsxpackage pkg(path, limits);
  std::string workbookpart = "xl/workbook.xml";
  for (const relationship& r : readrels(pkg, ""))
    if (typeis(r, "/officeDocument")) workbookpart = r.target;
  pugi::xml_document wb;
  pkg.parse(workbookpart, wb);
  std::vector<relationship> rels = readrels(pkg, workbookpart);
  std::string sstpart;
  for (const relationship& r : rels)
    if (typeis(r, "/sharedStrings")) sstpart = r.target;
  if (rels.empty() && pkg.has(partfolder(workbookpart) + "/sharedStrings.xml"))
    sstpart = partfolder(workbookpart) + "/sharedStrings.xml";
  sheetcontext cx;
  cx.strings = readsharedstrings(pkg, sstpart);
  std::string stylespart;
  for (const relationship& r : rels)
    if (typeis(r, "/styles")) stylespart = r.target;
  cx.styles = readstyles(pkg, stylespart);
  pugi::xml_node pr = childnamed(childnamed(wb, "workbook"), "workbookPr");
  std::string d1904 = attrnamed(pr, "date1904").value();
  cx.date1904 = d1904 == "1" || d1904 == "true";

  tworkbook book;
  std::int32_t index = 0;
  for (pugi::xml_node s = childnamed(childnamed(wb, "workbook"), "sheets").first_child(); s; s = s.next_sibling()) {
    if (s.type() != pugi::node_element || !named(s, "sheet")) continue;
    ++index;
    std::string id = attrnamed(s, "id").value();
    std::string part;
    bool worksheet = true;
    for (const relationship& r : rels)
      if (r.id == id) {
        part = r.target;
        worksheet = typeis(r, "/worksheet");
      }
    if (rels.empty()) part = partfolder(workbookpart) + "/worksheets/sheet" + std::to_string(index) + ".xml";
    if (!worksheet) continue;  // chart sheets are no worksheets
    if (part.empty()) pkg.fail("lacks the part of its sheet \"" + std::string(s.attribute("name").value()) + "\"");
    if (static_cast<std::int32_t>(book.sheets.size()) >= limits.maxsheets)
      pkg.fail("has more than " + std::to_string(limits.maxsheets) + " sheets");
    tsheet sheet;
    sheet.name = unescapex(s.attribute("name").value());
    readsheet(pkg, part, cx, sheet);
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

}  // namespace vt::excel
