#!/bin/sh
# The MRQAP permutation loops against R's sna netlm on the same n = 200,
# K = 5 data: nullhyp "qapy" with the Y permutation (2,000 permutations) and
# "qapspp" with one Double Dekker coefficient (5,000 permutations; netlm
# tests all K, so its time is divided by K). Installs r-cran-sna when it is
# missing (this script only; CI never runs it). Usage, from the source folder:
#   bench/mrqap-vs-sna.sh [build folder with -DVT_BUILD_BENCH=ON] [R permutations]
set -eu
build=${1:-build-bench}
reps=${2:-200}
if ! Rscript -e 'library(sna)' >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends r-cran-sna
fi
cmake --build "$build" --target bench_mrqap >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/bench_mrqap" --write "$work"
csv=$("$build/bin/bench_mrqap" --benchmark_format=csv 2>/dev/null)
oursy=$(echo "$csv" | awk -F, '/BM_mrqapy\/0/ { print $3 / 2000 }')    # ms a permutation
oursd=$(echo "$csv" | awk -F, '/BM_mrqapdekker/ { print $3 / 5000 }')
timed() {
  Rscript -e "
    suppressMessages(library(sna))
    y <- as.matrix(read.table('$work/y.txt'))
    x <- lapply(1:5, function(l) as.matrix(read.table(file.path('$work', paste0('x', l, '.txt')))))
    set.seed(1)
    t <- system.time(netlm(y, x, nullhyp = '$1', reps = $reps))[['elapsed']]
    cat(1000 * t / $reps / $2)"
}
theirsy=$(timed qapy 1)
theirsd=$(timed qapspp 5)
echo "ms a permutation, Y permutation: ours $oursy, sna $theirsy"
echo "ms a permutation and coefficient, semi-partialling: ours $oursd, sna $theirsd"
awk -v a="$oursy" -v b="$theirsy" -v c="$oursd" -v d="$theirsd" \
  'BEGIN { printf "sna / ours: qapy %.1f, qapspp %.1f\n", b / a, d / c }'
