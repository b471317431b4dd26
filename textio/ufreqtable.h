#pragma once
// The frequency table as the logs print it: the values (1..k) with their
// counts and proportions of total, in columns of w under the labels and a
// rule; nothing at all when total is 0. The kernel tfreq gives the three
// parts (dvn, f, tot).
#include <cstdint>
#include <string>

#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"

namespace vt {

class textfile;
class logfile;
class tstreamwriter;

// With a blank line before and after the title, counts as whole numbers.
void writefrequencytable(textfile& t, const tstrvec& values, const tivec& counts, std::int32_t total,
                         const std::string& title, const std::string& vlab, const std::string& flab,
                         const std::string& plab, std::int32_t w);
void writefrequencytable(logfile& t, const tstrvec& values, const tivec& counts, std::int32_t total,
                         const std::string& title, const std::string& vlab, const std::string& flab,
                         const std::string& plab, std::int32_t w);
// The writer form: no blank lines around the title, counts through realstr.
void writefrequencytable(tstreamwriter& sw, const tstrvec& values, const tivec& counts, std::int32_t total,
                         const std::string& title, const std::string& vlab, const std::string& flab,
                         const std::string& plab, std::int32_t w);

}  // namespace vt
