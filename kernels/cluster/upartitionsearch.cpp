#include "kernels/cluster/upartitionsearch.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

constexpr float tabufull = 1E38f;

// ---- tabu search -----------------------------------------------------------------

class tabusearchrun {
 public:
  tabusearchrun(sivector& part, std::int32_t n, std::int32_t k, std::int32_t tenure, const tabucost& cost,
                const tabumovecost& movecost)
      : part_(part), n_(n), k_(k), tenure_(tenure), cost_(cost), movecost_(movecost) {}

  smallint run(float& bestcost, float target, std::int32_t blocklength) {
    bestcost = tabufull;
    if (cur_.allocsize(std::max(n_, 1)) != 0) return 0;
    for (std::int32_t i = 1; i <= n_; ++i) cur_[i] = part_[i];
    gain_.assign(static_cast<std::size_t>(n_) * k_, 0.0f);
    tabu_.assign(static_cast<std::size_t>(n_) * k_, 0);
    size_.assign(static_cast<std::size_t>(k_) + 1, 0);

    current_ = cost_(cur_, error_);
    if (error_ != 0) return error_;
    countsizes();
    if (k_ < n_) fillempty();
    if (!gains()) return error_;
    if (current_ < target) {
      bestcost = static_cast<float>(current_);
      return 0;
    }
    std::int32_t remaining = std::max(blocklength, 1);
    bool newbest = false;
    for (;;) {
      std::int32_t item = 0, group = 0;
      float best = 0;
      for (std::int32_t i = 1; i <= n_; ++i) {
        const std::int32_t own = cur_[i];
        if (size_[own] < 2) continue;
        for (std::int32_t g = 1; g <= k_; ++g) {
          if (g == own || tabu(i, g) != 0) continue;
          const float x = gain(i, g);
          if (item == 0 || x <= best) {
            best = x;
            item = i;
            group = g;
          }
        }
      }
      if (item == 0) {  // nothing allowed: item 1 stays where it is
        item = 1;
        group = cur_[1];
        best = 0;
      }
      const std::int32_t former = cur_[item];
      if (best >= 0) tabu(item, former) = tenure_;
      cur_[item] = static_cast<smallint>(group);
      current_ = cost_(cur_, error_);
      if (error_ != 0) return error_;
      countsizes();
      if (!gains()) return error_;
      // In the precision the best is kept in, so revisiting it is no new best.
      if (static_cast<float>(current_) < bestcost) {
        bestcost = static_cast<float>(current_);
        for (std::int32_t i = 1; i <= n_; ++i) part_[i] = cur_[i];
        newbest = true;
      }
      if (current_ < target) break;
      --remaining;
      for (std::int32_t& t : tabu_)
        if (t != 0) --t;
      if (remaining == 0) {
        if (!newbest) break;
        remaining = std::max(blocklength, 1);
        newbest = false;
      }
    }
    return error_;
  }

 private:
  float& gain(std::int32_t i, std::int32_t g) { return gain_[static_cast<std::size_t>(i - 1) * k_ + (g - 1)]; }
  std::int32_t& tabu(std::int32_t i, std::int32_t g) { return tabu_[static_cast<std::size_t>(i - 1) * k_ + (g - 1)]; }

  void countsizes() {
    std::fill(size_.begin(), size_.end(), 0);
    for (std::int32_t i = 1; i <= n_; ++i) ++size_[cur_[i]];
  }

  // Each empty group takes the first item whose group can spare it (sizes
  // kept up to date, so filling one group never empties another).
  void fillempty() {
    for (std::int32_t g = 1; g <= k_; ++g) {
      if (size_[g] != 0) continue;
      for (std::int32_t i = 1; i <= n_; ++i)
        if (size_[cur_[i]] > 1) {
          --size_[cur_[i]];
          cur_[i] = static_cast<smallint>(g);
          ++size_[g];
          break;
        }
    }
  }

  extended moved(std::int32_t i, std::int32_t g) {
    if (movecost_) return movecost_(cur_, i, g, current_, error_);
    const smallint own = cur_[i];
    cur_[i] = static_cast<smallint>(g);
    const extended c = cost_(cur_, error_);
    cur_[i] = own;
    return c;
  }

  bool gains() {
    for (std::int32_t i = 1; i <= n_; ++i) {
      const std::int32_t own = cur_[i];
      for (std::int32_t g = 1; g <= k_; ++g) {
        if (g == own) gain(i, g) = 0;
        else if (size_[own] < 2) gain(i, g) = tabufull;
        else {
          const extended c = moved(i, g);
          if (error_ != 0) return false;
          gain(i, g) = static_cast<float>(c - current_);
        }
      }
    }
    return true;
  }

  sivector& part_;
  std::int32_t n_, k_, tenure_;
  const tabucost& cost_;
  const tabumovecost& movecost_;
  sivector cur_;
  extended current_ = 0;
  smallint error_ = 0;
  std::vector<float> gain_;
  std::vector<std::int32_t> tabu_, size_;
};

// ---- evolutionary search ------------------------------------------------------------

struct garun {
  const gafitness& fitness;
  std::int32_t na, nb, ka, kb, L, P;
  double mutation;
  std::vector<std::int32_t> pop, next;  // P x L genes, member-major
  std::vector<float> fit;
  std::vector<std::int32_t> best;
  sivector view;
  double bestfit = -1E37;
  extended fitsum = 0;

  garun(const gafitness& f, std::int32_t xna, std::int32_t xnb, std::int32_t xka, std::int32_t xkb, std::int32_t xP,
        double pm)
      : fitness(f), na(xna), nb(xnb), ka(xka), kb(xkb), L(xna + xnb), P(xP), mutation(pm) {}

  std::int32_t* member(std::vector<std::int32_t>& p, std::int32_t m) {
    return p.data() + static_cast<std::size_t>(m - 1) * L;
  }
  std::int32_t randomgene(std::int32_t g) const { return g <= na ? randint(1, ka) : randint(1, kb); }

  void evaluate() {
    fitsum = 0;
    for (std::int32_t m = 1; m <= P; ++m) {
      const std::int32_t* genes = member(pop, m);
      for (std::int32_t g = 1; g <= L; ++g) view[g] = static_cast<smallint>(genes[g - 1]);
      const float f = static_cast<float>(fitness(view));
      fit[m - 1] = f;
      fitsum += f;
      if (f > bestfit) {
        bestfit = f;
        best.assign(genes, genes + L);
      }
    }
  }

  std::int32_t roulette() const {
    const extended r = static_cast<extended>(vt::random()) * fitsum;
    extended cum = 0;
    for (std::int32_t m = 1; m <= P; ++m) {
      cum += fit[m - 1];
      if (cum >= r) return m;
    }
    return P;
  }

  // Offspring genes lo..hi from parents x and y, crossed after cut.
  void cross(std::int32_t* c1, std::int32_t* c2, const std::int32_t* x, const std::int32_t* y, std::int32_t lo,
             std::int32_t hi, std::int32_t cut) {
    for (std::int32_t g = lo; g <= hi; ++g) {
      c1[g - 1] = g <= cut ? x[g - 1] : y[g - 1];
      c2[g - 1] = g <= cut ? y[g - 1] : x[g - 1];
    }
  }

  void mutate(std::int32_t* c) {
    for (std::int32_t g = 1; g <= L; ++g)
      if (randomtrial(static_cast<float>(mutation))) c[g - 1] = randomgene(g);
  }

  void generation() {
    for (std::int32_t i = 1; i < P; i += 2) {
      const std::int32_t* x = member(pop, roulette());
      const std::int32_t* y = member(pop, roulette());
      std::int32_t* c1 = member(next, i);
      std::int32_t* c2 = member(next, i + 1);
      std::int32_t cut = na;
      if (na > 1 && randomtrial(0.6f)) cut = randint(1, na - 1);
      cross(c1, c2, x, y, 1, na, cut);
      std::int32_t cut2 = L;
      if (nb > 1 && randomtrial(0.6f)) cut2 = randint(na + 1, L - 1);
      cross(c1, c2, x, y, na + 1, L, cut2);
      mutate(c1);
      mutate(c2);
    }
    pop.swap(next);
    evaluate();
  }
};

}  // namespace

void seedpartition(smatrix& m, sivector& part, std::int32_t k, bool sim) {
  const std::int32_t n = std::max(std::min(m.nc, std::min(m.nr, m.allocnr)), 0);
  if (part.n != n || part.allocn < n) {
    if (part.allocsize(std::max(n, 1)) != 0) return;
    part.n = n;
  }
  for (std::int32_t i = 1; i <= n; ++i) part[i] = 1;
  if (k <= 1 || n < 2) {
    m.rdsl.dealloc();
    m.rdsl.n = 0;
    return;
  }
  auto at = [&](std::int32_t i, std::int32_t j) -> float { return m.getvalue(i, j); };
  std::vector<std::int32_t> seeds;
  std::vector<char> isseed(static_cast<std::size_t>(n) + 1, 0);
  {
    float best = sim ? 1E38f : -1E37f;
    std::int32_t si = 2, sj = 1;
    for (std::int32_t i = 2; i <= n; ++i)
      for (std::int32_t j = 1; j < i; ++j) {
        const float x = at(i, j);
        if (sim ? x < best : x > best) {
          best = x;
          si = i;
          sj = j;
        }
      }
    seeds = {si, sj};
    isseed[si] = isseed[sj] = 1;
  }
  while (static_cast<std::int32_t>(seeds.size()) < std::min(k, n)) {
    float best = sim ? 1E38f : -1E37f;
    std::int32_t pick = 0;
    for (std::int32_t s : seeds)
      for (std::int32_t c = 1; c <= n; ++c) {
        if (isseed[c]) continue;
        const float x = at(s, c);
        if (sim ? x < best : x > best) {
          best = x;
          pick = c;
        }
      }
    if (pick == 0)  // no value beat the start: the first item left
      for (std::int32_t c = 1; c <= n && pick == 0; ++c)
        if (!isseed[c]) pick = c;
    seeds.push_back(pick);
    isseed[pick] = 1;
  }
  for (std::size_t t = 0; t < seeds.size(); ++t) part[seeds[t]] = static_cast<smallint>(t + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (isseed[i]) continue;
    float best = sim ? -1E37f : 1E38f;
    std::size_t group = 0;
    for (std::size_t t = 0; t < seeds.size(); ++t) {
      const float x = at(i, seeds[t]);
      if (sim ? x > best : x < best) {
        best = x;
        group = t;
      }
    }
    part[i] = static_cast<smallint>(group + 1);
  }
  m.rdsl.dealloc();
  m.rdsl.n = 0;
}

smallint tabusearch(sivector& part, float& bestcost, std::int32_t n, float target, std::int32_t k,
                    std::int32_t blocklength, std::int32_t tenure, const tabucost& cost, const tabumovecost& movecost) {
  bestcost = tabufull;
  smallint error = 0;
  if (k == 1) {
    bestcost = static_cast<float>(cost(part, error));
    return error;
  }
  bool valid = n >= 1 && k >= 1 && part.hasval() && part.n >= n && part.allocn >= n;
  for (std::int32_t i = 1; valid && i <= n; ++i) valid = part[i] >= 1 && part[i] <= k;
  // The commands build their starts; an invalid one is the caller's fault.
  if (!valid) throw efailure("ERROR: Starting partition in TABU procedure is invalid.");
  // Working tables too large for memory reach the command's frame, which
  // says so; the caller's partition is untouched then.
  return tabusearchrun(part, n, k, tenure, cost, movecost).run(bestcost, target, blocklength);
}

smallint gapartitionsearch(sivector& part, double& bestfitness, const gafitness& fitness, double mutation,
                           double target, std::int32_t na, std::int32_t nb, std::int32_t ka, std::int32_t kb,
                           std::int32_t generations, std::int32_t population) {
  const std::int32_t L = na + nb;
  if (na < 0 || nb < 0 || L < 1 || ka < 1 || (nb > 0 && kb < 1) || ka > 32767 || kb > 32767) return 1;
  std::int32_t P = std::max(population, 2);
  if (P % 2 != 0) ++P;
  try {
    garun r(fitness, na, nb, ka, kb, P, mutation);
    r.pop.assign(static_cast<std::size_t>(P) * L, 1);
    r.next.assign(r.pop.size(), 1);
    r.fit.assign(static_cast<std::size_t>(P), 0.0f);
    if (const smallint s = r.view.allocsize(L); s != 0) return s;
    if (part.n != L || part.allocn < L) {
      std::vector<smallint> keep;
      for (std::int32_t g = 1; g <= std::min(part.n, part.allocn); ++g) keep.push_back(part[g]);
      if (const smallint s = part.allocsize(L); s != 0) return s;
      for (std::size_t g = 0; g < keep.size() && g < static_cast<std::size_t>(L); ++g)
        part[static_cast<std::int32_t>(g) + 1] = keep[g];
    }
    for (std::int32_t g = 1; g <= L; ++g) r.pop[g - 1] = part[g];
    for (std::int32_t m = 2; m <= P; ++m) {
      std::int32_t* genes = r.member(r.pop, m);
      for (std::int32_t g = 1; g <= L; ++g) genes[g - 1] = r.randomgene(g);
    }
    r.evaluate();
    {
      sys::progressscope gauge("Calculating ...", generations, 10);
      const std::int32_t every = std::max(1, generations / 10);
      for (std::int32_t g = 1;; ++g) {
        r.generation();
        if (g % every == 0) gauge.monitor().setposition(g);
        if (g >= generations || r.bestfit >= target) break;
      }
    }
    for (std::int32_t g = 1; g <= L; ++g) part[g] = static_cast<smallint>(r.best[g - 1]);
    bestfitness = r.bestfit;
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

}  // namespace vt
