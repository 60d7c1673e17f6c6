// The one routine that turns a double into decimal text. Every number the program
// prints or stores goes through it, so a binary artefact (1.0505 held as
// 1.05049999...) never changes a printed digit.
#pragma once

#include <string>

// Formats `value` with exactly `decimals` digits after the point (none and no point
// for 0), rounded half away from zero as decimal arithmetic would round the shortest
// decimal text that reads back as `value`. A value that rounds to zero has no minus
// sign. A value that is not finite gives "*", which fits no numeric field.
std::string FormatDecimal(double value, int decimals);
