// Number lists, ranges and selections, both generations, with the dataset
// references they may name. Input: a variant byte, the size n of what the
// list selects from (16 bits), the list text (a piece), the header of
// dataset "fz" (a piece), then its data file.
#include <cstdint>
#include <string>

#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "core/firstgen/uvector.h"
#include "fuzzsupport.h"
#include "textio/unumlist.h"

namespace {

void fuzznumlist_run(std::uint8_t variant, std::int32_t n, const std::string& text) {
  const char letter = text.empty() ? 'C' : text[0];
  const std::int32_t index = n % 8;
  switch (variant % 16) {
    case 0: {
      vt::svector v;
      vt::parsenumlist(text, v, 1, n, 1);
      break;
    }
    case 1: {
      vt::dslvector v;
      vt::parsenumlist(text, v, -3, n, 0.5L);
      vt::complementlist(v, n);
      break;
    }
    case 2: {
      vt::dslvector v;
      vt::parseselection(v, text, n);
      break;
    }
    case 3: {
      vt::sivector v;
      vt::parseselectionsi(v, text, n);
      break;
    }
    case 4: {
      vt::svector v;
      vt::parsevectorspec(v, text, n);
      break;
    }
    case 5: {
      vt::evector v;
      vt::parselistspec(v, text);
      break;
    }
    case 6: {
      vt::tivec v;
      vt::parseivecspec(v, text);
      break;
    }
    case 7: {
      vt::tivec v;
      vt::parseindexlist(v, text, 1, n);
      break;
    }
    case 8: {
      vt::tdsl v;
      vt::parseselectiondsl(v, text, n);
      break;
    }
    case 9: {
      vt::tivec v;
      vt::parseattributespec(v, text);
      break;
    }
    case 10: {
      vt::tivec v;
      vt::parseintlist(v, text);
      break;
    }
    case 11: {
      vt::sivector v;
      vt::loadvecfromdataset("fz", v, letter, index);
      break;
    }
    case 12: {
      vt::dslvector v;
      vt::loadselectionlist("fz", v, letter, index);
      break;
    }
    case 13: {
      vt::tsvec v;
      vt::loadrowcolvec(v, "fz", letter, index);
      break;
    }
    case 14: {
      vt::tivec v;
      vt::loadivecfromdataset("fz", v, letter, index);
      break;
    }
    default: {
      vt::svector v;
      vt::loadrcdvector("fz", v, letter, index);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  std::int32_t n = in.byte();
  n |= static_cast<std::int32_t>(in.byte()) << 8;
  const std::string text(in.piece());
  vt::fuzz::writescratch("fz.##h", in.piece());
  vt::fuzz::writescratch("fz.##d", in.rest());
  fuzznumlist_run(variant, n, text);
  return 0;
}
