/*
 * Turns the raw text values of a parsed BeerXML recipe into record fields, readable lines and hop
 * ratings. Numbers pass through one parser that yields nothing for unusable text, so each caller
 * picks its own fallback, such as 0 or an empty cell; words pass through one converter to
 * single-line CP437. Ingredient and mash rows are first collected in a column table and printed
 * only when the section is complete, because the padding depends on the widest cell. The three
 * conversions share no state and can run in any order.
 */
#include "exchange/beerxml_mapping.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "exchange/beerxml_text.h"
#include "exchange/qrx_format.h"
#include "text/decimal_format.h"

namespace {

// Each factor is multiplied with a metric amount from the file: 0.5 kg gives 1.10 lb, 20 litres
// give 5.28 gallons.
constexpr double kGallonsPerLitre = 0.264172052358148;
constexpr double kPoundsPerKilogram = 2.20462262184878;
constexpr double kOuncesPerKilogram = 35.2739619495804;
constexpr double kQuartsPerLitre = 1.05668820943259;
constexpr double kFluidOuncesPerLitre = 33.8140227018429;
constexpr double kMinutesPerDay = 1440;

// The widest a column of an ingredient line gets.
constexpr std::size_t kMaxColumn = 40;
// The hop list's name field.
constexpr std::size_t kHopNameLength = 15;

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
  // The form of std::equal with both ends makes texts of different lengths unequal. The casts are
  // needed because tolower is undefined for a negative char.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// `value` with at most `decimals` decimals, trailing zeros (and a bare point) left
// out: "3", "1.5".
std::string Short(double value, int decimals) {
  std::string text = FormatDecimal(value, decimals);
  // Without a point the zeros belong to the number: "10" must not shrink to "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// `text` converted, with `unit` after it when it holds a number; empty otherwise.
std::string Amount(std::string_view text, double factor, int decimals, std::string_view unit) {
  const std::optional<double> value = BeerXmlNumber(text);
  if (!value) return {};
  return FormatDecimal(*value * factor, decimals) + std::string(unit);
}

std::string Minutes(std::string_view text) {
  const std::optional<double> value = BeerXmlNumber(text);
  return value ? Short(*value, 1) + " min" : std::string();
}

// Lines of columns aligned across a section, two blanks apart: to the left, but
// the first to the right when it holds the amounts.
class Columns {
 public:
  explicit Columns(bool amountsFirst) : amountsFirst_(amountsFirst) {}

  void Add(std::vector<std::string> cells) {
    for (std::string& cell : cells) {
      // The cut comes before the widths are measured, so one overlong name cannot push a column
      // past the limit. In CP437 a byte is a character, so the cut cannot split one.
      if (cell.size() > kMaxColumn) cell.resize(kMaxColumn);
    }
    if (cells.size() > widths_.size()) widths_.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) widths_[i] = std::max(widths_[i], cells[i].size());
    rows_.push_back(std::move(cells));
  }

  // The heading and a line for each row, when there is a row.
  void AppendTo(std::vector<std::string>& lines, std::string_view heading) const {
    if (rows_.empty()) return;
    lines.emplace_back(heading);
    for (const std::vector<std::string>& row : rows_) {
      std::string line = "  ";
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Cannot wrap below zero, since Add widened the column to at least this cell. With "10.00
        // lb" and "1.50 lb" in the first column, the second gets a pad of 1.
        const std::size_t pad = widths_[i] - row[i].size();
        const bool right = i == 0 && amountsFirst_;
        if (i > 0) line += "  ";
        if (right) line.append(pad, ' ');
        line += row[i];
        if (!right) line.append(pad, ' ');
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(std::move(line));
    }
  }

 private:
  bool amountsFirst_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::size_t> widths_;
};

std::string HopTime(const TBeerXmlHop& hop) {
  const std::optional<double> minutes = BeerXmlNumber(hop.Time);
  if (!minutes) return {};
  // A dry hop's contact time is in minutes too, but brewers count it in days.
  if (SameLetters(Stripped(hop.Use), "Dry Hop") && *minutes >= kMinutesPerDay) {
    // The unit is chosen from the rounded text, not the number: 1497.6 minutes are 1.04 days,
    // shown as "1 day". 10080 minutes give "7 days".
    const std::string days = Short(*minutes / kMinutesPerDay, 1);
    return days + (days == "1" ? " day" : " days");
  }
  return Short(*minutes, 1) + " min";
}

std::string Fahrenheit(std::string_view celsius) {
  const std::optional<double> value = BeerXmlNumber(celsius);
  // 0xF8 is the degree sign in CP437. The literal is split because F is a hex digit and would be
  // read as part of the escape. 20 Celsius gives 68.
  return value ? FormatDecimal(*value * 9 / 5 + 32, 0) +
                     "\xF8"
                     "F"
               : std::string();
}

// The lines of a text of several lines: CR LF, CR and LF each end one.
void AddTextLines(std::string_view text, std::vector<std::string>& lines) {
  std::size_t start = 0;
  // The index runs to the size itself, so the last line is added without a line end after it. A
  // text that does end in one therefore yields a final empty line: "a\n" gives "a" and "".
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(BeerXmlTextToCp437(text.substr(start, i - start)));
    // Steps over the LF of a CR LF pair, which would otherwise count as an empty line.
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

void AddNotes(std::string_view notes, std::string_view heading, std::vector<std::string>& lines) {
  // An empty tag, or one holding only the blanks of a writer's layout, is absent.
  if (Stripped(notes).empty()) return;
  if (!lines.empty()) lines.emplace_back();
  if (!heading.empty()) lines.emplace_back(heading);
  // The unstripped text is passed on, so indents and empty lines of the notes survive.
  AddTextLines(notes, lines);
}

}  // namespace

std::optional<double> BeerXmlNumber(std::string_view text) {
  text = Stripped(text);
  // from_chars accepts a minus sign but no leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::string number(text);
  // "1,050" from a program of a comma locale: digits, one comma, digits.
  const std::size_t comma = number.find(',');
  if (comma != std::string::npos && number.find('.') == std::string::npos && comma > 0 &&
      comma + 1 < number.size() && number.find(',', comma + 1) == std::string::npos) {
    // "1,050" becomes 1.05. Texts such as "1,2,3" or "1,050.5" keep their commas, so the parse
    // below stops early and they are refused.
    number[comma] = '.';
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The parse must use up the whole text, so "5 kg" is no number. from_chars also accepts "inf"
  // and "nan", which the last test turns away.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string BeerXmlValue(std::string_view text) {
  std::string converted = BeerXmlTextToCp437(text);
  // A name or a word of a list is one line: a tab or line end inside it would
  // stay in the field, which only blanks pad (and the duplicate rule ignores at
  // its end).
  std::replace_if(converted.begin(), converted.end(), IsBlank, ' ');
  // Copied into a new string because the stripped view points into the local one.
  return std::string(Stripped(converted));
}

void BeerXmlToRecipe(const TBeerXmlRecipe& recipe, int ordinal, QUAFRCP_Record& values) {
  std::string name = BeerXmlValue(recipe.Name);
  // The number is the recipe's place in the file, so importing the same file again gives the same
  // name, by which the importer looks for it in the book.
  if (name.empty()) name = "Imported recipe " + std::to_string(ordinal);
  values._NAM_RCP = name;
  values._CAT_RCP = BeerXmlValue(recipe.StyleName);
  // The flag says the tag was present, even if empty; an empty QUAF method thus stays empty
  // instead of turning into TYPE.
  values._TXT_METHOD = BeerXmlValue(recipe.HasQuafMethod ? recipe.QuafMethod : recipe.Type);
  values._AVG_SG = FitNumericField(BeerXmlNumber(recipe.Og).value_or(0), 5, 3);
  values._AVG_FG = FitNumericField(BeerXmlNumber(recipe.Fg).value_or(0), 5, 3);

  const double gallons = std::max(BeerXmlNumber(recipe.BatchSize).value_or(0) * kGallonsPerLitre, 0.0);
  values._QTY_RCP = FitNumericField(gallons, 4, 1) == gallons ? gallons : 99.9;

  double days = 0;
  for (const std::string* age :
       {&recipe.PrimaryAge, &recipe.SecondaryAge, &recipe.TertiaryAge, &recipe.Age}) {
    // A missing, unreadable or negative age adds nothing, so it cannot shorten the others.
    days += std::max(BeerXmlNumber(*age).value_or(0), 0.0);
  }
  // The limit is applied before the cast, as a huge sum would not fit the integer. Ages of 7, 14
  // and 30 days make 51, or 7.29 weeks, stored as 7.
  values._TME_AGE_WK = static_cast<std::int32_t>(std::min(std::round(days / 7), 99.0));
}

std::vector<std::string> BeerXmlRecipeText(const TBeerXmlRecipe& recipe) {
  std::vector<std::string> lines;

  Columns fermentables(true);
  for (const TBeerXmlFermentable& f : recipe.Fermentables) {
    const std::optional<double> color = BeerXmlNumber(f.Color);
    // A value that is missing still gets its empty cell, so the later cells stay in their own
    // columns.
    fermentables.Add({Amount(f.Amount, kPoundsPerKilogram, 2, " lb"), BeerXmlValue(f.Name),
                      BeerXmlValue(f.Type), color ? FormatDecimal(*color, 1) + "\xF8L" : std::string()});
  }
  fermentables.AppendTo(lines, "Fermentables:");

  Columns hops(true);
  for (const TBeerXmlHop& hop : recipe.Hops) {
    const std::optional<double> alpha = BeerXmlNumber(hop.Alpha);
    hops.Add({Amount(hop.Amount, kOuncesPerKilogram, 2, " oz"), BeerXmlValue(hop.Name),
              alpha ? FormatDecimal(*alpha, 1) + "% AA" : std::string(), HopTime(hop), BeerXmlValue(hop.Use),
              BeerXmlValue(hop.Form)});
  }
  hops.AppendTo(lines, "Hops:");

  Columns yeasts(false);
  for (const TBeerXmlYeast& yeast : recipe.Yeasts) {
    std::string maker = BeerXmlValue(yeast.Laboratory);
    const std::string product = BeerXmlValue(yeast.ProductId);
    // The blank goes in only between two parts, so a lone maker or product has none attached.
    if (!maker.empty() && !product.empty()) maker += ' ';
    yeasts.Add(
        {BeerXmlValue(yeast.Name), maker + product, BeerXmlValue(yeast.Type), BeerXmlValue(yeast.Form)});
  }
  yeasts.AppendTo(lines, "Yeasts:");

  Columns others(true);
  for (const TBeerXmlMisc& misc : recipe.Miscs) {
    // The flag decides whether the amount is in kilograms or litres; anything but TRUE, a missing
    // flag included, means litres. 0.0296 litres give "1.00 fl oz".
    const bool weight = SameLetters(Stripped(misc.AmountIsWeight), "TRUE");
    others.Add({weight ? Amount(misc.Amount, kOuncesPerKilogram, 2, " oz")
                       : Amount(misc.Amount, kFluidOuncesPerLitre, 2, " fl oz"),
                BeerXmlValue(misc.Name), BeerXmlValue(misc.Type), BeerXmlValue(misc.Use),
                Minutes(misc.Time)});
  }
  others.AppendTo(lines, "Other ingredients:");

  if (!recipe.HasQuafMethod) {
    Columns mash(false);
    for (const TBeerXmlMashStep& step : recipe.MashSteps) {
      mash.Add({BeerXmlValue(step.Name), BeerXmlValue(step.Type), Fahrenheit(step.StepTemp),
                Minutes(step.StepTime), Amount(step.InfuseAmount, kQuartsPerLitre, 1, " qt")});
    }
    mash.AppendTo(lines, "Mash:");
  }

  AddNotes(recipe.Notes, "", lines);
  AddNotes(recipe.TasteNotes, "Tasting notes:", lines);
  return lines;
}

std::vector<BeerXmlHopRating> BeerXmlHopRatings(const TBeerXmlRecipe& recipe) {
  std::vector<BeerXmlHopRating> ratings;
  for (const TBeerXmlHop& hop : recipe.Hops) {
    // The cut can fall just after a word, leaving a blank that the next step removes: "Hallertau
    // (US) pellets" becomes "Hallertau (US)".
    std::string name = BeerXmlValue(hop.Name).substr(0, kHopNameLength);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const double alpha = FitNumericField(BeerXmlNumber(hop.Alpha).value_or(0), 4, 1);
    // A missing or unreadable rating became 0 above and drops the hop here. A hop used twice is
    // listed twice; the importer checks the hop list before each addition.
    if (!name.empty() && alpha > 0) ratings.push_back({std::move(name), alpha});
  }
  return ratings;
}
