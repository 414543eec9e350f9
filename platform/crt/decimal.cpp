// atof: the C library's conversion in the "C" locale, whatever the process locale.
#include <clocale>
#include <cstdlib>

#include "platform/crt/crt.h"

namespace crt {

double atof(const char* text) {
  if (text == nullptr) return 0.0;
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(text, nullptr, c_locale);
}

}  // namespace crt
