// Lines typed into the matrix algebra window, run one after another in one
// session over two small datasets A (2 x 2) and B (2 x 2, two matrices).
// Input: the text, one line per line feed (at most 16 lines). Folder
// separators become "_", so no destination leaves the scratch folder.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "fuzzsupport.h"
#include "workbench/analysis/statistics/algebra/algebra.h"

namespace {

void fuzzalgebraline_dataset(const std::string& name, std::int32_t nm) {
  vt::tsmatds m;
  m.allocsize(2, 2);
  m.nm = nm;
  for (std::int32_t k = 1; k <= nm; ++k) {
    for (std::int32_t i = 1; i <= 2; ++i)
      for (std::int32_t j = 1; j <= 2; ++j) m.fput(i, j, i == j ? 0 : k * (i + 2 * j) - 3);
    m.savedat(vt::fuzz::scratch() + "/" + name, 0);
  }
  m.savehdr(vt::fuzz::scratch() + "/" + name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::clearscratch();
  vt::scratchfolder = vt::fuzz::scratch();
  vt::tempcounter = 0;
  fuzzalgebraline_dataset("A", 1);
  fuzzalgebraline_dataset("B", 2);
  std::string text(reinterpret_cast<const char*>(data), size);
  for (char& c : text)
    if (c == '/' || c == '\\') c = '_';
  vt::algebrasession session;
  std::size_t at = 0;
  for (int lines = 0; lines < 16 && at <= text.size(); ++lines) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    // cd may have left the scratch folder: every line starts there again.
    std::filesystem::current_path(vt::fuzz::scratch());
    session.runbox(text.substr(at, end - at));
    at = end + 1;
  }
  vt::algebrasession::deletetemporaries();
  vt::fuzz::printmessages();
  return 0;
}
