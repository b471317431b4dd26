#include "core/matrices/utmemberlist.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/general/ugeneral.h"
#include "core/datasets/ulittleendian.h"
#include "core/datasets/utdsformat.h"
#include "core/matrices/utmatkinds.h"
#include "core/vectors/utstrvec.h"

namespace vt {

namespace {

std::string memberlistupper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Whether a dense cell of stored type d makes a membership: any nonzero
// byte, a whole number of at least 1, a real above 0 (a missing single,
// 1E38, counts).
bool memberlistcell(datatype d, long double v) {
  switch (d) {
    case bytedt:
    case booleandt:
      return v != 0;
    case smallintdt:
    case integerdt:
      return v >= 1;
    default:
      return v > 0;
  }
}

}  // namespace

// ---- storage and cells ---------------------------------------------------------------

bool tmemberlist::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool) {
  statuscode = 0;
  const std::int32_t rows = std::max(xnr, 0);
  try {
    events.resize(static_cast<std::size_t>(rows) + 1);
    for (std::int32_t i = 1; i <= rows; ++i) {
      auto& e = events[static_cast<std::size_t>(i)];
      if (!e) {
        e = std::make_unique<tevent>();
        e->allocate(1, true);
        e->n = 0;
      }
      e->id = i;
    }
  } catch (const std::bad_alloc&) {
    events.clear();
    allocnr = allocnc = 0;
    return allocfailed();
  } catch (const std::length_error&) {
    events.clear();
    allocnr = allocnc = 0;
    return allocfailed();
  }
  allocnr = rows;
  allocnc = 0;
  allocnm = 1;
  if (setsize) {
    nr = xnr;
    nc = xnc;
    nm = 1;
  }
  return true;
}

std::string tmemberlist::eventname(std::int32_t event) const {
  const tevent* e = eventat(event);
  return e ? rdvn.labelget(e->id) : std::string();
}

std::int32_t tmemberlist::findeventbyname(const std::string& s) const {
  const std::string want = memberlistupper(s);
  for (std::int32_t i = 1; i <= nr; ++i)
    if (const tevent* e = eventat(i); e && memberlistupper(e->name) == want) return i;
  return 0;
}

void tmemberlist::copynamesto(tstrvec& dvn) const {
  dvn.allocsize(std::max(nr, 0));
  for (std::int32_t i = 1; i <= nr; ++i)
    if (const tevent* e = eventat(i)) dvn.setvalue(i, rdvn.labelget(e->id));
}

void tmemberlist::removeevent(std::int32_t event) {
  if (!eventat(event)) return;
  events.erase(events.begin() + event);
  allocnr = static_cast<std::int32_t>(events.size()) - 1;
  --nr;
}

void tmemberlist::swapevents(std::int32_t a, std::int32_t b) {
  if (a == b || !eventat(a) || !eventat(b)) return;
  events[static_cast<std::size_t>(a)].swap(events[static_cast<std::size_t>(b)]);
}

// ---- whole-list operations --------------------------------------------------------------

bool tmemberlist::symmetrize(const std::string& method) {
  const char c = method.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(method[0])));
  if (c == 'I') return symintersection();
  if (c == 'U') return symunion();
  return false;
}

std::unique_ptr<tivec> tmemberlist::getcommonmembers(std::int32_t, std::int32_t) const {
  return std::make_unique<tivec>();
}

std::unique_ptr<tivec> tmemberlist::getexclusivemembers(std::int32_t, std::int32_t) const {
  return std::make_unique<tivec>();
}

void tmemberlist::getindegree(tivec& deg) const {
  if (!deg.hasval(0)) {
    deg.allocsize(std::max(nc, 0), true);
    deg.zerofill(-1);
  }
  const std::int32_t top = deg.getallocn();
  for (std::int32_t i = 1; i <= nr; ++i)
    if (const tevent* e = eventat(i))
      for (std::int32_t k = 1; k <= e->n; ++k) {
        const std::int32_t x = e->getvalue(k);
        if (x >= 1 && x <= top) deg.setvalue(x, deg.getvalue(x) + 1);
      }
}

void tmemberlist::sorteventsby(tvec& v) {
  const std::int32_t m = std::min({nr, nc, v.n});
  for (std::int32_t gap = m / 2; gap > 0; gap /= 2)
    for (std::int32_t i = 1; i <= m - gap; ++i)
      for (std::int32_t j = i; j >= 1 && v.lessthan(j + gap, j); j -= gap) {
        swapevents(j, j + gap);
        v.swap(j, j + gap);
      }
}

void tmemberlist::sorteventsbydate() {
  const std::int32_t m = std::min(nr, nc);
  auto date = [this](std::int32_t i) { return eventat(i) ? eventat(i)->date : 1E38f; };
  for (std::int32_t gap = m / 2; gap > 0; gap /= 2)
    for (std::int32_t i = 1; i <= m - gap; ++i)
      for (std::int32_t j = i; j >= 1 && date(j + gap) < date(j); j -= gap) swapevents(j, j + gap);
}

std::vector<std::string> tmemberlist::displaylines(const std::string& sep) const {
  std::vector<std::string> out{title, std::string()};
  for (std::int32_t i = 1; i <= nr; ++i) {
    const tevent* e = eventat(i);
    if (!e || e->n < 1) continue;
    std::string line = "  " + rdvn.labelget(e->id) + ": ";
    for (std::int32_t k = 1; k <= e->n; ++k) line += sep + cdvn.labelget(e->getvalue(k));
    out.push_back(line);
  }
  out.emplace_back();
  return out;
}

// ---- files ------------------------------------------------------------------------------------

bool tmemberlist::loadmat(ufile& f) {
  const datatype d = f.dt;
  const bool dense =
      d == bytedt || d == booleandt || d == smallintdt || d == singledt || d == extendeddt || d == integerdt;
  const std::int64_t rows = std::max(nr, 0), cols = std::max(nc, 0);
  // The rows must be in the file before the storage grows for them.
  checkrowbody(f, rows, cols);
  const std::int32_t levels = nm;
  if (!alloc(nr, nc)) return false;
  nm = levels;
  Clear();
  if (dense) {
    std::vector<long double> b(static_cast<std::size_t>(cols));
    for (std::int32_t i = 1; i <= nr; ++i) {
      f.loadtyped(b.data(), extendeddt, cols);
      events[static_cast<std::size_t>(i)]->id = i;
      for (std::int64_t j = 0; j < cols; ++j)
        if (memberlistcell(d, b[static_cast<std::size_t>(j)])) add(i, static_cast<std::int32_t>(j + 1));
    }
  } else if (d == nodelistdt) {
    std::vector<std::int32_t> members;
    for (std::int32_t i = 1; i <= nr; ++i) {
      loadnodelistrecord(f, i, cols, members);
      events[static_cast<std::size_t>(i)]->id = i;
      for (std::int32_t x : members) add(i, x);
    }
  }
  statuscode = 0;
  return true;
}

bool tmemberlist::savemat(ufile& f) {
  if (!bodysavetype(f, singledt)) {
    statuscode = 1;
    return false;
  }
  statuscode = 0;
  const std::int32_t cols = std::max(nc, 0);
  try {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(cols));
    std::vector<float> srow;
    std::vector<std::int32_t> ibuf;
    for (std::int32_t i = 1; i <= nr; ++i) {
      std::fill(row.begin(), row.end(), 0);
      if (const tevent* e = eventat(i))
        for (std::int32_t k = 1; k <= e->n; ++k) {
          const std::int32_t x = e->getvalue(k);
          if (x >= 1 && x <= cols) row[static_cast<std::size_t>(x - 1)] = 1;
        }
      if (f.dt != nodelistdt) {
        f.savetyped(row.data(), bytedt, cols);
        continue;
      }
      srow.assign(row.begin(), row.end());
      savesinglerecord(f, srow.data(), cols, ibuf);
    }
  } catch (const std::bad_alloc&) {
    statuscode = 1;
    return false;
  } catch (const einouterror&) {
    statuscode = 1;
    return false;
  }
  return statuscode == 0;
}

}  // namespace vt
