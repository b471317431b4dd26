#pragma once
// The in-memory table of the programs (the class library's client dataset):
// typed fields, records kept in the order of an index field, Null for a
// missing value, a cursor over the records that pass the filter, a filter
// expression of our own language (datasetfilter.h) and the XML data packet
// (datapacket.h). No Qt.
//
//   tclientdataset ds;
//   ds.addfielddef("ID", fieldkind::text, 25, true);
//   ds.addfielddef("age", fieldkind::real);
//   ds.createdataset();
//   ds.setindexfield("ID");
//   ds.append(); ds.settext("ID", "e1"); ds.settext("age", "23"); ds.post();
//   ds.setfilter("age > 20"); ds.setfiltered(true);
//   for (ds.first(); !ds.eof(); ds.next()) use(ds.text("ID"));
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/system/packedrows.h"

namespace vt::data {

enum class fieldkind : std::uint8_t { text, real, integer, boolean };

struct fielddef {
  std::string name;
  fieldkind kind = fieldkind::text;
  int width = 0;  // characters of a text field: a display hint, values are never cut
  bool required = false;
};

// The field of that name, letter case ignored; -1 when none.
int fieldindexof(const std::vector<fielddef>& fields, const std::string& name);

// A whole text read as a number, as a real field takes it and the filter
// compares it: blanks and tabs around, "." decimals, an exponent; no "inf",
// "nan" or hexadecimal.
std::optional<double> readnumbertext(const std::string& s);

// Null, text, a real, an integer or a truth value.
using fieldvalue = std::variant<std::monostate, std::string, double, std::int64_t, bool>;
inline bool isnull(const fieldvalue& v) { return std::holds_alternative<std::monostate>(v); }

// What the table refuses: an unknown field, a value a field cannot take, a
// required field left Null, a bad filter, a damaged data packet.
class dataseterror : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A number's text as the grids show it: up to 15 significant digits, an
// exponent without "+" or leading zeros ("1E38", "2.5", "-3E-7").
std::string numbertext(double x);

class filterexpression;

// The records of a table, each its fields packed in a row of bytes (a
// kind, then the text's length and bytes, or the number) in a
// sys::packedrows: a table of ten million short records costs about their
// bytes, not a value object per field.
class recordstore {
 public:
  int size() const { return rows_.size(); }
  void clear() { rows_.clear(); }
  void push(const std::vector<fieldvalue>& record);
  void replace(int k, const std::vector<fieldvalue>& record);
  void erase(int k) { rows_.erase(k); }
  void appendnull();  // a Null field at the end of every record
  void swap(recordstore& other) noexcept { rows_.swap(other.rows_); }
  void read(int k, std::vector<fieldvalue>& record) const;
  fieldvalue field(int k, int f) const;
  // Field f of record k without a copy: its kind (the index a fieldvalue
  // would have), a text's bytes, a number's value (an integer's own 8
  // bytes in text).
  struct view {
    std::size_t kind = 0;
    std::string_view text;
    double number = 0;
  };
  view peek(int k, int f) const;

 private:
  sys::packedrows rows_;
};

class tclientdataset {
 public:
  tclientdataset();
  ~tclientdataset();
  tclientdataset(const tclientdataset&) = delete;
  tclientdataset& operator=(const tclientdataset&) = delete;

  // ---- fields ----------------------------------------------------------------
  // Definitions are made before createdataset; a name already defined (letter
  // case ignored) is refused.
  void addfielddef(const std::string& name, fieldkind kind, int width = 0, bool required = false);
  void clearfielddefs();  // also drops every record
  int fieldcount() const { return static_cast<int>(fields_.size()); }
  const fielddef& field(int i) const { return fields_.at(static_cast<std::size_t>(i)); }
  // The field of that name, letter case ignored; -1 when none.
  int fieldindex(const std::string& name) const;
  int fieldbyname(const std::string& name) const;  // throws when absent

  // ---- state -----------------------------------------------------------------
  void createdataset();  // empty and open
  void open() {
    active_ = true;
    first();
  }
  void close() {
    cancel();
    active_ = false;
  }
  bool active() const { return active_; }
  void emptydataset();  // drops every record, keeps the fields

  // Records in the order of this field's values (text by bytes, numbers by
  // value, Null first; equal keys in the order they were posted); empty: the
  // order of posting. With textorder::natural the texts that read as numbers
  // come first, by value ("2" before "10"), then the others with their runs of
  // digits compared by value ("e2" before "e10", "2->A1" before "10->A3");
  // texts that compare equal so ("02", "2") by bytes.
  enum class textorder : std::uint8_t { bytes, natural };
  void setindexfield(const std::string& name, textorder order = textorder::bytes);
  const std::string& indexfield() const { return indexfield_; }

  // ---- filter ----------------------------------------------------------------
  // Parses and checks the expression against the fields; a bad one throws and
  // leaves the filter as it was. The empty text clears it.
  void setfilter(const std::string& expression);
  const std::string& filter() const { return filtertext_; }
  void setfiltered(bool on);
  bool filtered() const { return filtered_; }

  // ---- records and cursor ----------------------------------------------------
  int recordcount() const;  // the records that pass the filter
  int totalcount() const { return rows_.size(); }
  void first();
  void last();
  void next();
  void prior();
  bool eof() const;
  bool bof() const { return bof_; }
  int recno() const;  // 1-based among the passing records; 0 when there is none
  void setrecno(int k);

  // A new record, filled with Null, becomes current until post or cancel.
  void append();
  void edit();    // the current record becomes editable
  void post();    // throws when a required field is Null
  void cancel();  // forgets the appended or edited values
  bool editing() const { return editing_; }
  void deletecurrent();

  // The current record's fields (the record being edited, when there is one).
  fieldvalue value(int f) const;
  fieldvalue value(const std::string& name) const { return value(fieldbyname(name)); }
  bool isnullfield(int f) const { return isnull(value(f)); }
  std::string text(int f) const;  // the field's text form; Null gives ""
  std::string text(const std::string& name) const { return text(fieldbyname(name)); }
  double number(int f) const;  // a real, integer or truth value; Null or text gives 0
  // Stores into the record being edited; a value of the wrong kind throws.
  void setvalue(int f, fieldvalue v);
  void setvalue(const std::string& name, fieldvalue v) { setvalue(fieldbyname(name), std::move(v)); }
  void setnull(int f) { setvalue(f, fieldvalue{}); }
  // The text converted by the field: numbers as written ("." decimals, an
  // exponent), truth values "true"/"false"/"1"/"0"; a text the field cannot
  // take throws. The empty text stores Null in a field that is not text.
  void settext(int f, const std::string& s);
  void settext(const std::string& name, const std::string& s) { settext(fieldbyname(name), s); }

  // Direct access to every record in index order (filter ignored).
  std::vector<fieldvalue> row(int k) const;  // k from 0
  fieldvalue rowvalue(int k, int f) const;   // field f of row k
  bool passes(int k) const;                  // row k passes the filter

  // Exchanges everything (fields, records, index, filter) with other.
  void swapcontents(tclientdataset& other) noexcept;

 private:
  void require(bool open) const;
  void ordernow() const;  // the index order and the passing rows, when stale
  void stale();
  fieldvalue converted(int f, const std::string& s) const;
  void checkkind(int f, const fieldvalue& v) const;

  std::vector<fielddef> fields_;
  // Each field's position by its upper-case name, so a table of a million
  // fields is defined and looked up in linear time.
  std::unordered_map<std::string, int> fieldat_;
  recordstore rows_;  // in the order posted
  std::string indexfield_;
  textorder textorder_ = textorder::bytes;
  std::string filtertext_;
  std::unique_ptr<filterexpression> filterexpr_;
  bool filtered_ = false;
  bool active_ = false;

  mutable bool ordered_ = false;
  mutable std::vector<int> order_;    // rows_ positions in index order
  mutable std::vector<int> passing_;  // order_ positions that pass the filter

  mutable int cursor_ = 0;       // position in passing_
  mutable int pendingrow_ = -1;  // rows_ position to make current once ordered
  bool bof_ = true;
  bool editing_ = false;
  bool appending_ = false;
  int editrow_ = -1;  // the rows_ position being edited
  std::vector<fieldvalue> buffer_;
};

// The field's text form of a value (numbertext for reals, "True"/"False").
std::string valuetext(const fieldvalue& v);

}  // namespace vt::data
