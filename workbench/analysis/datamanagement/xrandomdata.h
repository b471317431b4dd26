#pragma once
// Data > Random > Matrix, Sociometric and Multinomial: the older seeded
// generators. Each run hands the negation of a positive seed to its
// generator, so equal seeds reproduce equal datasets.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class sivector;
class svector;

// ---- random matrices -----------------------------------------------------

// Distribution codes: 1 Uniform, 2 Normal, 3 Binomial, 4 Poisson, 5 Gamma,
// 6 Exponential.
struct randommatrixsettings {
  std::string outputfn = "Random";
  std::int32_t rows = 10, cols = 10, levels = 1;
  bool diagvalid = true;
  extended mean = 0, stddev = 1, eventprob = 0.5;
  std::int32_t trials = 1;
  extended poissonmean = 1;
  std::int32_t gammaorder = 1;
};
randommatrixsettings& randommatrixcommandsettings();

const char* randomdistributionname(std::int32_t dist);     // "Uniform" .. "Exponential"
std::int32_t randomdistribution(const std::string& name);  // 0 when none
// The stored cell type of a distribution's values: bytes for binomial counts
// that fit them, 16 or 32 bits for more trials, singles otherwise.
datatype randommatrixdatatype(std::int32_t dist, std::int32_t trials);
// Why a parameter of the distribution cannot be used ("the event
// probability 1.5000 does not lie between 0 and 1"); empty when all can.
std::string randomparameterfault(const randommatrixsettings& s, std::int32_t dist);
// One draw of the distribution on the seed variable.
extended randomdraw(std::int32_t dist, const randommatrixsettings& s, std::int32_t& seed);

// One run: the levels drawn on the negated seed, saved; true when
// the output was saved, which becomes lastoutput.
bool randommatrices(const randommatrixsettings& s, std::int32_t dist, const std::string& seedtext);
// Dialog and run until Cancel or a saved dataset.
void runrandommatrix();

// ---- sociometric random graphs -------------------------------------------

struct sociometricsettings {
  std::int32_t nodes = 10, graphs = 1;
  bool selfloops = false;
  std::string spec;  // the outdegree specification as typed
  std::int32_t seed = 0;
  std::string outputfn = "SociometricRandomGraph";
};
sociometricsettings& sociometriccommandsettings();

// d := the outdegrees of n nodes from the k values parsed: repeated
// cyclically when 0 < k < n, each lowered to m (n - 1 without self-loops).
void sociometricoutdegrees(sivector& d, std::int32_t n, bool selfloops);
// One run on the settings; true when the output was saved.
bool sociometricgraphs(const sociometricsettings& s);
void runsociometric();

// ---- multinomial random graphs -------------------------------------------

struct multinomialsettings {
  std::int32_t nodes = 10, graphs = 1;
  std::int32_t total = 0;  // 0: not yet set
  bool selfloops = false;
  std::int32_t seed = 0;
  std::string outputfn = "MultinomialRandomGraph";
  std::int32_t source = 1;  // 1 Matrix, 2 Row, 3 Column, 4 Row*Column, 5 Cell
  std::string rowprobfn, roworient = "Column";
  std::int32_t rowindex = 1;
  std::string colprobfn, colorient = "Column";
  std::int32_t colindex = 1;
  std::string cellprobfn;
};
multinomialsettings& multinomialcommandsettings();

// "m|w" Matrix, "row*|*|rc|b" Row*Column, "ce" Cell, "r" Row, "c" Column; 0 none.
std::int32_t multinomialsource(const std::string& text);
// Scales p in place towards row sums r and column sums c: alternate row and
// column half-steps (a sum at most 1e-7 is left alone) until every margin of
// the last half-steps is within 0.0001 of its target or 50 half-steps were
// made; halfsteps gets their count.
void ipf(smatrix& p, const svector& r, const svector& c, std::int32_t& halfsteps);
bool multinomialgraphs(const multinomialsettings& s);
void runmultinomial();

}  // namespace vt
