#include "exchange/beerxml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "db/kit/memo_limits.h"
#include "exchange/markup_guard.h"

namespace {

constexpr std::size_t kMaxDepth = 64;
// A value of a tag: far more than any name or number needs.
constexpr std::size_t kMaxValue = 4096;
// A recipe's notes: more than a memo holds, so a text cut to fit is cut when it is
// stored, with the recipe named in the notice.
constexpr std::size_t kMaxNotes = static_cast<std::size_t>(kit::MaxLines) * (kit::kMaxMemoLineLength + 2) + 1;
// The entries of one ingredient list: more lines than a memo holds.
constexpr std::size_t kMaxEntries = kit::MaxLines;

// The record sets and records BeerXML files hold at their top level.
constexpr std::string_view kTopLevelNames[] = {
    "RECIPES", "RECIPE", "HOPS",       "HOP",       "FERMENTABLES", "FERMENTABLE", "YEASTS",
    "YEAST",   "MISCS",  "MISC",       "WATERS",    "WATER",        "STYLES",      "STYLE",
    "MASHS",   "MASH",   "MASH_STEPS", "MASH_STEP", "EQUIPMENTS",   "EQUIPMENT"};

constexpr std::string_view kVersion2Namespace = "urn:beerxml:v2";

// The root element the document is wrapped in, so that a file with several
// top-level elements parses as one document; no BeerXML tag has this name.
constexpr std::string_view kDocumentRoot = "QUAF-DOCUMENT";

// Where an element stands, which says what its children mean.
enum class Scope {
  kDocument,  // the source's own root
  kRecipeSet,
  kRecipe,
  kStyle,
  kHops,
  kHop,
  kFermentables,
  kFermentable,
  kYeasts,
  kYeast,
  kMiscs,
  kMisc,
  kMash,
  kMashSteps,
  kMashStep,
  kValue,    // a tag whose text is taken
  kIgnored,  // anything else, with everything inside it
};

struct Level {
  Level(Scope what, std::string* target = nullptr, std::size_t room = 0)
      : What(what), Target(target), Room(room) {}

  Scope What;
  std::string* Target;  // kValue: where its text goes
  std::size_t Room;     // kValue: the most it keeps
  std::string Tag;      // as the file spells it
};

std::string Upper(const char* name) {
  std::string upper(name);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
}

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// A value tag of an ingredient record: its name and where its text goes.
template <class Record>
struct Field {
  std::string_view Tag;
  std::string Record::*Member;
};

constexpr Field<TBeerXmlHop> kHopFields[] = {{"NAME", &TBeerXmlHop::Name},     {"ALPHA", &TBeerXmlHop::Alpha},
                                             {"AMOUNT", &TBeerXmlHop::Amount}, {"USE", &TBeerXmlHop::Use},
                                             {"TIME", &TBeerXmlHop::Time},     {"FORM", &TBeerXmlHop::Form}};
constexpr Field<TBeerXmlFermentable> kFermentableFields[] = {{"NAME", &TBeerXmlFermentable::Name},
                                                             {"TYPE", &TBeerXmlFermentable::Type},
                                                             {"AMOUNT", &TBeerXmlFermentable::Amount},
                                                             {"COLOR", &TBeerXmlFermentable::Color}};
constexpr Field<TBeerXmlYeast> kYeastFields[] = {{"NAME", &TBeerXmlYeast::Name},
                                                 {"TYPE", &TBeerXmlYeast::Type},
                                                 {"FORM", &TBeerXmlYeast::Form},
                                                 {"LABORATORY", &TBeerXmlYeast::Laboratory},
                                                 {"PRODUCT_ID", &TBeerXmlYeast::ProductId}};
constexpr Field<TBeerXmlMisc> kMiscFields[] = {
    {"NAME", &TBeerXmlMisc::Name},     {"TYPE", &TBeerXmlMisc::Type},
    {"USE", &TBeerXmlMisc::Use},       {"TIME", &TBeerXmlMisc::Time},
    {"AMOUNT", &TBeerXmlMisc::Amount}, {"AMOUNT_IS_WEIGHT", &TBeerXmlMisc::AmountIsWeight}};
constexpr Field<TBeerXmlMashStep> kMashStepFields[] = {{"NAME", &TBeerXmlMashStep::Name},
                                                       {"TYPE", &TBeerXmlMashStep::Type},
                                                       {"STEP_TEMP", &TBeerXmlMashStep::StepTemp},
                                                       {"STEP_TIME", &TBeerXmlMashStep::StepTime},
                                                       {"INFUSE_AMOUNT", &TBeerXmlMashStep::InfuseAmount}};

constexpr Field<TBeerXmlRecipe> kRecipeFields[] = {
    {"NAME", &TBeerXmlRecipe::Name},
    {"TYPE", &TBeerXmlRecipe::Type},
    {"OG", &TBeerXmlRecipe::Og},
    {"FG", &TBeerXmlRecipe::Fg},
    {"BATCH_SIZE", &TBeerXmlRecipe::BatchSize},
    {"PRIMARY_AGE", &TBeerXmlRecipe::PrimaryAge},
    {"SECONDARY_AGE", &TBeerXmlRecipe::SecondaryAge},
    {"TERTIARY_AGE", &TBeerXmlRecipe::TertiaryAge},
    {"AGE", &TBeerXmlRecipe::Age},
    {"NOTES", &TBeerXmlRecipe::Notes},
    {"TASTE_NOTES", &TBeerXmlRecipe::TasteNotes},
    {kQuafMethodTag, &TBeerXmlRecipe::QuafMethod},
};

class Reader {
 public:
  Reader(XML_Parser parser, const std::function<bool(const TBeerXmlRecipe&)>& recipe)
      : parser_(parser), recipe_(recipe) {}

  BeerXmlReading Result;
  bool SawRecords = false;

  void Start(const char* name, const char** attributes) {
    if (stack_.size() >= kMaxDepth)
      return Refuse("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const std::string tag = Upper(name);
    if (stack_.empty()) {
      stack_.push_back({Scope::kDocument});
      return;
    }
    Level& parent = stack_.back();
    Level child = parent.What == Scope::kDocument ? TopLevel(tag, attributes) : Child(parent.What, tag);
    if (child.What == Scope::kValue) child.Target->clear();
    child.Tag = name;
    stack_.push_back(std::move(child));
  }

  void End() {
    if (stack_.empty()) return;
    const Scope ended = stack_.back().What;
    stack_.pop_back();
    if (ended != Scope::kRecipe) return;
    ++Result.Recipes;
    if (!recipe_(current_)) Stop(BeerXmlReading::Outcome::kStopped);
    current_ = TBeerXmlRecipe();
  }

  // The element open innermost in the file; empty when none is.
  std::string_view Open() const { return stack_.size() > 1 ? std::string_view(stack_.back().Tag) : ""; }

  void Text(const char* text, int length) {
    if (stack_.empty()) return;
    const std::string_view piece(text, static_cast<std::size_t>(length));
    Level& level = stack_.back();
    if (level.What == Scope::kDocument) {
      for (char ch : piece) {
        if (!IsBlank(ch)) return Refuse("text outside the elements");
      }
      return;
    }
    if (level.What != Scope::kValue) return;
    const std::size_t room = level.Room - std::min(level.Room, level.Target->size());
    if (piece.size() > room) current_.Cut = true;
    level.Target->append(piece.substr(0, room));
  }

 private:
  void Refuse(std::string reason) {
    Result.Line = static_cast<int>(XML_GetCurrentLineNumber(parser_));
    Result.Reason = std::move(reason);
    Stop(BeerXmlReading::Outcome::kMalformed);
  }

  void Stop(BeerXmlReading::Outcome outcome) {
    Result.Result = outcome;
    XML_StopParser(parser_, XML_FALSE);
  }

  Level TopLevel(const std::string& tag, const char** attributes) {
    bool version2 = tag == "BEER_XML";
    for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
      const std::string_view attributeName = attribute[0];
      if ((attributeName == "xmlns" || attributeName.starts_with("xmlns:")) &&
          kVersion2Namespace == attribute[1]) {
        version2 = true;
      }
    }
    if (version2) Stop(BeerXmlReading::Outcome::kVersion2);
    for (std::string_view known : kTopLevelNames) {
      if (tag == known) SawRecords = true;
    }
    return {tag == "RECIPES" ? Scope::kRecipeSet : tag == "RECIPE" ? Scope::kRecipe : Scope::kIgnored};
  }

  template <class Record, std::size_t N>
  Level ValueOf(const Field<Record> (&fields)[N], Record& record, const std::string& tag) {
    for (const Field<Record>& field : fields) {
      if (tag == field.Tag) return {Scope::kValue, &(record.*field.Member), kMaxValue};
    }
    return {Scope::kIgnored};
  }

  // A new entry of an ingredient list, or none (the tag is ignored) when the list
  // is full.
  template <class Record>
  Level Entry(std::vector<Record>& list, Scope scope) {
    if (list.size() >= kMaxEntries) {
      current_.Cut = true;
      return {Scope::kIgnored};
    }
    list.emplace_back();
    return {scope};
  }

  Level Child(Scope parent, const std::string& tag) {
    switch (parent) {
      case Scope::kRecipeSet:
        return tag == "RECIPE" ? Level{Scope::kRecipe} : Level{Scope::kIgnored};
      case Scope::kRecipe:
        return RecipeChild(tag);
      case Scope::kStyle:
        return tag == "NAME" ? Level{Scope::kValue, &current_.StyleName, kMaxValue} : Level{Scope::kIgnored};
      case Scope::kHops:
        return tag == "HOP" ? Entry(current_.Hops, Scope::kHop) : Level{Scope::kIgnored};
      case Scope::kHop:
        return ValueOf(kHopFields, current_.Hops.back(), tag);
      case Scope::kFermentables:
        return tag == "FERMENTABLE" ? Entry(current_.Fermentables, Scope::kFermentable)
                                    : Level{Scope::kIgnored};
      case Scope::kFermentable:
        return ValueOf(kFermentableFields, current_.Fermentables.back(), tag);
      case Scope::kYeasts:
        return tag == "YEAST" ? Entry(current_.Yeasts, Scope::kYeast) : Level{Scope::kIgnored};
      case Scope::kYeast:
        return ValueOf(kYeastFields, current_.Yeasts.back(), tag);
      case Scope::kMiscs:
        return tag == "MISC" ? Entry(current_.Miscs, Scope::kMisc) : Level{Scope::kIgnored};
      case Scope::kMisc:
        return ValueOf(kMiscFields, current_.Miscs.back(), tag);
      case Scope::kMash:
        return tag == "MASH_STEPS" ? Level{Scope::kMashSteps} : Level{Scope::kIgnored};
      case Scope::kMashSteps:
        return tag == "MASH_STEP" ? Entry(current_.MashSteps, Scope::kMashStep) : Level{Scope::kIgnored};
      case Scope::kMashStep:
        return ValueOf(kMashStepFields, current_.MashSteps.back(), tag);
      case Scope::kDocument:
      case Scope::kValue:
      case Scope::kIgnored:
        break;
    }
    return {Scope::kIgnored};
  }

  Level RecipeChild(const std::string& tag) {
    if (tag == "STYLE") return {Scope::kStyle};
    if (tag == "HOPS") return {Scope::kHops};
    if (tag == "FERMENTABLES") return {Scope::kFermentables};
    if (tag == "YEASTS") return {Scope::kYeasts};
    if (tag == "MISCS") return {Scope::kMiscs};
    if (tag == "MASH") return {Scope::kMash};
    if (tag == kQuafMethodTag) current_.HasQuafMethod = true;
    Level level = ValueOf(kRecipeFields, current_, tag);
    if (tag == "NOTES" || tag == "TASTE_NOTES") level.Room = kMaxNotes;
    return level;
  }

  XML_Parser parser_;
  const std::function<bool(const TBeerXmlRecipe&)>& recipe_;
  std::vector<Level> stack_;
  TBeerXmlRecipe current_;
};

BeerXmlReading Unreadable(int error) {
  BeerXmlReading reading;
  reading.Result = BeerXmlReading::Outcome::kUnreadable;
  reading.Errno = error;
  return reading;
}

BeerXmlReading Malformed(int line, std::string reason, int recipes) {
  BeerXmlReading reading;
  reading.Result = BeerXmlReading::Outcome::kMalformed;
  reading.Line = line;
  reading.Reason = std::move(reason);
  reading.Recipes = recipes;
  return reading;
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

BeerXmlReading ReadBeerXml(TXmlSource& source, const std::function<bool(const TBeerXmlRecipe&)>& recipe) {
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser(XML_ParserCreate("UTF-8"));
  if (!parser) return Unreadable(ENOMEM);
  // No parameter entities and no handler for external ones: nothing outside the file
  // is ever read. The document has no DTD anyway (the guard refuses one).
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  Reader reader(parser.get(), recipe);
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<Reader*>(data)->Start(name, attributes);
      },
      [](void* data, const XML_Char*) { static_cast<Reader*>(data)->End(); });
  XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
    static_cast<Reader*>(data)->Text(text, length);
  });

  // The parser's own verdict, unless a handler stopped it for a reason of its own.
  auto failed = [&]() {
    if (reader.Result.Result == BeerXmlReading::Outcome::kRead) {
      reader.Result.Result = BeerXmlReading::Outcome::kMalformed;
      reader.Result.Line = static_cast<int>(XML_GetCurrentLineNumber(parser.get()));
      reader.Result.Reason = XML_ErrorString(XML_GetErrorCode(parser.get()));
    }
    return reader.Result;
  };
  if (!source.Rewind()) return Unreadable(source.Error());
  auto parse = [&](std::string_view text, bool last) {
    return XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), last ? XML_TRUE : XML_FALSE) ==
           XML_STATUS_OK;
  };
  if (!parse("<" + std::string(kDocumentRoot) + ">", false)) return failed();
  TMarkupGuard guard;
  for (std::string piece; source.Next(piece);) {
    const std::size_t refused = guard.Scan(piece);
    if (!parse(std::string_view(piece).substr(0, refused), false)) return failed();
    if (refused != std::string_view::npos)
      return Malformed(guard.Line(), guard.Reason(), reader.Result.Recipes);
  }
  if (source.Error() != 0) return Unreadable(source.Error());
  const std::string open(reader.Open());
  if (!parse("</" + std::string(kDocumentRoot) + ">", true)) {
    // The end of the file came inside an element: say which.
    if (!open.empty() && XML_GetErrorCode(parser.get()) == XML_ERROR_TAG_MISMATCH) {
      return Malformed(static_cast<int>(XML_GetCurrentLineNumber(parser.get())),
                       "the file ends inside " + open, reader.Result.Recipes);
    }
    return failed();
  }
  if (!reader.SawRecords) return Malformed(1, "no BeerXML records", 0);
  return reader.Result;
}
