#include "textio/utlogfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/names/uregistry.h"
#include "platform/system/codepage.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"

namespace vt {

// ---- tstreamwriter -------------------------------------------------------------

namespace {
constexpr std::size_t writerbuffer = 2048;
}

tstreamwriter::tstreamwriter(tstreamwriter&& o) noexcept
    : f_(std::exchange(o.f_, nullptr)), path_(std::move(o.path_)), buf_(std::move(o.buf_)) {}

tstreamwriter::~tstreamwriter() {
  try {
    close();
  } catch (...) {
    // A destructor cannot throw; an owner that cares closes first and hears it.
  }
}

std::int32_t tstreamwriter::create(const std::string& path) {
  if (f_) {
    std::fclose(f_);
    f_ = nullptr;
  }
  buf_.clear();
  path_ = path;
  errno = 0;
  std::FILE* f = std::fopen(sys::normalizepath(path).c_str(), "wb");
  if (!f) return errno != 0 ? errno : 100;
  f_ = f;
  static const unsigned char mark[2] = {0xFF, 0xFE};
  if (std::fwrite(mark, 1, 2, f_) != 2 || std::fflush(f_) != 0) {
    std::int32_t e = errno != 0 ? errno : 101;
    std::fclose(f_);
    f_ = nullptr;
    return e;
  }
  return 0;
}

void tstreamwriter::drain() {
  std::string bytes;
  bytes.reserve(buf_.size() * 2);
  for (char16_t u : buf_) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  buf_.clear();
  errno = 0;
  if ((!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) || std::fflush(f_) != 0)
    throw einouterror("Unable to write file " + path_ + ": " + std::strerror(errno));
}

void tstreamwriter::write(std::string_view text) {
  if (!f_) throw einouterror("File not open: " + path_);
  std::u16string units = sys::utf8toutf16(text);
  for (char16_t u : units) {
    buf_ += u;
    if (buf_.size() >= writerbuffer) drain();
  }
  drain();
}

void tstreamwriter::writeline(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  write(line);
}

void tstreamwriter::close() {
  if (!f_) return;
  std::FILE* f = f_;
  f_ = nullptr;
  bool ok = true;
  if (!buf_.empty()) {
    f_ = f;
    try {
      drain();
    } catch (const einouterror&) {
      ok = false;
    }
    f_ = nullptr;
  }
  if (std::fclose(f) != 0) ok = false;
  if (!ok) throw einouterror("Unable to write file " + path_ + ".");
}

// ---- tlogfile ------------------------------------------------------------------

tlogfile::tlogfile(const std::string& s, const std::string& /*ft*/, tlogfiledb* /*lfdb*/) {
  starttime = sys::now();
  filename = claimnextlog(trimmedscratchfolder(), false);  // no wrap here; the next logfile wraps
  std::int32_t r = stream.create(filename);
  loglastresult = r;
  if (r == 0) {
    opened_ = true;
  } else {
    failed_ = true;
    showerror("ERROR: Unable to open file " + filename + " for OUTPUT.");
  }
  title(s);
  footer = "VANTOR " + versionstring() + " " + noticeline;
}

tlogfile::~tlogfile() {
  if (!live_) return;
  const bool cutshort = opened_ && !closed_ && std::uncaught_exceptions() > unwinding_;
  try {
    if (!cutshort) {
      closelog();
      return;
    }
    finish();
    sys::keepcutshortlog(filename, [path = filename] { showintexteditor(path); });
  } catch (...) {
    // A destructor cannot throw; closelog has said its own write failures.
  }
}

void tlogfile::writefailed(const einouterror& e) {
  failed_ = true;
  loglastresult = 101;
  try {
    stream.close();
  } catch (const einouterror&) {
    // the same failure, said once below
  }
  showerror("ERROR: Unable to write the output log " + filename + "." + writefailurereason(e));
}

void tlogfile::write(std::string_view s) {
  if (!stream.isopen()) return;
  try {
    stream.write(s);
  } catch (const einouterror& e) {
    writefailed(e);
  }
}

void tlogfile::writeline(std::string_view s) {
  if (!stream.isopen()) return;
  try {
    stream.writeline(s);
  } catch (const einouterror& e) {
    writefailed(e);
  }
}

void tlogfile::title(const std::string& s) {
  writeline(ucase(s));
  writeline(dashes(80));
  writeline("");
}

void tlogfile::put(const std::string& s) { writeline(s); }

void tlogfile::lf(std::int32_t lines) {
  for (std::int32_t i = 0; i < lines; ++i) writeline("");
}

void tlogfile::putstr(const std::string& s1, const std::string& s2) {
  if (s2.empty()) {
    writeline(s1);
    return;
  }
  std::string label = s1;
  if (!label.empty() && label.back() != ':') label += ':';
  writeline(padright(label, pwidth) + s2);
}

void tlogfile::putfloat(const std::string& s1, double x, std::int32_t w, std::int32_t d) {
  std::string number = realstr(w, d, x);
  writeline(s1.empty() ? number : padright(s1, pwidth) + number);
}

void tlogfile::putfn(const std::string& s1, const std::string& s2) {
  putstr(s1, barename(s2) + " (" + expandfilename(stripext(s2)) + ")");
}

void tlogfile::closelog() {
  const bool show = opened_ && !closed_ && sys::failuresnoted() > failures_;
  finish();
  if (!show) return;
  failureshown_ = true;
  showintexteditor(filename);
}

void tlogfile::finish() {
  if (closed_) return;
  closed_ = true;
  if (!stream.isopen()) return;
  if (addclosing) {
    sys::datetime end = sys::now();
    double days = datetimeserial(end) - datetimeserial(starttime);
    if (days <= 0.00001) days = 0.00001;
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", days);
    writeline("");
    writeline(dashes(41));
    writeline(std::string("Running time: ") + b);
    writeline("Output generated: " + formatlogmoment(end));
    writeline(footer);
  }
  if (!stream.isopen()) return;  // a write above failed and said so
  try {
    stream.close();
  } catch (const einouterror& e) {
    writefailed(e);
  }
}

std::int32_t tlogfile::browse(const std::string& fn) {
  finish();
  bool own = fn == "vantorlog";
  if (own && !opened_) return loglastresult != 0 ? loglastresult : shellfilenotfound;
  if (own && failureshown_) return 0;
  return showintexteditor(own ? filename : fn);
}

// ---- tlogfiledb ----------------------------------------------------------------

tlogfiledb::tlogfiledb(const std::string& fn) : file_(trimmedscratchfolder() + "/" + fn) {}

std::vector<std::uint8_t> tlogfiledb::insert(const std::string& filename, const std::string& title,
                                             const std::string& footer) {
  record r;
  r.id = count();
  r.date = sys::now();
  r.filename = filename;
  r.title = title;
  r.footer = footer;
  records_.push_back(std::move(r));
  currentrec = count();
  std::vector<std::uint8_t> bm(4);
  putle(bm.data(), static_cast<std::uint32_t>(records_.size() - 1));
  return bm;
}

void tlogfiledb::addclosinginfo(const std::vector<std::uint8_t>& bm, double /*elapsed*/) {
  bool valid = false;
  if (bm.size() == 4) {
    const auto index = getle<std::uint32_t>(bm.data());
    valid = index < records_.size();
  }
  if (!valid) {
    sys::messagerequest m;
    m.kind = sys::msgkind::plain;
    m.text = "Not valid";
    sys::messagebox(m);
  }
}

bool tlogfiledb::loadfromfile(const std::string& fn) {
  if (!fn.empty()) file_ = fn;
  return false;
}

bool tlogfiledb::savetofile(const std::string& fn) {
  if (!fn.empty()) file_ = fn;
  return false;
}

}  // namespace vt
