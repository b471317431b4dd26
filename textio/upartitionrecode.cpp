#include "textio/upartitionrecode.h"

#include <algorithm>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utvec.h"
#include "core/firstgen/uvector.h"
#include "textio/ulogfile.h"

namespace vt {

namespace {

// The new codes of values (ascending ranks) with the distinct values and
// their counts.
struct prrecoded {
  std::vector<std::int32_t> code;
  std::vector<std::int64_t> distinct;
  std::vector<std::int32_t> count;
};

prrecoded prascending(const std::vector<std::int64_t>& values) {
  prrecoded r;
  r.distinct = values;
  std::sort(r.distinct.begin(), r.distinct.end());
  r.distinct.erase(std::unique(r.distinct.begin(), r.distinct.end()), r.distinct.end());
  r.count.assign(r.distinct.size(), 0);
  r.code.reserve(values.size());
  for (std::int64_t x : values) {
    const auto c = std::lower_bound(r.distinct.begin(), r.distinct.end(), x) - r.distinct.begin();
    r.code.push_back(static_cast<std::int32_t>(c) + 1);
    ++r.count[static_cast<std::size_t>(c)];
  }
  return r;
}

prrecoded prappearance(const std::vector<std::int64_t>& values) {
  prrecoded r;
  r.code.reserve(values.size());
  // Codes by value in a hash map: O(n) for n values, however many classes.
  std::unordered_map<std::int64_t, std::size_t> index;
  for (std::int64_t x : values) {
    const auto [it, added] = index.try_emplace(x, r.distinct.size());
    if (added) {
      r.distinct.push_back(x);
      r.count.push_back(0);
    }
    const std::size_t c = it->second;
    r.code.push_back(static_cast<std::int32_t>(c) + 1);
    ++r.count[c];
  }
  return r;
}

std::vector<std::int64_t> prvalues(const sivector& v) {
  std::vector<std::int64_t> r;
  for (std::int32_t i = 1; i <= std::min(v.n, v.allocn); ++i) r.push_back(v[i]);
  return r;
}

std::vector<std::int64_t> prvalues(const tvec& v) {
  std::vector<std::int64_t> r;
  const std::int32_t top = v.hasval(0) ? std::min(v.n, v.getallocn()) : 0;
  for (std::int32_t i = 1; i <= top; ++i) r.push_back(v.iget(i));
  return r;
}

// Fills a first-generation vector with k values; false after a failed allocation.
template <class V, class Get>
bool prfill(V& out, std::size_t k, Get get) {
  if (out.allocsize(std::max<std::int32_t>(static_cast<std::int32_t>(k), 1)) != 0) return false;
  out.n = static_cast<std::int32_t>(k);
  for (std::size_t c = 0; c < k; ++c) out.iput(static_cast<std::int32_t>(c) + 1, get(c));
  return true;
}

template <class Get>
bool prfilltivec(tivec& out, std::size_t k, Get get) {
  if (!out.allocsize(std::max<std::int32_t>(static_cast<std::int32_t>(k), 1))) return false;
  out.n = static_cast<std::int32_t>(k);
  for (std::size_t c = 0; c < k; ++c) out.setvalue(static_cast<std::int32_t>(c) + 1, get(c));
  return true;
}

std::string prright(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}
std::string prright(std::int64_t x, std::size_t w) { return prright(std::to_string(x), w); }

std::string prupper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

// A failed allocation (a temporary or a result vector) ends each renumbering
// with status 1 and v unchanged.
smallint recodebyappearance(sivector& v, smallint& k) {
  try {
    const prrecoded r = prappearance(prvalues(v));
    for (std::size_t i = 0; i < r.code.size(); ++i)
      v[static_cast<std::int32_t>(i) + 1] = static_cast<smallint>(r.code[i]);
    k = static_cast<smallint>(r.distinct.size());
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

bool recodebyappearanceivec(tivec& v, std::int32_t& k) {
  try {
    const prrecoded r = prappearance(prvalues(v));
    for (std::size_t i = 0; i < r.code.size(); ++i) v.setvalue(static_cast<std::int32_t>(i) + 1, r.code[i]);
    k = static_cast<std::int32_t>(r.distinct.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

smallint recodeascending(sivector& v, sivector& translation) {
  try {
    const prrecoded r = prascending(prvalues(v));
    if (!prfill(translation, r.distinct.size(),
                [&](std::size_t c) { return static_cast<std::int32_t>(r.distinct[c]); }))
      return 1;
    for (std::size_t i = 0; i < r.code.size(); ++i)
      v[static_cast<std::int32_t>(i) + 1] = static_cast<smallint>(r.code[i]);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

smallint recodeascendingfreq(sivector& v, dslvector& translation, dslvector& frequencies) {
  try {
    const prrecoded r = prascending(prvalues(v));
    const std::size_t k = r.distinct.size();
    if (!prfill(translation, k, [&](std::size_t c) { return static_cast<std::int32_t>(r.distinct[c]); }) ||
        !prfill(frequencies, k, [&](std::size_t c) { return r.count[c]; }))
      return 1;
    for (std::size_t i = 0; i < r.code.size(); ++i)
      v[static_cast<std::int32_t>(i) + 1] = static_cast<smallint>(r.code[i]);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

bool recodeascendingvec(tvec& v, tivec& translation, tivec& frequencies) {
  try {
    const prrecoded r = prascending(prvalues(v));
    const std::size_t k = r.distinct.size();
    if (!prfilltivec(translation, k, [&](std::size_t c) { return static_cast<std::int32_t>(r.distinct[c]); }) ||
        !prfilltivec(frequencies, k, [&](std::size_t c) { return r.count[c]; }))
      return false;
    for (std::size_t i = 0; i < r.code.size(); ++i) v.iput(static_cast<std::int32_t>(i) + 1, r.code[i], 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool recodeascendingivec(tivec& v, tivec& translation, tivec& frequencies) {
  return recodeascendingvec(v, translation, frequencies);
}

smallint tallyvalues(const sivector& v, sivector& frequencies, sivector& values) {
  try {
    const prrecoded r = prappearance(prvalues(v));
    const std::size_t k = r.distinct.size();
    if (!prfill(values, k, [&](std::size_t c) { return static_cast<std::int32_t>(r.distinct[c]); }) ||
        !prfill(frequencies, k, [&](std::size_t c) { return r.count[c]; }))
      return 1;
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

smallint writetranslation(logfile& log, const dslvector& translation, const std::string& name) {
  log.writeline("Warning: " + name + " vector has been recoded.");
  log.writeline("Here is a translation table:");
  log.writeline("");
  log.writeline(prright("Old Code", 10) + "  " + prright("New Code", 10));
  log.writeline(prright("========", 10) + "  " + prright("========", 10));
  for (std::int32_t c = 1; c <= translation.n; ++c)
    log.writeline(prright(translation.iget(c), 7) + "    =>" + prright(c, 6));
  log.writeline("");
  return 0;
}

smallint writetranslationfreq(logfile& log, const dslvector& translation, const dslvector& frequencies,
                              const std::string& name) {
  log.writeline("Warning: " + name + " vector has been recoded.");
  log.writeline("");
  log.writeline("Here is a translation table:");
  log.writeline("");
  log.writeline(prright("Old Code", 10) + "  " + prright("New Code", 10) + "  " + prright("Frequency", 10));
  log.writeline(prright("========", 10) + "  " + prright("========", 10) + "  " + prright("=========", 10));
  for (std::int32_t c = 1; c <= translation.n; ++c)
    log.writeline(prright(translation.iget(c), 7) + "    =>" + prright(c, 6) + "    " +
                  prright(c <= frequencies.n ? frequencies.iget(c) : 0, 8));
  log.writeline("");
  return 0;
}

void writepartitionblocks(logfile& log, const tivec& partition, const tivec& translation, const tstrvec& labels,
                          const std::string& title, const tivec& frequencies) {
  log.writeline(prupper(title));
  log.writeline("");
  log.writeline(prright("Block", 5) + prright("Value", 9) + prright("Freq", 9) + prright("  Members:", 15));
  log.writeline(std::string(5, '-') + prright(std::string(8, '-'), 9) + prright(std::string(8, '-'), 9) + "   " +
                std::string(15, '-'));
  const std::int32_t n = partition.hasval(0) ? std::min(partition.n, partition.getallocn()) : 0;
  const std::int32_t k = translation.hasval(0) ? std::min(translation.n, translation.getallocn()) : 0;
  // The members of every class in one pass, so a listing costs time in
  // proportion to the items.
  std::vector<std::vector<std::int32_t>> members(static_cast<std::size_t>(std::max(k, 0)) + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t c = partition.getvalue(i);
    if (c >= 1 && c <= k) members[static_cast<std::size_t>(c)].push_back(i);
  }
  const std::int32_t kf = frequencies.hasval(0) ? std::min(frequencies.n, frequencies.getallocn()) : 0;
  for (std::int32_t c = 1; c <= k; ++c) {
    std::string line =
        prright(c, 5) + prright(translation.getvalue(c), 8) + prright(c <= kf ? frequencies.getvalue(c) : 0, 8) + "   ";
    for (std::int32_t i : members[static_cast<std::size_t>(c)]) {
      line += ' ';
      line += labels.lget(i);
    }
    log.writeline(line);
  }
  log.writeline("");
}

bool intersectlabels(tstrvec& result, const std::vector<const tstrvec*>& vectors, std::int32_t count) {
  count = std::min<std::int32_t>(count, static_cast<std::int32_t>(vectors.size()));
  if (count < 1 || !vectors[0]) return true;
  const tstrvec& first = *vectors[0];
  const std::int32_t top = first.hasval(0) ? std::min(first.n, first.getallocn()) : 0;
  for (std::int32_t i = 1; i <= top; ++i) {
    const std::string s = first.getvalue(i);
    bool all = true;
    for (std::int32_t v = 1; v < count && all; ++v)
      all = vectors[static_cast<std::size_t>(v)] && vectors[static_cast<std::size_t>(v)]->lookupstr(s) != 0;
    if (all && result.lookupstr(s) == 0) result.appendstr(s);
  }
  return true;
}

}  // namespace vt
