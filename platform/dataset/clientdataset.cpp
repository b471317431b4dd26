/*
 * Keeps a table in memory as packed byte rows in posting order and shows it through a sorted,
 * filtered view with a cursor. Changes to rows, index or filter mark the view stale; ordernow
 * rebuilds order_ (row positions in index order) and passing_ (positions in order_ that pass the
 * filter) when a reader next needs them, so cursor_ leads to a record through passing_, then
 * order_. Edits go to buffer_ and reach the rows in post, while moving the cursor or changing
 * fields, index or filter drops them. Fields are defined first, then createdataset opens the table
 * for append, edit and post.
 */
#include "platform/dataset/clientdataset.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>

#include "platform/dataset/datasetfilter.h"

namespace vt::data {

namespace {

std::string upperclientdataset(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

const char* kindname(fieldkind k) {
  switch (k) {
    case fieldkind::text:
      return "text";
    case fieldkind::real:
      return "real";
    case fieldkind::integer:
      return "integer";
    default:
      return "truth";
  }
}

// A real, integer or truth value as a number; Null or text gives 0.
double numberof(const fieldvalue& v) {
  switch (v.index()) {
    case 2:
      return std::get<double>(v);
    case 3:
      return static_cast<double>(std::get<std::int64_t>(v));
    case 4:
      return std::get<bool>(v) ? 1.0 : 0.0;
    default:
      return 0.0;
  }
}

// Index order: Null first, then texts by bytes or numbers by value.
bool keyless(const recordstore::view& a, const recordstore::view& b) {
  if (a.kind == 0 || b.kind == 0) return a.kind == 0 && b.kind != 0;
  if (a.kind == 1 && b.kind == 1) return a.text < b.text;
  if (a.kind == 1 || b.kind == 1) return a.kind < b.kind;
  return a.number < b.number;
}

// Texts with their runs of digits compared by value and every other byte by
// itself; a run of digits sorts where "0" would. 0 when they differ only in
// leading zeros.
int naturalcompare(std::string_view a, std::string_view b) {
  auto isdigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isdigit(a[i]) && isdigit(b[j])) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && isdigit(a[ei])) ++ei;
      while (ej < b.size() && isdigit(b[ej])) ++ej;
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // With leading zeros skipped (one digit is kept, so "000" counts as "0"), the longer run is
      // the larger number, and runs of equal length compare digit by digit. Nothing is converted,
      // so a run of any length cannot overflow. For "e2" and "e10" the letters match, then length
      // 1 against 2 gives -1.
      if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
      if (int c = a.compare(si, ei - si, b, sj, ej - sj); c != 0) return c < 0 ? -1 : 1;
      i = ei, j = ej;
      continue;
    }
    const auto x = static_cast<unsigned char>(isdigit(a[i]) ? '0' : a[i]);
    const auto y = static_cast<unsigned char>(isdigit(b[j]) ? '0' : b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i, ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// Digits, signs, "." and exponents only: strtod also reads "inf", "nan" and
// hexadecimal, strtoll leading line ends.
bool plainnumber(const std::string& t) {
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  return true;
}

std::string trimmedblanks(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

std::string numbertext(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", x);
  std::string s = buf;
  std::size_t e = s.find('E');
  if (e == std::string::npos) return s;
  std::string mant = s.substr(0, e), ex = s.substr(e + 1);
  bool neg = !ex.empty() && ex[0] == '-';
  if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.erase(0, 1);
  // %G writes -3e-7 as "-3E-07"; with the sign already cut, "07" becomes "7". The min leaves one
  // digit if the exponent were all zeros.
  ex.erase(0, std::min(ex.find_first_not_of('0'), ex.size() - 1));
  return mant + "E" + (neg ? "-" : "") + ex;
}

int fieldindexof(const std::vector<fielddef>& fields, const std::string& name) {
  std::string u = upperclientdataset(name);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (upperclientdataset(fields[i].name) == u) return static_cast<int>(i);
  return -1;
}

std::optional<double> readnumbertext(const std::string& s) {
  std::string t = trimmedblanks(s);
  if (t.empty() || !plainnumber(t)) return std::nullopt;
  char* end = nullptr;
  double x = std::strtod(t.c_str(), &end);
  // The allowed characters alone do not make a number: "1-2" stops strtod at "-", and "e" converts
  // nothing. A number too large, such as "1e999", comes back as infinity, which converted refuses
  // for a real field.
  if (end == t.c_str() || *end != '\0') return std::nullopt;
  return x;
}

std::string valuetext(const fieldvalue& v) {
  switch (v.index()) {
    case 1:
      return std::get<std::string>(v);
    case 2:
      return numbertext(std::get<double>(v));
    case 3:
      return std::to_string(std::get<std::int64_t>(v));
    case 4:
      return std::get<bool>(v) ? "True" : "False";
    default:
      return {};
  }
}

// ---- record store ---------------------------------------------------------------------

namespace {

// The kinds of a packed field: a fieldvalue's index, and a real that is a
// whole number from -128 to 127 in one byte.
enum : unsigned char { packednull, packedtext, packedreal, packedint, packedfalse, packedtrue, packedsmallreal };

using sys::packedrows;

// Writes one byte for the kind, then the payload: length and bytes for a text, eight bytes in the
// machine's own order for an integer or a full real, none for Null and truth values, whose kind
// says it all. unpackfield has to mirror a change made here.
void packfield(std::string& out, const fieldvalue& v) {
  switch (v.index()) {
    case 1: {
      const std::string& t = std::get<std::string>(v);
      out.push_back(static_cast<char>(packedtext));
      packedrows::putlength(out, t.size());
      out.append(t);
      break;
    }
    case 2: {
      const double x = std::get<double>(v);
      // 23.0 takes two bytes this way, 200.0 or 2.5 nine. Negative zero is kept out because the
      // single byte would lose its sign; NaN fails the range tests and is stored whole.
      if (x >= -128 && x <= 127 && x == std::trunc(x) && !(x == 0 && std::signbit(x))) {
        out.push_back(static_cast<char>(packedsmallreal));
        out.push_back(static_cast<char>(static_cast<signed char>(x)));
      } else {
        out.push_back(static_cast<char>(packedreal));
        out.append(reinterpret_cast<const char*>(&x), sizeof x);
      }
      break;
    }
    case 3: {
      const std::int64_t n = std::get<std::int64_t>(v);
      out.push_back(static_cast<char>(packedint));
      out.append(reinterpret_cast<const char*>(&n), sizeof n);
      break;
    }
    case 4:
      out.push_back(static_cast<char>(std::get<bool>(v) ? packedtrue : packedfalse));
      break;
    default:
      out.push_back(static_cast<char>(packednull));
  }
}

// The field at p, p moved past it.
recordstore::view unpackfield(const char*& p) {
  // p must stand at the kind byte of a field written by packfield. The text of the view points
  // into the packed row, so it holds only while the store is unchanged.
  recordstore::view v;
  switch (static_cast<unsigned char>(*p++)) {
    case packedtext: {
      const std::size_t n = packedrows::getlength(p);
      v.kind = 1;
      v.text = std::string_view(p, n);
      p += n;
      break;
    }
    case packedreal:
      v.kind = 2;
      std::memcpy(&v.number, p, sizeof(double));
      p += sizeof(double);
      break;
    case packedsmallreal:
      v.kind = 2;
      v.number = static_cast<signed char>(*p++);
      break;
    case packedint: {
      std::int64_t n = 0;
      std::memcpy(&n, p, sizeof n);
      p += sizeof n;
      v.kind = 3;
      v.number = static_cast<double>(n);
      v.text = std::string_view(p - sizeof n, sizeof n);  // the exact value
      break;
    }
    case packedfalse:
    case packedtrue:
      v.kind = 4;
      v.number = static_cast<unsigned char>(p[-1]) == packedtrue ? 1 : 0;
      break;
    default:
      break;
  }
  return v;
}

fieldvalue valueof(const recordstore::view& v) {
  switch (v.kind) {
    case 1:
      return std::string(v.text);
    case 2:
      return v.number;
    case 3: {
      // Taken from the eight bytes and not from number: a double has 53 bits of precision, so
      // 9007199254740993 would come back as 9007199254740992.
      std::int64_t n = 0;
      std::memcpy(&n, v.text.data(), sizeof n);
      return n;
    }
    case 4:
      return v.number != 0;
    default:
      return {};
  }
}

std::string packrecord(const std::vector<fieldvalue>& record) {
  std::string out;
  for (const fieldvalue& v : record) packfield(out, v);
  return out;
}

}  // namespace

void recordstore::push(const std::vector<fieldvalue>& record) { rows_.push(packrecord(record)); }

void recordstore::replace(int k, const std::vector<fieldvalue>& record) { rows_.set(k, packrecord(record)); }

void recordstore::appendnull() {
  // Builds the longer rows in a second store and swaps them in at the end, so running out of
  // memory on the way leaves the table as it was. The price is a copy of the whole table for one
  // new field.
  packedrows fresh;
  std::string out;
  for (int k = 0; k < size(); ++k) {
    out.assign(rows_.get(k));
    out.push_back(static_cast<char>(packednull));
    fresh.push(out);
  }
  rows_.swap(fresh);
}

void recordstore::read(int k, std::vector<fieldvalue>& record) const {
  record.clear();
  const std::string_view r = rows_.get(k);
  for (const char *p = r.data(), *end = p + r.size(); p < end;) record.push_back(valueof(unpackfield(p)));
}

recordstore::view recordstore::peek(int k, int f) const {
  const std::string_view r = rows_.get(k);
  const char *p = r.data(), *end = p + r.size();
  // Fields have no fixed width, so those before f are unpacked to find where it starts, and a
  // later field costs more to reach. Past the last field the answer is a Null view.
  for (int i = 0; i < f && p < end; ++i) unpackfield(p);
  return p < end ? unpackfield(p) : view{};
}

fieldvalue recordstore::field(int k, int f) const { return valueof(peek(k, f)); }

tclientdataset::tclientdataset() = default;
tclientdataset::~tclientdataset() = default;

// ---- fields --------------------------------------------------------------------------

void tclientdataset::addfielddef(const std::string& name, fieldkind kind, int width, bool required) {
  if (name.empty()) throw dataseterror("A field needs a name");
  if (fieldindex(name) >= 0) throw dataseterror("Duplicate field name '" + name + "'");
  cancel();
  fields_.push_back({name, kind, std::max(0, width), required});
  fieldat_.emplace(upperclientdataset(name), static_cast<int>(fields_.size()) - 1);
  // Existing records get Null in the new field even when it is required; post complains only once
  // such a record is edited. The index field stays set, since earlier fields keep their positions,
  // but the filter is dropped and must be set again.
  if (rows_.size() > 0) rows_.appendnull();
  filterexpr_.reset();
  filtertext_.clear();
  filtered_ = false;
  stale();
}

void tclientdataset::clearfielddefs() {
  cancel();
  fields_.clear();
  fieldat_.clear();
  rows_.clear();
  indexfield_.clear();
  textorder_ = textorder::bytes;
  filterexpr_.reset();
  filtertext_.clear();
  filtered_ = false;
  active_ = false;
  stale();
}

int tclientdataset::fieldindex(const std::string& name) const {
  auto at = fieldat_.find(upperclientdataset(name));
  return at == fieldat_.end() ? -1 : at->second;
}

int tclientdataset::fieldbyname(const std::string& name) const {
  int f = fieldindex(name);
  if (f < 0) throw dataseterror("Field '" + name + "' not found");
  return f;
}

// ---- state -------------------------------------------------------------------------------

void tclientdataset::createdataset() {
  if (fields_.empty()) throw dataseterror("Missing data provider or data packet");
  cancel();
  rows_.clear();
  active_ = true;
  stale();
  first();
}

void tclientdataset::emptydataset() {
  cancel();
  rows_.clear();
  stale();
  first();
}

void tclientdataset::require(bool open) const {
  if (open && !active_) throw dataseterror("Cannot perform this operation on a closed dataset");
}

void tclientdataset::setindexfield(const std::string& name, textorder order) {
  if (!name.empty()) fieldbyname(name);
  cancel();
  indexfield_ = name;
  textorder_ = order;
  stale();
  first();
}

void tclientdataset::stale() { ordered_ = false; }

void tclientdataset::ordernow() const {
  if (ordered_) return;
  const auto nrows = static_cast<std::size_t>(rows_.size());
  order_.resize(nrows);
  std::iota(order_.begin(), order_.end(), 0);
  int key = indexfield_.empty() ? -1 : fieldindex(indexfield_);
  if (key >= 0 && textorder_ == textorder::natural && fields_[static_cast<std::size_t>(key)].kind == fieldkind::text) {
    // Each text read once; a text that is a number sorts by its value, ties by bytes.
    // NaN for a text that is no number (no number text reads as NaN).
    std::vector<double> asnumber(nrows, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t r = 0; r < nrows; ++r)
      if (const recordstore::view v = rows_.peek(static_cast<int>(r), key); v.kind == 1)
        if (std::optional<double> x = readnumbertext(std::string(v.text))) asnumber[r] = *x;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
      const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
      const recordstore::view x = rows_.peek(a, key), y = rows_.peek(b, key);
      if (x.kind == 0 || y.kind == 0) return x.kind == 0 && y.kind != 0;
      const double p = asnumber[ua], q = asnumber[ub];
      // When only one of the two is a number, it goes first. This also keeps NaN away from the <
      // below, where it would seem equal to every number and break the consistent order the sort
      // needs.
      if (std::isnan(p) != std::isnan(q)) return !std::isnan(p);
      const std::string_view s = x.text, t = y.text;
      // "2" and "10" compare as 2 < 10; "02" and "2" have the same value, so the bytes decide and
      // "02" comes first.
      if (!std::isnan(p)) return p != q ? p < q : s < t;
      const int c = naturalcompare(s, t);
      return c != 0 ? c < 0 : s < t;
    });
  } else if (key >= 0) {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return keyless(rows_.peek(a, key), rows_.peek(b, key)); });
  }
  passing_.clear();
  std::vector<fieldvalue> record;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    if (filtered_ && filterexpr_) rows_.read(order_[i], record);
    if (!filtered_ || !filterexpr_ || filterexpr_->passes(record)) passing_.push_back(static_cast<int>(i));
  }
  ordered_ = true;
  if (pendingrow_ >= 0) {
    // Turns the row remembered by post into a cursor position, now that the order is known. A row
    // the filter rejects is not found, which leaves the cursor past the end, at eof. With order_
    // {2, 0, 1}, passing_ {0, 2} and row 1 pending, passing_[1] is 2 and order_[2] is 1, so
    // cursor_ becomes 1.
    cursor_ = static_cast<int>(passing_.size());
    for (std::size_t i = 0; i < passing_.size(); ++i)
      if (order_[static_cast<std::size_t>(passing_[i])] == pendingrow_) cursor_ = static_cast<int>(i);
    pendingrow_ = -1;
  }
}

void tclientdataset::swapcontents(tclientdataset& other) noexcept {
  std::swap(fields_, other.fields_);
  std::swap(fieldat_, other.fieldat_);
  rows_.swap(other.rows_);
  std::swap(indexfield_, other.indexfield_);
  std::swap(textorder_, other.textorder_);
  std::swap(filtertext_, other.filtertext_);
  std::swap(filterexpr_, other.filterexpr_);
  std::swap(filtered_, other.filtered_);
  std::swap(active_, other.active_);
  // Edit buffers, sort results and positions belong to the old rows, so both tables drop them and
  // start at their first record; open edits on either side are lost.
  cancel();
  other.cancel();
  stale();
  other.stale();
  cursor_ = other.cursor_ = 0;
  pendingrow_ = other.pendingrow_ = -1;
  bof_ = other.bof_ = true;
}

// ---- filter -------------------------------------------------------------------------------

void tclientdataset::setfilter(const std::string& expression) {
  std::string t = expression;
  bool blank = t.find_first_not_of(" \t\r\n") == std::string::npos;
  std::unique_ptr<filterexpression> e;
  if (!blank) e = std::make_unique<filterexpression>(t, fields_);  // throws: nothing changes
  cancel();
  filterexpr_ = std::move(e);
  filtertext_ = blank ? std::string() : t;
  stale();
  first();
}

void tclientdataset::setfiltered(bool on) {
  cancel();
  filtered_ = on;
  stale();
  first();
}

bool tclientdataset::passes(int k) const {
  if (!filtered_ || !filterexpr_) return true;
  return filterexpr_->passes(row(k));
}

// ---- cursor ------------------------------------------------------------------------------

int tclientdataset::recordcount() const {
  if (!active_) return 0;
  ordernow();
  return static_cast<int>(passing_.size());
}

void tclientdataset::first() {
  cancel();
  // Forgets a row left by post; otherwise the next ordernow would move the cursor back to it.
  pendingrow_ = -1;
  cursor_ = 0;
  bof_ = true;
}

void tclientdataset::last() {
  cancel();
  pendingrow_ = -1;
  cursor_ = std::max(0, recordcount() - 1);
  bof_ = false;
}

void tclientdataset::next() {
  cancel();
  // Places a record just posted before cursor_ is read, so the step starts from that record. The
  // cursor may go one past the last record, which is eof.
  ordernow();
  if (cursor_ < recordcount()) ++cursor_;
  bof_ = false;
}

void tclientdataset::prior() {
  cancel();
  ordernow();
  // bof comes on when stepping back from the first record, not on reaching it, so a backward loop
  // still visits that record.
  if (cursor_ > 0) --cursor_;
  else bof_ = true;
}

bool tclientdataset::eof() const { return cursor_ >= recordcount(); }

int tclientdataset::recno() const { return recordcount() == 0 ? 0 : std::min(cursor_, recordcount() - 1) + 1; }

void tclientdataset::setrecno(int k) {
  cancel();
  pendingrow_ = -1;
  // With three records, 2 gives cursor 1, 0 gives 0, and 9 gives 3, one past the end.
  cursor_ = std::clamp(k - 1, 0, std::max(0, recordcount()));
  bof_ = false;
}

std::vector<fieldvalue> tclientdataset::row(int k) const {
  ordernow();
  std::vector<fieldvalue> record;
  // k counts in index order, through order_ and not passing_; at() throws std::out_of_range for a
  // k outside the table.
  rows_.read(order_.at(static_cast<std::size_t>(k)), record);
  return record;
}

fieldvalue tclientdataset::rowvalue(int k, int f) const {
  ordernow();
  if (f < 0 || f >= fieldcount()) throw dataseterror("Field number " + std::to_string(f) + " out of range");
  return rows_.field(order_.at(static_cast<std::size_t>(k)), f);
}

// ---- editing ------------------------------------------------------------------------------

void tclientdataset::append() {
  require(true);
  cancel();
  // cursor_ stays where it was, so a cancel returns to the former record.
  buffer_.assign(fields_.size(), fieldvalue{});
  editing_ = appending_ = true;
  editrow_ = -1;
}

void tclientdataset::edit() {
  require(true);
  if (editing_) return;
  if (eof()) throw dataseterror("No record to edit");
  ordernow();
  editrow_ = order_[static_cast<std::size_t>(passing_[static_cast<std::size_t>(cursor_)])];
  rows_.read(editrow_, buffer_);
  editing_ = true;
  appending_ = false;
}

void tclientdataset::post() {
  if (!editing_) return;
  // Runs before the rows are touched, and a throw leaves the buffer and edit state in place, so
  // the caller can fill the field and post again.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].required && isnull(buffer_[i]))
      throw dataseterror("Field '" + fields_[i].name + "' must have a value");
  int at = editrow_;
  if (appending_) {
    rows_.push(buffer_);
    at = rows_.size() - 1;
  } else {
    // An edited record keeps its row position, so among equal keys it keeps its place in posting
    // order.
    rows_.replace(editrow_, buffer_);
  }
  buffer_.clear();
  editing_ = appending_ = false;
  editrow_ = -1;
  stale();
  // The posted record stays current when it passes the filter; found when
  // next asked, so a run of appends sorts once.
  pendingrow_ = at;
  bof_ = false;
}

void tclientdataset::cancel() {
  editing_ = appending_ = false;
  editrow_ = -1;
  buffer_.clear();
}

void tclientdataset::deletecurrent() {
  require(true);
  cancel();
  if (eof()) throw dataseterror("No record to delete");
  ordernow();
  int at = order_[static_cast<std::size_t>(passing_[static_cast<std::size_t>(cursor_)])];
  rows_.erase(at);
  stale();
  // The next record slides into the deleted one's place, so cursor_ changes only at the end: when
  // the last of three records is deleted, it goes from 2 to 1.
  if (cursor_ >= recordcount()) cursor_ = std::max(0, recordcount() - 1);
}

fieldvalue tclientdataset::value(int f) const {
  if (f < 0 || f >= fieldcount()) throw dataseterror("Field number " + std::to_string(f) + " out of range");
  if (editing_) return buffer_[static_cast<std::size_t>(f)];
  require(true);
  if (eof()) return {};
  ordernow();
  return rows_.field(order_[static_cast<std::size_t>(passing_[static_cast<std::size_t>(cursor_)])], f);
}

std::string tclientdataset::text(int f) const { return valuetext(value(f)); }

double tclientdataset::number(int f) const { return numberof(value(f)); }

void tclientdataset::checkkind(int f, const fieldvalue& v) const {
  if (isnull(v)) return;
  const fielddef& d = fields_[static_cast<std::size_t>(f)];
  // The position in fieldvalue for each fieldkind, in the order the enum declares them: text 1,
  // real 2, integer 3, boolean 4. Reordering either type breaks this table.
  static constexpr std::size_t slot[] = {1, 2, 3, 4};
  if (v.index() != slot[static_cast<int>(d.kind)])
    throw dataseterror(std::string("Field '") + d.name + "' holds a " + kindname(d.kind) + " value");
}

void tclientdataset::setvalue(int f, fieldvalue v) {
  // Starts an edit of the current record by itself, so a post is still needed afterwards; moving
  // the cursor first drops the value.
  if (!editing_) edit();
  if (f < 0 || f >= fieldcount()) throw dataseterror("Field number " + std::to_string(f) + " out of range");
  // A real field accepts whole numbers: an integer 3 is stored as 3.0. Other mismatches are left
  // for checkkind to refuse.
  if (const fielddef& d = fields_[static_cast<std::size_t>(f)]; d.kind == fieldkind::real && v.index() == 3)
    v = static_cast<double>(std::get<std::int64_t>(v));
  checkkind(f, v);
  buffer_[static_cast<std::size_t>(f)] = std::move(v);
}

fieldvalue tclientdataset::converted(int f, const std::string& s) const {
  const fielddef& d = fields_[static_cast<std::size_t>(f)];
  // Kept as written, blanks included; the empty text stays a text and does not become Null, so it
  // satisfies a required field.
  if (d.kind == fieldkind::text) return s;
  std::string t = trimmedblanks(s);
  if (t.empty()) return fieldvalue{};
  auto refuse = [&]() -> fieldvalue {
    throw dataseterror("'" + s + "' is not a valid " + kindname(d.kind) + " value for field '" + d.name + "'");
  };
  if (d.kind == fieldkind::boolean) {
    std::string u = upperclientdataset(t);
    if (u == "TRUE" || u == "1") return true;
    if (u == "FALSE" || u == "0") return false;
    return refuse();
  }
  if (d.kind == fieldkind::integer) {
    if (!plainnumber(t)) return refuse();
    const char* p = t.c_str();
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so it is zeroed
    // first. "1.5" and "1e3" pass plainnumber, but strtoll stops at "." and "e", short of the end,
    // and they are refused.
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || *end != '\0' || errno == ERANGE) return refuse();
    return static_cast<std::int64_t>(v);
  }
  std::optional<double> x = readnumbertext(t);
  if (!x || !std::isfinite(*x)) return refuse();
  return *x;
}

void tclientdataset::settext(int f, const std::string& s) {
  // Checked here as well as in setvalue, because converted indexes fields_ without a check of its
  // own.
  if (f < 0 || f >= fieldcount()) throw dataseterror("Field number " + std::to_string(f) + " out of range");
  setvalue(f, converted(f, s));
}

}  // namespace vt::data
