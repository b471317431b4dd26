#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/excel/workbook.h"
#include "platform/system/codepage.h"
#include <unistd.h>

namespace vt::excel {

namespace {

constexpr std::size_t writemaxrows = 1048576;
constexpr std::size_t writemaxcols = 16384;
constexpr std::size_t writemaxtext = 32767;  // characters of one cell

[[noreturn]] void writefail(const std::string& path, const std::string& what) {
  throw eworkbook("The workbook " + path + " cannot be written: " + what + ".");
}

// Closes (and so writes) the workbook unless close was called.
struct workbookguard {
  lxw_workbook* wb = nullptr;
  ~workbookguard() {
    if (wb) workbook_close(wb);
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
  lxw_workbook_options opt{};
  workbookguard g;
  g.wb = workbook_new_opt(temp.c_str(), &opt);
  if (!g.wb) writefail(path, "cannot create the file");
  std::vector<std::string> taken;
  std::vector<twritesheet> none;
  if (sheets.empty()) none.push_back({});
  for (const twritesheet& s : sheets.empty() ? none : sheets) {
    std::string name = validsheetname(s.name, taken);
    taken.push_back(name);
    lxw_worksheet* ws = workbook_add_worksheet(g.wb, name.c_str());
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
            e = worksheet_write_number(ws, rr, cc, cell.number, nullptr);
            break;
          case cellkind::boolean:
            e = worksheet_write_boolean(ws, rr, cc, cell.number != 0, nullptr);
            break;
          case cellkind::text:
          case cellkind::error: {
            std::string t = sys::textbytestoutf8(cell.text);
            if (t.empty()) break;
            if (sys::utf8length(t) > writemaxtext)
              writefail(path, "a text in sheet \"" + name + "\" is longer than 32767 characters");
            e = worksheet_write_string(ws, rr, cc, t.c_str(), nullptr);
            break;
          }
        }
        if (e != LXW_NO_ERROR) writefail(path, lxw_strerror(e));
      }
    }
  }
  lxw_error e = workbook_close(g.wb);
  g.wb = nullptr;
  if (e != LXW_NO_ERROR) writefail(path, lxw_strerror(e));
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) writefail(path, ec.message());
  cleanup.keep = true;
}

}  // namespace vt::excel
