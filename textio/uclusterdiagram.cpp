#include "textio/uclusterdiagram.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/uvector.h"
#include "platform/system/codepage.h"
#include "platform/system/parallel.h"
#include "textio/utextfile.h"

namespace vt {

namespace {

std::int32_t cdchars(std::string_view s) { return static_cast<std::int32_t>(sys::utf8length(s)); }

// The k-th character of s (0-based) as its UTF-8 bytes.
std::string_view cdcharat(std::string_view s, std::int32_t k) {
  const std::size_t b = sys::utf8advance(s, 0, static_cast<std::size_t>(k));
  const std::size_t e = sys::utf8advance(s, b, 1);
  return s.substr(b, e - b);
}

void cdright(std::string& line, std::string_view s, std::int32_t w) {
  const std::int32_t c = cdchars(s);
  if (w > c) line.append(static_cast<std::size_t>(w - c), ' ');
  line += s;
}

std::string cdupper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool cdhaslabels(const lvector& v) { return v.hasval() && v.n > 0; }

// The longest level label and the level header.
std::int32_t cdlevelwidth(const matrix& p, const std::string& header) {
  std::int32_t w = cdchars(header);
  if (cdhaslabels(p.rdvn))
    for (std::int32_t k = 1; k <= p.nr; ++k) w = std::max(w, cdchars(p.rdvn.lget(k)));
  return w;
}

std::vector<std::int32_t> cdlevelorder(const matrix& p, bool fromfirst) {
  std::vector<std::int32_t> levels;
  for (std::int32_t k = 1; k <= p.nr; ++k) levels.push_back(k);
  if (!fromfirst) std::reverse(levels.begin(), levels.end());
  return levels;
}

void cdtitle(textfile& f, const std::string& title) {
  if (title.empty()) return;
  f.writeline(cdupper(title));
  f.writeline();
}

// Level k's labels of nodes 1..nc into buf[1..nc]; a 16-bit matrix is read
// through its row.
void cdlevelrow(const matrix& p, std::int32_t k, std::vector<std::int32_t>& buf) {
  const std::int32_t nc = std::max(p.nc, 0);
  buf.resize(static_cast<std::size_t>(nc) + 1);
  const auto* si = dynamic_cast<const simatrix*>(&p);
  if (si && nc > 0) {
    const std::int16_t* r = si->row(k);
    for (std::int32_t x = 1; x <= nc; ++x) buf[static_cast<std::size_t>(x)] = r[x - 1];
  } else {
    for (std::int32_t x = 1; x <= nc; ++x) buf[static_cast<std::size_t>(x)] = p.iget(k, x);
  }
}

}  // namespace

smallint sortclustercolumns(const matrix& p, sivector& order, bool reverse, std::int32_t) {
  const std::int32_t nc = std::max(p.nc, 0);
  if (order.allocn < nc || order.n != nc) order.allocsize(std::max(nc, 1));
  order.n = nc;
  for (std::int32_t i = 1; i <= nc; ++i) order[i] = static_cast<smallint>(i);
  // The sort compares the nodes' label sequences (levels in comparison
  // order) lexicographically; each node's dense rank among those sequences
  // gives the same comparisons. Ranks are refined level by level: a run of
  // equal ranks is re-sorted only where its labels at the level differ. The
  // nodes of a run share every earlier label, so only a run holding a node
  // whose label changed since the level before can split: only those runs
  // are looked at.
  const auto N = static_cast<std::size_t>(nc);
  std::vector<std::int32_t> rank(N + 1, 0), byrank(N), labbuf, prevbuf;
  // runof[x]: where node x's run starts in byrank; runend and seen by start.
  std::vector<std::int32_t> runof(N + 1, 0), runend(N + 1, 0), seen(N + 1, 0), touched;
  std::vector<char> starts(N + 1, 0);
  for (std::int32_t x = 1; x <= nc; ++x) byrank[static_cast<std::size_t>(x - 1)] = x;
  runend[0] = nc;
  starts[0] = 1;
  // One level s against the one before: lab and prev hold the labels of
  // nodes 1..nc at [0..nc - 1].
  auto refine = [&](std::int32_t s, const auto* lab, const auto* prev) {
    touched.clear();
    // Few labels change from one level to the next: a chunk is compared
    // whole, and its nodes one by one only when a label in it changed.
    constexpr std::size_t chunk = 32;
    for (std::size_t x0 = 1; x0 <= N; x0 += chunk) {
      const std::size_t x1 = std::min(N + 1, x0 + chunk);
      if (s > 1 && std::equal(lab + x0 - 1, lab + x1 - 1, prev + x0 - 1)) continue;
      for (std::size_t x = x0; x < x1; ++x)
        if (s == 1 || lab[x - 1] != prev[x - 1]) {
          const auto b = static_cast<std::size_t>(runof[x]);
          if (seen[b] != s) {
            seen[b] = s;
            touched.push_back(static_cast<std::int32_t>(b));
          }
        }
    }
    for (std::int32_t start : touched) {
      const auto b = static_cast<std::size_t>(start), e = static_cast<std::size_t>(runend[b]);
      if (e - b < 2) continue;
      bool differ = false;
      const auto l0 = lab[static_cast<std::size_t>(byrank[b]) - 1];
      for (std::size_t q = b + 1; q < e && !differ; ++q) differ = lab[static_cast<std::size_t>(byrank[q]) - 1] != l0;
      if (!differ) continue;
      std::sort(byrank.begin() + static_cast<std::ptrdiff_t>(b), byrank.begin() + static_cast<std::ptrdiff_t>(e),
                [&](std::int32_t x, std::int32_t y) {
                  return lab[static_cast<std::size_t>(x) - 1] < lab[static_cast<std::size_t>(y) - 1];
                });
      std::size_t run = b;
      for (std::size_t q = b; q < e; ++q) {
        if (q > b && lab[static_cast<std::size_t>(byrank[q]) - 1] != lab[static_cast<std::size_t>(byrank[q - 1]) - 1]) {
          runend[run] = static_cast<std::int32_t>(q);
          run = q;
          starts[q] = 1;
        }
        runof[static_cast<std::size_t>(byrank[q])] = static_cast<std::int32_t>(run);
      }
      runend[run] = static_cast<std::int32_t>(e);
    }
  };
  const auto* si = dynamic_cast<const simatrix*>(&p);
  for (std::int32_t s = 1; s <= p.nr && nc > 1; ++s) {
    const std::int32_t k = reverse ? p.nr + 1 - s : s;
    if (si) {
      // A 16-bit matrix is compared in its rows.
      const std::int16_t* lab = si->row(k);
      refine(s, lab, s > 1 ? si->row(reverse ? k + 1 : k - 1) : lab);
    } else {
      cdlevelrow(p, k, labbuf);
      refine(s, labbuf.data() + 1, s > 1 ? prevbuf.data() + 1 : labbuf.data() + 1);
      prevbuf.swap(labbuf);
    }
  }
  for (std::size_t q = 0, r = 0; q < N; ++q) {
    if (q > 0 && starts[q]) ++r;
    rank[static_cast<std::size_t>(byrank[q])] = static_cast<std::int32_t>(r);
  }
  auto less = [&](std::int32_t x, std::int32_t y) {
    return rank[static_cast<std::size_t>(x)] < rank[static_cast<std::size_t>(y)];
  };
  for (std::int32_t gap = nc / 2; gap > 0; gap /= 2)
    for (std::int32_t i = 1; i <= nc - gap; ++i)
      for (std::int32_t j = i; j >= 1 && less(order[j + gap], order[j]); j -= gap) {
        const smallint t = order[j];
        order[j] = order[j + gap];
        order[j + gap] = t;
      }
  return 0;
}

void writeclusterdiagram(textfile& f, const matrix& p, const sivector& order, const std::string& levelheader,
                         const std::string& title, bool reverse, char fill, std::int32_t, byte) {
  const std::int32_t nc = std::max(p.nc, 0);
  const std::int32_t W = cdlevelwidth(p, levelheader);
  const std::string lead(static_cast<std::size_t>(W + 2), ' ');
  cdtitle(f, title);
  std::string line;
  if (cdhaslabels(p.cdvn)) {
    std::vector<std::string> cut;
    std::int32_t depth = 0;
    for (std::int32_t q = 1; q <= nc; ++q) {
      std::string s = p.cdvn.lget(order[q]);
      s.resize(sys::utf8advance(s, 0, 11));
      depth = std::max(depth, cdchars(s));
      cut.push_back(std::move(s));
    }
    for (std::int32_t r = 0; r < depth; ++r) {
      line = lead;
      for (const std::string& s : cut) {
        line += ' ';
        const std::int32_t k = r - (depth - cdchars(s));
        if (k >= 0) line += cdcharat(s, k);
        else line += ' ';
      }
      f.writeline(line);
    }
    f.writeline();
  }
  std::vector<std::string> numbers;
  for (std::int32_t q = 1; q <= nc; ++q) {
    std::string s = std::to_string(order[q]);
    if (s.size() > 4) s = s.substr(s.size() - 4);
    numbers.push_back(std::string(4 - s.size(), ' ') + s);
  }
  const std::int32_t firstplace = nc > 999 ? 0 : nc > 99 ? 1 : nc > 9 ? 2 : 3;
  for (std::int32_t place = firstplace; place < 3; ++place) {
    line = lead;
    for (const std::string& s : numbers) {
      line += ' ';
      line += s[static_cast<std::size_t>(place)];
    }
    f.writeline(line);
  }
  line.clear();
  cdright(line, levelheader, W);
  line += "  ";
  for (const std::string& s : numbers) {
    line += ' ';
    line += s[3];
  }
  f.writeline(line);
  line.assign(static_cast<std::size_t>(W), '-');
  line += "  ";
  for (std::int32_t q = 1; q <= nc; ++q) line += " -";
  f.writeline(line);
  // The level's labels in diagram order (a 16-bit matrix read through its
  // row); then each cell from its neighbours.
  std::vector<std::int32_t> column(static_cast<std::size_t>(nc) + 1);
  for (std::int32_t q = 1; q <= nc; ++q) column[static_cast<std::size_t>(q)] = order[q] - 1;
  const bool labelled = cdhaslabels(p.rdvn);
  auto levelline = [&](std::string& text, std::int32_t k, const auto& label) {
    cdright(text, labelled ? p.rdvn.lget(k) : std::string(), W);
    text += "   ";
    const std::size_t c = text.size();
    text.resize(c + (nc > 0 ? 2 * static_cast<std::size_t>(nc) - 1 : 0));
    char* out = text.data() + c;
    bool left = false;  // node q shares its cluster with node q - 1
    for (std::int32_t q = 1; q < nc; ++q) {
      const bool right = label(q) == label(q + 1);
      *out++ = left || right ? fill : '.';
      *out++ = right ? fill : ' ';
      left = right;
    }
    if (nc > 0) *out = left ? fill : '.';
  };
  const std::vector<std::int32_t> levels = cdlevelorder(p, !reverse);
  if (const auto* si = dynamic_cast<const simatrix*>(&p); si && nc > 0) {
    // Rows of a 16-bit matrix are only read: a long diagram's lines are made
    // on every core.
    sys::linesrun job;
    job.count = static_cast<std::int64_t>(levels.size());
    job.linebytes = W + 3 + 2 * static_cast<std::int64_t>(nc);
    job.line = [&](std::string& text, std::int64_t, std::int64_t x) {
      const std::int32_t k = levels[static_cast<std::size_t>(x)];
      const std::int16_t* r = si->row(k);
      levelline(text, k, [&](std::int32_t q) { return r[column[static_cast<std::size_t>(q)]]; });
    };
    job.lineend = textlineend;
    job.out = [&](std::string_view lines) { f.write(lines); };
    sys::parallellines(job);
  } else {
    std::vector<std::int32_t> lab;
    for (std::int32_t k : levels) {
      cdlevelrow(p, k, lab);
      line.clear();
      levelline(line, k, [&](std::int32_t q) { return lab[static_cast<std::size_t>(order[q])]; });
      f.writeline(line);
    }
  }
  f.writeline();
  f.writeline();
}

void writeclusterdiagramint(textfile& f, const matrix& p, const sivector& order, const std::string& levelheader,
                            const std::string& title, bool reverse, char fill, std::int32_t, std::int32_t) {
  const std::int32_t nc = std::max(p.nc, 0);
  std::int32_t LW = 0;
  for (std::int32_t q = 1; q <= nc; ++q) LW = std::max(LW, cdchars(p.cdvn.lget(order[q])));
  const std::int32_t H = cdlevelwidth(p, levelheader);
  const std::vector<std::int32_t> levels = cdlevelorder(p, reverse);
  const std::string lead(static_cast<std::size_t>(LW + 1), ' ');
  cdtitle(f, title);
  std::string line;
  if (cdhaslabels(p.rdvn)) {
    std::vector<std::string> labels;
    for (std::int32_t k : levels) labels.push_back(p.rdvn.lget(k));
    for (std::int32_t r = 0; r < H; ++r) {
      line = lead;
      for (const std::string& s : labels) {
        const std::int32_t k = r - (H - cdchars(s));
        if (k >= 0) line += cdcharat(s, k);
        else line += ' ';
      }
      f.writeline(line);
    }
    line = lead;
    line.append(levels.size(), '-');
    f.writeline(line);
  }
  // The labels of node order[q] at each level in diagram order, for the
  // node before, this one and the next.
  const std::size_t L = levels.size();
  auto column = [&](std::int32_t q, std::vector<std::int32_t>& c) {
    c.assign(L, 0);
    if (q < 1 || q > nc) return;
    for (std::size_t x = 0; x < L; ++x) c[x] = p.iget(levels[x], order[q]);
  };
  std::vector<std::int32_t> before, here, after;
  column(1, here);
  column(2, after);
  for (std::int32_t q = 1; q <= nc; ++q) {
    line.clear();
    cdright(line, p.cdvn.lget(order[q]), LW);
    line += ' ';
    for (std::size_t x = 0; x < L; ++x) {
      const bool joined = (q > 1 && before[x] == here[x]) || (q < nc && after[x] == here[x]);
      line += joined ? fill : ':';
    }
    f.writeline(line);
    if (q < nc) {
      line = lead;
      for (std::size_t x = 0; x < L; ++x) line += here[x] == after[x] ? fill : ' ';
      f.writeline(line);
    }
    before.swap(here);
    here.swap(after);
    column(q + 2, after);
  }
  f.writeline();
  f.writeline();
}

std::function<void(const matrix&, const sivector&)> clusterdiagramprinter(textfile& f, const std::string& title,
                                                                          char fill, std::int32_t pagewidth) {
  return [&f, title, fill, pagewidth](const matrix& p, const sivector& order) {
    // A log that failed has said so and closed: the diagram has nowhere to go.
    if (!f.isopen()) return;
    writeclusterdiagram(f, p, order, "Level", title, false, fill, pagewidth, 0);
  };
}

}  // namespace vt
