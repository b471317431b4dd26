#pragma once
// Work cut into fixed blocks and run on every core, with results that do not
// depend on the number of threads: each block works on its own (its partial
// sums in a buffer of its own), and the blocks are taken up by the calling
// thread strictly in block order. Since the blocks and the order of their
// combination are fixed by the work alone, 1, 2 or 8 threads give the same
// result bit for bit, and so does every run.
//
// The calling thread works too, and between blocks it combines what is
// finished, reports progress and asks whether to stop; the other threads
// only compute. Memory stays bounded: a block takes a buffer from a pool of
// twice the number of threads, and gets it back once it is combined.
#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

namespace vt::sys {

class progressmonitor;

// The number of threads hot kernels use: the setting when one is set, else
// the environment variable VT_THREADS (a whole number, at least 1), else the
// machine's number of cores.
int threadcount();
// 0 restores the environment or the machine's count.
void setthreadcount(int n);

// True on a thread while it does a block's work. A run started there is
// nested: it never asks a monitor (the outermost run's calling thread alone
// reports and answers Stop), and when the outer run uses several threads,
// the nested one keeps to the thread it was started on (the cores are
// taken). Either way its results are those of any other number of threads.
bool inblockwork();

// Starts run(k) for k = first..last - 1 on threads of their own, kept in
// helpers; when the system refuses a thread the ones started go on alone:
// callers share their work among however many came, so results do not
// change, only the time. Returns the number started.
int starthelpers(std::vector<std::thread>& helpers, int first, int last, const std::function<void(int)>& run);

class blockrunner {
 public:
  // blocks units of work; threads (0: threadcount()) at most, never more
  // than there are blocks.
  explicit blockrunner(std::int64_t blocks, int threads = 0);

  std::int64_t blocks() const { return blocks_; }
  // Scratch space (search state) is kept per worker: 0..workers() - 1.
  int workers() const { return workers_; }
  // Partial results are kept per buffer: 0..buffers() - 1.
  int buffers() const { return buffers_; }

  // work(block, worker, buffer) for every block, on any thread (a monitor
  // is not to be touched there); then
  // combine(block, buffer), on the calling thread, in block order (a gauge
  // is moved there). After each combine the monitor (may be null) is asked
  // checkstop(); on a stop no further block starts, the blocks under way
  // finish uncombined, and run returns false. An exception thrown by work
  // or combine stops the run the same way and is rethrown here once every
  // thread is done.
  bool run(const std::function<void(std::int64_t, int, int)>& work,
           const std::function<void(std::int64_t, int)>& combine, progressmonitor* monitor = nullptr);

  // The calling thread only combines, and workers() other threads do the
  // work: for runs whose combining is the slower side (writing a long
  // text), which a block of work taken up between combines would hold up.
  void combinesonly() { combinesonly_ = true; }

 private:
  std::int64_t blocks_;
  int workers_, buffers_;
  bool combinesonly_ = false;
};

// The lines of a long table, made a block of perblock lines at a time on
// every core and handed out in order: the same text as making them one
// after another, when line only reads what it shares. The table has groups
// of count lines each (the column blocks of a wide table); line(text, g, k)
// appends line k of group g to text, without a line end.
struct linesrun {
  std::int64_t groups = 1, count = 0, perblock = 64;
  // About how long a line is, when known: a block is then as many lines as
  // make about 256 KB, whatever perblock says, so that the blocks in flight
  // stay small and their buffers warm, and short lines do not pay a handover
  // each few kilobytes.
  std::int64_t linebytes = 0;
  std::function<void(std::string&, std::int64_t, std::int64_t)> line;
  // Called in order before the first and after the last line of each group
  // (each may be empty).
  std::function<void(std::int64_t)> head, tail;
  // Without a line end, out takes one line at a time; with one, a block of
  // whole lines, each ending in it.
  std::string_view lineend;
  std::function<void(std::string_view)> out;
};
void parallellines(const linesrun& run);

// The number of blocks of `size` units that cover `count` units.
inline std::int64_t blockcount(std::int64_t count, std::int64_t size) {
  return count <= 0 ? 0 : (count + size - 1) / size;
}

// Units 0..count - 1 in blocks of perblock on every core: each(first, last)
// does units first..last - 1, each unit writing only what no other writes,
// so the result is that of one pass.
template <class Each>
void eachblock(std::int64_t count, std::int64_t perblock, Each each) {
  perblock = std::max<std::int64_t>(perblock, 1);
  blockrunner(blockcount(count, perblock))
      .run([&](std::int64_t b, int, int) { each(b * perblock, std::min(count, (b + 1) * perblock)); },
           [](std::int64_t, int) {});
}

// Zeroes bytes at p, on every core when they are many: the first write to
// fresh memory costs a page fault a page, which one thread pays alone
// (about 13 ms for 32 MB) and several share.
void zerofresh(void* p, std::size_t bytes);

// An allocator for large working arrays of numbers: their memory is zeroed
// by zerofresh when it is taken, so that a vector's own zeroing (resize,
// assign) then only writes over pages already there.
template <class T>
struct firsttouch {
  static_assert(std::is_trivially_copyable_v<T>, "numbers only: the memory is zeroed, not constructed");
  using value_type = T;
  firsttouch() = default;
  template <class U>
  firsttouch(const firsttouch<U>&) noexcept {}
  T* allocate(std::size_t n) {
    T* p = std::allocator<T>().allocate(n);
    zerofresh(p, n * sizeof(T));
    return p;
  }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  friend bool operator==(const firsttouch&, const firsttouch&) { return true; }
};
template <class T>
using workvector = std::vector<T, firsttouch<T>>;

// Units 0..count - 1 in blocks of perblock on every core: scan(part, first,
// last) reduces units first..last - 1 into a part of its own (fresh from
// Part()), and merge(total, part) takes the parts into total in block
// order, so a merge that combines as one pass would gives that pass's result.
template <class Part, class Scan, class Merge>
void reduceblocks(std::int64_t count, std::int64_t perblock, Part& total, Scan scan, Merge merge) {
  perblock = std::max<std::int64_t>(perblock, 1);
  blockrunner runner(blockcount(count, perblock));
  std::vector<Part> parts(static_cast<std::size_t>(runner.buffers()));
  runner.run(
      [&](std::int64_t b, int, int buf) {
        Part& p = parts[static_cast<std::size_t>(buf)];
        p = Part();
        scan(p, b * perblock, std::min(count, (b + 1) * perblock));
      },
      [&](std::int64_t, int buf) { merge(total, parts[static_cast<std::size_t>(buf)]); });
}

}  // namespace vt::sys
