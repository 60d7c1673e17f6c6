// The sortable form of a display date, shared by the log index's key maker and the
// program's own text utilities.
#pragma once

#include <string>
#include <string_view>

// For a display date MM/DD/YYYY (a shorter text is first padded with blanks to 10
// characters; characters beyond the 10th are ignored) the 8 characters YYYYMMDD made
// of its characters 7-10, 1-2 and 4-5. A blank date gives 8 blanks, so undated
// entries sort before dated ones.
std::string DateYYMMDD(std::string_view date);
