// ".xls" (BIFF) through FreeXL. FreeXL allocates a sheet's whole grid of
// cells when it loads the file, sized by the dimensions the file declares;
// those are checked first with a metadata-only open.
#include <freexl.h>

#include <filesystem>
#include <system_error>

#include "platform/excel/workbook.h"

namespace vt::excel {

namespace {

struct freexlhandle {
  const void* h = nullptr;
  ~freexlhandle() {
    if (h) freexl_close(h);
  }
};

[[noreturn]] void xlsfail(const std::string& path, const std::string& what) {
  throw eworkbook("The workbook " + path + " " + what + ".");
}

std::string freexlwhy(int rc) {
  switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return "cannot be opened";
    case FREEXL_INSUFFICIENT_MEMORY: return "is too large to read";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return "is not an Excel 97-2003 workbook";
    default: return "is damaged (FreeXL error " + std::to_string(rc) + ")";
  }
}

struct sheetinfo {
  std::string name;
  unsigned rows = 0;
  unsigned short cols = 0;
};

std::vector<sheetinfo> sheetinfos(const void* h, const std::string& path, const treadlimits& limits) {
  unsigned count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) xlsfail(path, "is damaged (no sheet count)");
  if (count > static_cast<unsigned>(limits.maxsheets))
    xlsfail(path, "has more than " + std::to_string(limits.maxsheets) + " sheets");
  std::vector<sheetinfo> out;
  for (unsigned i = 0; i < count; ++i) {
    sheetinfo s;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name) s.name = name;
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &s.rows, &s.cols) != FREEXL_OK)
      xlsfail(path, "is damaged (sheet " + std::to_string(i + 1) + ")");
    if (static_cast<std::uint64_t>(s.rows) * s.cols > limits.maxarea)
      xlsfail(path, "has a sheet (\"" + s.name + "\") whose used range of " + std::to_string(s.rows) + " rows and " +
                        std::to_string(s.cols) + " columns is larger than " + std::to_string(limits.maxarea) +
                        " cells");
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

tworkbook readxls(const std::string& path, const treadlimits& limits) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) xlsfail(path, "cannot be opened");
  if (size > limits.maxfilebytes) xlsfail(path, "is larger than " + std::to_string(limits.maxfilebytes >> 20) + " MB");
  {
    freexlhandle info;
    int rc = freexl_open_info(path.c_str(), &info.h);
    if (rc != FREEXL_OK) xlsfail(path, freexlwhy(rc));
    sheetinfos(info.h, path, limits);
  }
  freexlhandle x;
  int rc = freexl_open(path.c_str(), &x.h);
  if (rc != FREEXL_OK) xlsfail(path, freexlwhy(rc));
  unsigned password = 0;
  if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
    xlsfail(path, "is protected by a password");
  tworkbook book;
  std::vector<sheetinfo> infos = sheetinfos(x.h, path, limits);
  for (std::size_t i = 0; i < infos.size(); ++i) {
    if (freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i)) != FREEXL_OK)
      xlsfail(path, "is damaged (sheet " + std::to_string(i + 1) + ")");
    tsheet sheet;
    sheet.name = infos[i].name;
    for (unsigned r = 0; r < infos[i].rows; ++r)
      for (unsigned short c = 0; c < infos[i].cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) continue;
        tcell cell;
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell.kind = cellkind::number;
            cell.number = v.value.int_value;
            break;
          case FREEXL_CELL_DOUBLE:
            cell.kind = cellkind::number;
            cell.number = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            if (!v.value.text_value || !*v.value.text_value) continue;
            cell.kind = cellkind::text;
            cell.text = v.value.text_value;
            break;
          default: continue;
        }
        sheet.put(static_cast<std::int32_t>(r), c, std::move(cell));
      }
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

}  // namespace vt::excel
