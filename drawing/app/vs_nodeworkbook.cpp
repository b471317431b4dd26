#include "drawing/app/vs_nodeworkbook.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "drawing/model/vs_editortables.h"
#include "platform/excel/workbook.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"

namespace vt::drawing {

std::string opennodeworkbook(const TGraph& g, const std::string& folder) {
  excel::twritesheet sheet;
  sheet.name = "Sheet1";
  for (const auto& row : availablenodetable(g)) {
    auto& cells = sheet.rows.emplace_back();
    cells.reserve(row.size());
    for (const auto& text : row) cells.push_back(excel::cellfromtext(text));
  }
  std::string fn;
  std::error_code ec;
  for (std::int32_t k = 1;; ++k) {
    fn = sys::joinpath(folder, "nodedata" + std::to_string(k) + ".xlsx");
    if (!std::filesystem::exists(fn, ec)) break;
  }
  try {
    excel::writexlsx(fn, {sheet});
  } catch (const excel::eworkbook& e) {
    sys::messagebox(sys::msgkind::error, e.what());
    return {};
  }
  if (!sys::opendocument(fn)) sys::messagebox(sys::msgkind::error, "Cannot open the workbook " + fn + ".");
  return fn;
}

}  // namespace vt::drawing
