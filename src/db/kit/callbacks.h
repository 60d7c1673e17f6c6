// The program's functions that the kit calls back: key makers, which give the index
// key of the record in the buffer, and record tests (filters and while functions).
// Both take no arguments: they read the record buffer of their work area.
#pragma once

#include <functional>
#include <string>

namespace kit {

// Returns the index key of the record in the buffer; every key of one index has the
// same length (the index's key length). An empty function is a missing key maker.
using KeyMaker = std::function<std::string()>;

// Returns whether the record in the buffer passes (a filter or a while function).
using RecordTest = std::function<bool()>;

}  // namespace kit
