#pragma once
// Data > Random > Bernoulli: a stack of random graphs on n nodes whose cells
// count the successes of T Bernoulli trials, each with a cell's probability
// taken from one value, a row or column vector, a matrix, or uniform draws.
#include <cstdint>
#include <string>

#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "textio/ulogfile.h"

namespace vt {

// The dialog's last answers, kept for the program run.
struct bernoullisettings {
  std::int32_t nodes = 10, graphs = 1, trials = 1;
  bool selfloops = false;
  std::int32_t seed = 0;  // as entered; the run starts the shuffle from it as typed
  std::string outputfn = "RandomBernoul";
  float probtie = 0.5F;
  std::int32_t source = 1;  // 1 Matrix, 2 Row, 3 Column, 4 Cell
  std::string rowprobfn, roworient = "COLUMN";
  std::int32_t rowindex = 1;
  std::string colprobfn, colorient = "COLUMN";
  std::int32_t colindex = 1;
  std::string cellprobfn;
};
bernoullisettings& bernoullicommandsettings();

// The source of a typed text: "m|w" Matrix, "ce" Cell, "r" Row, "c" Column
// (prefixes, any case, in that order); 0 when none.
std::int32_t bernoullisource(const std::string& text);

// Dialog and run until Cancel, a number that cannot be read, or a run that
// succeeded; the output then becomes lastoutput.
void runbernoulli();
// One run on the settings; true when the output was saved.
bool bernoulligraphs(const bernoullisettings& s);

// The probability sources the random-graph commands share. A box names a
// dataset unless it is blank or "NONE".
bool probabilitiesgiven(const std::string& name);
// n row (or column) probabilities: the vector at index in orientation
// orient of the dataset fn when one is given, else uniform draws from seed;
// logged. False, after a message, when it cannot be
// read or is too short.
bool probabilityvector(logfile& log, bool row, const std::string& fn, const std::string& orient, std::int32_t index,
                       std::int32_t n, std::int32_t& seed, svector& v);
// p := the n x n cell probabilities of the dataset fn when one is given,
// else uniform draws from seed; logged. False, after a message, when the dataset cannot be read or is smaller than n x
// n.
bool cellprobabilities(logfile& log, const std::string& fn, std::int32_t n, std::int32_t& seed, smatrix& p);

}  // namespace vt
