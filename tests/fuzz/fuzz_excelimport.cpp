// Data > Import Excel on any workbook file: the levels, labels and values
// taken from its worksheets and the dataset saved, or a message. Input: a
// variant byte (bit 0: row labels present, bit 1: column labels present),
// then the ".xlsx" file.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "workbench/exchange/vt_importexceldlg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string fn = vt::fuzz::writescratch("fz-import.xlsx", in.rest());
  vt::importexcelsheets(fn, vt::fuzz::scratch() + "/fz-imported", variant & 1, variant & 2);
  vt::fuzz::printmessages();
  vt::fuzz::clearscratch();
  return 0;
}
