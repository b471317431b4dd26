#pragma once
// Partitions with arbitrary class codes (0, 3, 17, 99) renumbered to 1..k in
// place, with the translation back to the old codes (translation[c] = old
// value of new code c) and the class sizes, and their reports in the log.
// The first generation works on 16-bit vectors, the second on 32-bit ones.
//
// Ascending renumbering: the smallest value gets 1 (5 3 5 9 -> 2 1 2 3,
// translation 3 5 9, frequencies 1 2 1). By appearance: the first distinct
// value gets 1 (5 3 5 9 -> 1 2 1 3). An empty vector gives k = 0. A failed
// allocation leaves v unchanged with the status code set.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class sivector;
class dslvector;
class tivec;
class tvec;
class tstrvec;
class logfile;

smallint recodebyappearance(sivector& v, smallint& k);
bool recodebyappearanceivec(tivec& v, std::int32_t& k);
smallint recodeascending(sivector& v, sivector& translation);
smallint recodeascendingfreq(sivector& v, dslvector& translation, dslvector& frequencies);
bool recodeascendingivec(tivec& v, tivec& translation, tivec& frequencies);
bool recodeascendingvec(tvec& v, tivec& translation, tivec& frequencies);
// values := the distinct values of v by first appearance, frequencies their
// counts; v is not changed.
smallint tallyvalues(const sivector& v, sivector& frequencies, sivector& values);

// "Warning: <name> vector has been recoded." and the table Old Code => New Code.
smallint writetranslation(logfile& log, const dslvector& translation, const std::string& name);
smallint writetranslationfreq(logfile& log, const dslvector& translation, const dslvector& frequencies,
                              const std::string& name);
// One line per class: its number, old value, size and members' labels.
void writepartitionblocks(logfile& log, const tivec& partition, const tivec& translation, const tstrvec& labels,
                          const std::string& title, const tivec& frequencies);
// Appends to result, without duplicates, every text found in all of the
// first count vectors (in the order of the first vector).
bool intersectlabels(tstrvec& result, const std::vector<const tstrvec*>& vectors, std::int32_t count);

}  // namespace vt
