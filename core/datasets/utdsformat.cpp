#include "core/datasets/utdsformat.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "core/datasets/ufile.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/usavefiles.h"
#include "core/names/ufilenames.h"
#include "platform/system/files.h"
#include "platform/system/codepage.h"
#include "platform/system/messages.h"

namespace vt {

namespace {

constexpr unsigned char datetag[6] = {5, 'D', 'A', 'T', 'E', ':'};
constexpr unsigned char vtr61tag[6] = {5, 'v', 't', 'r', '6', '1'};
constexpr std::size_t maxshorttext = 255;
// Written label lengths stay within the signed 16-bit range that other readers expect.
constexpr std::size_t maxcode2bytes = 32767;
constexpr std::size_t maxcode3units = maxdslabel;

// The low 16 bits of v.
void put16(std::vector<unsigned char>& b, std::int32_t v) { appendle(b, static_cast<std::uint16_t>(v)); }

// Reads stop at a malformed header with a reason; a read past the end raises
// einouterror, which readdsheader turns into a reason as well.
struct badheader {
  std::string why;
};

class reader {
 public:
  explicit reader(ufile& f) : f_(f) {}
  void bytes(void* x, std::int64_t n) { f_.loadblock(x, n); }
  unsigned char u8() {
    unsigned char b;
    bytes(&b, 1);
    return b;
  }
  std::int16_t i16() {
    unsigned char b[2];
    bytes(b, 2);
    return getle<std::int16_t>(b);
  }
  std::uint16_t u16() {
    unsigned char b[2];
    bytes(b, 2);
    return getle<std::uint16_t>(b);
  }
  std::int32_t i32() {
    unsigned char b[4];
    bytes(b, 4);
    return getle<std::int32_t>(b);
  }
  std::string block(std::size_t n) {
    std::string s(n, '\0');
    bytes(s.data(), static_cast<std::int64_t>(n));
    return s;
  }
  std::int64_t remaining() { return std::max<std::int64_t>(0, f_.filesize() - f_.position()); }

 private:
  ufile& f_;
};

std::string dimname(std::int32_t d) {
  switch (d) {
    case 1:
      return "column";
    case 2:
      return "row";
    case 3:
      return "level";
    default:
      return "dimension " + std::to_string(d);
  }
}

// count labels of dimension d in the encoding of code into v.
void readlabels(reader& r, tstrvec& v, std::int32_t count, std::int16_t code, std::int32_t d) {
  v.dealloc();
  if (count <= 0) return;
  // A damaged code: the labels are sized but none is read (the bytes are not
  // known). Beyond the third dimension nothing is kept, so nothing is sized:
  // thousands of such dimensions would cost millions of empty labels.
  if (code < 0 || code > 3) {
    if (d <= 3) v.allocsize(count, true);
    return;
  }
  const std::int64_t least = code == 0 ? 10 : code == 1 ? 20 : 2;
  if (least * count > r.remaining())
    throw badheader{"the header ends before its " + std::to_string(count) + " " + dimname(d) + " labels"};
  v.allocsize(count, true);
  for (std::int32_t i = 1; i <= count; ++i) {
    std::string s;
    switch (code) {
      case 0:
      case 1: {
        const std::size_t field = code == 0 ? 10 : 20;
        std::string b = r.block(field);
        std::size_t len = std::min<std::size_t>(static_cast<unsigned char>(b[0]), field - 1);
        s = sys::cp1252toutf8(std::string_view(b).substr(1, len));
        break;
      }
      case 2: {
        std::uint16_t len = r.u16();
        if (len > r.remaining())
          throw badheader{dimname(d) + " label " + std::to_string(i) + " runs past the end of the file"};
        std::string b = r.block(len);
        if (b.size() > maxshorttext) b.resize(maxshorttext);
        s = sys::cp1252toutf8(b);
        break;
      }
      default: {
        std::uint16_t len = r.u16();
        if (len % 2 != 0)
          throw badheader{dimname(d) + " label " + std::to_string(i) + " has an odd UTF-16 byte count " +
                          std::to_string(len)};
        if (len > r.remaining())
          throw badheader{dimname(d) + " label " + std::to_string(i) + " runs past the end of the file"};
        std::string b = r.block(len);
        std::u16string u(len / 2, u'\0');
        for (std::size_t k = 0; k < u.size(); ++k)
          u[k] = static_cast<char16_t>(getle<std::uint16_t>(reinterpret_cast<const unsigned char*>(b.data()) + 2 * k));
        s = sys::utf16toutf8(u);
        break;
      }
    }
    v.cell[static_cast<std::size_t>(i)] = std::move(s);
  }
}

}  // namespace

bool readdsheader(ufile& f, dsheader& h, std::string& why) {
  reader r(f);
  why.clear();
  h = dsheader();
  try {
    const std::int64_t start = f.position();
    unsigned char tag[6];
    bool wide = false;
    if (r.remaining() >= 6) {
      r.bytes(tag, 6);
      if (std::memcmp(tag, datetag, 6) == 0) {
        h.form = dsheaderform::dated;
        for (auto& x : h.date) x = r.i16();
        h.labelcode = r.i16();
      } else if (std::memcmp(tag, vtr61tag, 6) == 0) {
        h.form = dsheaderform::vtr61;
        wide = true;
      } else {
        h.form = dsheaderform::untagged;
        f.seek(start);
      }
    } else {
      h.form = dsheaderform::untagged;
    }
    h.dt = static_cast<datatype>(r.u8());
    h.ndim = r.i16();
    if (h.ndim < 2)
      throw badheader{"the header gives " + std::to_string(h.ndim) + " dimension" + (h.ndim == 1 ? "" : "s")};
    if (static_cast<std::int64_t>(h.ndim) * (wide ? 4 : 2) > r.remaining())
      throw badheader{"the header ends before its " + std::to_string(h.ndim) + " sizes"};
    h.sizes.resize(static_cast<std::size_t>(h.ndim));
    for (std::int32_t d = 0; d < h.ndim; ++d) {
      h.sizes[d] = wide ? r.i32() : r.i16();
      if (h.sizes[d] < 0)
        throw badheader{"the header gives a negative " + dimname(d + 1) + " count " + std::to_string(h.sizes[d])};
    }
    h.nc = h.sizes[0];
    h.nr = h.sizes[1];
    h.nm = h.ndim > 2 ? std::max(h.sizes[2], 1) : 1;
    // Without cells the data file bounds nothing, so the loops over the rows
    // (or columns) of every level are bounded here: by the largest dimension
    // the 16-bit form holds, over all the levels together.
    if ((h.nc == 0 || h.nr == 0) && static_cast<std::int64_t>(std::max(h.nc, h.nr)) * std::max(h.nm, 1) > maxdssize)
      throw badheader{"the header gives " + std::to_string(h.nr) + " rows, " + std::to_string(h.nc) + " columns and " +
                      std::to_string(h.nm) + " levels: no cells, and over " + std::to_string(maxdssize) +
                      " rows or columns in all"};
    h.title = sys::cp1252toutf8(r.block(r.u8()));
    std::string flags = r.block(static_cast<std::size_t>(h.ndim));
    for (std::int32_t d = 0; d < h.ndim; ++d) {
      if (flags[d] == 0) continue;
      tstrvec& v = d == 0 ? h.cdvn : d == 1 ? h.rdvn : d == 2 ? h.mdvn : h.xlab;
      readlabels(r, v, h.sizes[d], h.labelcode, d + 1);
    }
  } catch (const badheader& e) {
    why = e.why;
    return false;
  } catch (const einouterror&) {
    why = "the header ends early";
    return false;
  } catch (const eallocerror&) {
    why = "not enough memory for its labels";
    return false;
  }
  return true;
}

bool dslabels::present() const { return v && v->hasval(0); }

const std::string& dslabels::get(std::int32_t i) const {
  static const std::string none;
  if (!v || i < 0 || i > v->getallocn()) return none;
  return v->cell[static_cast<std::size_t>(i)];
}

std::string checkdssizes(std::int32_t nr, std::int32_t nc, std::int32_t nm) {
  auto check = [](std::int32_t n, const char* what) -> std::string {
    if (n < 0) return "a negative count of " + std::string(what);
    if (n > maxdssize)
      return std::to_string(n) + " " + what + " exceed the " + std::to_string(maxdssize) + " a dataset header holds";
    return {};
  };
  std::string s = check(nc, "columns");
  if (s.empty()) s = check(nr, "rows");
  if (s.empty() && nm > 1) s = check(nm, "levels");
  return s;
}

std::int32_t dsndim(std::int32_t nm, bool levellabels) {
  if (nm > 1) return 3;
  if (nm < 1) return 2;
  return levellabels ? 3 : 2;
}

std::size_t dslabelunits(std::string_view label) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < label.size();) {
    char32_t c = 0;
    if (!sys::decodeutf8(label, i, c)) {
      ++i;
      c = 0;
    }
    units += c > 0xFFFF ? 2 : 1;
  }
  return units;
}

void warnunheldtext(const std::string& dataset, const std::string& text) {
  sys::messagebox(sys::msgkind::warning, "The dataset " + dataset + " cannot hold every character of \"" + text +
                                             "\": each character it cannot hold is saved as \"?\".");
}

std::vector<unsigned char> encodedsheader(const dsheaderout& h, std::string* unheld) {
  auto single = [&](const std::string& text) {
    std::string bytes = sys::utf8tocp1252(text);
    if (unheld && unheld->empty() && sys::cp1252toutf8(bytes) != text) *unheld = text;
    return bytes;
  };
  std::vector<unsigned char> b(datetag, datetag + 6);
  const std::int16_t code = h.labelcode == 2 ? 2 : 3;
  put16(b, h.when.year % 100);
  put16(b, h.when.month);
  put16(b, h.when.day);
  put16(b, h.when.dayofweek());
  put16(b, code);
  b.push_back(static_cast<unsigned char>(h.dt));
  const std::int32_t ndim = dsndim(h.nm, h.mdvn.present());
  put16(b, ndim);
  put16(b, h.nc);
  put16(b, h.nr);
  if (ndim == 3) put16(b, h.nm);
  std::string title = single(h.title);
  if (title.size() > maxshorttext) title.resize(maxshorttext);
  b.push_back(static_cast<unsigned char>(title.size()));
  b.insert(b.end(), title.begin(), title.end());
  const dslabels* dims[3] = {&h.cdvn, &h.rdvn, &h.mdvn};
  const std::int32_t counts[3] = {h.nc, h.nr, h.nm};
  for (std::int32_t d = 0; d < ndim; ++d) b.push_back(dims[d]->present() ? 1 : 0);
  for (std::int32_t d = 0; d < ndim; ++d) {
    if (!dims[d]->present()) continue;
    for (std::int32_t i = 1; i <= counts[d]; ++i) {
      const std::string& label = dims[d]->get(i);
      if (code == 2) {
        std::string s = single(label);
        if (s.size() > maxcode2bytes) s.resize(maxcode2bytes);
        put16(b, static_cast<std::int32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
      } else {
        std::u16string u = sys::utf8toutf16(label);
        if (u.size() > maxcode3units) {
          std::size_t cut = maxcode3units;
          if (u[cut - 1] >= 0xD800 && u[cut - 1] <= 0xDBFF) --cut;  // never half a pair
          u.resize(cut);
        }
        put16(b, static_cast<std::int32_t>(2 * u.size()));
        for (char16_t c : u) put16(b, c);
      }
    }
  }
  return b;
}

void checkbodylength(ufile& f, std::int64_t rows, std::int64_t per) {
  const std::int64_t left = f.filesize() - f.position();
  if (per > 0 && rows > left / per) throw einouterror("the data file is shorter than its header says");
}

std::int64_t leastrecordbytes(datatype d, std::int64_t cols) {
  switch (d) {
    case bytedt:
    case booleandt:
    case smallintdt:
    case integerdt:
    case singledt:
    case extendeddt:
      return std::max<std::int64_t>(cols, 0) * sizeofdt(d);
    case setdt:
      return sizeofdt(d);  // one set of members per row
    case nodelistdt:
    case sparsedt:
      return 4;
    default:
      return -1;
  }
}

void checkbodysize(ufile& f, std::int64_t rows, std::int64_t cols, std::int64_t levels) {
  const std::int64_t per = leastrecordbytes(f.dt, cols);
  if (per < 0) return;
  rows = std::max<std::int64_t>(rows, 0);
  levels = std::max<std::int64_t>(levels, 1);
  const std::int64_t left = f.filesize() - f.position();
  if (per > 0 && rows > 0 && levels > left / per / rows)
    throw einouterror("the data file is shorter than its header says");
  const bool fixed = f.dt != nodelistdt && f.dt != sparsedt;
  if (fixed && left > (per == 0 ? 0 : levels * rows * per))
    throw einouterror("the data file is longer than its header says");
}

namespace {

// Whether path still names the file f has open.
bool stillnamed(const std::string& path, const ufile& f) {
  struct stat st {};
  return f.inode() != 0 && ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == f.device() &&
         static_cast<std::uint64_t>(st.st_ino) == f.inode();
}

// How often a reader takes the pair again while a save renames it, and the
// pause before each new try: a save's renames take well under a
// millisecond, so only a writer saving the pair without a pause outlasts them.
constexpr int pairtries = 400;

}  // namespace

bool checkpairbody(const ufile& header, const std::string& headerfile, datatype d, std::int64_t rows, std::int64_t cols,
                   std::int64_t levels, std::uint64_t* checked) {
  const std::string data = datafilename(headerfile);
  const bool waiting = savegroupfile(data) != data || savegroupfile(headerfile) != headerfile;
  if (!waiting && sys::resolveexisting(data).empty()) return true;
  ufile f;
  // A stream kept by an earlier load (of this pair or another save of it)
  // vouches for nothing here: every load checks the data file it opens.
  forgetkeptread();
  if (f.open(data, 'R') != 0) throw einouterror("its data file cannot be opened");
  // The renames of a save go data first, then header, inside its commit
  // note: the header read and this data file belong together unless a note
  // stands now or the header's name has been given another file since it
  // was opened (asked in this order, a save between the two opens shows in
  // one or the other).
  if (!waiting && (pairbeingreplaced(header.filename()) || !stillnamed(header.filename(), header))) return false;
  f.dt = d;
  checkbodysize(f, rows, cols, levels);
  if (checked) {
    checked[0] = f.device();
    checked[1] = f.inode();
  }
  f.keepforread();  // the values are read from this very file
  return true;
}

std::int64_t measurebody(ufile& f, bool singlefile, const std::string& headerfile, dsheader& h) {
  f.dt = h.dt;
  f.setpair(0, 0);
  if (singlefile) {
    const std::int64_t start = f.position();
    checkbodysize(f, h.nr, h.nc, h.nm);
    return start;
  }
  for (int tries = 1;; ++tries) {
    std::uint64_t checked[2] = {0, 0};
    const bool whole = checkpairbody(f, headerfile, h.dt, h.nr, h.nc, h.nm, checked);
    f.closeufile();
    if (whole) {
      f.setpair(checked[0], checked[1]);
      return 0;
    }
    if (tries == pairtries) throw einouterror("it is being saved, try again");
    std::this_thread::sleep_for(std::chrono::milliseconds(tries < 10 ? 1 : 5));
    if (f.open(headerfile, 'R') != 0) throw einouterror("its header cannot be opened");
    std::string why;
    if (!readdsheader(f, h, why)) throw einouterror(why);
    f.dt = h.dt;
  }
}

void checkbody(ufile& f, datatype d, bool readable, std::int64_t rows, std::int64_t cols, std::int64_t levels) {
  const std::int64_t per = leastrecordbytes(d, cols);
  if (per < 0 || !readable) {
    const bool named = static_cast<int>(d) < datatypecount;  // unsigned: never below 0
    throw einouterror(std::string("its values of type ") +
                      (named ? datatypename[d] : std::to_string(static_cast<int>(d))) + " cannot be read");
  }
  rows = std::max<std::int64_t>(rows, 0);
  levels = std::max<std::int64_t>(levels, 0);
  // A listed row vouches for no width: only the widths that a dataset of
  // listed cells can be written with are taken from the header.
  if ((d == nodelistdt || d == sparsedt) && cols > maxdssize)
    throw einouterror("the header gives " + std::to_string(cols) + " columns, more than the " +
                      std::to_string(maxdssize) + " of rows stored as lists");
  const std::int64_t left = f.filesize() - f.position();
  if (per > 0 && rows > 0 && levels > left / per / rows)
    throw einouterror("the data file is shorter than its header says");
}

}  // namespace vt
