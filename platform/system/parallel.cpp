#include "platform/system/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/progress.h"

namespace vt::sys {

namespace {

std::atomic<int> threadsetting{0};

// Set while a thread does a block's work: how deep, and whether the run
// around it shares the cores among several threads.
thread_local int workdepth = 0;
thread_local bool coresshared = false;

struct inwork {
  bool before;
  explicit inwork(bool shared) : before(coresshared) {
    ++workdepth;
    coresshared = coresshared || shared;
  }
  ~inwork() {
    --workdepth;
    coresshared = before;
  }
  inwork(const inwork&) = delete;
  inwork& operator=(const inwork&) = delete;
};

int threadsfromenvironment() {
  const char* v = std::getenv("VT_THREADS");
  if (!v || !*v) return 0;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  if (*end != '\0' || n < 1) return 0;
  return static_cast<int>(std::min<long>(n, 1024));
}

}  // namespace

int threadcount() {
  if (const int n = threadsetting.load(); n > 0) return n;
  static const int fromenv = threadsfromenvironment();
  if (fromenv > 0) return fromenv;
  static const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return cores;
}

void setthreadcount(int n) { threadsetting.store(std::max(n, 0)); }

void zerofresh(void* p, std::size_t bytes) {
  constexpr std::size_t perblock = std::size_t{1} << 20;
  auto* at = static_cast<unsigned char*>(p);
  if (bytes < 4 * perblock) {
    std::memset(at, 0, bytes);
    return;
  }
  const auto n = static_cast<std::int64_t>(bytes);
  eachblock(n, static_cast<std::int64_t>(perblock), [&](std::int64_t first, std::int64_t last) {
    std::memset(at + first, 0, static_cast<std::size_t>(last - first));
  });
}

bool inblockwork() { return workdepth > 0; }

int starthelpers(std::vector<std::thread>& helpers, int first, int last, const std::function<void(int)>& run) {
  const std::size_t before = helpers.size();
  try {
    // Room first: a vector growing between two started threads could throw
    // and leave them running over what the caller frees.
    helpers.reserve(before + static_cast<std::size_t>(std::max(last - first, 0)));
    for (int k = first; k < last; ++k) helpers.emplace_back(run, k);
  } catch (const std::exception&) {
    // A thread refused: no failure of the work, which the started ones share.
  }
  return static_cast<int>(helpers.size() - before);
}

blockrunner::blockrunner(std::int64_t blocks, int threads) : blocks_(std::max<std::int64_t>(blocks, 0)) {
  if (coresshared) threads = 1;
  else if (threads <= 0) threads = threadcount();
  workers_ = static_cast<int>(std::clamp<std::int64_t>(blocks_, 1, threads));
  buffers_ = workers_ == 1 ? 1 : 2 * workers_;
}

bool blockrunner::run(const std::function<void(std::int64_t, int, int)>& work,
                      const std::function<void(std::int64_t, int)>& combine, progressmonitor* monitor) {
  if (workdepth > 0) monitor = nullptr;
  if (workers_ == 1) {
    for (std::int64_t b = 0; b < blocks_; ++b) {
      {
        const inwork mark(false);
        work(b, 0, 0);
      }
      combine(b, 0);
      if (monitor && (monitor->paced() ? monitor->poll() : monitor->checkstop())) return false;
    }
    return true;
  }

  std::mutex mu;
  // The calling thread waits for finished blocks, the helpers for a free
  // buffer: each wakes only those that can go on (waking every thread at
  // each block cost more than small blocks of work on a virtual machine).
  std::condition_variable finished, room;
  std::int64_t next = 0;  // the next block to start
  std::vector<int> freebuffers(static_cast<std::size_t>(buffers_));
  for (int k = 0; k < buffers_; ++k) freebuffers[static_cast<std::size_t>(k)] = buffers_ - 1 - k;
  std::vector<int> bufferof(static_cast<std::size_t>(blocks_), -1);  // set when the block is finished
  bool stop = false;
  std::exception_ptr failure;

  auto fail = [&](std::exception_ptr e) {
    if (!failure) failure = e;
    stop = true;
    finished.notify_all();
    room.notify_all();
  };
  // With the lock held: takes a block and a buffer, works on it unlocked.
  auto workone = [&](std::unique_lock<std::mutex>& lock, int worker) {
    const std::int64_t b = next++;
    const int buf = freebuffers.back();
    freebuffers.pop_back();
    lock.unlock();
    std::exception_ptr e;
    try {
      const inwork mark(true);
      work(b, worker, buf);
    } catch (...) {
      e = std::current_exception();
    }
    lock.lock();
    if (e) fail(e);
    bufferof[static_cast<std::size_t>(b)] = buf;
    finished.notify_one();  // only the calling thread waits there
  };
  auto canstart = [&] { return next < blocks_ && !freebuffers.empty(); };

  std::vector<std::thread> helpers;
  auto helper = [&](int worker) {
    std::unique_lock<std::mutex> lock(mu);
    for (;;) {
      room.wait(lock, [&] { return stop || next >= blocks_ || canstart(); });
      if (stop || next >= blocks_) return;
      workone(lock, worker);
    }
  };
  // The ones that started and this one do the work.
  starthelpers(helpers, combinesonly_ ? 0 : 1, workers_, helper);

  bool complete = true;
  {
    std::unique_lock<std::mutex> lock(mu);
    std::int64_t combined = 0;
    while (combined < blocks_ && !stop) {
      const int buf = bufferof[static_cast<std::size_t>(combined)];
      if (buf >= 0) {
        lock.unlock();
        std::exception_ptr e;
        bool askedstop = false;
        try {
          combine(combined, buf);
          askedstop = monitor && (monitor->paced() ? monitor->poll() : monitor->checkstop());
        } catch (...) {
          e = std::current_exception();
        }
        lock.lock();
        if (e) fail(e);
        if (askedstop) stop = true;
        ++combined;
        freebuffers.push_back(buf);
        if (stop) room.notify_all();
        else room.notify_one();  // one buffer: one block can start
      } else if ((!combinesonly_ || helpers.empty()) && canstart()) {
        // Without a helper the calling thread works, combining or not.
        workone(lock, 0);
      } else {
        finished.wait(lock);
      }
    }
    complete = combined == blocks_;
    stop = true;
    room.notify_all();
  }
  for (auto& t : helpers) t.join();
  if (failure) std::rethrow_exception(failure);
  return complete;
}

void parallellines(const linesrun& job) {
  constexpr std::int64_t blockbytes = std::int64_t{1} << 18;
  std::int64_t per = std::max<std::int64_t>(job.perblock, 1);
  if (job.linebytes > 0) per = std::max<std::int64_t>(blockbytes / job.linebytes, 1);
  const std::int64_t rowblocks = blockcount(job.count, per);
  blockrunner runner(std::max<std::int64_t>(job.groups, 0) * rowblocks);
  // Handing the lines out (a write) is the slower side of a long table.
  runner.combinesonly();
  const bool whole = !job.lineend.empty();
  struct linesblock {
    std::string text;
    std::vector<std::size_t> ends;
  };
  std::vector<linesblock> parts(static_cast<std::size_t>(runner.buffers()));
  runner.run(
      [&](std::int64_t u, int, int buf) {
        linesblock& p = parts[static_cast<std::size_t>(buf)];
        p.text.clear();
        if (job.linebytes > 0)
          p.text.reserve(
              static_cast<std::size_t>(per * (job.linebytes + static_cast<std::int64_t>(job.lineend.size()))));
        p.ends.clear();
        const std::int64_t g = u / rowblocks, first = u % rowblocks * per;
        const std::int64_t last = std::min(job.count, first + per);
        for (std::int64_t k = first; k < last; ++k) {
          job.line(p.text, g, k);
          if (whole) p.text += job.lineend;
          else p.ends.push_back(p.text.size());
        }
      },
      [&](std::int64_t u, int buf) {
        const std::int64_t g = u / rowblocks, r = u % rowblocks;
        if (r == 0 && job.head) job.head(g);
        const linesblock& p = parts[static_cast<std::size_t>(buf)];
        if (whole) {
          job.out(p.text);
        } else {
          std::size_t start = 0;
          for (std::size_t e : p.ends) {
            job.out(std::string_view(p.text).substr(start, e - start));
            start = e;
          }
        }
        if (r + 1 == rowblocks && job.tail) job.tail(g);
      });
}

}  // namespace vt::sys
