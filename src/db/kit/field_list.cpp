/*
 * Collects field definitions one at a time in a list shared by the whole program. ClearFieldList
 * starts a new list, DefineField checks and appends, and FieldList lends the list out. A refused
 * definition goes to Fail and leaves the list as it was, so callers check the error after each
 * DefineField, before the next one clears it.
 */
#include "db/kit/field_list.h"

#include "db/kit/errors.h"
#include "db/kit/strings.h"

namespace kit {

namespace {

std::vector<FieldDefinition> definedFields;

}  // namespace

std::string DefinitionFault(const FieldDefinition& field) {
  if (field.Name.empty() || field.Name.size() > 10) return "a name of 1 to 10 characters";
  if (field.Width < 0 || field.Width > 255 || field.Decimals < 0 || field.Decimals > 255)
    return "width and decimals of 0 to 255";
  switch (field.Type) {
    case 'C':
      if (field.Width > 254) return "a character width of at most 254";
      return "";
    case 'N':
    case 'F':
      if (field.Width > 19) return "a numeric width of at most 19";
      if (field.Decimals > 15) return "at most 15 decimals";
      // The two extra characters hold the point and one digit before it: 5 decimals need a width
      // of 7, as in 0.12345.
      if (field.Decimals > 0 && field.Width < field.Decimals + 2)
        return "a numeric width at least 2 more than its decimals";
      return "";
    case 'D':
    case 'L':
    case 'M':
      return "";
    default:
      return "a type of C, D, F, L, M or N";
  }
}

void ClearFieldList() {
  definedFields.clear();
}

void DefineField(std::string_view name, char type, int width, int decimals) {
  ClearError();
  FieldDefinition field;
  field.Name = Upper(name.substr(0, 10));
  field.Type = Upcase(type);
  field.Width = width;
  field.Decimals = decimals;
  // Quotes the arguments as the caller gave them, before cutting and upper-casing.
  std::string call = "[DefineField(" + std::string(name) + "," + std::string(1, type) + "," +
                     std::to_string(width) + "," + std::to_string(decimals) + ")]";
  std::string fault = DefinitionFault(field);
  if (!fault.empty())
    return Fail(kErrFieldDefinition, "Invalid dBASE field definition, needs " + fault + " " + call);
  if (FieldCount() >= kMaxFields)
    return Fail(kErrFieldDefinition, "Too many fields, at most " + std::to_string(kMaxFields) + " " + call);
  definedFields.push_back(std::move(field));
}

// Hands out the live list, not a copy, so later definitions and clearing show through the
// reference.
const std::vector<FieldDefinition>& FieldList() {
  return definedFields;
}

int FieldCount() {
  return static_cast<int>(definedFields.size());
}

}  // namespace kit
