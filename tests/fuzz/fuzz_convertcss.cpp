// The respondent-sheet converter on any workbook file with the form's
// default boxes: blocks, nodes, respondents and one level per data row, or
// a message. Input: the ".xlsx" file.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "platform/forms/application.h"
#include "workbench/exchange/vt_convertexcelcss.h"
#include "workbench/exchange/vt_convertexcelcssform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::forms::application::ensure();
  const std::string fn = vt::fuzz::writescratch("fz-css.xlsx", data, size);
  vt::TConvertExcelCSS& f = vt::convertexcelcssform();
  f.ReportMemo->clear();
  f.ifn->settext(fn);
  f.ofn->settext(vt::fuzz::scratch() + "/fz-css");
  f.run();
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
