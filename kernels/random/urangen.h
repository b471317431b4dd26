#pragma once
// The library's own random routines beside the global generator
// (foundation/uglobalrandom.h): three uniform generators, random
// permutations and shuffles, a random integer and a random trial, a random
// undirected graph, ln gamma, the exponential, normal, gamma, Poisson and
// binomial deviates, and the seed objects randomgenerator / runtimerng.
//
// Seed variables. Each uniform generator takes a seed variable that the
// caller owns: a negative value reinitialises the generator's shared state
// from that seed and is then overwritten with 1; zero or a positive value
// continues the sequence, except on a generator's first draw of the program
// run, which starts it from the seed given (so no generator ever draws from
// an empty table). The tables and indices are module-level and shared by
// every caller, whichever variable it passes.
//
// The deviates and randint draw from subtractiverandom; the permutations of
// selection lists and randomtrial draw from the global generator. A
// globalseed of 0 is a seed like any other: the permutations never fall back
// to the identity, whatever the seed.
//
// All state is module-level and unguarded (single user-interface thread).
#include <cstdint>

#include "core/general/ucommon.h"

namespace vt {

class dslvector;
class sivector;
class tivec;
class simatrix;

// The seed that randint passes to subtractiverandom. It starts at -67, so
// the first randint of a run initialises the subtractive generator; setting
// it negative again restarts that sequence.
extern std::int32_t randintseed;

// The normal deviates come in pairs; the second is kept here between calls
// (and across reseeding) until the next call returns it.
extern bool normalspareheld;
extern extended normalspare;

// ---- uniform generators (single precision) -----------------------------------

// The global generator behind a 97-entry Bays-Durham shuffle. A negative
// seed sets globalseed to |seed|, discards 97 draws, fills the table with the
// next 97 and keeps one more as the last value, which picks the next entry.
float shuffledrandom(std::int32_t& seed);
// The shuffle started from the seed typed: globalseed := seed (its 32 bits
// as they are, so 0 starts it and s and -s start different sequences), then
// the table is filled as a negative seed fills it. A positive seed starts
// what shuffledrandom(-seed) starts. Draw on with a positive seed variable.
void startshuffled(std::int32_t seed);
// Three linear congruential sequences (moduli 259200, 134456, 243000) with a
// 97-entry shuffle table; the third picks the entry. Values lie in [0, 1]:
// the scale factors are slightly above the exact reciprocals.
float RAN1(std::int32_t& seed);
// The table RAN1 starts from a negative seed, for any seed: 0 starts it too,
// and a positive seed s starts what -s starts.
void startran1(std::int32_t seed);
// Knuth's subtractive method (modulus 1e9, 55-entry table, lag 24); values
// from m = 999,999,971 up round to 1.0, so the range is [0, 1].
float subtractiverandom(std::int32_t& seed);
// The table subtractiverandom starts from a negative seed, for any seed: 0
// starts it too (subtractiverandom itself takes 0 as "go on"), and a
// positive seed s starts what -s starts.
void startsubtractive(std::int32_t seed);
// What a command does with the seed it was given: both tables started from
// it and no normal deviate held from before, so a seed repeats a run's
// draws exactly, whatever ran earlier in the program.
void startseeded(std::int32_t seed);

// ---- permutations ----------------------------------------------------------------

// v := a uniform random permutation of 1..v.n.
void randompermutation(dslvector& v);
// v's contents in uniform random order.
void randompermute(dslvector& v);
// As randompermute, for a second-generation integer vector.
void randompermutetivec(tivec& v);
// Uniform shuffle through randint, whatever globalseed holds.
void shufflesivector(sivector& v);

// ---- integers, trials, graphs --------------------------------------------------

// A uniform integer in a..b from subtractiverandom; a when a >= b (no draw).
std::int32_t randint(std::int32_t a, std::int32_t b);
// True with probability p from one global draw; true without a draw when p >= 1.
bool randomtrial(float p);
// output := the symmetric binary graph of the first k candidate pairs (rows
// of pairs, two node numbers each) in random order. Fewer rows than k take
// every pair and return false (the caller warns); true otherwise. Pairs
// naming one node twice, a node outside output, or an
// edge already taken are passed over, so the graph has no loops and holds
// min(k, distinct candidate edges) edges.
bool randomgraph(simatrix& output, simatrix& pairs, std::int32_t k);

// ---- gamma function and deviates (extended precision) ---------------------------

// ln Gamma(x) for x > 0: Lanczos' approximation with six terms (relative
// error below 1e-9 for the usual arguments).
extended lngamma(extended x);
// Mean 1: -ln(u) for a non-zero uniform u.
extended exponentialdeviate(std::int32_t& seed);
// Standard normal by the polar method; every second call returns the spare.
extended normaldeviate(std::int32_t& seed);
// Gamma deviate of integer order a (waiting time to the a-th event of a unit
// Poisson process): a product of uniforms below order 6, rejection with a
// Lorentzian comparison function from 6 up. An order below 1 throws efailure
// "Error in routine GAMDEV".
extended GAMDEV(std::int32_t a, std::int32_t& seed);
// Poisson deviate: multiplied uniforms below a mean of 12, rejection with a
// Lorentzian comparison function from 12 up. The constants of the last mean
// are cached between calls.
extended poissondeviate(std::int32_t& seed, extended mean);
// Binomial deviate of n trials with probability pp: direct count below 25
// trials, the Poisson-like product when n*p < 1, else rejection. Works with
// p = min(pp, 1 - pp) and mirrors the count when pp > 0.5.
extended binomialdeviate(std::int32_t n, std::int32_t& seed, extended pp);

// ---- seeded generator objects ------------------------------------------------------

// A seed object; the base draws nothing.
class randomgenerator {
 public:
  std::int32_t seed = 0;

  explicit randomgenerator(std::int32_t iseed) { randomgenerator::reset(iseed); }  // create
  virtual ~randomgenerator() = default;                                            // done
  virtual void reset(std::int32_t iseed);                                          // seed := |iseed|
  virtual extended value() { return 0; }
};

// Draws from the global generator. The seed is |iseed|, a positive one
// capped at 53125, and globalseed is set from it, so a stated seed repeats
// its draws (it is not replaced from the clock).
class runtimerng : public randomgenerator {
 public:
  explicit runtimerng(std::int32_t iseed);  // create
  void reset(std::int32_t iseed) override;
  extended value() override;  // vt::random(), in [0, 1)
  // randint(lo, hi): drawn from the subtractive generator, not the global one.
  std::int32_t intvalue(std::int32_t lo, std::int32_t hi) { return randint(lo, hi); }
};

// Forward Fisher-Yates on v's current contents through rng.value (so calls
// compose), whatever rng's seed.
void permutewithrng(dslvector& v, randomgenerator& rng);

}  // namespace vt
