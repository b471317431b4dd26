#include "formats/dl/udlquestions.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "core/general/ugeneral.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utmat.h"
#include "core/vectors/utstrvec.h"
#include "foundation/uglobalrandom.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlmatrix.h"

namespace vt {

namespace {

void questionlabel(lvector& v, std::int32_t i, const std::string& s) { v.sput(i, s); }
void questionlabel(tstrvec& v, std::int32_t i, const std::string& s) { v.safesetvalue(i, s); }
bool questionsize(lvector& v, std::int32_t n) { return v.hasval() || v.allocsize(n) == 0; }
bool questionsize(tstrvec& v, std::int32_t n) { return (v.hasval(0) && v.n > 0) || v.allocsize(n, true); }

// One reading of one matrix: values, labels and seeds with the failures
// that end it.
template <class M>
class questionreader {
 public:
  questionreader(dlsource& f, M& m) : f_(f), m_(m) {}
  smallint status = 0;

  bool value(extended& x) {
    if (status != 0) return false;
    if (f_.readvalue(x)) return true;
    return ended("a value");
  }
  bool choice(std::int32_t& c) {
    if (status != 0) return false;
    if (f_.readint(c)) return true;
    return ended("a choice");
  }
  bool rowlabel(std::int32_t i) { return label(m_.rdvn, m_.nr, i); }
  bool collabel(std::int32_t j) { return label(m_.cdvn, m_.nc, j); }
  // The seed into the global generator, as a signed 16-bit value.
  bool seed() {
    if (status != 0) return false;
    std::string w;
    if (!f_.readword(w)) return ended("the seed");
    std::int64_t v = 0;
    const char* b = w.data() + (!w.empty() && w[0] == '+' ? 1 : 0);
    auto r = std::from_chars(b, w.data() + w.size(), v);
    if (r.ec != std::errc() || r.ptr != w.data() + w.size() || b == w.data() + w.size()) {
      f_.problem = "ERROR: The seed [" + w + "] of " + f_.context + " is not an integer.";
      status = 1;
      return false;
    }
    const auto s16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v) & 0xffffu));
    globalseed = static_cast<std::uint32_t>(static_cast<std::int32_t>(s16));
    return true;
  }
  bool square(std::int32_t format) {
    if (m_.nr >= m_.nc) return true;
    f_.problem = "ERROR: A " + dlformatname(format) + " matrix needs as many rows as columns; " + f_.context + " has " +
                 intstr(m_.nr) + " rows and " + intstr(m_.nc) + " columns.";
    status = 1;
    return false;
  }

 private:
  bool label(decltype(M::rdvn)& v, std::int32_t n, std::int32_t i) {
    if (status != 0) return false;
    if (!questionsize(v, n)) {
      f_.problem = "ERROR: Unable to size the labels of " + f_.context + ".";
      status = 1;
      return false;
    }
    std::string s;
    if (!f_.readlabel(s)) return ended("a label");
    questionlabel(v, i, s);
    return true;
  }
  bool ended(const char* what) {
    if (!f_.ioerror().empty()) {
      f_.problem = "ERROR: Unable to read the data of " + f_.name() + ": " + f_.ioerror();
      status = 1;
    } else {
      f_.problem = "ERROR: The data of " + f_.name() + " end after line " + intstr(f_.lastline()) + ", where " + what +
                   " of " + f_.context + " was expected.";
      status = dlshortdata;
    }
    return false;
  }
  dlsource& f_;
  M& m_;
};

template <class M>
void questionput(M& m, std::int32_t i, std::int32_t j, extended x) {
  if (i >= 1 && i <= m.nr && j >= 1 && j <= m.nc) m.fput(i, j, x);
}

template <class M>
smallint qvector(dlsource& f, M& m, bool diagonal, bool ecl, bool erl) {
  questionreader<M> q(f, m);
  if (ecl)
    for (std::int32_t j = 1; j <= m.nc; ++j)
      if (!q.collabel(j)) return q.status;
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    if (erl && !q.rowlabel(i)) return q.status;
    if (!q.seed()) return q.status;
    const std::vector<std::int32_t> order = dlquestionorder(m.nc);
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      if (!diagonal && i == j) continue;
      extended x;
      if (!q.value(x)) return q.status;
      questionput(m, i, order[static_cast<std::size_t>(j - 1)], x);
    }
  }
  return 0;
}

// Q1FM, Q1LH (rows and columns in one order) and Q2 (an order each).
template <class M>
smallint qsquare(dlsource& f, M& m, bool two, bool diagonal, bool ecl, bool erl) {
  questionreader<M> q(f, m);
  if (!q.seed()) return q.status;
  std::vector<std::int32_t> rows, cols;
  if (two) {
    rows = dlquestionorder(m.nr);
    cols = dlquestionorder(m.nc);
  } else {
    cols = dlquestionorder(m.nc);
    rows = cols;
    rows.resize(static_cast<std::size_t>(m.nr), 0);
  }
  if (ecl)
    for (std::int32_t k = 1; k <= m.nc; ++k)
      if (!q.collabel(cols[static_cast<std::size_t>(k - 1)])) return q.status;
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    const std::int32_t r = rows[static_cast<std::size_t>(i - 1)];
    if (erl && r >= 1 && !q.rowlabel(r)) return q.status;
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      if (!diagonal && i == j) continue;
      extended x;
      if (!q.value(x)) return q.status;
      questionput(m, r, cols[static_cast<std::size_t>(j - 1)], x);
    }
  }
  return 0;
}

// The cell numbers in the order asked: shuffled unless the seed is 0.
std::vector<std::int32_t> questioncells(std::size_t count) {
  if (globalseed == 0) {
    std::vector<std::int32_t> v(count);
    for (std::size_t k = 0; k < count; ++k) v[k] = static_cast<std::int32_t>(k + 1);
    return v;
  }
  return dlquestionorder(static_cast<std::int32_t>(count));
}

template <class M>
smallint qpr2(dlsource& f, M& m) {
  questionreader<M> q(f, m);
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  cells.reserve(static_cast<std::size_t>(m.nr) * static_cast<std::size_t>(m.nc));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) cells.emplace_back(i, j);
  if (!q.seed()) return q.status;
  const std::vector<std::int32_t> order = questioncells(cells.size());
  for (std::int32_t t : order) {
    extended x;
    if (!q.value(x)) return q.status;
    const auto [i, j] = cells[static_cast<std::size_t>(t - 1)];
    questionput(m, i, j, x);
  }
  return 0;
}

template <class M>
smallint qpr1(dlsource& f, M& m, std::int32_t format, bool diagonal) {
  questionreader<M> q(f, m);
  if (!q.square(format)) return q.status;
  const std::int32_t n = m.nc;
  const bool lower = format == dlqpr1lh;
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  if (lower) {
    for (std::int32_t i = 2; i <= n; ++i)
      for (std::int32_t j = 1; j <= i; ++j)
        if (i != j || diagonal) cells.emplace_back(i, j);
  } else {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (i != j || diagonal) cells.emplace_back(i, j);
  }
  if (!q.seed()) return q.status;
  const bool shuffled = globalseed != 0;
  const std::vector<std::int32_t> order = questioncells(cells.size());
  for (std::int32_t t : order) {
    extended x;
    if (!q.value(x)) return q.status;
    auto [a, b] = cells[static_cast<std::size_t>(t - 1)];
    if (shuffled && random() < 0.5) std::swap(a, b);
    questionput(m, a, b, x);
    if (lower) questionput(m, b, a, x);
  }
  return 0;
}

template <class M>
smallint paired(dlsource& f, M& m, bool ecl) {
  questionreader<M> q(f, m);
  if (!q.square(dlpairedcomparison)) return q.status;
  const std::int32_t n = m.nc;
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  for (std::int32_t j = 2; j <= n; ++j)
    for (std::int32_t k = 1; k < j; ++k) pairs.emplace_back(j, k);
  if (ecl)
    for (std::int32_t j = 1; j <= n; ++j)
      if (!q.collabel(j)) return q.status;
  if (!q.seed()) return q.status;
  const std::vector<std::int32_t> order = questioncells(pairs.size());
  for (std::int32_t t : order) {
    std::int32_t c = 0;
    if (!q.choice(c)) return q.status;
    const std::vector<std::int32_t> shown = dlquestionorder(2);
    const std::int32_t pos = c == 1 ? shown[0] : c == 2 ? shown[1] : 0;
    const auto [a, b] = pairs[static_cast<std::size_t>(t - 1)];
    if (pos == 1) questionput(m, a, b, 1);
    else if (pos == 2) questionput(m, b, a, 1);
  }
  return 0;
}

// One answer character per cell: 1, 2, 3, or 0 for any other letter, "?"
// or the end; other characters between answers are skipped.
template <class M>
smallint triads(dlsource& f, M& m, bool erl) {
  questionreader<M> q(f, m);
  std::string word;
  std::size_t at = 0;
  auto answer = [&]() -> std::int32_t {
    for (;;) {
      while (at < word.size()) {
        const unsigned char c = static_cast<unsigned char>(word[at++]);
        if (std::isdigit(c) || c == '?' || (c < 128 && std::isalpha(c))) return c >= '1' && c <= '3' ? c - '0' : 0;
      }
      if (!f.readword(word)) return 0;
      at = 0;
    }
  };
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    if (erl) {
      // A label starts after the answers of the row before.
      word.clear();
      at = 0;
      if (!q.rowlabel(i)) return q.status;
    }
    for (std::int32_t j = 1; j <= m.nc; ++j) questionput(m, i, j, answer());
  }
  return 0;
}

template <class M>
smallint questions(dlsource& f, M& m, std::int32_t format, bool diagonal, bool ecl, bool erl) {
  switch (format) {
    case dlqvector:
      return qvector(f, m, diagonal, ecl, erl);
    case dlq1lh:
    case dlq1fm:
      return qsquare(f, m, false, diagonal, ecl, erl);
    case dlq2:
      return qsquare(f, m, true, diagonal, ecl, erl);
    case dlqpr2:
      return qpr2(f, m);
    case dlqpr1fm:
    case dlqpr1lh:
      return qpr1(f, m, format, diagonal);
    case dlpairedcomparison:
      return paired(f, m, ecl);
    case dltriads:
      return triads(f, m, erl);
    default:
      return 1;
  }
}

}  // namespace

std::vector<std::int32_t> dlquestionorder(std::int32_t n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t i = 1; i <= n; ++i) v[static_cast<std::size_t>(i - 1)] = i;
  if (globalseed == 0 || n < 1) return v;
  // The tools that wrote these files swap with any position, not a uniform
  // shuffle; the file's order depends on that exact sequence.
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto j = static_cast<std::int32_t>(randombelow(static_cast<std::uint32_t>(n)));
    std::swap(v[static_cast<std::size_t>(i - 1)], v[static_cast<std::size_t>(j)]);
  }
  return v;
}

bool dlquestionsquares(std::int32_t format) {
  return format == dlpairedcomparison || format == dlqpr1fm || format == dlqpr1lh;
}

bool dlisquestionformat(std::int32_t format) {
  return (format >= dlpairedcomparison && format <= dlqpr1lh) || format == dltriads;
}

smallint readdlquestions(dlsource& f, matrix& m, std::int32_t format, bool diagonal, bool ecl, bool erl) {
  return questions(f, m, format, diagonal, ecl, erl);
}

smallint readdlquestions(dlsource& f, tmat& m, std::int32_t format, bool diagonal, bool ecl, bool erl) {
  return questions(f, m, format, diagonal, ecl, erl);
}

}  // namespace vt
