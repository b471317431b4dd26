// DL text files: the header reader, the whole-file readers (single matrices
// and a matrix stack), the DL dataset class matrix by matrix and the data
// source's primitives. Input: a variant byte (modulo 4: 0 the header, 1 the
// whole file, 2 the stack, 3 the class when the next bit is set, else the
// source), the DL file "fz.txt" (a piece), then "values.txt", the file a
// DATAFILE statement of the seeds names.
#include <cstdint>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "fuzzsupport.h"
#include "textio/utextfile.h"
#include "formats/dl/udldataset.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlsource.h"

namespace {

void fuzzdlfile_source(const std::string& fn, std::uint8_t variant) {
  vt::dlsource src;
  if (src.open(fn, false) != 0) return;
  // Every primitive consumes at least a character or fails at the end.
  for (std::int64_t k = 0;; ++k) {
    bool more = true;
    switch ((variant + k) % 6) {
      case 0: {
        vt::extended x;
        more = src.readvalue(x);
        break;
      }
      case 1: {
        float x;
        more = src.readsingle(x);
        break;
      }
      case 2: {
        std::string s;
        more = src.readlabel(s);
        break;
      }
      case 3: {
        std::string s;
        more = src.readword(s);
        break;
      }
      case 4: {
        std::int32_t v;
        more = src.readint(v);
        break;
      }
      default: {
        std::string s;
        more = src.readline(s);
        break;
      }
    }
    if (!more || src.atend()) break;
  }
  src.takenotnumbers("the data");
  src.close();
}

// The class reads one matrix a call, as many as the header declares.
void fuzzdlfile_dataset(const std::string& fn) {
  vt::tdldataset dl;
  if (!dl.loadhdr(fn)) return;
  vt::tsmat m;
  for (std::int32_t k = 1; k <= dl.nmat; ++k)
    if (!dl.loadmat(m)) break;
  dl.closeall();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  // A header taken at its word stays under the fuzzer's allocation bound.
  vt::dltrustedcellbytes = std::int64_t{1} << 26;
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string fn = vt::fuzz::writescratch("fz.txt", in.piece());
  vt::fuzz::writescratch("values.txt", in.rest());
  switch (variant % 4) {
    case 0: {
      vt::textfile f;
      if (vt::opentextfile(f, fn, 'R', false) != 0) break;
      vt::smatrix m;
      vt::dlrecord r;
      vt::readdlheader(f, m, r);
      vt::closetextfile(f);
      break;
    }
    case 1: {
      vt::dlcontents out;
      vt::readdlfile(fn, out);
      break;
    }
    case 2: {
      vt::dlcontents out;
      vt::tsmat3 stack;
      vt::readdlfile(fn, stack, out);
      break;
    }
    default:
      if ((variant / 4) % 2 == 1) fuzzdlfile_dataset(fn);
      else fuzzdlfile_source(fn, variant / 8);
      break;
  }
  return 0;
}
