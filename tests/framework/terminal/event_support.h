// Helpers the terminal tests share: events written out as short readable text, so
// that a failing comparison shows what arrived.
#pragma once

#include <string>
#include <vector>

#include "framework/terminal/event.h"

// "key 3B00", "key 2D00 alt", "down 9,4 b1", "down 9,4 b1 double", "up 9,4 b2",
// "move 10,4 b1", "auto 9,4 b1", "wheel 4,4 up", "resize 100x30", "nothing".
std::string Describe(const TEvent& event);

std::vector<std::string> Describe(const std::vector<TEvent>& events);
