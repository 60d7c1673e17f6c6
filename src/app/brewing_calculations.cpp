#include "app/brewing_calculations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "text/decimal_format.h"

namespace {

// `gravity` in whole thousandths, rounded as its N5.3 field stores it (the program's
// one decimal rounding), so 1.0505 counts as 1051 although the double lies below it.
// Held within a billion either way, far beyond any gravity, so no sum overflows.
long Thousandths(double gravity) {
  constexpr double kLimit = 1e9;
  if (!std::isfinite(gravity)) return 0;
  double scaled = std::clamp(gravity * 1000.0, -kLimit, kLimit);
  // Away from a halfway point the binary product rounds as the decimal text does;
  // only near one does the decimal text decide (the filter calls this for every
  // recipe, and formatting costs far more than the product).
  // Away from a halfway point the binary product rounds as the decimal text does,
  // and formatting costs far more than the product (the filter asks for every
  // recipe); only near one does the decimal text decide. There the product was not
  // clamped, so the gravity itself is formatted.
  double fraction = std::fabs(scaled - std::trunc(scaled));
  if (std::fabs(fraction - 0.5) > 1e-6) return std::lround(scaled);
  std::string text = FormatDecimal(gravity, 3);
  text.erase(text.size() - 4, 1);  // the point before the three decimals
  return std::strtol(text.c_str(), nullptr, 10);
}

}  // namespace

double AlcPercent(double sg, double fg) {
  long k = Thousandths(sg) - Thousandths(fg);
  long tenths = (std::labs(k) * 129 + 50) / 100;
  return static_cast<double>(k < 0 ? -tenths : tenths) / 10.0;
}

double FHopIBU(double vol, double oz, double aau, double boil) {
  if (vol <= 0) vol = 5;
  double expwr = (boil - 31.322749) / 18.267743;
  double utilization = 0.18109069 + 0.13862039 * std::tanh(expwr);
  double ibuPerOz = utilization * aau * 74.62 / vol;
  return oz * ibuPerOz;
}
