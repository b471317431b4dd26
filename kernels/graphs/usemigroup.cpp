#include "kernels/graphs/usemigroup.h"

#include <algorithm>

namespace vt {

boolrelation::boolrelation(std::int32_t n)
    : n_(std::max<std::int32_t>(n, 0)),
      words_((n_ + 63) / 64),
      bits_(static_cast<std::size_t>(n_) * static_cast<std::size_t>(words_), 0) {}

bool boolrelation::get(std::int32_t i, std::int32_t j) const {
  const std::size_t at =
      static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(words_) + static_cast<std::size_t>((j - 1) / 64);
  return ((bits_[at] >> ((j - 1) % 64)) & 1U) != 0;
}

void boolrelation::set(std::int32_t i, std::int32_t j) {
  const std::size_t at =
      static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(words_) + static_cast<std::size_t>((j - 1) / 64);
  bits_[at] |= std::uint64_t{1} << ((j - 1) % 64);
}

boolrelation boolrelation::product(const boolrelation& b) const {
  boolrelation p(n_);
  const auto w = static_cast<std::size_t>(words_);
  for (std::int32_t r = 0; r < n_; ++r) {
    std::uint64_t* out = p.bits_.data() + static_cast<std::size_t>(r) * w;
    const std::uint64_t* row = bits_.data() + static_cast<std::size_t>(r) * w;
    for (std::size_t k = 0; k < w; ++k)
      for (std::uint64_t x = row[k]; x != 0; x &= x - 1) {
        const auto s = k * 64 + static_cast<std::size_t>(__builtin_ctzll(x));
        const std::uint64_t* from = b.bits_.data() + s * w;
        for (std::size_t q = 0; q < w; ++q) out[q] |= from[q];
      }
  }
  return p;
}

namespace {

// The 1-based number of x among the elements, appended when new; 0 when
// new and the store is full.
std::int32_t findoradd(semigroupresult& r, boolrelation&& x, std::vector<std::int32_t>&& word) {
  for (std::size_t e = 0; e < r.elements.size(); ++e)
    if (r.elements[e] == x) return static_cast<std::int32_t>(e + 1);
  r.elements.push_back(std::move(x));
  r.words.push_back(std::move(word));
  return static_cast<std::int32_t>(r.elements.size());
}

}  // namespace

semigroupresult buildsemigroup(const std::vector<boolrelation>& relations, std::int32_t maxlen,
                               std::int32_t maxelements) {
  semigroupresult r;
  for (const boolrelation& x : relations) {
    if (static_cast<std::int32_t>(r.elements.size()) >= maxelements) {
      r.incomplete = true;
      break;
    }
    const auto next = static_cast<std::int32_t>(r.elements.size()) + 1;
    findoradd(r, boolrelation(x), {next});
  }
  const auto g = static_cast<std::int32_t>(r.elements.size());
  r.generators = g;
  // The table grows with the elements; rows and columns up to maxelements.
  const auto cap = static_cast<std::size_t>(std::max(maxelements, g));
  r.table.assign(cap, std::vector<std::int32_t>(cap, 0));
  std::int32_t from = 1, to = g;
  for (std::int32_t len = 2; len <= maxlen && !r.incomplete; ++len) {
    const auto before = static_cast<std::int32_t>(r.elements.size());
    for (std::int32_t i = from; i <= to && !r.incomplete; ++i)
      for (std::int32_t j = 1; j <= g; ++j) {
        if (static_cast<std::int32_t>(r.elements.size()) >= maxelements) {
          r.incomplete = true;
          break;
        }
        std::vector<std::int32_t> word = r.words[static_cast<std::size_t>(i - 1)];
        word.push_back(j);
        boolrelation p =
            r.elements[static_cast<std::size_t>(i - 1)].product(r.elements[static_cast<std::size_t>(j - 1)]);
        r.table[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] =
            findoradd(r, std::move(p), std::move(word));
      }
    const auto after = static_cast<std::int32_t>(r.elements.size());
    if (after == before) break;
    from = before + 1;
    to = after;
  }
  const auto k = static_cast<std::int32_t>(r.elements.size());
  if (k > g)
    for (std::int32_t i = 1; i <= k; ++i)
      for (std::int32_t j = std::max(g, 1); j <= k; ++j) {
        std::int32_t a = i;
        for (const std::int32_t letter : r.words[static_cast<std::size_t>(j - 1)])
          if (a != 0) a = r.table[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(letter - 1)];
        r.table[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = a;
      }
  r.table.resize(static_cast<std::size_t>(k));
  for (auto& row : r.table) row.resize(static_cast<std::size_t>(k));
  return r;
}

std::string semigroupword(const std::vector<std::int32_t>& word) {
  const bool digits = std::all_of(word.begin(), word.end(), [](std::int32_t x) { return x >= 0 && x <= 9; });
  std::string s;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (!digits && k > 0) s += '.';
    s += std::to_string(word[k]);
  }
  return s;
}

}  // namespace vt
