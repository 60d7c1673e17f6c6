// Field definitions of dBase tables and the program-wide field definition list
// that DefineField fills and CreateDbf turns into a table file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// At most this many definitions fit in the field definition list.
inline constexpr int kMaxFields = 128;

// One field of a table: name (upper case, at most 10 characters), dBase type letter
// (C, D, F, L, M, N), width and decimal count (both 0 to 255).
struct FieldDefinition {
  std::string Name;
  char Type = 'C';
  int Width = 0;
  int Decimals = 0;
};

// Empty when `field` keeps the definition rules (type C, D, F, L or M or N; a
// numeric width of at most 19 with at most 15 decimals, and when it has decimals at
// least two characters wider than them; a character width of at most 254; a name of
// 1 to 10 characters); otherwise a short reason.
std::string DefinitionFault(const FieldDefinition& field);

// Empties the field definition list.
void ClearFieldList();

// Appends a definition to the list: the name is cut to 10 characters and upper-cased,
// the type upper-cased. A definition that breaks the rules of DefinitionFault, or a
// 129th one, is error 211 and is not appended.
void DefineField(std::string_view name, char type, int width, int decimals);

// The definitions appended since the last ClearFieldList, in order.
const std::vector<FieldDefinition>& FieldList();

// The number of definitions in FieldList().
int FieldCount();

}  // namespace kit
