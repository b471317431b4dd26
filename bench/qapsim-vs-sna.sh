#!/bin/sh
# The fast QAP similarity test against R's sna qaptest with gcor on the same
# 1,000-node pair, per permutation. Installs r-cran-sna when it is missing
# (this script only; CI never runs it). Usage, from the source folder:
#   bench/qapsim-vs-sna.sh [build folder with -DVT_BUILD_BENCH=ON] [R permutations]
set -eu
build=${1:-build-bench}
reps=${2:-40}
if ! Rscript -e 'library(sna)' >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends r-cran-sna
fi
cmake --build "$build" --target bench_qapsim >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/bench_qapsim" --write "$work/pair.txt"
ours=$("$build/bin/bench_qapsim" --benchmark_filter=BM_qapsimfast --benchmark_format=csv 2>/dev/null |
  awk -F, '/BM_qapsimfast/ { print $3 / 5000 }')  # ms a permutation
theirs=$(Rscript -e "
  suppressMessages(library(sna))
  m <- as.matrix(read.table('$work/pair.txt'))
  g <- array(0, c(2, 1000, 1000)); g[1, , ] <- m[1:1000, ]; g[2, , ] <- m[1001:2000, ]
  set.seed(1)
  t <- system.time(qaptest(g, gcor, g1 = 1, g2 = 2, reps = $reps))[['elapsed']]
  cat(1000 * t / $reps)")
echo "ms a permutation: ours $ours, sna $theirs"
awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "sna / ours: %.1f\n", b / a }'
