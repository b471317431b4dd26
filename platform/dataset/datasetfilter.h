#pragma once
// The filter language of the table: a Boolean condition in the style of an
// SQL WHERE clause over the table's fields, parsed by recursive descent into
// a tree that is checked against the field kinds once and then evaluated on
// each record. It reads nothing but the record it is given.
//
//   condition  := or
//   or         := and { OR and }
//   and        := not { AND not }
//   not        := NOT not | predicate
//   predicate  := sum [ compare sum | IS [NOT] NULL | [NOT] LIKE sum
//                     | [NOT] IN ( sum { , sum } ) ]
//   compare    := = | <> | != | < | > | <= | >=
//   sum        := product { (+ | -) product }
//   product    := unary { (* | /) unary }
//   unary      := - unary | + unary | primary
//   primary    := number | 'text' | NULL | TRUE | FALSE | field | [field]
//               | "field" | function ( [ condition { , condition } ] )
//               | ( condition )
//
// Keywords and function names ignore letter case, and so do field names.
// Functions: Upper, Lower, Trim, TrimLeft, TrimRight, SubString(text, from
// [, count]) from 1; Year, Month, Day, Hour, Minute, Second of a date and
// time; GetDate (now, from the injectable clock), Date and Time (the date or
// the time of day of a date and time, or of a text "YYYY-MM-DD[ hh:mm[:ss]]").
// Comparison with Null is unknown and passes no record; a real field holding
// the data library's missing value (1E37 or more, stored as 1E38) is Null, so
// "age > 25" passes no missing age and "age IS NULL" finds it; '' stands for Null,
// so "name = ''" holds for an empty or Null name. A text literal that ends in
// "*" compared with = or <> compares only the text before the "*" with the
// start of the other side. LIKE takes "%" for any run of characters and "_"
// for one. Texts compare by their bytes.
#include <memory>
#include <string>
#include <vector>

#include "platform/dataset/clientdataset.h"

namespace vt::data {

class filternode;

class filterexpression {
 public:
  // Throws dataseterror naming the fault when the text is not a condition
  // over these fields.
  filterexpression(const std::string& text, const std::vector<fielddef>& fields);
  ~filterexpression();
  filterexpression(const filterexpression&) = delete;
  filterexpression& operator=(const filterexpression&) = delete;

  // True when the record satisfies the condition (unknown gives false).
  bool passes(const std::vector<fieldvalue>& record) const;

 private:
  std::unique_ptr<filternode> root_;
};

}  // namespace vt::data
