// Feeds arbitrary bytes, as a damaged numeric or date field would hold them, to the
// kit's tolerant readers and checks that each gives a sound result: a finite number,
// a stored date of 8 characters, a display date of at most 10.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "db/kit/dates.h"
#include "db/kit/numbers.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kit::SetTodayForTesting(2026, 6, 15);

  double real = kit::RealVal(text);
  Check(std::isfinite(real));
  std::int32_t whole = kit::Longval(text);
  Check(whole == 0 || (real < 0) == (whole < 0));
  Check(std::fabs(static_cast<double>(whole)) <= std::fabs(real));
  kit::IntegerVal(text);

  for (bool century : {false, true}) {
    if (century)
      kit::Set_Century_On();
    else
      kit::Set_Century_Off();
    std::string display = kit::DateFromStored(text);
    Check(display.size() == (century ? 10u : 8u));
    std::string stored = kit::DateToStored(text);
    Check(stored.size() == 8);
    Check(kit::ValidDate(text) == (stored != std::string(8, ' ')));
    kit::AnsiDate(text);
  }
  return 0;
}
