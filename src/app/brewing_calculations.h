// The brewing arithmetic of the whole program: the alcohol a starting and a
// finishing gravity give, and the bitterness of one hop addition. Every screen,
// report, filter and export that shows alcohol or bitterness goes through these.
#pragma once

// The alcohol percentage of a beer brewed from starting gravity `sg` to finishing
// gravity `fg`, to one decimal. Worked in whole thousandths of gravity, never in
// binary fractions: with s and f the gravities rounded to thousandths as an N5.3
// field stores them and k = s - f, the result is sign(k) x ((|k| x 129 + 50) div 100)
// tenths, so a case exactly halfway between two tenths rounds away from zero
// (1.055 and 1.005 give 6.5). A finishing gravity above the starting one gives a
// negative percentage; a gravity that is not a finite number counts as 0.
double AlcPercent(double sg, double fg);

// The bitterness (IBU) of `oz` ounces of hops with `aau` percent alpha acid boiled
// `boil` minutes in `vol` US gallons, by Rager's hyperbolic-tangent utilization
// curve without a gravity correction. A batch size of 0 or less counts as 5 gallons.
// Pure and never failing; the callers decide which values are meaningful.
double FHopIBU(double vol, double oz, double aau, double boil);
