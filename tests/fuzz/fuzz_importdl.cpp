// The DL import command (Data > Import text file > DL) run headless on a
// file: header, data, the checks before allocation and the dataset it
// writes. Input: a variant byte (the output cell type), the DL file "fz.txt"
// (a piece), then "values.txt", the file a DATAFILE statement of the seeds names.
#include <cstdint>
#include <string>

#include "fuzzsupport.h"
#include "formats/dl/udlheader.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/exchange/ximportdlform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  // A header taken at its word stays under the fuzzer's allocation bound.
  vt::dltrustedcellbytes = std::int64_t{1} << 26;
  vt::fuzz::clearscratch();  // the datasets and logs of the last run
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  vt::importdl.inputfn = vt::fuzz::writescratch("fz.txt", in.piece());
  vt::fuzz::writescratch("values.txt", in.rest());
  vt::importdl.outputfn = vt::fuzz::scratch() + "/out";
  vt::importdl.outputtype = variant % 4;  // 0 is no type: the command says so
  vt::importdlfile(nullptr);
  return 0;
}
