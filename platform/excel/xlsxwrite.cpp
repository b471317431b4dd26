#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <unzip.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/excel/workbook.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/sharedlib.h"
#include "xlsxwritername.h"

namespace vt::excel {

namespace {

constexpr std::size_t writemaxrows = 1048576;
constexpr std::size_t writemaxcols = 16384;
constexpr std::size_t writemaxtext = 32767;  // characters of one cell

[[noreturn]] void writefail(const std::string& path, const std::string& what) {
  throw eworkbook("Unable to write " + path + ": " + what);
}

// The writer library's functions. It is opened by the first workbook
// written: it brings a crypto library that no other run needs, and every
// start of the programs would load and relocate both.
struct xlsxwriterapi {
  decltype(&workbook_new_opt) workbooknew;
  decltype(&workbook_add_worksheet) addworksheet;
  decltype(&workbook_close) workbookclose;
  decltype(&worksheet_write_number) writenumber;
  decltype(&worksheet_write_boolean) writeboolean;
  decltype(&worksheet_write_string) writestring;
  decltype(&lxw_strerror) strerror;
  decltype(&workbook_add_format) addformat;
  decltype(&format_set_num_format) setnumformat;
};

template <class F>
void takexlsxfunction(sys::sharedlib& lib, F& f, const char* name) {
  f = reinterpret_cast<F>(lib.symbol(name));
}

const xlsxwriterapi& xlsxwriter(const std::string& path) {
  static sys::sharedlib lib(VT_XLSXWRITER_SONAME);
  try {
    // A failed load leaves it unmade, so the next workbook tries again.
    static const xlsxwriterapi api = [] {
      xlsxwriterapi a{};
      takexlsxfunction(lib, a.workbooknew, "workbook_new_opt");
      takexlsxfunction(lib, a.addworksheet, "workbook_add_worksheet");
      takexlsxfunction(lib, a.workbookclose, "workbook_close");
      takexlsxfunction(lib, a.writenumber, "worksheet_write_number");
      takexlsxfunction(lib, a.writeboolean, "worksheet_write_boolean");
      takexlsxfunction(lib, a.writestring, "worksheet_write_string");
      takexlsxfunction(lib, a.strerror, "lxw_strerror");
      takexlsxfunction(lib, a.addformat, "workbook_add_format");
      takexlsxfunction(lib, a.setnumformat, "format_set_num_format");
      return a;
    }();
    return api;
  } catch (const sys::esharedlib& e) {
    writefail(path, e.what());
  }
}

// Closes (and so writes) the workbook unless close was called.
struct workbookguard {
  const xlsxwriterapi& lx;
  lxw_workbook* wb = nullptr;
  ~workbookguard() {
    if (wb) lx.workbookclose(wb);
  }
};

// Whether an XML part came out whole, fed in pieces: the elements balance,
// each end tag closes the element open, and the root element is closed. The
// writer library stages every part in a temporary file whose writes it does
// not check, so a full temporary folder or a file-size limit cuts a part
// short without an error; reading the workbook back is where that shows.
class xmlwhole {
 public:
  void feed(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n && !bad_; ++i) step(p[i]);
  }
  bool whole() const { return !bad_ && rootclosed_ && state_ == inside::text; }

 private:
  enum class inside { text, lt, starttag, tagbody, quoted, slash, endtag, instruction, declaration };
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void closed() {
    if (open_.empty()) rootclosed_ = true;
  }
  void step(char c) {
    switch (state_) {
      case inside::text:
        if (c == '<') state_ = inside::lt;
        else if (rootclosed_ && !space(c)) bad_ = true;
        break;
      case inside::lt:
        if (c == '?') {
          state_ = inside::instruction;
        } else if (c == '!') {
          state_ = inside::declaration;
        } else if (rootclosed_ || space(c) || c == '>') {
          bad_ = true;
        } else if (c == '/') {
          name_.clear();
          state_ = inside::endtag;
        } else {
          name_.assign(1, c);
          state_ = inside::starttag;
        }
        break;
      case inside::starttag:
        if (c == '>') {
          open_.push_back(name_);
          state_ = inside::text;
        } else if (c == '/') {
          state_ = inside::slash;
        } else if (space(c)) {
          state_ = inside::tagbody;
        } else {
          name_ += c;
        }
        break;
      case inside::tagbody:
        if (c == '"' || c == '\'') {
          quote_ = c;
          state_ = inside::quoted;
        } else if (c == '/') {
          state_ = inside::slash;
        } else if (c == '>') {
          open_.push_back(name_);
          state_ = inside::text;
        } else if (c == '<') {
          bad_ = true;
        }
        break;
      case inside::quoted:
        if (c == quote_) state_ = inside::tagbody;
        else if (c == '<') bad_ = true;
        break;
      case inside::slash:
        if (c != '>') {
          bad_ = true;
          break;
        }
        state_ = inside::text;
        closed();
        break;
      case inside::endtag:
        if (c != '>') {
          if (!space(c)) name_ += c;
          break;
        }
        if (open_.empty() || open_.back() != name_) {
          bad_ = true;
          break;
        }
        open_.pop_back();
        state_ = inside::text;
        closed();
        break;
      case inside::instruction:
        if (c == '>' && last_ == '?') state_ = inside::text;
        break;
      case inside::declaration:
        // The writer makes no comments or sections of raw text; a declaration
        // ends at its ">".
        if (c == '>') state_ = inside::text;
        break;
    }
    last_ = c;
  }

  inside state_ = inside::text;
  std::vector<std::string> open_;
  std::string name_;
  char quote_ = 0, last_ = 0;
  bool rootclosed_ = false, bad_ = false;
};

struct writtenzipcloser {
  void operator()(void* z) const {
    if (z) unzClose(z);
  }
};

// A part of the written file that did not read back: its name and the bytes
// it unpacked to.
struct badpart {
  std::string name;
  std::uint64_t size = 0;
  bool cut = false;  // unpacked whole, but its XML ends early
};

bool endswith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Reads the written file back: every part's check sum, every XML part whole,
// and a worksheet part for each sheet. Nothing when all holds.
std::optional<badpart> checkwritten(const std::string& file, std::size_t sheets) {
  std::unique_ptr<void, writtenzipcloser> zip(unzOpen64(file.c_str()));
  if (!zip) return badpart{"the zip directory", 0, false};
  std::size_t worksheets = 0;
  std::vector<char> buf(1 << 16);
  for (int rc = unzGoToFirstFile(zip.get()); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip.get())) {
    if (rc != UNZ_OK) return badpart{"the zip directory", 0, false};
    char namebuf[512];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.get(), &info, namebuf, sizeof namebuf, nullptr, 0, nullptr, 0) != UNZ_OK)
      return badpart{"the zip directory", 0, false};
    namebuf[sizeof namebuf - 1] = 0;
    badpart part{namebuf, 0, false};
    const bool xml = endswith(part.name, ".xml") || endswith(part.name, ".rels");
    if (xml && part.name.rfind("xl/worksheets/sheet", 0) == 0) ++worksheets;
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK) return part;
    xmlwhole check;
    int n = 0;
    while ((n = unzReadCurrentFile(zip.get(), buf.data(), static_cast<unsigned>(buf.size()))) > 0) {
      part.size += static_cast<std::uint64_t>(n);
      if (xml) check.feed(buf.data(), static_cast<std::size_t>(n));
    }
    if (unzCloseCurrentFile(zip.get()) != UNZ_OK || n < 0) return part;
    if (xml && !check.whole()) {
      part.cut = true;
      return part;
    }
  }
  if (worksheets != sheets) return badpart{"a worksheet", 0, false};
  return std::nullopt;
}

// Why the temporary folder did not take a part of that size: the error that
// reserving a little more there meets now (a full disk, a file-size limit),
// or empty when it does not fail.
std::string stagingerror(const std::string& folder, std::uint64_t size) {
  const std::string probe = sys::tempbeside(sys::joinpath(folder, "vtstaging"));
  const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::unlink(probe.c_str());
  const int e = ::posix_fallocate(fd, 0, static_cast<off_t>(size + (64u << 10)));
  ::close(fd);
  return e == 0 ? std::string() : std::string(std::strerror(e));
}

[[noreturn]] void unreadable(const std::string& path, const badpart& bad, const std::string& tmpdir) {
  if (!bad.cut) writefail(path, "the file written does not read back whole (" + bad.name + ")");
  const std::string why = stagingerror(tmpdir, bad.size);
  writefail(path, "its part " + bad.name + " was cut short in the temporary folder " + tmpdir +
                      (why.empty() ? std::string() : ": " + why));
}

// The reason of a failed close: the system's error where the library met one
// in a file operation, else the library's own text.
std::string closeerror(const xlsxwriterapi& lx, lxw_error e, int err) {
  const bool filing = e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_CREATING_TMPFILE ||
                      e == LXW_ERROR_READING_TMPFILE || e == LXW_ERROR_ZIP_FILE_OPERATION ||
                      e == LXW_ERROR_ZIP_FILE_ADD || e == LXW_ERROR_ZIP_CLOSE;
  return filing && err != 0 ? std::strerror(err) : lx.strerror(e);
}

}  // namespace

void writexlsx(const std::string& path, const std::vector<twritesheet>& sheets) {
  sys::removestaletemps(path);  // what a killed write of this workbook left
  std::string temp = sys::tempbeside(path);
  struct removeguard {
    std::string p;
    bool keep = false;
    ~removeguard() {
      if (!keep) std::remove(p.c_str());
    }
  } cleanup{temp};
  const xlsxwriterapi& lx = xlsxwriter(path);
  // The library's staging files go to the programs' temporary folder.
  std::string tmpdir = sys::tempfolder();
  lxw_workbook_options opt{};
  opt.tmpdir = tmpdir.data();
  workbookguard g{lx};
  g.wb = lx.workbooknew(temp.c_str(), &opt);
  if (!g.wb) writefail(path, "cannot create the file");
  // One number format per count of decimals, made when first used.
  std::vector<lxw_format*> fixed;
  auto fixedformat = [&](int decimals) -> lxw_format* {
    if (decimals < 0) return nullptr;
    const auto d = static_cast<std::size_t>(decimals);
    if (fixed.size() <= d) fixed.resize(d + 1, nullptr);
    if (!fixed[d]) {
      fixed[d] = lx.addformat(g.wb);
      if (!fixed[d]) writefail(path, "cannot make a number format");
      lx.setnumformat(fixed[d], (decimals ? "0." + std::string(d, '0') : std::string("0")).c_str());
    }
    return fixed[d];
  };
  std::vector<std::string> taken;
  std::vector<twritesheet> none;
  if (sheets.empty()) none.push_back({});
  const std::vector<twritesheet>& written = sheets.empty() ? none : sheets;
  for (const twritesheet& s : written) {
    std::string name = validsheetname(s.name, taken);
    taken.push_back(name);
    lxw_worksheet* ws = lx.addworksheet(g.wb, name.c_str());
    if (!ws) writefail(path, "cannot add the sheet \"" + name + "\"");
    if (s.rows.size() > writemaxrows)
      writefail(path, "the sheet \"" + name + "\" has more rows than a worksheet holds");
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
      if (s.rows[r].size() > writemaxcols)
        writefail(path, "the sheet \"" + name + "\" has more columns than a worksheet holds");
      for (std::size_t c = 0; c < s.rows[r].size(); ++c) {
        const tcell& cell = s.rows[r][c];
        auto rr = static_cast<lxw_row_t>(r);
        auto cc = static_cast<lxw_col_t>(c);
        lxw_error e = LXW_NO_ERROR;
        switch (cell.kind) {
          case cellkind::empty:
            break;
          case cellkind::number:
            e = lx.writenumber(ws, rr, cc, cell.number, fixedformat(cell.decimals));
            break;
          case cellkind::boolean:
            e = lx.writeboolean(ws, rr, cc, cell.number != 0, nullptr);
            break;
          case cellkind::text:
          case cellkind::error: {
            std::string t = sys::textbytestoutf8(cell.text);
            if (t.empty()) break;
            if (sys::utf8length(t) > writemaxtext)
              writefail(path, "a text in sheet \"" + name + "\" is longer than 32767 characters");
            e = lx.writestring(ws, rr, cc, t.c_str(), nullptr);
            break;
          }
        }
        if (e != LXW_NO_ERROR) writefail(path, lx.strerror(e));
      }
    }
  }
  errno = 0;
  lxw_error e = lx.workbookclose(g.wb);
  const int err = errno;
  g.wb = nullptr;
  if (e != LXW_NO_ERROR) writefail(path, closeerror(lx, e, err));
  if (auto bad = checkwritten(temp, written.size())) unreadable(path, *bad, tmpdir);
  if (!sys::replacefile(temp, path)) writefail(path, sys::errortext(errno));
  cleanup.keep = true;
}

}  // namespace vt::excel
