#include "kernels/random/urangen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/general/ugeneral.h"
#include "core/firstgen/usimatrix.h"
#include "core/vectors/utivec.h"
#include "core/firstgen/uvector.h"
#include "foundation/uglobalrandom.h"

namespace vt {

std::int32_t randintseed = -67;
bool normalspareheld = false;
extended normalspare = 0;

namespace {

// |x| without the overflow of -2^31.
std::int64_t magnitude(std::int32_t x) { return x < 0 ? -static_cast<std::int64_t>(x) : x; }

// ---- shuffledrandom --------------------------------------------------------
std::array<float, 98> shuffletable{};  // entries 1..97
float shufflelast = 0;
bool shufflestarted = false;

// ---- RAN1 ------------------------------------------------------------------
constexpr std::int32_t m1 = 259200, ia1 = 7141, ic1 = 54773;
constexpr std::int32_t m2 = 134456, ia2 = 8121, ic2 = 28411;
constexpr std::int32_t m3 = 243000, ia3 = 4561, ic3 = 51349;
constexpr extended rm1 = 3.8580247e-6L, rm2 = 7.4373773e-6L;
std::int32_t ran1s1 = 0, ran1s2 = 0, ran1s3 = 0;
std::array<float, 98> ran1table{};  // entries 1..97
bool ran1started = false;

float ran1entry() { return static_cast<float>((ran1s1 + ran1s2 * rm2) * rm1); }
void advance12() {
  ran1s1 = (ia1 * ran1s1 + ic1) % m1;
  ran1s2 = (ia2 * ran1s2 + ic2) % m2;
}

// ---- subtractiverandom -----------------------------------------------------
constexpr std::int32_t mbig = 1000000000, mseed = 161803398;
std::array<std::int32_t, 56> subtable{};  // entries 1..55
std::int32_t subnext = 0, subnextp = 0;
bool substarted = false;

// ---- poissondeviate cache --------------------------------------------------
extended poisoldmean = -1.0L, poissq = 0, poisalm = 0, poisg = 0;

constexpr extended pi10 = 3.141592654L;  // as the deviates have always used it

// tan(pi * u) as sine over cosine.
extended lorentz(std::int32_t& seed) {
  const extended a = pi10 * subtractiverandom(seed);
  return std::sin(a) / std::cos(a);
}

// The list's block covers 1..n (a list without one reads as 1..n, so the
// missing positions get their own number). False when there is nothing to do.
bool coverlist(dslvector& v) {
  if (v.n <= 0) return false;
  if (!v.hasval()) return v.setdefaultvalues(v.n) == 0;
  if (v.allocn < v.n) {
    const std::int32_t from = v.allocn + 1;
    if (v.realloc(v.n) != 0) return false;
    for (std::int32_t i = from; i <= v.n; ++i) v[i] = i;
  }
  return true;
}

// Forward Fisher-Yates over positions 1..count: position i takes a uniform
// pick of i..count. Every position draws once (the last from a range of one),
// so a permutation of n always advances the global generator n times.
template <class V>
void fisheryates(V& v, std::int32_t count) {
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto j = i + static_cast<std::int32_t>(randombelow(static_cast<std::uint32_t>(count - i + 1)));
    v.swap(i, j);
  }
}

}  // namespace

// ---- uniform generators ----------------------------------------------------------

namespace {

void fillshuffle() {
  shufflestarted = true;
  for (int j = 1; j <= 97; ++j) vt::random();
  for (int j = 1; j <= 97; ++j) shuffletable[j] = static_cast<float>(vt::random());
  shufflelast = static_cast<float>(vt::random());
}

}  // namespace

void startshuffled(std::int32_t seed) {
  globalseed = static_cast<std::uint32_t>(seed);
  fillshuffle();
}

float shuffledrandom(std::int32_t& seed) {
  // Never started, it fills its table from the global generator as it stands.
  if (seed < 0 || !shufflestarted) {
    if (seed < 0) globalseed = static_cast<std::uint32_t>(magnitude(seed));
    seed = 1;
    fillshuffle();
  }
  // A last value that rounded up to 1.0 would point one past the table.
  const int j = std::clamp(1 + static_cast<int>(97.0 * shufflelast), 1, 97);
  shufflelast = shuffletable[j];
  shuffletable[j] = static_cast<float>(vt::random());
  return shufflelast;
}

void startran1(std::int32_t seed) {
  const std::int64_t start = seed > 0 ? -static_cast<std::int64_t>(seed) : seed;
  // 54773 - seed in 64 bits: the most negative seeds no longer overflow,
  // so the states stay non-negative and the index inside the table.
  ran1s1 = static_cast<std::int32_t>((ic1 - start) % m1);
  ran1s1 = (ia1 * ran1s1 + ic1) % m1;
  ran1s2 = ran1s1 % m2;
  ran1s1 = (ia1 * ran1s1 + ic1) % m1;
  ran1s3 = ran1s1 % m3;
  for (int j = 1; j <= 97; ++j) {
    advance12();
    ran1table[j] = ran1entry();
  }
  ran1started = true;
}

float RAN1(std::int32_t& seed) {
  // A table never filled would give 0 for ever: the first draw of a run
  // starts the generator from whatever seed it is given, 0 included.
  if (seed < 0 || !ran1started) {
    startran1(seed);
    seed = 1;
  }
  advance12();
  ran1s3 = (ia3 * ran1s3 + ic3) % m3;
  int j = 1 + (97 * ran1s3) / m3;
  if (j < 1 || j > 97) throw efailure("Error in routine RAN1");
  const float r = ran1table[j];
  ran1table[j] = ran1entry();
  return r;
}

void startsubtractive(std::int32_t seed) {
  const std::int64_t start = seed > 0 ? -static_cast<std::int64_t>(seed) : seed;
  // Reduced into 0..1e9-1: a seed below -161803398 left m negative, and
  // the table then held values outside the modulus (results outside [0, 1]).
  std::int64_t m = (mseed + start) % mbig;
  if (m < 0) m += mbig;
  subtable[55] = static_cast<std::int32_t>(m);
  std::int64_t k = 1;
  for (int i = 1; i <= 54; ++i) {
    const int p = (21 * i) % 55;
    subtable[p] = static_cast<std::int32_t>(k);
    k = m - k;
    if (k < 0) k += mbig;
    m = subtable[p];
  }
  for (int round = 1; round <= 4; ++round)
    for (int i = 1; i <= 55; ++i) {
      subtable[i] -= subtable[1 + (i + 30) % 55];
      if (subtable[i] < 0) subtable[i] += mbig;
    }
  subnext = 0;
  subnextp = 31;
  substarted = true;
}

void startseeded(std::int32_t seed) {
  startran1(seed);
  startsubtractive(seed);
  normalspareheld = false;
}

float subtractiverandom(std::int32_t& seed) {
  // An empty table gives 0 for ever (and the deviates that reject 0 never
  // end): the first draw starts it from its seed, 0 included.
  if (seed < 0 || !substarted) {
    startsubtractive(seed);
    seed = 1;
  }
  if (++subnext == 56) subnext = 1;
  if (++subnextp == 56) subnextp = 1;
  std::int32_t m = subtable[subnext] - subtable[subnextp];
  if (m < 0) m += mbig;
  subtable[subnext] = m;
  return static_cast<float>(m * 1e-9L);
}

// ---- permutations ----------------------------------------------------------------

// A seed of 0 is a state like any other (its first draw leaves 1): the
// permutations never fall back to the identity, so every command's seed 0
// gives a real permutation test.
void randompermutation(dslvector& v) {
  if (!coverlist(v)) return;
  for (std::int32_t i = 1; i <= v.n; ++i) v[i] = i;
  fisheryates(v, v.n);
}

void randompermute(dslvector& v) {
  if (!coverlist(v)) return;
  fisheryates(v, v.n);
}

void randompermutetivec(tivec& v) {
  const std::int32_t count = std::min(v.n, v.getallocn());  // cells that exist
  if (count > 0) fisheryates(v, count);
}

void shufflesivector(sivector& v) {
  const std::int32_t count = v.readable();
  for (std::int32_t i = 1; i <= count; ++i) v.swap(i, randint(i, count));
}

// ---- integers, trials, graphs --------------------------------------------------

std::int32_t randint(std::int32_t a, std::int32_t b) {
  if (a >= b) return a;
  const extended u = subtractiverandom(randintseed);
  // floor, not truncation: the same for a >= 0, and uniform below zero too.
  const extended r = std::floor(u * (static_cast<extended>(b) - a + 1) + a);
  return r > b ? b : static_cast<std::int32_t>(r);
}

bool randomtrial(float p) {
  if (p >= 1) return true;
  return vt::random() <= p;
}

bool randomgraph(simatrix& output, simatrix& pairs, std::int32_t k) {
  randompermutation(pairs.rdsl);
  output.zerofill();
  const std::int32_t rows = std::min(pairs.nr, pairs.allocnr);
  const bool enough = rows >= k;
  if (pairs.allocnc < 2) return enough;
  const std::int32_t nodes = std::min({output.nr, output.nc, output.allocnr, output.allocnc});
  const std::int32_t listed = std::min(pairs.rdsl.readable(), pairs.nr);
  std::int32_t edges = 0;
  for (std::int32_t t = 1; t <= listed && edges < k; ++t) {
    const std::int32_t row = pairs.rdsl.iget(t);
    if (row < 1 || row > rows) continue;
    const std::int32_t a = pairs.iget(row, 1), b = pairs.iget(row, 2);
    if (a == b || a < 1 || b < 1 || a > nodes || b > nodes || output.iget(a, b) != 0) continue;
    output.iput(a, b, 1);
    output.iput(b, a, 1);
    ++edges;
  }
  return enough;
}

// ---- gamma function and deviates ---------------------------------------------------

extended lngamma(extended x) {
  static constexpr extended cof[6] = {76.18009173L,  -86.50532033L,  24.01409822L,
                                      -1.231739516L, 0.00120858003L, -5.36382e-6L};
  extended y = x - 1;
  extended t = y + 5.5L;
  t = (y + 0.5L) * std::log(t) - t;
  extended s = 1;
  for (const extended c : cof) {
    y += 1;
    s += c / y;
  }
  return t + std::log(2.50662827465L * s);
}

extended exponentialdeviate(std::int32_t& seed) {
  extended u;
  do u = subtractiverandom(seed);
  while (u == 0);
  return u == 1 ? 0 : -std::log(u);
}

extended normaldeviate(std::int32_t& seed) {
  if (normalspareheld) {
    normalspareheld = false;
    return normalspare;
  }
  extended w1, w2, r;
  do {
    w1 = 2.0L * subtractiverandom(seed) - 1;
    w2 = 2.0L * subtractiverandom(seed) - 1;
    r = w1 * w1 + w2 * w2;
  } while (r >= 1 || r == 0);  // r = 0 would take ln 0
  const extended f = std::sqrt(-2 * std::log(r) / r);
  normalspare = w1 * f;
  normalspareheld = true;
  return w2 * f;
}

extended GAMDEV(std::int32_t a, std::int32_t& seed) {
  // The forms refuse an order below 1.
  if (a < 1) throw efailure("Error in routine GAMDEV");
  if (a < 6) {
    extended x = 1;
    for (std::int32_t j = 1; j <= a; ++j) {
      extended u;
      do u = subtractiverandom(seed);  // a zero factor would take ln 0
      while (u == 0);
      x *= u;
    }
    return x == 1 ? 0 : -std::log(x);
  }
  const extended am = a - 1;
  const extended s = std::sqrt(2 * am + 1);
  for (;;) {
    extended x, y;
    do {
      extended w1, w2;
      do {
        w1 = 2.0L * subtractiverandom(seed) - 1;
        w2 = 2.0L * subtractiverandom(seed) - 1;
      } while (w1 * w1 + w2 * w2 > 1 || w1 == 0);  // w1 = 0 has no slope
      y = w2 / w1;
      x = s * y + am;
    } while (x <= 0);
    const extended e = (1 + y * y) * std::exp(am * std::log(x / am) - s * y);
    if (subtractiverandom(seed) <= e) return x;
  }
}

extended poissondeviate(std::int32_t& seed, extended mean) {
  if (mean < 12) {
    if (mean != poisoldmean) {
      poisoldmean = mean;
      poisg = std::exp(-mean);
    }
    extended em = -1, t = 1;
    do {
      em += 1;
      t *= subtractiverandom(seed);
    } while (t > poisg);
    return em;
  }
  if (mean != poisoldmean) {
    poisoldmean = mean;
    poissq = std::sqrt(2 * mean);
    poisalm = std::log(mean);
    poisg = mean * poisalm - lngamma(mean + 1);
  }
  for (;;) {
    extended em, y;
    do {
      y = lorentz(seed);
      em = poissq * y + mean;
    } while (em < 0);
    em = std::trunc(em);
    const extended t = 0.9L * (1 + y * y) * std::exp(em * poisalm - lngamma(em + 1) - poisg);
    if (subtractiverandom(seed) <= t) return em;
  }
}

extended binomialdeviate(std::int32_t n, std::int32_t& seed, extended pp) {
  if (n <= 0) return 0;
  const extended p = pp <= 0.5L ? pp : 1 - pp;
  const extended am = n * p;
  extended bnl;
  if (n < 25) {
    bnl = 0;
    for (std::int32_t j = 1; j <= n; ++j)
      if (subtractiverandom(seed) < p) bnl += 1;
  } else if (am < 1) {
    const extended g = std::exp(-am);
    extended t = 1;
    bnl = n;
    for (std::int32_t j = 0; j <= n; ++j) {
      t *= subtractiverandom(seed);
      if (t < g) {
        bnl = j;
        break;
      }
    }
  } else {
    const extended en = n;
    const extended oldg = lngamma(en + 1);
    const extended pc = 1 - p;
    const extended plog = std::log(p), pclog = std::log(pc);
    const extended sq = std::sqrt(2 * am * pc);
    for (;;) {
      extended em, y;
      do {
        y = lorentz(seed);
        em = sq * y + am;
      } while (em < 0 || em >= en + 1);
      em = std::trunc(em);
      const extended t = 1.2L * sq * (1 + y * y) *
                         std::exp(oldg - lngamma(em + 1) - lngamma(en - em + 1) + em * plog + (en - em) * pclog);
      if (subtractiverandom(seed) <= t) {
        bnl = em;
        break;
      }
    }
  }
  if (p != pp) bnl = n - bnl;
  return bnl;
}

// ---- seeded generator objects ------------------------------------------------------

void randomgenerator::reset(std::int32_t iseed) {
  seed = static_cast<std::int32_t>(std::min<std::int64_t>(magnitude(iseed), std::numeric_limits<std::int32_t>::max()));
}

// The base constructor ran the base reset; this class's reset runs here.
runtimerng::runtimerng(std::int32_t iseed) : randomgenerator(iseed) { runtimerng::reset(iseed); }

void runtimerng::reset(std::int32_t iseed) {
  if (iseed > 53125) seed = 53125;
  else randomgenerator::reset(iseed);
  globalseed = static_cast<std::uint32_t>(seed);
}

extended runtimerng::value() { return vt::random(); }

void permutewithrng(dslvector& v, randomgenerator& rng) {
  if (!coverlist(v)) return;
  const std::int32_t n = v.n;
  for (std::int32_t a = 1; a <= n; ++a) {
    const extended u = rng.value();
    const auto b = std::clamp(static_cast<std::int32_t>(u * (n - a + 1) + a), a, n);
    v.swap(a, b);
  }
}

}  // namespace vt
