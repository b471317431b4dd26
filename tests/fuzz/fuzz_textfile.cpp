// Text files: the decoding reader (UTF-8 or Windows-1252, byte-order mark,
// CR LF, LF and CR line ends) and the token, number and continued-line
// readers over it; the whole-file reader of the log viewer (UTF-16 too)
// and its block form, which vtrun prints.
// Input: a variant byte, then the file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzzsupport.h"
#include "textio/utextfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::input in(data, size);
  const std::uint8_t variant = in.byte();
  vt::fuzz::writescratch("fz.txt", in.rest());
  vt::textfile f;
  if (vt::opentextfile(f, "fz.txt", 'R', false) != 0) return 0;
  // Each step consumes at least one character, so the file length bounds the loop.
  for (std::size_t k = 0; k <= size + 1 && !f.eof(); ++k) {
    switch ((variant + k) % 7) {
      case 0:
        f.readline();
        break;
      case 1: {
        char32_t c;
        f.peekchar(c);
        f.readchar(c);
        break;
      }
      case 2: {
        std::string t;
        vt::readtexttoken(f, t);
        f.readline();
        break;
      }
      case 3:
        vt::readtextreal(f);
        f.readline();
        break;
      case 4:
        vt::readtextint(f);
        f.readline();
        break;
      case 5: {
        std::string l;
        vt::readcontinuedline(f, l);
        break;
      }
      default:
        f.seekeof();
        f.eoln();
        f.readline();
        break;
    }
  }
  if (!f.eof()) __builtin_trap();  // a reader stopped advancing
  vt::closetextfile(f);
  vt::ttextfile t;
  if (t.open("fz.txt", 'I', false)) {
    for (std::size_t k = 0; k <= size + 1 && !t.endoffile(); ++k) t.f.readline();
    t.close();
  }
  // No line keeps a line end, whole or cut short after maxbytes.
  std::vector<std::string> lines;
  const std::size_t most = variant & 1 ? size : 64;
  if (vt::readtextlines("fz.txt", lines, most))
    for (const auto& l : lines)
      if (l.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  // The blocks of the printing reader are those lines, LF after each.
  std::string blocks, joined;
  if (vt::eachtextfileblock(
          "fz.txt", [&blocks](std::string_view b) { blocks.append(b); }, most)) {
    for (const auto& l : lines) joined.append(l).push_back('\n');
    if (blocks != joined) __builtin_trap();
  }
  return 0;
}
