// Millis, the time unit of the terminal layer: every terminal has a clock (real or
// virtual) counted in it, and the input timing rules (escape delay, double clicks,
// mouse auto-repeat) are stated in it.
#pragma once

#include <chrono>

using Millis = std::chrono::milliseconds;

// A timeout that never runs out.
inline constexpr Millis kWaitForever{-1};
