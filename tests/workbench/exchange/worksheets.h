#pragma once
// Worksheets for the workbook tests, written from rows of texts.
#include <string>
#include <vector>

#include "platform/excel/workbook.h"

namespace vt::test {

// Numbers where a text is one, "" an empty cell.
inline excel::twritesheet textsheet(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
  excel::twritesheet s;
  s.name = name;
  for (const auto& r : rows) {
    s.rows.emplace_back();
    for (const auto& t : r) s.rows.back().push_back(excel::cellfromtext(t));
  }
  return s;
}

}  // namespace vt::test
