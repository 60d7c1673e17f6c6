// Member types of record buffers that a field binding must tell apart from plain
// texts and integers: dates and memo references. Record buffers are ordinary
// structs of these, Str<N>, int32_t, double and bool.
#pragma once

#include <cstdint>

#include "text/str.h"

namespace kit {

// A date member in the display form (MM/DD/YYYY with four-digit years on, else
// MM/DD/YY); an empty date is "  /  /    ".
struct DateText : Str<10> {
  using Str<10>::Str;
  using Str<10>::operator=;
};

// A memo member: the number of the first block of the record's memo text in the
// table's memo file; 0 when the record has no text.
struct MemoRef {
  std::int32_t Block = 0;
};

}  // namespace kit
