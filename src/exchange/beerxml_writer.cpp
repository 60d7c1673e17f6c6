/*
 * Turns one recipe record into BeerXML text appended to the caller's string. AppendBeerXmlRecipe
 * derives the format's fixed type words from the brewing method and category by keyword search,
 * converts the units, and sends each value through Elements, which keeps the output reference and
 * the current depth. Words taken from the record are escaped on the way; constants and formatted
 * numbers go in as they are. The document's head and tail are not added here, so the caller has to
 * put them around the records.
 */
#include "exchange/beerxml_writer.h"

#include "app/text_utils.h"
#include "exchange/beerxml_recipe.h"
#include "exchange/beerxml_text.h"
#include "text/decimal_format.h"

namespace {

constexpr double kLitresPerGallon = 3.785411784;
constexpr int kDaysPerWeek = 7;

// `text` with its ASCII letters in lower case.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lower;
}

// A word counts wherever it occurs, even inside a longer one: "pils" finds "pilsner". The words
// must be given in lower case, since only the searched text has been lowered.
bool Names(std::string_view lowerText, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (lowerText.find(word) != std::string_view::npos) return true;
  }
  return false;
}

// Writes the elements of one record, indented by their depth.
class Elements {
 public:
  explicit Elements(std::string& out) : out_(out) {}

  void Open(std::string_view tag) {
    Indent();
    out_ += '<';
    out_ += tag;
    out_ += ">\n";
    ++depth_;
  }
  void Close(std::string_view tag) {
    // The depth drops before the indent is written, so the end tag lines up with its start tag.
    // Nothing checks the pairing: each Open needs a Close with the same tag.
    --depth_;
    Indent();
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
  }
  // An element whose text is `text` in CP437, escaped.
  void Text(std::string_view tag, std::string_view text) {
    Lines(tag, std::span<const std::string_view>(&text, 1));
  }
  // An element whose text is the CP437 lines `lines`, escaped, LF between them.
  template <class Line>
  void Lines(std::string_view tag, std::span<const Line> lines) {
    Start(tag);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The LF is added outside AppendXmlText, which would turn that byte into a reference to its
      // PC glyph.
      if (i > 0) out_ += '\n';
      AppendXmlText(out_, lines[i]);
    }
    End(tag);
  }
  // An element whose text is already XML ("1", "60.0").
  void Plain(std::string_view tag, std::string_view text) {
    Start(tag);
    out_ += text;
    End(tag);
  }
  void Number(std::string_view tag, double value, int decimals) {
    Plain(tag, FormatDecimal(value, decimals));
  }
  void Empty(std::string_view tag) { Plain(tag, ""); }

 private:
  void Indent() { out_.append(static_cast<std::size_t>(depth_), ' '); }
  void Start(std::string_view tag) {
    Indent();
    out_ += '<';
    out_ += tag;
    out_ += '>';
  }
  void End(std::string_view tag) {
    out_ += "</";
    out_ += tag;
    out_ += ">\n";
  }

  std::string& out_;
  // Starts at 1 because the record sits inside RECIPES: RECIPE gets one blank, its NAME two.
  int depth_ = 1;
};

void AppendStyle(Elements& xml, std::string_view category) {
  xml.Open("STYLE");
  xml.Text("NAME", category);
  // The category serves as both name and category; the ranges below are constants that do not
  // depend on it.
  xml.Text("CATEGORY", category);
  xml.Plain("VERSION", "1");
  xml.Plain("CATEGORY_NUMBER", "0");
  xml.Plain("STYLE_LETTER", "A");
  xml.Plain("STYLE_GUIDE", "QUAF");
  xml.Plain("TYPE", BeerXmlStyleTypeOf(category));
  xml.Number("OG_MIN", 1.0, 3);
  xml.Number("OG_MAX", 1.2, 3);
  xml.Number("FG_MIN", 0.99, 3);
  xml.Number("FG_MAX", 1.1, 3);
  xml.Number("IBU_MIN", 0, 1);
  xml.Number("IBU_MAX", 150, 1);
  xml.Number("COLOR_MIN", 0, 1);
  xml.Number("COLOR_MAX", 100, 1);
  xml.Close("STYLE");
}

void AppendMash(Elements& xml, double litres) {
  xml.Open("MASH");
  xml.Plain("NAME", "Single infusion");
  xml.Plain("VERSION", "1");
  xml.Number("GRAIN_TEMP", 20, 1);
  xml.Open("MASH_STEPS");
  xml.Open("MASH_STEP");
  xml.Plain("NAME", "Saccharification");
  xml.Plain("VERSION", "1");
  xml.Plain("TYPE", "Infusion");
  xml.Number("INFUSE_AMOUNT", litres, 3);
  xml.Number("STEP_TEMP", 66.7, 1);
  xml.Number("STEP_TIME", 60, 1);
  xml.Close("MASH_STEP");
  xml.Close("MASH_STEPS");
  xml.Close("MASH");
}

}  // namespace

std::string_view BeerXmlTypeOf(std::string_view method) {
  const std::string lower = Lower(method);
  // "partial" comes first so that a method naming both partial and grain is not taken for "All
  // Grain"; "mash" comes last so that "All grain mash" still is.
  if (Names(lower, {"partial"})) return "Partial Mash";
  if (Names(lower, {"grain"})) return "All Grain";
  if (Names(lower, {"mash"})) return "Partial Mash";
  return "Extract";
}

std::string_view BeerXmlStyleTypeOf(std::string_view category) {
  const std::string lower = Lower(category);
  // The first matching group wins: "Wheat Lager" becomes "Lager". The byte 0x84 is "ä" in CP437,
  // the character set of the category.
  if (Names(lower, {"lager", "pils", "bock", "helles", "dunkel", "schwarz", "m\x84rzen", "marzen"}))
    return "Lager";
  if (Names(lower, {"wheat", "weizen", "weiss", "wit"})) return "Wheat";
  if (Names(lower, {"mead"})) return "Mead";
  if (Names(lower, {"cider"})) return "Cider";
  return "Ale";
}

void AppendBeerXmlRecipe(std::string& out, const QUAFRCP_Record& recipe, std::span<const std::string> text) {
  const std::string method = Trim(recipe._TXT_METHOD.View());
  const std::string_view type = BeerXmlTypeOf(method);
  const bool mashed = type != "Extract";
  // The record's quantity is in gallons: 5 gallons are written as 18.927 litres. The same figure
  // serves as batch size, boil size and infusion amount.
  const double litres = recipe._QTY_RCP * kLitresPerGallon;

  Elements xml(out);
  xml.Open("RECIPE");
  xml.Text("NAME", Trim(recipe._NAM_RCP.View()));
  xml.Plain("VERSION", "1");
  xml.Plain("TYPE", type);
  xml.Plain("BREWER", "QUAF");
  xml.Number("BATCH_SIZE", litres, 3);
  xml.Number("BOIL_SIZE", litres, 3);
  xml.Number("BOIL_TIME", 60, 1);
  if (mashed) xml.Number("EFFICIENCY", 75, 1);
  AppendStyle(xml, Trim(recipe._CAT_RCP.View()));
  // These lists are written empty rather than left out, because the format requires them in a
  // recipe.
  for (std::string_view list : {"HOPS", "FERMENTABLES", "MISCS", "YEASTS", "WATERS"}) xml.Empty(list);
  if (mashed) AppendMash(xml, litres);
  if (!text.empty()) xml.Lines("NOTES", text);
  // A gravity of 0 means not set, so the tag is left out instead of telling other programs a false
  // value.
  if (recipe._AVG_SG != 0) xml.Number("OG", recipe._AVG_SG, 3);
  if (recipe._AVG_FG != 0) xml.Number("FG", recipe._AVG_FG, 3);
  // An ageing time of 6 weeks is written as 42.0 days.
  if (recipe._TME_AGE_WK > 0) xml.Number("AGE", recipe._TME_AGE_WK * kDaysPerWeek, 1);
  // TYPE keeps just one of three words, so the method's own wording is saved here. The tag is
  // written even when the method is empty, since its presence marks the recipe as QUAF's.
  xml.Text(kQuafMethodTag, method);
  xml.Close("RECIPE");
}
