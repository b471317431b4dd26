#!/bin/sh
# The commands that recompute a measure once per node, whole, through vtrun:
# the total centrality decomposition with each base measure, induced
# centrality, fragmentation centrality (Removal) and the degree group search,
# on sparse random undirected graphs of 300 and 1,000 nodes (4 ties a node
# on average). Prints one line a run: the command, the size, the seconds.
# VT_THREADS sets the number of cores the run may use.
#
#   bench/pernode-commands.sh path/to/vtrun [sizes...]
#
# The eigenvector base is left out at 1,000 nodes (a thousand dense
# decompositions of order 1,000 are hours on one core).
set -e
vtrun=${1:?usage: pernode-commands.sh path/to/vtrun [sizes...]}
shift
sizes=${*:-300 1000}
work=$(mktemp -d "${TMPDIR:-/tmp}/vt_pernode.XXXXXX")
[ -n "$VT_BENCH_KEEP" ] && echo "kept $work" >&2 || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"

graph() {
  python3 - "$1" "$2" <<'EOF'
import random, sys
n, path = int(sys.argv[1]), sys.argv[2]
rng = random.Random(20261224 + n)
a = [[0] * n for _ in range(n)]
m = 0
while m < 2 * n:
    i, j = rng.randrange(n), rng.randrange(n)
    if i != j and not a[i][j]:
        a[i][j] = a[j][i] = 1
        m += 1
with open(path, "w") as f:
    f.write("DL N=%d\nFORMAT = FULLMATRIX\nDATA:\n" % n)
    for row in a:
        f.write(" ".join(map(str, row)) + "\n")
EOF
}

timed() {
  label=$1
  shift
  printf '%s\n' "$@" > "$work/answers.txt"
  start=$(date +%s.%N)
  "$vtrun" --cwd "$work" --config "$work/config" --answers "$work/answers.txt" "$handler" > "$work/out.txt" 2>&1 ||
    echo "vtrun failed: $label" >&2
  end=$(date +%s.%N)
  echo "$label $(echo "$end - $start" | bc)"
}

for n in $sizes; do
  graph "$n" "$work/g$n.dl"
  handler=DL1Click
  printf 'form TImportdldlg\nset "Input text file in DL format" = g%s.dl\npress OK\n' "$n" > "$work/answers.txt"
  "$vtrun" --cwd "$work" --config "$work/config" --answers "$work/answers.txt" DL1Click > /dev/null 2>&1
  handler=otalCentralitydecomposition1Click
  for measure in Outdegree "Right Eigenvector" "Out Reverse Closeness" Betweenness "Out k-step Reach"; do
    if [ "$measure" = "Right Eigenvector" ] && [ "$n" -gt 300 ]; then continue; fi
    timed "total/$measure/$n" "form TTotalCentrality" "set \"Input Network:\" = g$n" \
      "set \"Base Measure:\" = $measure" "press OK"
  done
  handler=Contribution1Click
  timed "induced/$n" "form TContributionCentrality" "set \"Input Network Dataset:\" = g$n" "press OK"
  handler=Fragmentation1Click
  timed "fragmentation/$n" "form TFragmentationCentrality" "set \"Input Network:\" = g$n" \
    "set \"Output measures:\" = g$n-frag" "press OK"
  handler=Find1Click
  timed "groupsearch/$n" "form TGroupCentDegFindDlg" "set \"Input Dataset: \" = g$n" \
    "set \"Output Dataset: \" = g$n-best" "set \"Desired group size:\" = 10" "set \"No. of  starts:\" = 64" \
    "press OK"
done
