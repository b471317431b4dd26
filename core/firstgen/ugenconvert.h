#pragma once
// Conversions where code of the two container generations meets: label
// vectors both ways and the first-generation matrix into a single-precision
// second-generation one.
#include "core/firstgen/umatrix.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "core/firstgen/uvector.h"

namespace vt {

// strvec := labels 1..n. True with strvec unchanged when labels has no block;
// false when strvec cannot be sized.
bool lvectortotstrvec(tstrvec& strvec, const lvector& labels);
// The reverse; true with labels unchanged when strvec has no storage.
bool tstrvectolvector(lvector& labels, const tstrvec& strvec);
// tsmat := m: sizes (grown when smaller), levels (m.df.nl), row, column and
// level labels, title and every cell through m's fget. True when statuscode
// is 0 afterwards.
bool matrixtotsmat(tsmat& t, const matrix& m);

}  // namespace vt
