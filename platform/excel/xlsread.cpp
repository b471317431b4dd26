// ".xls" (BIFF) through FreeXL. FreeXL allocates a sheet's whole grid of
// cells when it loads the file, sized by the dimensions the file declares;
// those are checked first with a metadata-only open. FreeXL reads past its
// buffers on some damaged files, so it runs in a child process that hands
// the cells back through a pipe: whatever it does to a hostile file, this
// process gets a workbook or a message.
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/excel/workbook.h"

namespace vt::excel {

namespace {

// Closes the FreeXL handle on every way out of a scope, the exceptions of xlsfail included. It
// owns the handle, so it must not be copied: both copies would close it.
struct freexlhandle {
  const void* h = nullptr;
  ~freexlhandle() {
    if (h) freexl_close(h);
  }
};

// what is the rest of a sentence, without its full stop: "cannot be opened" gives "The workbook
// a.xls cannot be opened."
[[noreturn]] void xlsfail(const std::string& path, const std::string& what) {
  throw eworkbook("The workbook " + path + " " + what + ".");
}

std::string freexlwhy(int rc) {
  switch (rc) {
    case FREEXL_FILE_NOT_FOUND:
      return "cannot be opened";
    case FREEXL_INSUFFICIENT_MEMORY:
      return "is too large to read";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
      return "is not an Excel 97-2003 workbook";
    default:
      return "is damaged (FreeXL error " + std::to_string(rc) + ")";
  }
}

struct sheetinfo {
  std::string name;
  unsigned rows = 0;
  unsigned short cols = 0;
};

// Runs on the metadata-only handle for its checks and again on the full handle for its result. It
// leaves the last sheet selected, so a caller must select a sheet again before reading cells.
std::vector<sheetinfo> sheetinfos(const void* h, const std::string& path, const treadlimits& limits) {
  unsigned count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) xlsfail(path, "is damaged (no sheet count)");
  if (count > static_cast<unsigned>(limits.maxsheets))
    xlsfail(path, "has more than " + std::to_string(limits.maxsheets) + " sheets");
  std::vector<sheetinfo> out;
  for (unsigned i = 0; i < count; ++i) {
    sheetinfo s;
    const char* name = nullptr;
    // A missing name is tolerated and stays empty, while missing dimensions end the read, since
    // the size check depends on them.
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name) s.name = name;
    if (freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) != FREEXL_OK ||
        freexl_worksheet_dimensions(h, &s.rows, &s.cols) != FREEXL_OK)
      xlsfail(path, "is damaged (sheet " + std::to_string(i + 1) + ")");
    // Widened to 64 bits first, as a 32-bit product could wrap around to a small number and pass.
    // A full sheet of 65536 rows and 256 columns is 16777216 cells, exactly the default limit, and
    // is accepted.
    if (static_cast<std::uint64_t>(s.rows) * s.cols > limits.maxarea)
      xlsfail(path, "has a sheet (\"" + s.name + "\") whose used range of " + std::to_string(s.rows) + " rows and " +
                        std::to_string(s.cols) + " columns is larger than " + std::to_string(limits.maxarea) +
                        " cells");
    out.push_back(std::move(s));
  }
  return out;
}

// FreeXL allocates each stream, the mini stream too, at the size the file's
// directory declares. Those of the first directory sector (the root entry,
// whose stream is the mini stream, and the first streams) are checked
// against the file's own size first. Files it cannot make sense of are left
// to FreeXL's own refusal.
void checkstreamsizes(const std::string& path, std::uintmax_t filesize) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  unsigned char header[512];
  const bool gotheader = std::fread(header, 1, sizeof header, f) == sizeof header;
  auto u16 = [](const unsigned char* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); };
  auto u32 = [](const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  };
  static const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  const unsigned shift = gotheader ? u16(header + 0x1E) : 0;
  if (!gotheader || std::memcmp(header, magic, sizeof magic) != 0 || (shift != 9 && shift != 12)) {
    std::fclose(f);
    return;
  }
  const std::uint64_t sector = std::uint64_t(1) << shift;
  // The header takes up the first sector-sized slot, so sector n starts at (n + 1) * sector:
  // sector 2 of a file with 512-byte sectors is at 1536.
  const std::uint64_t at = (static_cast<std::uint64_t>(u32(header + 0x30)) + 1) * sector;
  std::vector<unsigned char> dir(static_cast<std::size_t>(sector));
  // The end of the sector is compared with the file size before the seek, so a made-up sector
  // number ends the check here.
  const bool gotdir = at + sector <= filesize && std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 &&
                      std::fread(dir.data(), 1, dir.size(), f) == dir.size();
  std::fclose(f);
  if (!gotdir) return;
  // Directory entries are 128 bytes each: 4 in a 512-byte sector, 32 in one of 4096.
  for (std::size_t e = 0; e + 128 <= dir.size(); e += 128) {
    const unsigned char* entry = dir.data() + e;
    const unsigned type = entry[0x42];
    if (type != 1 && type != 2 && type != 5) continue;  // storage, stream, root
    std::uint64_t bytes = u32(entry + 0x78);
    // The upper half of the size counts only with 4096-byte sectors; in files with 512-byte
    // sectors it may hold leftover bytes and would give false refusals.
    if (shift == 12) bytes |= static_cast<std::uint64_t>(u32(entry + 0x7C)) << 32;
    if (bytes > filesize)
      xlsfail(path, "declares a stream of " + std::to_string(bytes) + " bytes in a file of " +
                        std::to_string(filesize) + " bytes");
  }
}

// The order of the steps is the protection: file size, then declared stream sizes, then sheet
// dimensions from a metadata-only open, and only then the full open that allocates the grids.
// Moving the full open forward would let the file's own numbers decide how much memory is taken.
tworkbook readxlsdirect(const std::string& path, const treadlimits& limits) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) xlsfail(path, "cannot be opened");
  if (size > limits.maxfilebytes) xlsfail(path, "is larger than " + std::to_string(limits.maxfilebytes >> 20) + " MB");
  checkstreamsizes(path, size);
  {
    // The block closes the metadata handle before the full open. The list from sheetinfos is
    // dropped here; the call is made for the exceptions it throws.
    freexlhandle info;
    int rc = freexl_open_info(path.c_str(), &info.h);
    if (rc != FREEXL_OK) xlsfail(path, freexlwhy(rc));
    sheetinfos(info.h, path, limits);
  }
  freexlhandle x;
  int rc = freexl_open(path.c_str(), &x.h);
  if (rc != FREEXL_OK) xlsfail(path, freexlwhy(rc));
  unsigned password = 0;
  if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
    xlsfail(path, "is protected by a password");
  tworkbook book;
  std::vector<sheetinfo> infos = sheetinfos(x.h, path, limits);
  for (std::size_t i = 0; i < infos.size(); ++i) {
    // Needed although sheetinfos selected every sheet already: it left the last one active, and
    // cell values come from the active sheet.
    if (freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i)) != FREEXL_OK)
      xlsfail(path, "is damaged (sheet " + std::to_string(i + 1) + ")");
    tsheet sheet;
    sheet.name = infos[i].name;
    // Row by row and column by column is the order in which put() keeps a sheet sorted, so no
    // lookup has to sort it later.
    for (unsigned r = 0; r < infos[i].rows; ++r)
      for (unsigned short c = 0; c < infos[i].cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) continue;
        tcell cell;
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell.kind = cellkind::number;
            cell.number = v.value.int_value;
            break;
          case FREEXL_CELL_DOUBLE:
            cell.kind = cellkind::number;
            cell.number = v.value.double_value;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            // FreeXL hands dates and times over as text, so they become text cells like the
            // others. An empty text is skipped and so does not widen the used range.
            if (!v.value.text_value || !*v.value.text_value) continue;
            cell.kind = cellkind::text;
            cell.text = v.value.text_value;
            break;
          default:
            continue;
        }
        sheet.put(static_cast<std::int32_t>(r), c, std::move(cell));
      }
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

// ---- the child process and its answer --------------------------------------

void putu32(std::string& out, std::uint32_t v) {
  // Lowest byte first, whatever the machine's order: 0x01020304 goes out as 04 03 02 01.
  // xlsanswer::u32 puts it together the same way.
  for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xff);
}
// The length in front lets a text hold any bytes, as the reader looks for no terminator.
void puttext(std::string& out, const std::string& t) {
  putu32(out, static_cast<std::uint32_t>(t.size()));
  out += t;
}

// "E" and a message, or "B" and the sheets: name, cell count, cells (row,
// column, kind, the number's 8 bytes, text).
std::string encodexls(const std::string& path, const treadlimits& limits) {
  // Every standard exception is turned into an "E" answer, because the child has no other way to
  // pass a message to the parent. The handlers assign out afresh, so a half-built "B" answer is
  // thrown away.
  std::string out;
  try {
    tworkbook b = readxlsdirect(path, limits);
    out = "B";
    putu32(out, static_cast<std::uint32_t>(b.sheets.size()));
    for (const tsheet& s : b.sheets) {
      puttext(out, s.name);
      // The count must equal the number of cells written below. It does, since readxlsdirect
      // stores each place at most once and put() keeps no empty cells.
      putu32(out, static_cast<std::uint32_t>(s.cellcount()));
      for (std::int32_t r = 0; r < s.rows(); ++r)
        for (std::int32_t c = 0; c < s.cols(); ++c) {
          const tcell& cell = s.at(r, c);
          if (cell.kind == cellkind::empty) continue;
          putu32(out, static_cast<std::uint32_t>(r));
          putu32(out, static_cast<std::uint32_t>(c));
          out += static_cast<char>(cell.kind);
          char num[8];
          // The double travels in the machine's own byte layout, which suits both ends as the
          // child is a fork of the parent.
          std::memcpy(num, &cell.number, 8);
          out.append(num, 8);
          puttext(out, cell.text);
        }
    }
  } catch (const eworkbook& e) {
    out = "E";
    puttext(out, e.what());
  } catch (const std::exception&) {
    out = "E";
    puttext(out, "The workbook " + path + " is too large to read.");
  }
  return out;
}

// Reads the answer front to back, checking the remaining length before each piece is taken. It
// keeps a reference to the bytes, so they must outlive it.
class xlsanswer {
 public:
  xlsanswer(const std::string& bytes, const std::string& path) : b_(bytes), path_(path) {}
  std::uint32_t u32() {
    need(4);
    std::uint32_t v = 0;
    // Through unsigned char first: where char is signed, a byte 0xFF would otherwise widen to
    // 0xFFFFFFFF and set all the higher bits.
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b_[p_ + k])) << (8 * k);
    p_ += 4;
    return v;
  }
  std::string text() {
    std::uint32_t n = u32();
    need(n);
    std::string t = b_.substr(p_, n);
    p_ += n;
    return t;
  }
  char byte() {
    need(1);
    return b_[p_++];
  }
  double number() {
    need(8);
    double x;
    std::memcpy(&x, b_.data() + p_, 8);
    p_ += 8;
    return x;
  }
  // Each cell takes at least 21 bytes of the answer.
  void needcells(std::uint32_t n) { need(static_cast<std::size_t>(n) * 21); }

 private:
  void need(std::size_t n) {
    // p_ never exceeds the size, so the subtraction cannot wrap, whereas p_ + n could for a huge
    // n.
    if (n > b_.size() - p_) xlsfail(path_, "is damaged (the reader's answer is cut short)");
  }
  const std::string& b_;
  std::string path_;
  std::size_t p_ = 0;
};

// The parent checks the answer as strictly as a file, because a child whose memory was damaged may
// still exit normally with nonsense in the pipe.
tworkbook decodexls(const std::string& bytes, const std::string& path) {
  xlsanswer in(bytes, path);
  char tag = in.byte();
  if (tag == 'E') throw eworkbook(in.text());
  if (tag != 'B') xlsfail(path, "is damaged (the reader's answer is not understood)");
  tworkbook book;
  std::uint32_t sheets = in.u32();
  for (std::uint32_t k = 0; k < sheets; ++k) {
    tsheet s;
    s.name = in.text();
    std::uint32_t cells = in.u32();
    // A cell with an empty text takes 4 + 4 + 1 + 8 + 4 = 21 bytes, so a claim of 1000 cells needs
    // 21000 bytes still to come. A false count is refused before the loop starts.
    in.needcells(cells);
    for (std::uint32_t i = 0; i < cells; ++i) {
      auto r = static_cast<std::int32_t>(in.u32());
      auto c = static_cast<std::int32_t>(in.u32());
      tcell cell;
      cell.kind = static_cast<cellkind>(in.byte());
      cell.number = in.number();
      cell.text = in.text();
      // Coordinates of 2^31 and more turn negative in the conversion and are caught here. The kind
      // is an unsigned byte, so 0xFF is 255 and fails the range test.
      if (r < 0 || c < 0 || cell.kind > cellkind::error)
        xlsfail(path, "is damaged (the reader's answer is not understood)");
      s.put(r, c, std::move(cell));
    }
    book.sheets.push_back(std::move(s));
  }
  return book;
}

// One write to a pipe may take only part of the bytes, so the loop goes on from where the last one
// stopped. It blocks while the pipe is full, until the parent reads.
bool writeall(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Covers the whole exchange, from just after the fork to the end of the answer, not each wait for
// data.
constexpr int xlschildseconds = 120;

}  // namespace

// Set by a sanitizer runtime when there is one: a fuzzer's death callback
// would report the child's failure as its own, though the parent copes.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {}  // namespace

// The child reads the file and writes one encoded answer; the parent collects it until the pipe
// closes, reaps the child, and decodes the answer only after a normal exit with status 0. When no
// pipe or child can be had, the same checks and the read run in this process.
tworkbook readxls(const std::string& path, const treadlimits& limits) {
  int fds[2];
  if (::pipe(fds) != 0) return readxlsdirect(path, limits);
  pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return readxlsdirect(path, limits);
  }
  if (child == 0) {
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    ::close(fds[0]);
    // An unreadable workbook still counts as success here, since its "E" message was delivered;
    // status 1 means the answer could not be written in full. The child leaves by _exit, so it
    // does not run the parent's exit handlers or flush copies of its stdio buffers.
    bool ok = writeall(fds[1], encodexls(path, limits));
    ::close(fds[1]);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  // The parent has closed its own copy of the write end by now. While that stayed open, read would
  // never report the end of the answer, even after the child had gone.
  std::string answer;
  bool timedout = false;
  // A steady clock, so setting the system time neither shortens nor extends the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(xlschildseconds);
  char buf[65536];
  // The pipe is drained before waitpid: a child with an answer larger than the pipe's buffer
  // blocks in write, and a parent waiting for its exit first would wait forever.
  for (;;) {
    // Worked out anew on each pass, so neither interrupted calls nor a child that sends a few
    // bytes at a time can push the deadline back.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedout = true;
      break;
    }
    pollfd pfd{fds[0], POLLIN, 0};
    int pr = ::poll(&pfd, 1, static_cast<int>(left.count()));
    if (pr < 0 && errno == EINTR) continue;
    if (pr <= 0) {
      timedout = pr == 0;
      break;
    }
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Zero is the normal end, when the child has closed its side. An error ends the loop too, and
    // the exit status and the decoder then judge what arrived.
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  // Killed before the wait below, which has no time limit of its own. The wait is still needed
  // afterwards, or the dead child would remain as a zombie.
  if (timedout) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedout) xlsfail(path, "takes too long to read");
  // A child ended by a signal, as in a crash inside FreeXL, has no exit status and fails the first
  // test. Whatever it had sent by then is not decoded.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    xlsfail(path, "is damaged (the reader of Excel 97-2003 workbooks failed on it)");
  return decodexls(answer, path);
}

}  // namespace vt::excel
