#include "textio/ufreqtable.h"

#include "core/general/ugeneral.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "textio/utlogfile.h"

namespace vt {

namespace {

// The text-file form and the writer form differ only in these.
struct freqfileform {
  static constexpr bool blanksaroundtitle = true;
  static std::string count(std::int32_t c, std::int32_t w) { return intstr(c, w); }
};
struct freqwriterform {
  static constexpr bool blanksaroundtitle = false;
  static std::string count(std::int32_t c, std::int32_t w) { return realstr(w, 0, c); }
};

template <class form, class out>
void writefreqtable(out& o, const tstrvec& values, const tivec& counts, std::int32_t total, const std::string& title,
                    const std::string& vlab, const std::string& flab, const std::string& plab, std::int32_t w) {
  if (total == 0) return;
  if (form::blanksaroundtitle) o.writeline("");
  o.writeline(title);
  if (form::blanksaroundtitle) o.writeline("");
  o.writeline(padleft(vlab, w) + padleft(flab, w) + padleft(plab, w));
  const std::string rule = " " + dashes(w - 1);
  o.writeline(rule + rule + rule);
  for (std::int32_t i = 1; i <= values.n; ++i) {
    const std::int32_t c = counts[i];
    o.writeline(padleft(values.getvalue(i), w) + form::count(c, w) + realstr(w, 3, static_cast<extended>(c) / total));
  }
  o.writeline("");
}

}  // namespace

void writefrequencytable(textfile& t, const tstrvec& values, const tivec& counts, std::int32_t total,
                         const std::string& title, const std::string& vlab, const std::string& flab,
                         const std::string& plab, std::int32_t w) {
  writefreqtable<freqfileform>(t, values, counts, total, title, vlab, flab, plab, w);
}

void writefrequencytable(logfile& t, const tstrvec& values, const tivec& counts, std::int32_t total,
                         const std::string& title, const std::string& vlab, const std::string& flab,
                         const std::string& plab, std::int32_t w) {
  writefreqtable<freqfileform>(t, values, counts, total, title, vlab, flab, plab, w);
}

void writefrequencytable(tstreamwriter& sw, const tstrvec& values, const tivec& counts, std::int32_t total,
                         const std::string& title, const std::string& vlab, const std::string& flab,
                         const std::string& plab, std::int32_t w) {
  writefreqtable<freqwriterform>(sw, values, counts, total, title, vlab, flab, plab, w);
}

}  // namespace vt
