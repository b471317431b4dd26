#!/usr/bin/python3
"""Moran's permutation sums with numpy: z' W z for 1,000 permuted
attributes, 64 at a time (one matrix product a block), on the benchmark's
weights (every cell off the diagonal weighted 1..9, x = i mod 17 - 8).
Prints milliseconds for n = 1000 and 2000. For comparison with
bench_autocorrelation's BM_morangearypermutations/n:N/tiesper:0 cases;
numpy uses the threads its BLAS is given (OPENBLAS_NUM_THREADS)."""
import sys
import time

import numpy as np


def weights(n):
    seed = 7
    mask = (1 << 64) - 1
    w = np.zeros((n, n))
    for i in range(n):
        for j in range(i):
            seed = (seed * 6364136223846793005 + 1442695040888963407) & mask
            w[i, j] = w[j, i] = (seed >> 33) % n % 9 + 1
    return w


def permutation_sums(w, x, perms, block=64):
    out = np.empty(len(perms))
    for at in range(0, len(perms), block):
        z = x[perms[at:at + block]].T  # n x block, each column a permuted x
        out[at:at + block] = (z * (w @ z)).sum(axis=0)
    return out


def main():
    sizes = [int(a) for a in sys.argv[1:]] or [1000, 2000]
    rng = np.random.default_rng(11)
    for n in sizes:
        w = weights(n)
        x = np.arange(n) % 17 - 8.0
        perms = np.array([rng.permutation(n) for _ in range(1000)])
        best = float("inf")
        for _ in range(3):
            t = time.perf_counter()
            permutation_sums(w, x, perms)
            best = min(best, time.perf_counter() - t)
        print(f"n {n}: {1000 * best:.0f} ms")


main()
