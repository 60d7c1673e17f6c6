// The recipes an export writes: those of the recipe list as it stands, in its
// order, each found again in the recipe table by its identifier. Shared by the QRX,
// text and BeerXML exports.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "db/kit/callbacks.h"

// Builds RcpList when it is empty (through `passes`, the recipe filter in force;
// empty for none), so an export never writes an empty file by accident. Then, for
// each entry in list order whose recipe is in the table (identifier above 0), calls
// `write` with the recipe in the record buffer QUAFRCP and the lines of its text (an
// empty last line left out); stops early when `write` returns false. Work area 1
// is current afterwards, at the top of the recipe table in identifier order.
// Answers whether every call to `write` returned true.
bool ForEachListedRecipe(const kit::RecordTest& passes,
                         const std::function<bool(std::span<const std::string> text)>& write);
