/*
 * Builds the printable block of one recipe as a single string, passing each labelled value and
 * text line through AddLine, which supplies the line end.
 */
#include "exchange/text_export.h"

#include "app/brewing_calculations.h"
#include "app/text_utils.h"
#include "db/kit/strings.h"
#include "text/decimal_format.h"

namespace {

void AddLine(std::string& block, std::string_view label, std::string_view value) {
  block += label;
  block += value;
  block += "\r\n";
}

}  // namespace

std::string TextExportBlock(const QUAFRCP_Record& recipe, std::span<const std::string> text) {
  std::string block;
  // Filled to the field's whole capacity, so a short category keeps trailing blanks in the output.
  AddLine(block, "   Category         : ", Fill(recipe._CAT_RCP.View(), recipe._CAT_RCP.kCapacity));
  AddLine(block, "   Method           : ", Fill(recipe._TXT_METHOD.View(), recipe._TXT_METHOD.kCapacity));
  AddLine(block, "   Starting Gravity : ", FormatDecimal(recipe._AVG_SG, 3));
  AddLine(block, "   Ending Gravity   : ", FormatDecimal(recipe._AVG_FG, 3));
  // A gravity of 0 counts as not entered, and the alcohol line is then left out.
  if (recipe._AVG_SG != 0 && recipe._AVG_FG != 0) {
    AddLine(block,
            "   Alcohol content  : ", FormatDecimal(AlcPercent(recipe._AVG_SG, recipe._AVG_FG), 1) + "%");
  }
  AddLine(block, "   Recipe Makes     : ", kit::SReal(recipe._QTY_RCP, 2, 1) + " gallons.");
  // A width of 2 turns 4 into " 4 weeks.", in line with "12 weeks."
  AddLine(block, "   Age Beer         : ", kit::SInteger(recipe._TME_AGE_WK, 2) + " weeks.");
  block += "\r\n";
  for (const std::string& line : text) AddLine(block, "", line);
  block += "\f\r\n";
  return block;
}
