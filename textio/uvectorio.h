#pragma once
// A second-generation vector printed as a one-column matrix into an open
// text file, and saved as a one-column single-precision dataset. CONCOR and
// the consensus analysis share them.
#include <cstdint>
#include <string>

namespace vt {

class textfile;
class logfile;
class tvec;
class tstrvec;

// The vector as an n x 1 matrix titled title, row labels from labels (null:
// none), printed at the page-size setting with the zero text "0" and a width
// chosen from the values. decimals -1: 0 for an integer vector, else 3.
void printvector(textfile& f, const tvec& v, const tstrvec* labels, const std::string& title, std::int32_t decimals);
void printvector(logfile& log, const tvec& v, const tstrvec* labels, const std::string& title, std::int32_t decimals);

// The vector as an n x 1 single-precision dataset under name: row labels
// from labels (null: none), the one column labelled collabel when it is not
// empty. True when the save succeeded.
bool savevector(const std::string& name, const tvec& v, const tstrvec* labels, const std::string& collabel);

}  // namespace vt
