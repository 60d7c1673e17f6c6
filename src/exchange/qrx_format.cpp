#include "exchange/qrx_format.h"

#include <cmath>

#include "app/text_utils.h"
#include "db/kit/numbers.h"
#include "text/decimal_format.h"

namespace {

// The numeric fields of the recipe table: width and decimals.
struct NumericField {
  int Width;
  int Decimals;
};
constexpr NumericField kGallons{4, 1};
constexpr NumericField kWeeks{2, 0};
constexpr NumericField kGravity{5, 3};

constexpr int kFieldCount = 7;

// A text value as a field of the line: trailing blanks and NULs off, and nothing
// that would end the field or the line early.
std::string FieldText(std::string_view stored) {
  std::string text = Trim(stored);
  for (char& ch : text) {
    if (ch == ',') {
      ch = ';';
    } else if (ch == '\r' || ch == '\n' || ch == '\x1a' || ch == '\0') {
      ch = ' ';
    }
  }
  return text;
}

// A text field of a line as a field of the table: a NUL, which the table does not
// keep, becomes a blank, as the export writes it.
std::string TableText(std::string_view field) {
  std::string text(field);
  for (char& ch : text) {
    if (ch == '\0') ch = ' ';
  }
  return text;
}

std::string NumberText(double value, const NumericField& field) {
  return FormatDecimal(value, field.Decimals);
}

double NumberOf(std::string_view text, const NumericField& field) {
  return FitNumericField(kit::RealVal(text), field.Width, field.Decimals);
}

}  // namespace

double FitNumericField(double value, int width, int decimals) {
  if (!std::isfinite(value) || value < 0) return 0;
  // Below the largest value the field shows, the value fits however it rounds;
  // only from there on does the decimal text decide.
  const double largest =
      std::pow(10.0, width - (decimals > 0 ? decimals + 1 : 0)) - std::pow(10.0, -decimals);
  if (value <= largest) return value;
  return FormatDecimal(value, decimals).size() <= static_cast<std::size_t>(width) ? value : 0;
}

std::string QrxDataLine(const QUAFRCP_Record& recipe) {
  std::string line(1, kQrxDataLetter);
  line += FieldText(recipe._NAM_RCP.View());
  line += ',';
  line += FieldText(recipe._CAT_RCP.View());
  line += ',';
  line += NumberText(recipe._QTY_RCP, kGallons);
  line += ',';
  line += NumberText(recipe._TME_AGE_WK, kWeeks);
  line += ',';
  line += FieldText(recipe._TXT_METHOD.View());
  line += ',';
  line += NumberText(recipe._AVG_SG, kGravity);
  line += ',';
  line += NumberText(recipe._AVG_FG, kGravity);
  return line;
}

void ParseQrxDataLine(std::string_view line, QUAFRCP_Record& recipe) {
  std::string_view rest = line.empty() ? line : line.substr(1);
  std::string_view fields[kFieldCount];
  for (int i = 0; i < kFieldCount; ++i) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos || i == kFieldCount - 1) {
      std::string_view field = rest.substr(0, comma);
      while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
      fields[i] = field;
      break;
    }
    fields[i] = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
  }
  recipe._NAM_RCP = TableText(fields[0]);
  recipe._CAT_RCP = TableText(fields[1]);
  recipe._QTY_RCP = NumberOf(fields[2], kGallons);
  recipe._TME_AGE_WK =
      static_cast<std::int32_t>(FitNumericField(kit::Longval(fields[3]), kWeeks.Width, kWeeks.Decimals));
  recipe._TXT_METHOD = TableText(fields[4]);
  recipe._AVG_SG = NumberOf(fields[5], kGravity);
  recipe._AVG_FG = NumberOf(fields[6], kGravity);
}
