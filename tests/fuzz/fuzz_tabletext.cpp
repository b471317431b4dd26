// Text into the case tables: the five-word text loader (with its diagnostic
// copy in the scratch folder), the comma-text loader and pasted clipboard
// text. Input: a variant byte (which reader; for the paste, the current
// cell), then the text.
#include <cstdint>
#include <memory>
#include <string>

#include "coreforms/utstringgriddb.h"
#include "core/general/ucommon.h"
#include "fuzzsupport.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "textforms/ustringdb.h"

namespace {

struct fuzztables {
  fuzztables() {
    vt::forms::application::ensure();
    holder = std::make_unique<vt::forms::tform>("TFuzzTables");
    db = holder->add<vt::tstringdb>("db");
  }
  std::unique_ptr<vt::forms::tform> holder;
  vt::tstringdb* db;
  vt::tstringgriddb griddb;
};

}  // namespace

// The font set-up of the first form is the system's and kept for the run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  static fuzztables* t = new fuzztables;  // lives for the run, as a form does
  vt::scratchfolder = vt::fuzz::scratch();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string_view text = in.rest();
  const std::string fn = vt::fuzz::writescratch("fz-table.txt", text);
  vt::forms::tstringgrid& g = variant % 3 == 2 ? *t->griddb.grid : *t->db;
  g.setrowcount(3);
  g.setcolcount(4);
  switch (variant % 3) {
    case 0:
      t->db->loadfromtext(fn, 0, 0, nullptr);
      if (g.colcount() != 5 || static_cast<std::size_t>(g.rowcount()) > size) __builtin_trap();
      break;
    case 1:
      vt::loadgridtext(g, fn);
      if (g.colcount() != 4 || static_cast<std::size_t>(g.rowcount()) > size + 1) __builtin_trap();
      break;
    default:
      g.setcurrent((variant >> 2) & 3, (variant >> 4) & 3);
      vt::pastegridtext(g, std::string(text));
      if (static_cast<std::size_t>(g.rowcount()) > size + 4) __builtin_trap();
      break;
  }
  std::string copied = vt::copygridselection(g);
  (void)copied;
  return 0;
}
