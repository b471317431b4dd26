#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/excel/workbook.h"
#include "platform/system/codepage.h"
#include "platform/system/sharedlib.h"
#include "xlsxwritername.h"
#include <unistd.h>

namespace vt::excel {

namespace {

constexpr std::size_t writemaxrows = 1048576;
constexpr std::size_t writemaxcols = 16384;
constexpr std::size_t writemaxtext = 32767;  // characters of one cell

[[noreturn]] void writefail(const std::string& path, const std::string& what) {
  throw eworkbook("The workbook " + path + " cannot be written: " + what + ".");
}

// The writer library's functions. It is opened by the first workbook
// written: it brings a crypto library that no other run needs, and every
// start of the programs would load and relocate both.
struct xlsxwriterapi {
  decltype(&workbook_new_opt) workbooknew;
  decltype(&workbook_add_worksheet) addworksheet;
  decltype(&workbook_close) workbookclose;
  decltype(&worksheet_write_number) writenumber;
  decltype(&worksheet_write_boolean) writeboolean;
  decltype(&worksheet_write_string) writestring;
  decltype(&lxw_strerror) strerror;
  decltype(&workbook_add_format) addformat;
  decltype(&format_set_num_format) setnumformat;
};

template <class F>
void takexlsxfunction(sys::sharedlib& lib, F& f, const char* name) {
  f = reinterpret_cast<F>(lib.symbol(name));
}

const xlsxwriterapi& xlsxwriter(const std::string& path) {
  static sys::sharedlib lib(VT_XLSXWRITER_SONAME);
  try {
    // A failed load leaves it unmade, so the next workbook tries again.
    static const xlsxwriterapi api = [] {
      xlsxwriterapi a{};
      takexlsxfunction(lib, a.workbooknew, "workbook_new_opt");
      takexlsxfunction(lib, a.addworksheet, "workbook_add_worksheet");
      takexlsxfunction(lib, a.workbookclose, "workbook_close");
      takexlsxfunction(lib, a.writenumber, "worksheet_write_number");
      takexlsxfunction(lib, a.writeboolean, "worksheet_write_boolean");
      takexlsxfunction(lib, a.writestring, "worksheet_write_string");
      takexlsxfunction(lib, a.strerror, "lxw_strerror");
      takexlsxfunction(lib, a.addformat, "workbook_add_format");
      takexlsxfunction(lib, a.setnumformat, "format_set_num_format");
      return a;
    }();
    return api;
  } catch (const sys::esharedlib& e) {
    writefail(path, e.what());
  }
}

// Closes (and so writes) the workbook unless close was called.
struct workbookguard {
  const xlsxwriterapi& lx;
  lxw_workbook* wb = nullptr;
  ~workbookguard() {
    if (wb) lx.workbookclose(wb);
  }
};

std::string tempbeside(const std::string& path) {
  static unsigned counter = 0;
  return path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

void writexlsx(const std::string& path, const std::vector<twritesheet>& sheets) {
  std::string temp = tempbeside(path);
  struct removeguard {
    std::string p;
    bool keep = false;
    ~removeguard() {
      if (!keep) std::remove(p.c_str());
    }
  } cleanup{temp};
  const xlsxwriterapi& lx = xlsxwriter(path);
  lxw_workbook_options opt{};
  workbookguard g{lx};
  g.wb = lx.workbooknew(temp.c_str(), &opt);
  if (!g.wb) writefail(path, "cannot create the file");
  // One number format per count of decimals, made when first used.
  std::vector<lxw_format*> fixed;
  auto fixedformat = [&](int decimals) -> lxw_format* {
    if (decimals < 0) return nullptr;
    const auto d = static_cast<std::size_t>(decimals);
    if (fixed.size() <= d) fixed.resize(d + 1, nullptr);
    if (!fixed[d]) {
      fixed[d] = lx.addformat(g.wb);
      if (!fixed[d]) writefail(path, "cannot make a number format");
      lx.setnumformat(fixed[d], (decimals ? "0." + std::string(d, '0') : std::string("0")).c_str());
    }
    return fixed[d];
  };
  std::vector<std::string> taken;
  std::vector<twritesheet> none;
  if (sheets.empty()) none.push_back({});
  for (const twritesheet& s : sheets.empty() ? none : sheets) {
    std::string name = validsheetname(s.name, taken);
    taken.push_back(name);
    lxw_worksheet* ws = lx.addworksheet(g.wb, name.c_str());
    if (!ws) writefail(path, "cannot add the sheet \"" + name + "\"");
    if (s.rows.size() > writemaxrows)
      writefail(path, "the sheet \"" + name + "\" has more rows than a worksheet holds");
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
      if (s.rows[r].size() > writemaxcols)
        writefail(path, "the sheet \"" + name + "\" has more columns than a worksheet holds");
      for (std::size_t c = 0; c < s.rows[r].size(); ++c) {
        const tcell& cell = s.rows[r][c];
        auto rr = static_cast<lxw_row_t>(r);
        auto cc = static_cast<lxw_col_t>(c);
        lxw_error e = LXW_NO_ERROR;
        switch (cell.kind) {
          case cellkind::empty:
            break;
          case cellkind::number:
            e = lx.writenumber(ws, rr, cc, cell.number, fixedformat(cell.decimals));
            break;
          case cellkind::boolean:
            e = lx.writeboolean(ws, rr, cc, cell.number != 0, nullptr);
            break;
          case cellkind::text:
          case cellkind::error: {
            std::string t = sys::textbytestoutf8(cell.text);
            if (t.empty()) break;
            if (sys::utf8length(t) > writemaxtext)
              writefail(path, "a text in sheet \"" + name + "\" is longer than 32767 characters");
            e = lx.writestring(ws, rr, cc, t.c_str(), nullptr);
            break;
          }
        }
        if (e != LXW_NO_ERROR) writefail(path, lx.strerror(e));
      }
    }
  }
  lxw_error e = lx.workbookclose(g.wb);
  g.wb = nullptr;
  if (e != LXW_NO_ERROR) writefail(path, lx.strerror(e));
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) writefail(path, ec.message());
  cleanup.keep = true;
}

}  // namespace vt::excel
