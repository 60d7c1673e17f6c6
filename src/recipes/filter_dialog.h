// The filter dialog "QUAF Filter", where the recipe filter's criteria are set: a
// category and a method (with their pick lists), ranges of starting gravity, ending
// gravity and alcohol, and phrases to look for in the recipe texts.
#pragma once

#include <memory>

#include "framework/dialog.h"

// "QUAF Filter", 69 x 22, centred on the desktop: the category and the method (15
// characters each, with the pick lists StyleCombo and MethodCombo), minimum and
// maximum starting and ending gravity (0.000 to 1.900) and alcohol percent (0.0 to
// 99.9), each optional and checked when its field is left, the search text (a memo
// of 4,096 characters with its scroll bar, one phrase a line), and OK (default),
// Cancel and Help. Its data is a TFilterRec; the category line has the focus. The
// caller loads, runs, reads and disposes of it.
std::unique_ptr<TDialog> FilterDialog();
