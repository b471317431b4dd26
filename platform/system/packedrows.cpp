/*
 * Packs rows, each as its length followed by its bytes, into large runs, with at_ giving every
 * row's run and offset. New rows go to the end of the last run, or to a new run when it lacks
 * room. live_ and dropped_ count the bytes in use and those left behind, lengths included, and
 * decide when takeback rebuilds the store. A later change to the store can invalidate a view that
 * get returned.
 */
#include "platform/system/packedrows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vt::sys {

namespace {
// Runs grow from a small first one, so a store of a few rows stays small.
constexpr std::size_t firstchunk = std::size_t{1} << 12;
constexpr std::size_t chunkbytes = std::size_t{1} << 22;
}  // namespace

void packedrows::putlength(std::string& out, std::size_t n) {
  do {
    auto b = static_cast<unsigned char>(n & 0x7f);
    n >>= 7;
    if (n) b |= 0x80;
    out.push_back(static_cast<char>(b));
  } while (n);
}

std::size_t packedrows::getlength(const char*& p) {
  std::size_t n = 0;
  int shift = 0;
  unsigned char b = 0;
  do {
    b = static_cast<unsigned char>(*p++);
    // Low bits come first: 300 is stored as 0xac 0x02 and read back as 44 + (2 << 7).
    n |= static_cast<std::size_t>(b & 0x7f) << shift;
    shift += 7;
  } while (b & 0x80);
  return n;
}

void packedrows::clear() {
  chunks_.clear();
  at_.clear();
  live_ = dropped_ = 0;
}

void packedrows::swap(packedrows& other) noexcept {
  chunks_.swap(other.chunks_);
  at_.swap(other.at_);
  std::swap(live_, other.live_);
  std::swap(dropped_, other.dropped_);
}

void packedrows::resize(int n) {
  const auto want = static_cast<std::size_t>(std::max(0, n));
  while (at_.size() > want) {
    dropped(at_.back());
    at_.pop_back();
  }
  at_.resize(want, where{none, 0});
}

std::size_t packedrows::held(where w) const {
  if (w.chunk == none) return 0;
  const char* start = chunks_[w.chunk].data() + w.at;
  const char* p = start;
  const std::size_t n = getlength(p);
  return static_cast<std::size_t>(p - start) + n;
}

std::string_view packedrows::get(int k) const {
  const where w = at_.at(static_cast<std::size_t>(k));
  if (w.chunk == none) return {};
  const char* p = chunks_[w.chunk].data() + w.at;
  const std::size_t n = getlength(p);
  return {p, n};
}

packedrows::where packedrows::add(std::string_view bytes) {
  if (bytes.empty()) return {none, 0};
  std::string head;
  putlength(head, bytes.size());
  const std::size_t need = head.size() + bytes.size();
  if (need > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a row too long to hold");
  if (chunks_.empty() || chunks_.back().size() + need > chunks_.back().capacity()) {
    const std::size_t last = chunks_.empty() ? 0 : chunks_.back().capacity();
    // An empty last run is too small for this row and no row points into it, so it goes. Its
    // capacity was read above, so growth continues from there.
    if (!chunks_.empty() && chunks_.back().empty()) chunks_.pop_back();
    chunks_.emplace_back();
    // Capacities asked for double from 4 KiB up to 4 MiB; a longer row gets a run of its own size.
    chunks_.back().reserve(std::max(need, std::clamp(2 * last, firstchunk, chunkbytes)));
  }
  std::string& c = chunks_.back();
  const where w{static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(c.size())};
  c.append(head).append(bytes);
  live_ += need;
  return w;
}

void packedrows::dropped(where w) {
  const std::size_t n = held(w);
  if (n == 0) return;
  live_ -= n;
  if (w.chunk + std::size_t{1} == chunks_.size() && w.at + n == chunks_.back().size()) {
    chunks_.back().resize(w.at);  // the last row written: its place is free again
    return;
  }
  dropped_ += n;
}

void packedrows::push(std::string_view bytes) { at_.push_back(add(bytes)); }

void packedrows::set(int k, std::string_view bytes) {
  where& w = at_.at(static_cast<std::size_t>(k));
  dropped(w);
  // add leaves at_ alone, so the reference w stays valid; takeback must come after this, as it
  // copies rows through at_.
  w = add(bytes);
  takeback();
}

void packedrows::append(int k, std::string_view more) {
  if (more.empty()) return;
  const where w = at_.at(static_cast<std::size_t>(k));
  if (w.chunk != none && w.chunk + std::size_t{1} == chunks_.size()) {
    std::string& c = chunks_.back();
    const char* start = c.data() + w.at;
    const char* p = start;
    const std::size_t n = getlength(p);
    const auto head = static_cast<std::size_t>(p - start);
    std::string longer;
    putlength(longer, n + more.size());
    // The length must keep its size in place: a 100-byte row can take 27 more bytes here, but 28
    // make 128, whose length needs two bytes, so the row is rewritten below.
    if (w.at + head + n == c.size() && longer.size() == head && c.size() + more.size() <= c.capacity()) {
      c.replace(w.at, head, longer);
      c.append(more);
      live_ += more.size();
      return;
    }
  }
  // A copy is needed because set gives up the old bytes before it adds the new ones.
  std::string row(get(k));
  row.append(more);
  set(k, row);
}

void packedrows::erase(int k) {
  dropped(at_.at(static_cast<std::size_t>(k)));
  at_.erase(at_.begin() + k);
  takeback();
}

void packedrows::takeback() {
  // Both bounds must be passed, so small stores are not rebuilt and the bytes copied are fewer
  // than those reclaimed.
  if (dropped_ <= live_ || dropped_ <= chunkbytes) return;
  packedrows fresh;
  for (int r = 0; r < size(); ++r) fresh.push(get(r));
  swap(fresh);
}

}  // namespace vt::sys
