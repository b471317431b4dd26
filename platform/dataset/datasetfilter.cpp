/*
 * Compiles a filter condition into a tree of nodes and tests records against it. The text is cut
 * into tokens, a recursive descent parser checks them against the field list and builds the tree,
 * and from then on only the tree is needed. Fields are held by index, so a record must have the
 * layout of the list the filter was parsed with. Evaluation runs from the root down and passes
 * values that carry their own kind; a Null travels up as an unknown truth. A record passes only
 * when the root gives a definite yes.
 */
#include "platform/dataset/datasetfilter.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/system/clock.h"

namespace vt::data {

namespace {

// ---- values while evaluating -------------------------------------------------

enum class vkind : std::uint8_t { null, text, number, boolean, date };

// Which member counts depends on k: s for text, x for the other kinds. The unused one stays empty
// or 0.
struct fval {
  vkind k = vkind::null;
  std::string s;
  double x = 0;  // number, truth (0/1) or date (days since 1899-12-30)
};

// Three-valued truth. Unknown is what a Null turns into as a condition, and it is turned back into
// Null by fromtri.
enum class tri : std::uint8_t { no, yes, unknown };

fval nullval() { return {}; }
fval numval(double x) { return {vkind::number, {}, x}; }
fval textval(std::string s) { return {vkind::text, std::move(s), 0}; }
fval boolval(bool b) { return {vkind::boolean, {}, b ? 1.0 : 0.0}; }
fval dateval(double d) { return {vkind::date, {}, d}; }

std::string upperascii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Only a is raised to capitals, so b must be given in capitals or nothing matches.
bool sameword(const std::string& a, const char* b) { return upperascii(a) == b; }

// Days since 1899-12-30 of a civil date (the proleptic Gregorian calendar).
double daynumber(int y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end and lets one formula give
  // the day of the year. For 1970-01-01 that is year 1969, era 4, year 369 of the era and day 306,
  // which comes to 0 days from 1970 and a result of 25569.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days1970 = static_cast<long>(era) * 146097 + doe - 719468;
  return static_cast<double>(days1970 + 25569);
}

// The inverse of daynumber, with the time of day dropped by the floor. 25569 gives z = 719468, era
// 4, year 369 of the era, day 306 and month 10 counted from March, which is 1970-01-01.
void civil(double daynum, int& y, int& m, int& d) {
  long z = static_cast<long>(std::floor(daynum)) - 25569 + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// "YYYY-MM-DD", optionally followed by " hh:mm" or " hh:mm:ss".
std::optional<double> readdate(const std::string& s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  char tail = 0;
  int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &se, &tail);
  // The count of parts read tells the form: 3 is a date, 5 adds hours and minutes, 6 adds seconds.
  // At 4 there is an hour without minutes, as in "2024-05-01 10", and at 7 something follows the
  // seconds.
  if (n < 3 || n == 4 || n == 7) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59)
    return std::nullopt;
  // The time is a fraction of a day: "2024-05-01 12:00" gives 45413.5.
  return daynumber(y, mo, d) + (h * 3600 + mi * 60 + se) / 86400.0;
}

// LIKE: "%" any run, "_" one character (byte); iterative with one back-track point.
bool likematch(const std::string& s, const std::string& p) {
  std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
  while (i < s.size()) {
    if (j < p.size() && (p[j] == '_' || p[j] == s[i])) {
      ++i, ++j;
    } else if (j < p.size() && p[j] == '%') {
      // At first the "%" stands for nothing; mark remembers where its run began in s.
      star = j++;
      mark = i;
    } else if (star != std::string::npos) {
      // On a mismatch the last "%" takes one more byte and matching resumes behind it. 'aab'
      // against '%ab' fails at the second "a", goes back with "%" standing for the first "a", and
      // then matches. Going back to the last "%" is enough, as a longer run for an earlier one
      // could gain nothing.
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '%') ++j;
  return j == p.size();
}

// ---- tokens ----------------------------------------------------------------------

enum class tok : std::uint8_t { end, number, text, name, quotedname, op, lparen, rparen, comma };

// The text in s is already stripped of quotes or brackets, so kind is what tells 'a', [a] and a
// apart. pos counts from 0.
struct token {
  tok kind = tok::end;
  std::string s;
  std::size_t pos = 0;
};

bool namestart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '$' || c == '@' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool namechar(char c) { return namestart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

std::vector<token> tokenize(const std::string& t) {
  std::vector<token> out;
  std::size_t i = 0;
  // Branches move i only once their token is complete, so the position reported, counted from 1,
  // is where the faulty token starts.
  auto fail = [&](const std::string& why) { throw dataseterror(why + " at position " + std::to_string(i + 1)); };
  while (i < t.size()) {
    char c = t[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    token k;
    k.pos = i;
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1])))) {
      // Digits and dots are taken greedily, so "1.2.3" is one token and readnumbertext decides
      // whether it is a number.
      std::size_t j = i;
      while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) || t[j] == '.')) ++j;
      if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
        std::size_t e = j + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        // The "e" belongs to the number only if digits follow. Otherwise j stays before it and the
        // letter starts a name: "2e" is the number 2 and the name e.
        if (e < t.size() && std::isdigit(static_cast<unsigned char>(t[e]))) {
          j = e;
          while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
        }
      }
      k.kind = tok::number;
      k.s = t.substr(i, j - i);
      if (!readnumbertext(k.s)) fail("Bad number " + k.s);
      i = j;
    } else if (c == '\'') {
      std::size_t j = i + 1;
      for (;;) {
        if (j >= t.size()) fail("Unterminated text");
        if (t[j] == '\'') {
          // A doubled quote is one quote inside the text: 'it''s' gives it's.
          if (j + 1 < t.size() && t[j + 1] == '\'') {
            k.s += '\'';
            j += 2;
            continue;
          }
          break;
        }
        k.s += t[j++];
      }
      k.kind = tok::text;
      i = j + 1;
    } else if (c == '[' || c == '"') {
      char close = c == '[' ? ']' : '"';
      // There is no escape here: the first closing character ends the name. A name holding "]" can
      // be put in double quotes instead.
      std::size_t j = t.find(close, i + 1);
      if (j == std::string::npos) fail("Unterminated field name");
      k.kind = tok::quotedname;
      k.s = t.substr(i + 1, j - i - 1);
      i = j + 1;
    } else if (namestart(c)) {
      // Dots and colons do not end a name, so a.b is one field name and not two.
      std::size_t j = i;
      while (j < t.size() && namechar(t[j])) ++j;
      k.kind = tok::name;
      k.s = t.substr(i, j - i);
      i = j;
    } else if (c == '(' || c == ')' || c == ',') {
      k.kind = c == '(' ? tok::lparen : c == ')' ? tok::rparen : tok::comma;
      k.s = std::string(1, c);
      ++i;
    } else {
      // The two-character operators must come first, or "<=" would be read as "<" followed by "=".
      static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "+", "-", "*", "/"};
      bool found = false;
      for (const char* o : ops) {
        std::size_t n = std::char_traits<char>::length(o);
        if (t.compare(i, n, o) == 0) {
          k.kind = tok::op;
          k.s = o;
          i += n;
          found = true;
          break;
        }
      }
      if (!found) fail(std::string("Unexpected character '") + c + "'");
    }
    out.push_back(std::move(k));
  }
  // The end token is added even for an empty text. The parser relies on it: the list has a first
  // element and peek has something to stop at.
  token e;
  e.pos = t.size();
  out.push_back(e);
  return out;
}

}  // namespace

// ---- the tree ------------------------------------------------------------------------

// The static kind of a node: what its value is when it is not Null.
enum class skind : std::uint8_t { null, text, number, boolean, date };

// Base of the tree. kind is fixed while parsing and serves the type checks; eval may still give
// Null whatever the kind. A node of kind null, such as the literal NULL, is accepted where a
// condition or a number is needed. Evaluation does not change the node.
class filternode {
 public:
  virtual ~filternode() = default;
  virtual fval eval(const std::vector<fieldvalue>& r) const = 0;
  skind kind = skind::null;
};

namespace {

using nodeptr = std::unique_ptr<filternode>;

// Looks at x alone, which is 0 for a text; the parser lets only conditions and Null through to
// here.
tri truth(const fval& v) {
  if (v.k == vkind::null) return tri::unknown;
  return v.x != 0 ? tri::yes : tri::no;
}
fval fromtri(tri t) { return t == tri::unknown ? nullval() : boolval(t == tri::yes); }

class literalnode : public filternode {
 public:
  explicit literalnode(fval v) : v_(std::move(v)) {
    kind = v_.k == vkind::text      ? skind::text
           : v_.k == vkind::number  ? skind::number
           : v_.k == vkind::boolean ? skind::boolean
           : v_.k == vkind::date    ? skind::date
                                    : skind::null;
  }
  fval eval(const std::vector<fieldvalue>&) const override { return v_; }
  // Lets comparenode look at a literal on its right side while the tree is being built.
  const fval& value() const { return v_; }

 private:
  fval v_;
};

// Reads one cell. The index is used without a range check, so the record must have at least as
// many cells as the field list given to the parser.
class fieldnode : public filternode {
 public:
  fieldnode(int index, fieldkind k) : index_(static_cast<std::size_t>(index)) {
    // Integer and real fields are both plain numbers in a filter.
    kind = k == fieldkind::text ? skind::text : k == fieldkind::boolean ? skind::boolean : skind::number;
  }
  fval eval(const std::vector<fieldvalue>& r) const override {
    const fieldvalue& v = r[index_];
    switch (v.index()) {
      case 1:
        return textval(std::get<std::string>(v));
      case 2: {
        // The data library's missing value (1E38; anything from 1E37 reads as
        // missing) is no number to compare: it is Null here.
        const double x = std::get<double>(v);
        return x >= 1E37 ? nullval() : numval(x);
      }
      case 3:
        return numval(static_cast<double>(std::get<std::int64_t>(v)));
      case 4:
        return boolval(std::get<bool>(v));
      default:
        return nullval();
    }
  }

 private:
  std::size_t index_;
};

class negatenode : public filternode {
 public:
  explicit negatenode(nodeptr a) : a_(std::move(a)) { kind = skind::number; }
  fval eval(const std::vector<fieldvalue>& r) const override {
    fval v = a_->eval(r);
    if (v.k == vkind::null) return v;
    return numval(-v.x);
  }

 private:
  nodeptr a_;
};

// The parser has settled the kind of the result, and that picks the work: a text kind joins the
// two strings, the others calculate on x. A Null on either side makes the result Null, so 'a' +
// NULL is Null and not 'a'.
class arithnode : public filternode {
 public:
  arithnode(char op, nodeptr a, nodeptr b, skind k) : op_(op), a_(std::move(a)), b_(std::move(b)) { kind = k; }
  fval eval(const std::vector<fieldvalue>& r) const override {
    fval x = a_->eval(r), y = b_->eval(r);
    if (x.k == vkind::null || y.k == vkind::null) return nullval();
    if (kind == skind::text) return textval(x.s + y.s);
    double v = 0;
    switch (op_) {
      case '+':
        v = x.x + y.x;
        break;
      case '-':
        v = x.x - y.x;
        break;
      case '*':
        v = x.x * y.x;
        break;
      default:
        // Being Null, the result makes a comparison on it unknown, and the record is left out.
        if (y.x == 0) return nullval();  // no value rather than an infinity
        v = x.x / y.x;
    }
    // Date plus number stays a date; date minus date was given the kind number by the parser and
    // comes out as days.
    return kind == skind::date ? dateval(v) : numval(v);
  }

 private:
  char op_;
  nodeptr a_, b_;
};

// Two values compared: numbers (a text that reads as one, a truth as 0/1),
// else texts by their bytes; unknown when either is Null or a text is no number.
int comparevalues(const fval& x, const fval& y, bool& known) {
  // The result means something only while known is true: a text that is no number also returns 0,
  // which by itself would read as equal. Two texts are not read as numbers, so '10' sorts before
  // '9', while 10 against '9' is greater.
  known = true;
  if (x.k == vkind::text && y.k == vkind::text) return x.s.compare(y.s) < 0 ? -1 : x.s == y.s ? 0 : 1;
  double a = x.x, b = y.x;
  if (x.k == vkind::text) {
    auto n = readnumbertext(x.s);
    if (!n) return known = false, 0;
    a = *n;
  }
  if (y.k == vkind::text) {
    auto n = readnumbertext(y.s);
    if (!n) return known = false, 0;
    b = *n;
  }
  return a < b ? -1 : a > b ? 1 : 0;
}

// The right side is examined once, on construction, for the two special literals. Only a literal
// on the right counts: a field that happens to hold 'abc*' is compared as it stands.
class comparenode : public filternode {
 public:
  comparenode(std::string op, nodeptr a, nodeptr b) : op_(std::move(op)), a_(std::move(a)), b_(std::move(b)) {
    kind = skind::boolean;
    // '' stands for Null; 'abc*' compares the start of a text.
    if (auto* l = dynamic_cast<literalnode*>(b_.get()); l && l->value().k == vkind::text) {
      const std::string& s = l->value().s;
      // Here "=" and "<>" give a definite answer even for Null, unlike the other comparisons: both
      // a Null and an empty text equal ''.
      if (s.empty()) emptyisnull_ = true;
      else if ((op_ == "=" || op_ == "<>") && s.back() == '*') prefix_ = s.substr(0, s.size() - 1), partial_ = true;
    }
  }
  fval eval(const std::vector<fieldvalue>& r) const override {
    fval x = a_->eval(r);
    if (emptyisnull_) {
      bool empty = x.k == vkind::null || (x.k == vkind::text && x.s.empty());
      if (op_ == "=") return boolval(empty);
      if (op_ == "<>") return boolval(!empty);
      // An ordering against '' has no answer for an empty value.
      if (empty) return nullval();
    }
    if (x.k == vkind::null) return nullval();
    if (partial_) {
      // A prefix is only looked for in texts; a number is not turned into text for it.
      if (x.k != vkind::text) return nullval();
      // compare stops at the end of a short text, so 'ab' does not start with 'abc' and no length
      // test is needed.
      bool starts = x.s.compare(0, prefix_.size(), prefix_) == 0;
      return boolval(op_ == "=" ? starts : !starts);
    }
    fval y = b_->eval(r);
    if (y.k == vkind::null) return nullval();
    bool known = true;
    int c = comparevalues(x, y, known);
    if (!known) return nullval();
    bool v = op_ == "="                     ? c == 0
             : (op_ == "<>" || op_ == "!=") ? c != 0
             : op_ == "<"                   ? c < 0
             : op_ == ">"                   ? c > 0
             : op_ == "<="                  ? c <= 0
                                            : c >= 0;
    return boolval(v);
  }

 private:
  std::string op_;
  nodeptr a_, b_;
  bool emptyisnull_ = false, partial_ = false;
  std::string prefix_;
};

// The one place besides comparison with '' where Null gives a definite answer, so the result is
// yes or no and stays certain under NOT.
class isnullnode : public filternode {
 public:
  isnullnode(nodeptr a, bool negated) : a_(std::move(a)), negated_(negated) { kind = skind::boolean; }
  fval eval(const std::vector<fieldvalue>& r) const override {
    bool n = a_->eval(r).k == vkind::null;
    return boolval(negated_ ? !n : n);
  }

 private:
  nodeptr a_;
  bool negated_;
};

class likenode : public filternode {
 public:
  likenode(nodeptr a, nodeptr p, bool negated) : a_(std::move(a)), p_(std::move(p)), negated_(negated) {
    kind = skind::boolean;
  }
  fval eval(const std::vector<fieldvalue>& r) const override {
    fval x = a_->eval(r), p = p_->eval(r);
    if (x.k == vkind::null || p.k == vkind::null) return nullval();
    // Other kinds are matched by the text of their number, so 125 is LIKE '12%'. The pattern is
    // text by the parser's check.
    bool m = likematch(x.k == vkind::text ? x.s : numbertext(x.x), p.s);
    return boolval(negated_ ? !m : m);
  }

 private:
  nodeptr a_, p_;
  bool negated_;
};

// One equal entry settles the answer at once. Without one, a Null in the list leaves it open: 5 IN
// (1, NULL) is unknown, and so is 5 NOT IN (1, NULL), whereas 5 NOT IN (1, 2) is true.
class innode : public filternode {
 public:
  innode(nodeptr a, std::vector<nodeptr> list, bool negated)
      : a_(std::move(a)), list_(std::move(list)), negated_(negated) {
    kind = skind::boolean;
  }
  fval eval(const std::vector<fieldvalue>& r) const override {
    fval x = a_->eval(r);
    if (x.k == vkind::null) return nullval();
    bool unknown = false;
    for (const nodeptr& n : list_) {
      fval y = n->eval(r);
      if (y.k == vkind::null) {
        unknown = true;
        continue;
      }
      bool known = true;
      // known has to be tested as well, since 0 is also returned for values that cannot be
      // compared. The call stands first because it sets known.
      if (comparevalues(x, y, known) == 0 && known) return boolval(!negated_);
    }
    return unknown ? nullval() : boolval(negated_);
  }

 private:
  nodeptr a_;
  std::vector<nodeptr> list_;
  bool negated_;
};

// One definite operand can settle the result whatever the other is: no AND unknown is no, yes OR
// unknown is yes. Otherwise an unknown stays unknown, also under NOT.
class logicnode : public filternode {
 public:
  logicnode(char op, nodeptr a, nodeptr b) : op_(op), a_(std::move(a)), b_(std::move(b)) { kind = skind::boolean; }
  fval eval(const std::vector<fieldvalue>& r) const override {
    tri x = truth(a_->eval(r));
    // Must return here, as b_ is a null pointer for NOT.
    if (op_ == '!') return fromtri(x == tri::unknown ? x : x == tri::yes ? tri::no : tri::yes);
    if (op_ == '&') {
      // The right side is not evaluated when the left one already decides.
      if (x == tri::no) return boolval(false);
      tri y = truth(b_->eval(r));
      if (y == tri::no) return boolval(false);
      return fromtri(x == tri::yes && y == tri::yes ? tri::yes : tri::unknown);
    }
    if (x == tri::yes) return boolval(true);
    tri y = truth(b_->eval(r));
    if (y == tri::yes) return boolval(true);
    return fromtri(x == tri::no && y == tri::no ? tri::no : tri::unknown);
  }

 private:
  char op_;
  nodeptr a_, b_;
};

// A new function needs an entry here, a row in the table below, its result kind in the constructor
// of functionnode and a branch in its eval.
enum class fn : std::uint8_t {
  upper,
  lower,
  trim,
  trimleft,
  trimright,
  substring,
  year,
  month,
  day,
  hour,
  minute,
  second,
  getdate,
  date,
  time
};

struct fninfo {
  const char* name;
  fn id;
  int minargs, maxargs;
};
// Names must be in capitals, as sameword raises only the word from the filter. The argument counts
// are what lets eval index its arguments without a check.
constexpr fninfo datasetfilterfunctions[] = {
    {"UPPER", fn::upper, 1, 1},       {"LOWER", fn::lower, 1, 1},         {"TRIM", fn::trim, 1, 1},
    {"TRIMLEFT", fn::trimleft, 1, 1}, {"TRIMRIGHT", fn::trimright, 1, 1}, {"SUBSTRING", fn::substring, 2, 3},
    {"YEAR", fn::year, 1, 1},         {"MONTH", fn::month, 1, 1},         {"DAY", fn::day, 1, 1},
    {"HOUR", fn::hour, 1, 1},         {"MINUTE", fn::minute, 1, 1},       {"SECOND", fn::second, 1, 1},
    {"GETDATE", fn::getdate, 0, 0},   {"DATE", fn::date, 1, 1},           {"TIME", fn::time, 1, 1}};

// A date and time from a date value or a text "YYYY-MM-DD ...".
std::optional<double> asdate(const fval& v) {
  // A plain number is taken as a day count, so YEAR(25569) is 1970.
  if (v.k == vkind::date || v.k == vkind::number) return v.x;
  if (v.k == vkind::text) return readdate(v.s);
  return std::nullopt;
}

class functionnode : public filternode {
 public:
  functionnode(fn id, std::vector<nodeptr> args) : id_(id), args_(std::move(args)) {
    switch (id_) {
      case fn::upper:
      case fn::lower:
      case fn::trim:
      case fn::trimleft:
      case fn::trimright:
      case fn::substring:
        kind = skind::text;
        break;
      case fn::getdate:
      case fn::date:
      case fn::time:
        kind = skind::date;
        break;
      default:
        kind = skind::number;
    }
  }
  fval eval(const std::vector<fieldvalue>& r) const override {
    // Comes before the first argument is read, since GETDATE has none. The clock is read at each
    // evaluation, so two records may see different times.
    if (id_ == fn::getdate) {
      sys::datetime t = sys::now();
      return dateval(daynumber(t.year, t.month, t.day) + (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0);
    }
    fval a = args_[0]->eval(r);
    // A Null first argument makes the result Null, and the remaining arguments are not evaluated.
    if (a.k == vkind::null) return a;
    if (kind == skind::text) {
      std::string s = a.k == vkind::text ? a.s : numbertext(a.x);
      switch (id_) {
        case fn::upper:
          return textval(upperascii(s));
        case fn::lower:
          for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          return textval(s);
        case fn::trim:
        case fn::trimleft:
        case fn::trimright: {
          // Only spaces are trimmed, not tabs. TRIMRIGHT keeps the start and TRIMLEFT keeps the
          // end.
          std::size_t b = id_ == fn::trimright ? 0 : s.find_first_not_of(' ');
          if (b == std::string::npos) return textval({});
          // For a text of spaces alone TRIMRIGHT finds nothing; npos + 1 wraps to 0 and the result
          // is empty.
          std::size_t e = id_ == fn::trimleft ? s.size() : s.find_last_not_of(' ') + 1;
          return textval(s.substr(b, e - b));
        }
        default: {
          fval from = args_[1]->eval(r);
          if (from.k == vkind::null) return nullval();
          // Without a third argument the whole length is asked for, and substr cuts it at the end
          // of the text.
          double count = static_cast<double>(s.size());
          if (args_.size() > 2) {
            fval c = args_[2]->eval(r);
            if (c.k == vkind::null) return nullval();
            count = c.x;
          }
          // Positions count from 1, in bytes, and a lower start is moved up to 1.
          // SUBSTRING('abcdef', 3, 2) gives p = 2 and n = 2, so 'cd'.
          double start = std::max(1.0, std::floor(from.x));
          if (start > static_cast<double>(s.size()) || count <= 0) return textval({});
          auto p = static_cast<std::size_t>(start) - 1;
          // The count is limited before the cast, because converting a double too large for size_t
          // is undefined.
          auto n = static_cast<std::size_t>(std::min(count, static_cast<double>(s.size())));
          return textval(s.substr(p, n));
        }
      }
    }
    auto d = asdate(a);
    // A text that is not a date gives Null and not an error, so one bad cell does not stop the
    // filtering.
    if (!d) return nullval();
    double whole = std::floor(*d);
    // A time held as a fraction of a day is seldom exact in binary; without rounding, a whole
    // second could come out as the one before.
    double secs = std::round((*d - whole) * 86400.0);
    int y = 0, m = 0, dd = 0;
    civil(whole, y, m, dd);
    switch (id_) {
      case fn::date:
        return dateval(whole);
      case fn::time:
        return dateval(*d - whole);
      case fn::year:
        return numval(y);
      case fn::month:
        return numval(m);
      case fn::day:
        return numval(dd);
      case fn::hour:
        return numval(std::floor(secs / 3600));
      case fn::minute:
        return numval(std::fmod(std::floor(secs / 60), 60));
      default:
        return numval(std::fmod(secs, 60));
    }
  }

 private:
  fn id_;
  std::vector<nodeptr> args_;
};

// ---- the parser ------------------------------------------------------------------

class datasetfilterparser {
 public:
  // The field list is held by reference and must outlive the parser, though not the tree, which
  // keeps only indexes and kinds.
  datasetfilterparser(const std::string& text, const std::vector<fielddef>& fields)
      : toks_(tokenize(text)), fields_(fields) {}

  nodeptr parse() {
    if (toks_.front().kind == tok::end) throw dataseterror("Empty filter");
    // The tree is walked recursively: bound its size and nesting.
    if (toks_.size() > 10000) throw dataseterror("Filter too long");
    nodeptr n = parseor();
    // Catches what no level could use: in a < b < c the comparison takes a single operator and the
    // second "<" is left over.
    if (peek().kind != tok::end) fail("Unexpected '" + peek().s + "'");
    if (n->kind != skind::boolean && n->kind != skind::null) fail("Not a condition", 0);
    return n;
  }

 private:
  // Stops at the end token, so looking ahead near the end cannot leave the list.
  const token& peek(std::size_t ahead = 0) const { return toks_[std::min(pos_ + ahead, toks_.size() - 1)]; }
  token take() {
    token t = peek();
    if (pos_ + 1 < toks_.size()) ++pos_;
    return t;
  }
  // Quoted names do not count, so a field called [AND] can be used in a filter.
  bool keyword(const char* w, std::size_t ahead = 0) const {
    return peek(ahead).kind == tok::name && sameword(peek(ahead).s, w);
  }
  bool op(const char* o) const { return peek().kind == tok::op && peek().s == o; }
  [[noreturn]] void fail(const std::string& why) const { fail(why, peek().pos); }
  [[noreturn]] void fail(const std::string& why, std::size_t pos) const {
    throw dataseterror(why + " at position " + std::to_string(pos + 1));
  }
  void needcondition(const nodeptr& n, const char* what) const {
    if (n->kind != skind::boolean && n->kind != skind::null) fail(std::string(what) + " needs a condition");
  }

  // Counts the open levels and gives them back on leaving the scope. It stands in parseor,
  // parsenot and parseunary because every way for the grammar to nest, by brackets, arguments, NOT
  // or signs, passes through one of them. The outermost parseor uses one level, so 199 nested
  // brackets parse and 200 do not.
  struct nestguard {
    int& depth;
    explicit nestguard(datasetfilterparser& p) : depth(p.depth_) {
      if (++depth > 200) p.fail("Filter nested too deeply");
    }
    ~nestguard() { --depth; }
  };

  nodeptr parseor() {
    nestguard g(*this);
    nodeptr a = parseand();
    while (keyword("OR")) {
      take();
      nodeptr b = parseand();
      needcondition(a, "OR");
      needcondition(b, "OR");
      // The tree grows to the left, so operands are evaluated in the order written.
      a = std::make_unique<logicnode>('|', std::move(a), std::move(b));
    }
    return a;
  }
  nodeptr parseand() {
    nodeptr a = parsenot();
    while (keyword("AND")) {
      take();
      nodeptr b = parsenot();
      needcondition(a, "AND");
      needcondition(b, "AND");
      a = std::make_unique<logicnode>('&', std::move(a), std::move(b));
    }
    return a;
  }
  // NOT takes a whole comparison: NOT a = 1 means NOT (a = 1). Repeated NOTs recurse.
  nodeptr parsenot() {
    if (keyword("NOT")) {
      take();
      nestguard g(*this);
      nodeptr a = parsenot();
      needcondition(a, "NOT");
      return std::make_unique<logicnode>('!', std::move(a), nullptr);
    }
    return parsepredicate();
  }

  // Text against number is allowed (compared as numbers when the text reads
  // as one); a truth value compares with truth values and numbers only.
  void comparable(const nodeptr& a, const nodeptr& b) const {
    skind x = a->kind, y = b->kind;
    // Null fits with any kind, as the result is then decided during evaluation.
    if (x == skind::null || y == skind::null || x == y) return;
    auto numeric = [](skind k) { return k == skind::number || k == skind::date; };
    if (numeric(x) && numeric(y)) return;
    if ((x == skind::text && numeric(y)) || (y == skind::text && numeric(x))) return;
    if ((x == skind::boolean && y == skind::number) || (y == skind::boolean && x == skind::number)) return;
    fail("Values of different kinds compared");
  }

  nodeptr parsepredicate() {
    nodeptr a = parsesum();
    if (peek().kind == tok::op && (op("=") || op("<>") || op("!=") || op("<") || op(">") || op("<=") || op(">="))) {
      std::string o = take().s;
      nodeptr b = parsesum();
      comparable(a, b);
      return std::make_unique<comparenode>(o, std::move(a), std::move(b));
    }
    if (keyword("IS")) {
      take();
      bool neg = false;
      if (keyword("NOT")) take(), neg = true;
      if (!keyword("NULL")) fail("IS needs NULL");
      take();
      return std::make_unique<isnullnode>(std::move(a), neg);
    }
    bool neg = false;
    // Looks one token ahead, so that NOT is taken only as part of NOT LIKE or NOT IN.
    if (keyword("NOT") && (keyword("LIKE", 1) || keyword("IN", 1))) take(), neg = true;
    if (keyword("LIKE")) {
      take();
      nodeptr p = parsesum();
      if (p->kind != skind::text && p->kind != skind::null) fail("LIKE needs a text pattern");
      return std::make_unique<likenode>(std::move(a), std::move(p), neg);
    }
    if (keyword("IN")) {
      take();
      if (peek().kind != tok::lparen) fail("IN needs a list in brackets");
      take();
      std::vector<nodeptr> list;
      // At least one entry is needed: for IN () the first parsesum meets ")" and fails.
      for (;;) {
        nodeptr v = parsesum();
        comparable(a, v);
        list.push_back(std::move(v));
        if (peek().kind == tok::comma) {
          take();
          continue;
        }
        if (peek().kind != tok::rparen) fail("IN list needs ')'");
        take();
        break;
      }
      return std::make_unique<innode>(std::move(a), std::move(list), neg);
    }
    return a;
  }

  nodeptr parsesum() {
    nodeptr a = parseproduct();
    // Works from left to right, so 7 - 2 - 1 is 4.
    while (op("+") || op("-")) {
      char o = take().s[0];
      nodeptr b = parseproduct();
      skind k = skind::number;
      if (o == '+' && a->kind == skind::text && (b->kind == skind::text || b->kind == skind::null)) {
        k = skind::text;
      } else if (a->kind == skind::date && b->kind == skind::date && o == '-') {
        k = skind::number;
      } else if ((a->kind == skind::date || b->kind == skind::date) && a->kind != skind::text &&
                 b->kind != skind::text && !(o == '-' && b->kind == skind::date)) {
        k = skind::date;
      } else {
        arithmetic(a), arithmetic(b);
      }
      a = std::make_unique<arithnode>(o, std::move(a), std::move(b), k);
    }
    return a;
  }
  void arithmetic(const nodeptr& n) const {
    if (n->kind != skind::number && n->kind != skind::null) fail("Arithmetic needs numbers");
  }
  nodeptr parseproduct() {
    nodeptr a = parseunary();
    while (op("*") || op("/")) {
      char o = take().s[0];
      nodeptr b = parseunary();
      arithmetic(a), arithmetic(b);
      a = std::make_unique<arithnode>(o, std::move(a), std::move(b), skind::number);
    }
    return a;
  }
  nodeptr parseunary() {
    if (op("-") || op("+")) {
      char o = take().s[0];
      nestguard g(*this);
      nodeptr a = parseunary();
      arithmetic(a);
      // A plus sign has been checked but needs no node of its own.
      if (o == '+') return a;
      return std::make_unique<negatenode>(std::move(a));
    }
    return parseprimary();
  }

  int findfield(const std::string& name) const { return fieldindexof(fields_, name); }

  // Takes a copy of the token, so its text and position are still at hand for messages after
  // moving on.
  nodeptr parseprimary() {
    token t = peek();
    switch (t.kind) {
      case tok::number:
        take();
        return std::make_unique<literalnode>(numval(*readnumbertext(t.s)));
      case tok::text:
        take();
        return std::make_unique<literalnode>(textval(t.s));
      case tok::lparen: {
        take();
        // Starts again at the loosest level, so brackets may hold a condition or a plain value;
        // the caller checks the kind.
        nodeptr n = parseor();
        if (peek().kind != tok::rparen) fail("Missing ')'");
        take();
        return n;
      }
      // A quoted name can only be a field, so [NULL] or [TRUE] reaches a field of that name.
      case tok::quotedname: {
        take();
        int f = findfield(t.s);
        if (f < 0) fail("Unknown field " + t.s, t.pos);
        return std::make_unique<fieldnode>(f, fields_[static_cast<std::size_t>(f)].kind);
      }
      case tok::name:
        break;
      default:
        fail(t.kind == tok::end ? "Incomplete condition" : "Unexpected '" + t.s + "'");
    }
    take();
    // A bracket after the name makes it a function call, even if a field has the same name.
    if (peek().kind == tok::lparen) return parsefunction(t);
    // Fields are tried before the constants: in a table with a field called TRUE, the bare word
    // means the field.
    int f = findfield(t.s);
    if (f >= 0) return std::make_unique<fieldnode>(f, fields_[static_cast<std::size_t>(f)].kind);
    if (sameword(t.s, "NULL")) return std::make_unique<literalnode>(nullval());
    if (sameword(t.s, "TRUE")) return std::make_unique<literalnode>(boolval(true));
    if (sameword(t.s, "FALSE")) return std::make_unique<literalnode>(boolval(false));
    fail("Unknown field " + t.s, t.pos);
  }

  // Called with the name already taken and the opening bracket as the next token.
  nodeptr parsefunction(const token& name) {
    const fninfo* info = nullptr;
    for (const fninfo& f : datasetfilterfunctions)
      if (sameword(name.s, f.name)) info = &f;
    if (!info) fail("Unknown function " + name.s, name.pos);
    take();  // (
    std::vector<nodeptr> args;
    if (peek().kind != tok::rparen) {
      for (;;) {
        // Arguments are parsed as full expressions, so a condition is accepted at first and
        // refused below with a clearer message.
        args.push_back(parseor());
        if (peek().kind != tok::comma) break;
        take();
      }
    }
    if (peek().kind != tok::rparen) fail("Missing ')'");
    take();
    int n = static_cast<int>(args.size());
    if (n < info->minargs || n > info->maxargs) fail("Wrong number of arguments to " + name.s, name.pos);
    // The start and count must be numbers or Null; eval reads x from them, which would be 0 for a
    // text.
    if (info->id == fn::substring)
      for (std::size_t i = 1; i < args.size(); ++i) arithmetic(args[i]);
    for (const nodeptr& a : args)
      if (a->kind == skind::boolean) fail("A condition cannot be an argument of " + name.s, name.pos);
    return std::make_unique<functionnode>(info->id, std::move(args));
  }

  std::vector<token> toks_;
  const std::vector<fielddef>& fields_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace

// The parser is a temporary: only the tree is kept. A faulty filter throws from here, so no
// half-built object comes to exist.
filterexpression::filterexpression(const std::string& text, const std::vector<fielddef>& fields)
    : root_(datasetfilterparser(text, fields).parse()) {}

// Defined here, where filternode is a complete type and the tree can be destroyed.
filterexpression::~filterexpression() = default;

// Unknown counts as not passing. With a missing x, both x > 5 and NOT x > 5 leave the record out;
// x IS NULL finds it.
bool filterexpression::passes(const std::vector<fieldvalue>& record) const {
  return truth(root_->eval(record)) == tri::yes;
}

}  // namespace vt::data
