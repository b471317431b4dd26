// The Multiple DL import command (Data > Import text file > Multiple DL
// files) run headless on a list of three files: the headers, the size and
// format checks, the data checked before any matrix is sized, and the
// datasets written. Input: a variant byte (bit 0: all files into one
// dataset, else one dataset per file; bit 1: the first listed file is
// missing), then the files "a.txt" and "b.txt" (pieces) and "c.dl" (the rest).
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "fuzzsupport.h"
#include "formats/dl/udlheader.h"
#include "platform/forms/application.h"
#include "workbench/exchange/ximportmultipledl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  // A header taken at its word stays under the fuzzer's allocation bound.
  vt::dltrustedcellbytes = std::int64_t{1} << 26;
  vt::fuzz::clearscratch();  // the datasets and logs of the last run
  vt::forms::application::ensure();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  std::vector<std::string> files;
  if (variant & 2) files.push_back(vt::fuzz::scratch() + "/missing.txt");
  files.push_back(vt::fuzz::writescratch("a.txt", in.piece()));
  files.push_back(vt::fuzz::writescratch("b.txt", in.piece()));
  files.push_back(vt::fuzz::writescratch("c.dl", in.rest()));
  try {
    if (variant & 1) vt::runsinglefile(files, "Multiple");
    else vt::runmultiplefiles(files);
  } catch (const vt::efailure& e) {
    // A refusal, which the command's frame shows; it must say why.
    const std::string why = e.what();
    if (why.empty() || why == "Major problem. ") __builtin_trap();
  }
  return 0;
}
