// The permutation loop of the Anova density models: a structural
// blockmodel with k = 10 categories on n = 300 actors. Each permutation
// reads the n^2 cells once into the k^2 block sums and solves the 100 x 100
// system from its factorisation; with a missing cell every permutation
// also refactors X'X from its block counts. The time reported is per
// permutation (a run of 5,000 takes 5,000 of them).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"
#include "kernels/random/urangen.h"
#include "kernels/stats/uanovadensity.h"

namespace {

const std::int32_t anovabenchn = 300, anovabenchk = 10;

void BM_anovadensitypermutation(benchmark::State& state) {
  const bool missing = state.range(0) != 0;
  const std::int32_t n = anovabenchn, k = anovabenchk;
  vt::smatrix net;
  net.allocsize(n, n);
  std::uint32_t seed = 17;
  std::vector<std::int32_t> cat(static_cast<std::size_t>(n)), p(static_cast<std::size_t>(n) + 1), q;
  for (std::int32_t i = 0; i < n; ++i) cat[static_cast<std::size_t>(i)] = 1 + i % k;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      seed = seed * 1103515245u + 12345u;
      // Denser within the blocks on the diagonal.
      const std::uint32_t cut = cat[static_cast<std::size_t>(i - 1)] == cat[static_cast<std::size_t>(j - 1)] ? 40 : 10;
      net.setvalue(i, j, i != j && (seed >> 16) % 100 < cut ? 1.0F : 0.0F);
    }
  if (missing) net.setvalue(3, 7, 1E38F);
  vt::anovadesign d;
  vt::anovadesignfor(vt::anovastructuralblockmodel, k, d);
  vt::anovablocksums sums;
  vt::anovasums(net, cat, nullptr, k, false, sums, q);
  vt::anovafitter fitter(d);
  std::string why;
  if (!fitter.factor(sums.count, why)) state.SkipWithError(why.c_str());
  vt::anovafitresult obs, f;
  fitter.fit(sums, obs);
  vt::globalseed = 12345;
  vt::dslvector perm;
  perm.allocsize(n);
  for (std::int32_t i = 1; i <= n; ++i) perm[i] = i;
  std::int64_t large = 0;
  for (auto _ : state) {
    vt::randompermute(perm);
    for (std::int32_t i = 1; i <= n; ++i) p[static_cast<std::size_t>(i)] = perm[i];
    vt::anovasums(net, cat, p.data(), k, false, sums, q);
    if (missing && !fitter.factor(sums.count, why)) continue;
    fitter.fit(sums, f);
    if (f.r2 >= obs.r2) ++large;
  }
  benchmark::DoNotOptimize(large);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_anovadensitypermutation)->Arg(0)->Arg(1)->ArgName("missing")->Unit(benchmark::kMicrosecond);

}  // namespace
