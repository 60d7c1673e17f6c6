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

// Whether tag `name`, in any letter case, is `upper` (a BeerXML tag, upper case).
bool Is(std::string_view name, std::string_view upper) {
  return std::equal(name.begin(), name.end(), upper.begin(), upper.end(), [](char ch, char expected) {
    return (ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch) == expected;
  });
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

// Turns the parser's events into records; with no recipe callback it only checks
// the file, building no records.
class Reader {
 public:
  Reader(XML_Parser parser, const std::function<bool(const TBeerXmlRecipe&)>* recipe)
      : parser_(parser), recipe_(recipe) {}

  BeerXmlReading Result;
  bool SawRecords = false;

  void Start(const char* name, const char** attributes) {
    if (depth_ >= kMaxDepth)
      return Refuse("elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (depth_ == 0) return Push({Scope::kDocument}, "");
    const std::string_view tag = name;
    const Scope parent = stack_[depth_ - 1].What;
    Level child = parent == Scope::kDocument ? TopLevel(tag, attributes) : Child(parent, tag);
    if (child.What == Scope::kValue) child.Target->clear();
    Push(child, tag);
  }

  void End() {
    if (depth_ == 0) return;
    const Scope ended = stack_[--depth_].What;
    if (depth_ > 0) TakeTextOf(stack_[depth_ - 1].What);
    if (ended != Scope::kRecipe) return;
    ++Result.Recipes;
    if (recipe_ == nullptr) return;
    if (!(*recipe_)(current_)) Stop(BeerXmlReading::Outcome::kStopped);
    current_ = TBeerXmlRecipe();
  }

  // The element open innermost in the file; empty when none is.
  std::string_view Open() const { return depth_ > 1 ? std::string_view(stack_[depth_ - 1].Tag) : ""; }

  void Text(const char* text, int length) {
    if (depth_ == 0) return;
    const std::string_view piece(text, static_cast<std::size_t>(length));
    Level& level = stack_[depth_ - 1];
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

  // The levels are kept for the next elements as deep, so their tags' buffers
  // are allocated once.
  void Push(const Level& level, std::string_view tag) {
    if (depth_ == stack_.size()) stack_.emplace_back(level);
    Level& top = stack_[depth_++];
    top.What = level.What;
    top.Target = level.Target;
    top.Room = level.Room;
    top.Tag.assign(tag);
    TakeTextOf(level.What);
  }

  // The parser reports character data only inside elements whose text counts:
  // most of a file's text is the line ends and indents between tags.
  void TakeTextOf(Scope innermost) {
    const bool counts = innermost == Scope::kDocument || innermost == Scope::kValue;
    XML_SetCharacterDataHandler(parser_, counts ? TextHandler : nullptr);
  }

  static void TextHandler(void* data, const XML_Char* text, int length) {
    static_cast<Reader*>(data)->Text(text, length);
  }

  Level TopLevel(std::string_view tag, const char** attributes) {
    bool version2 = Is(tag, "BEER_XML");
    for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
      const std::string_view attributeName = attribute[0];
      if ((attributeName == "xmlns" || attributeName.starts_with("xmlns:")) &&
          kVersion2Namespace == attribute[1]) {
        version2 = true;
      }
    }
    if (version2) Stop(BeerXmlReading::Outcome::kVersion2);
    for (std::string_view known : kTopLevelNames) {
      if (Is(tag, known)) SawRecords = true;
    }
    return {Is(tag, "RECIPES") ? Scope::kRecipeSet : Is(tag, "RECIPE") ? Scope::kRecipe : Scope::kIgnored};
  }

  template <class Record, std::size_t N>
  Level ValueOf(const Field<Record> (&fields)[N], Record& record, std::string_view tag) {
    for (const Field<Record>& field : fields) {
      if (Is(tag, field.Tag)) return {Scope::kValue, &(record.*field.Member), kMaxValue};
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

  Level Child(Scope parent, std::string_view tag) {
    switch (parent) {
      case Scope::kRecipeSet:
        return Is(tag, "RECIPE") ? Level{Scope::kRecipe} : Level{Scope::kIgnored};
      case Scope::kRecipe:
        // A check builds no records: what a recipe holds is the parser's to judge.
        return recipe_ != nullptr ? RecipeChild(tag) : Level{Scope::kIgnored};
      case Scope::kStyle:
        return Is(tag, "NAME") ? Level{Scope::kValue, &current_.StyleName, kMaxValue}
                               : Level{Scope::kIgnored};
      case Scope::kHops:
        return Is(tag, "HOP") ? Entry(current_.Hops, Scope::kHop) : Level{Scope::kIgnored};
      case Scope::kHop:
        return ValueOf(kHopFields, current_.Hops.back(), tag);
      case Scope::kFermentables:
        return Is(tag, "FERMENTABLE") ? Entry(current_.Fermentables, Scope::kFermentable)
                                      : Level{Scope::kIgnored};
      case Scope::kFermentable:
        return ValueOf(kFermentableFields, current_.Fermentables.back(), tag);
      case Scope::kYeasts:
        return Is(tag, "YEAST") ? Entry(current_.Yeasts, Scope::kYeast) : Level{Scope::kIgnored};
      case Scope::kYeast:
        return ValueOf(kYeastFields, current_.Yeasts.back(), tag);
      case Scope::kMiscs:
        return Is(tag, "MISC") ? Entry(current_.Miscs, Scope::kMisc) : Level{Scope::kIgnored};
      case Scope::kMisc:
        return ValueOf(kMiscFields, current_.Miscs.back(), tag);
      case Scope::kMash:
        return Is(tag, "MASH_STEPS") ? Level{Scope::kMashSteps} : Level{Scope::kIgnored};
      case Scope::kMashSteps:
        return Is(tag, "MASH_STEP") ? Entry(current_.MashSteps, Scope::kMashStep) : Level{Scope::kIgnored};
      case Scope::kMashStep:
        return ValueOf(kMashStepFields, current_.MashSteps.back(), tag);
      case Scope::kDocument:
      case Scope::kValue:
      case Scope::kIgnored:
        break;
    }
    return {Scope::kIgnored};
  }

  Level RecipeChild(std::string_view tag) {
    if (Is(tag, "STYLE")) return {Scope::kStyle};
    if (Is(tag, "HOPS")) return {Scope::kHops};
    if (Is(tag, "FERMENTABLES")) return {Scope::kFermentables};
    if (Is(tag, "YEASTS")) return {Scope::kYeasts};
    if (Is(tag, "MISCS")) return {Scope::kMiscs};
    if (Is(tag, "MASH")) return {Scope::kMash};
    if (Is(tag, kQuafMethodTag)) current_.HasQuafMethod = true;
    Level level = ValueOf(kRecipeFields, current_, tag);
    if (Is(tag, "NOTES") || Is(tag, "TASTE_NOTES")) level.Room = kMaxNotes;
    return level;
  }

  XML_Parser parser_;
  const std::function<bool(const TBeerXmlRecipe&)>* recipe_;
  std::vector<Level> stack_;
  std::size_t depth_ = 0;  // the levels of stack_ open now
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

// Reads the file of `source` from its start: ReadBeerXml, or CheckBeerXml when
// `recipe` is null.
BeerXmlReading Read(TXmlSource& source, const std::function<bool(const TBeerXmlRecipe&)>* recipe) {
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
  for (;;) {
    // Each piece goes into the parser's own buffer: no copy on the way.
    auto* buffer = static_cast<char*>(XML_GetBuffer(parser.get(), static_cast<int>(TXmlSource::kPieceRoom)));
    if (buffer == nullptr) return failed();
    std::size_t size = 0;
    if (!source.Next(buffer, size)) break;
    const std::size_t refused = guard.Scan(std::string_view(buffer, size));
    const std::size_t taken = std::min(refused, size);
    if (XML_ParseBuffer(parser.get(), static_cast<int>(taken), XML_FALSE) != XML_STATUS_OK) return failed();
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

}  // namespace

BeerXmlReading ReadBeerXml(TXmlSource& source, const std::function<bool(const TBeerXmlRecipe&)>& recipe) {
  return Read(source, &recipe);
}

BeerXmlReading CheckBeerXml(TXmlSource& source) {
  return Read(source, nullptr);
}
