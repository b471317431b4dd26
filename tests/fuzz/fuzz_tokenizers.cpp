// The tokenizers over a string and over a text file: parser, fparser and
// Tquickparser. Input: a variant byte, then the text.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "fuzzsupport.h"
#include "textio/uparser.h"
#include "textio/uquickparser.h"
#include "textio/utextfile.h"

namespace {

// Every token is consumed, so the loops end; the bound only guards a
// tokenizer that stops advancing, which would be a fault the fuzzer reports.
constexpr int tokenizersmaxsteps = 1 << 20;

void fuzztokenizers_parser(vt::parser& p, std::uint8_t variant) {
  for (int k = 0; k < tokenizersmaxsteps; ++k) {
    switch ((variant + k) % 6) {
      case 0:
        p.nexttoken();
        break;
      case 1:
        p.nextword();
        break;
      case 2:
        p.nextinteger();
        break;
      case 3: {
        vt::extended x = 0;
        p.parsevalue(x, false);
        break;
      }
      case 4:
        p.numtokens();
        p.nexttoken();
        break;
      default:
        p.nthtoken(2);
        p.nexttoken();
        break;
    }
    if (p.bufferisempty()) return;
  }
  __builtin_trap();  // the tokenizer went round without consuming its text
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  const std::string text(in.rest());
  switch (variant % 4) {
    case 0: {
      vt::parser p;
      p.setbuffer(text);
      fuzztokenizers_parser(p, variant / 4);
      break;
    }
    case 1: {
      vt::fuzz::writescratch("fz.txt", text);
      vt::fparser p;
      if (p.openfile("fz.txt") != 0) break;
      for (int k = 0; k < tokenizersmaxsteps && !p.fpf().eof(); ++k) {
        p.readbuffer();
        fuzztokenizers_parser(p, variant / 4);
      }
      p.closef();
      break;
    }
    case 2: {
      vt::Tquickparser q;
      q.setbuffer(text);
      q.recode("NA", "0");
      q.getbuffer();
      while (!q.bufferisempty()) {
        q.getnextint();
        if (!q.bufferisempty()) q.getnextword();
      }
      break;
    }
    default: {
      vt::fuzz::writescratch("fz.txt", text);
      vt::textfile f;
      if (vt::opentextfile(f, "fz.txt", 'R', false) != 0) break;
      vt::Tquickparser q;
      q.setdelimiter(',');
      while (q.readbuffer(f)) q.getbuffer();
      vt::closetextfile(f);
      break;
    }
  }
  return 0;
}
