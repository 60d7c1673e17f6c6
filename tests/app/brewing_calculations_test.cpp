// The brewing arithmetic: alcohol in whole thousandths with its halfway cases, and
// the hop bitterness of Rager's curve against its table and worked figures.
#include "app/brewing_calculations.h"

#include <gtest/gtest.h>

#include <limits>

#include "text/decimal_format.h"

namespace {

TEST(AlcPercent, WorksInThousandthsAndRoundsHalfwayAwayFromZero) {
  struct Case {
    double Sg;
    double Fg;
    const char* Shown;  // as every screen and report shows it, to one decimal
  };
  const Case cases[] = {
      {1.050, 1.010, "5.2"},   // 51.6 tenths
      {1.048, 1.012, "4.6"},   // 46.44
      {1.048, 1.010, "4.9"},   // 49.02
      {1.055, 1.005, "6.5"},   // exactly halfway: 64.5
      {1.049, 0.999, "6.5"},   // halfway, and binary doubles give 6.4
      {1.150, 1.000, "19.4"},  // halfway, and binary doubles give 19.3
      {1.005, 1.055, "-6.5"},  // halfway below zero rounds away from zero too
      {1.010, 1.020, "-1.3"},  // a finishing gravity above the starting one
      {1.050, 1.050, "0.0"},   // equal gravities
      {1.0505, 1.000, "6.6"},  // 1.0505 counts as the 1.051 its field would store
      {0.0, 0.0, "0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDecimal(AlcPercent(c.Sg, c.Fg), 1), c.Shown) << c.Sg << " / " << c.Fg;
  }
  // The result is the tenth itself, so comparing it with a typed bound is exact.
  EXPECT_EQ(AlcPercent(1.048, 1.010), 4.9);
  EXPECT_EQ(AlcPercent(1.150, 1.000), 19.4);
}

TEST(AlcPercent, CountsEveryGravityAsItsFieldWouldStoreIt) {
  // Gravities of four decimals, typed or computed, halfway cases among them: the
  // thousandths are those of the field's text.
  for (int tenThousandths = 0; tenThousandths <= 20000; ++tenThousandths) {
    double sg = tenThousandths / 10000.0;
    std::string stored = FormatDecimal(sg, 3);
    double storedSg = std::stod(stored);
    ASSERT_EQ(AlcPercent(sg, 1.0), AlcPercent(storedSg, 1.0)) << sg << " is stored as " << stored;
  }
}

TEST(AlcPercent, NeverFailsOnValuesNoFieldHolds) {
  EXPECT_EQ(AlcPercent(std::numeric_limits<double>::quiet_NaN(), 1.010), AlcPercent(0, 1.010));
  EXPECT_EQ(AlcPercent(std::numeric_limits<double>::infinity(), 0), 0.0);
  EXPECT_GT(AlcPercent(1e300, 0), 0.0);
  EXPECT_LT(AlcPercent(-1e300, 0), 0.0);
}

TEST(FHopIBU, FollowsTheUtilizationCurve) {
  // With 74.62 gallons and 1 oz of 1 % hops the bitterness is the utilization itself.
  struct Case {
    double Boil;
    double Utilization;
  };
  const Case curve[] = {{0, 0.051174},  {5, 0.057180},  {15, 0.082236}, {30, 0.171071},
                        {45, 0.269029}, {60, 0.308205}, {90, 0.319262}, {99, 0.319543}};
  for (const Case& c : curve) EXPECT_NEAR(FHopIBU(74.62, 1, 1, c.Boil), c.Utilization, 5e-7) << c.Boil;
}

TEST(FHopIBU, WorkedFiguresAndTheBatchSizeStandIn) {
  EXPECT_NEAR(FHopIBU(5, 1, 5, 60), 22.998288, 5e-7);
  EXPECT_NEAR(FHopIBU(5, 2, 6.5, 15), 15.954777, 5e-7);
  // No batch size, or a negative one from an imported table, counts as 5 gallons.
  EXPECT_EQ(FHopIBU(0, 1, 5, 60), FHopIBU(5, 1, 5, 60));
  EXPECT_EQ(FHopIBU(-3, 1, 5, 60), FHopIBU(5, 1, 5, 60));
  // An empty worksheet row adds nothing.
  EXPECT_EQ(FHopIBU(5, 0, 5, 60), 0.0);
  EXPECT_EQ(FormatDecimal(FHopIBU(10, 1, 5, 60), 1), "11.5");
}

}  // namespace
