#!/bin/sh
# Information centrality and exact Bonacich power, whole commands through
# vtrun, against R's sna infocent and bonpow on the same networks: a ring
# with 5n random ties more (connected, about 12 ties an actor), n = 1000 and
# 2000, beta 0.05. R's time is the call alone; ours the vtrun run of the
# command (the start-up and shut-down of an empty run given beside it).
# R's BLAS takes OPENBLAS_NUM_THREADS threads (1 unless set), ours one core.
# Installs r-cran-sna when it is missing (this script only; CI never runs
# it). Usage, from the source folder:
#   bench/centrality-vs-sna.sh [build folder] [sizes ...]
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
sizes=${*:-1000 2000}
vtrun=$(cd "$build" && pwd)/bin/driver/vtrun
if ! Rscript -e 'library(sna)' >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends r-cran-sna
fi
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
seconds() { # the wall time of the command given, in seconds
  s=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  e=$(date +%s.%N)
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.2f", e - s }'
}
run() { # handler answers-file
  "$vtrun" --cwd "$work" --config "$work/config" --answers "$2" "$1"
}
printf 'form TImportdldlg\nset "Input text file in DL format" = g.dl\nset "Output dataset:" = g\npress OK\n' >"$work/dl.txt"
printf 'form TZeLenDlg\nset "Input dataset:" = g\nset "Output dataset:" = g-info\npress OK\n' >"$work/info.txt"
printf 'form TBonacichPowerDlg\nset "Input Network Dataset:" = g\nset "Computational Method:" = "Exact (slow for large networks)"\nset "Beta coefficient:" = 0.05\nset "Output Power Dataset:" = g-pow\npress OK\n' >"$work/pow.txt"
for n in $sizes; do
  Rscript -e "
    set.seed($n)
    n <- $n
    e <- rbind(cbind(1:n, c(2:n, 1)), cbind(sample(n, 5 * n, TRUE), sample(n, 5 * n, TRUE)))
    e <- e[e[, 1] != e[, 2], ]
    cat('DL N=', n, '\nFORMAT = EDGELIST1\nDATA:\n', sep = '', file = '$work/g.dl')
    write.table(rbind(e, e[, 2:1]), '$work/g.dl', append = TRUE, row.names = FALSE, col.names = FALSE)"
  run DL1Click "$work/dl.txt" >/dev/null
  empty=$(seconds "$vtrun" --cwd "$work" --config "$work/config")
  info=$(seconds run Information1Click "$work/info.txt")
  pow=$(seconds run Power1Click "$work/pow.txt")
  r=$(Rscript -e "
    suppressMessages(library(sna))
    n <- $n
    e <- as.matrix(read.table('$work/g.dl', skip = 3))
    m <- matrix(0, n, n); m[e] <- 1
    a <- system.time(infocent(m))[['elapsed']]
    b <- system.time(bonpow(m, exponent = 0.05))[['elapsed']]
    cat(sprintf('%.2f %.2f', a, b))")
  set -- $r
  echo "n $n (seconds): empty vtrun run $empty; information: ours $info, sna $1; Bonacich power: ours $pow, sna $2"
  awk -v a="$info" -v b="$1" -v c="$pow" -v d="$2" -v z="$empty" \
    'BEGIN { printf "  ours / sna: information %.2f (%.2f without the empty run), power %.2f (%.2f)\n", a / b, (a - z) / b, c / d, (c - z) / d }'
done
