#pragma once
// All-sources kernels on every core: the sources 1..n are cut into blocks of
// a fixed size, whatever the number of threads, and run through
// sys::blockrunner. Each worker keeps its own search state; each block sums
// into a partial of its own, and the partials are added in block order on
// the calling thread, so a result is the same bit for bit with any number
// of threads. A graph of at most one block sums exactly as one pass from
// source 1 to n would.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/system/parallel.h"
#include "platform/system/progress.h"

namespace vt {

// Sources per block of the node kernels (each block's partial is O(n)).
inline constexpr std::int32_t nodesourceblock = 32;

// newstate() makes a worker's state (a unique_ptr); newpart(part) readies
// a block's partial (part is kept between blocks and may be reused);
// source(state, part, s) runs source s; combine(first, last, part) takes a
// finished block of the sources first..last in order. When stoppable and a
// command's progress monitor runs, the monitor is asked to stop after each
// block; false when it did (nothing after the last combined block is taken
// up), so only a caller that reports a stop makes its loop stoppable.
// Exceptions come through.
template <class Part, class NewState, class NewPart, class Source, class Combine>
bool eachsourceblock(std::int32_t n, std::int32_t size, NewState newstate, NewPart newpart, Source source,
                     Combine combine, bool stoppable = false) {
  sys::blockrunner runner(sys::blockcount(n, size));
  using state = typename decltype(newstate())::element_type;
  std::vector<std::unique_ptr<state>> states(static_cast<std::size_t>(runner.workers()));
  std::vector<Part> parts(static_cast<std::size_t>(runner.buffers()));
  auto range = [n, size](std::int64_t b, std::int32_t& first, std::int32_t& last) {
    first = static_cast<std::int32_t>(b * size + 1);
    last = static_cast<std::int32_t>(std::min<std::int64_t>(n, (b + 1) * size));
  };
  return runner.run(
      [&](std::int64_t b, int w, int buf) {
        auto& st = states[static_cast<std::size_t>(w)];
        if (!st) st = newstate();
        Part& part = parts[static_cast<std::size_t>(buf)];
        newpart(part);
        std::int32_t first = 0, last = 0;
        range(b, first, last);
        for (std::int32_t s = first; s <= last; ++s) source(*st, part, s);
      },
      [&](std::int64_t b, int buf) {
        std::int32_t first = 0, last = 0;
        range(b, first, last);
        combine(first, last, parts[static_cast<std::size_t>(buf)]);
      },
      stoppable && sys::progress().running() ? &sys::progress() : nullptr);
}

// A command's recomputation once per node (its measure with the node
// isolated or removed) on every core, a block a node: each worker has a
// state of its own from newstate() (its copy of the network, its scratch),
// compute(state, result, v) fills node v's result from nothing, and
// store(v, result) takes the results up in node order on the calling
// thread, where the monitor (when given) moves by step(first + v), the
// nodes done (first: the units of earlier loops on the same gauge).
// So the results are those of one loop over v = 1..n whatever the number of
// threads. False when the monitor asked to stop: no node after the last one
// stored is stored. Exceptions come through once every worker is done.
template <class Result, class NewState, class Compute, class Store>
bool eachnodeblock(std::int32_t n, NewState newstate, Compute compute, Store store, sys::progressmonitor* monitor,
                   std::int64_t first = 0) {
  struct stopasked {};
  sys::blockrunner runner(std::max(n, 0));
  using state = typename decltype(newstate())::element_type;
  std::vector<std::unique_ptr<state>> states(static_cast<std::size_t>(runner.workers()));
  std::vector<Result> results(static_cast<std::size_t>(runner.buffers()));
  try {
    runner.run(
        [&](std::int64_t b, int w, int buf) {
          auto& st = states[static_cast<std::size_t>(w)];
          if (!st) st = newstate();
          compute(*st, results[static_cast<std::size_t>(buf)], static_cast<std::int32_t>(b + 1));
        },
        [&](std::int64_t b, int buf) {
          const auto v = static_cast<std::int32_t>(b + 1);
          store(v, static_cast<const Result&>(results[static_cast<std::size_t>(buf)]));
          if (monitor && monitor->step(first + v)) throw stopasked();
        });
  } catch (const stopasked&) {
    return false;
  }
  return true;
}

}  // namespace vt
