// Crash safety of QUAF itself: the installed program, driven in a pseudo-terminal as
// a brewer would drive it, is killed with SIGKILL at a random moment while it saves
// new and changed recipes, deletes recipes, logs batches (some with a hop addition
// from the worksheet), imports recipes from QRX files and packs the database; then it
// is started again on what it left. Each trial checks that QUAF starts (the About box, not the fatal error
// report) and ends cleanly, that every table and index then opens and every index
// walks its table in key order, that every recipe's text belongs to it, and that
// every change QUAF confirmed on the screen is there: a saved recipe's title, a
// deleted recipe's window closed after its question (and the recipe gone from the
// list), "Log Entry has been saved", and for a pack or an import the next command
// answered. The change under way at the kill may or may not have happened (of an
// import, any of its recipes); nothing else may differ.
// Half the kills come at any moment of a session, half within two milliseconds of
// the key that starts a write. The data directory carries over from trial to trial.
//   usage: quaf_crash_bench [QUAF] [TRIALS] [SEED] [RECIPES]
//   (default: the QUAF at the top of the build tree, 200 trials, a random seed,
//   a book of 1000 recipes); prints the seed first and the figures at the end, and
//   exits with 1 at the first fault.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/kit/dates.h"
#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/kit.h"
#include "db/kit/record_journal.h"
#include "db/kit/strings.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "large_set_support.h"
#include "quaf_indexes_support.h"
#include "quaf_terminal_support.h"

namespace {

constexpr int kWaitMs = 10000;
// A kill "at any moment" comes within this long of the session's start.
constexpr int kAnyMomentMs = 300;
// A kill "in a write" comes within this long of the key that starts the write.
constexpr int kInWriteMicroseconds = 2000;
// The one hop addition a batch may get from the worksheet, as the hop table keeps it.
const char* const kHopAddition = "Cascade 1|1.00|60";

// ---- The book as the tables hold it, and as QUAF confirmed it

struct Recipe {
  int Id = 0;  // below 0: a recipe made in this trial, its identifier not yet read
  std::string Name;
  std::string FirstLine;  // of its text
};

struct Batch {
  int Id = 0;                       // below 0: made in this trial
  int RecipeId = 0;                 // as Recipe::Id
  std::string Notes;                // the first line of the notes
  std::vector<std::string> Hops;    // "name|ounces|boil" of each addition, in table order
  std::vector<std::string> Judges;  // who judged each tasting, in table order
  bool operator==(const Batch&) const = default;
};

// The live (not deleted) recipes and log entries, by identifier.
struct Book {
  std::map<int, Recipe> Recipes;
  std::map<int, Batch> Batches;
};

enum class Kind { kNewRecipe, kReplace, kDelete, kBatch, kJudge, kPack, kImport, kCount };
const char* const kKindNames[] = {"new recipe", "replace", "delete", "batch", "judging", "pack", "import"};

// One change QUAF was asked to make.
struct Change {
  Kind What;
  Recipe Subject;                // the recipe as the change leaves it
  Batch NewBatch;                // kBatch; kJudge: the batch judged, the tasting's judge last of its Judges
  std::vector<Recipe> Imported;  // kImport: the recipes of the file, in its order
};

void Apply(const Change& change, Book& book) {
  switch (change.What) {
    case Kind::kNewRecipe:
    case Kind::kReplace:
      book.Recipes[change.Subject.Id] = change.Subject;
      break;
    case Kind::kDelete:
      book.Recipes.erase(change.Subject.Id);
      std::erase_if(book.Batches,
                    [&](const auto& entry) { return entry.second.RecipeId == change.Subject.Id; });
      break;
    case Kind::kBatch:
    case Kind::kJudge:
      book.Batches[change.NewBatch.Id] = change.NewBatch;
      break;
    case Kind::kImport:
      for (const Recipe& recipe : change.Imported) book.Recipes[recipe.Id] = recipe;
      break;
    default:
      break;
  }
}

struct Fault {
  std::string What;
};

// ---- Reading the tables back

std::vector<std::string> MemoLines(kit::MemoText& text) {
  std::vector<std::string> lines;
  text.Reset();
  for (std::string line; text.ReadLn(line);) lines.push_back(line);
  return lines;
}

// Opens the four tables and seven indexes with halting on (any failure is a fault)
// and checks that every index walks its whole table in key order.
void OpenAndWalkEveryIndex() {
  const char* const tables[] = {"QUAFRCP", "QUAFLOG", "QUAFHOP", "QUAFTST"};
  kit::Select(dbQUAFRCP);
  kit::Use(QUAFPath + tables[0], QUAFRCP);
  kit::Select(dbQUAFLOG);
  kit::Use(QUAFPath + tables[1], QUAFLOG);
  kit::Select(dbQUAFHOP);
  kit::Use(QUAFPath + tables[2], QUAFHOP);
  kit::Select(dbQUAFTST);
  kit::Use(QUAFPath + tables[3], QUAFTST);
  for (const QuafIndex& index : kQuafIndexes) {
    kit::Select(index.Area);
    kit::Set_Index_To(QUAFPath + index.OpenSpec, index.Key, index.Order);
  }
  for (const QuafIndex& index : kQuafIndexes) {
    kit::Select(index.Area);
    kit::Set_Order_To(index.Order);
    const bool descending = std::string(index.OpenSpec).find("DESCENDING") != std::string::npos;
    std::optional<std::string> previous;
    std::int32_t entries = 0;
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1), ++entries) {
      std::string key = index.Key();
      if (previous && (descending ? key > *previous : key < *previous))
        throw Fault{std::string("index ") + index.BuildSpec + " is out of key order"};
      previous = key;
    }
    if (entries != kit::RecCount()) throw Fault{std::string("index ") + index.BuildSpec + " misses records"};
  }
}

// The book the tables hold; checks on the way that every recipe's text belongs to
// it (a recipe of the data set as written, one QUAF saved starting with its name)
// and that each recipe and entry is found through its index.
Book ReadBook(int setRecipes) {
  Book book;
  kit::Select(dbQUAFRCP);
  kit::MemoText text;
  kit::AssignMemo(text, QUAFRCP._TXT_RCP);
  for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
    kit::Go(n);
    if (QUAFRCP.Deleted || QUAFRCP._ID_RCP == 0) continue;
    Recipe recipe{QUAFRCP._ID_RCP, kit::Trim(QUAFRCP._NAM_RCP.View()), ""};
    std::vector<std::string> lines = MemoLines(text);
    if (!lines.empty()) recipe.FirstLine = lines[0];
    const bool asWritten = recipe.Id <= setRecipes && recipe.Name == RecipeName(recipe.Id);
    if (asWritten ? lines != RecipeText(recipe.Id) : recipe.FirstLine.rfind(recipe.Name + " ", 0) != 0)
      throw Fault{"the text of recipe " + std::to_string(recipe.Id) + " (" + recipe.Name +
                  ") is not its own"};
    if (!book.Recipes.emplace(recipe.Id, recipe).second)
      throw Fault{"recipe " + std::to_string(recipe.Id) + " is there twice"};
  }
  kit::Set_Order_To(2);
  for (const auto& [id, recipe] : book.Recipes) {
    kit::Find(recipe.Name);
    if (!kit::Found || QUAFRCP._ID_RCP != id)
      throw Fault{"recipe " + recipe.Name + " is not found by its name"};
  }
  kit::Set_Order_To(1);

  kit::Select(dbQUAFLOG);
  kit::MemoText notes;
  kit::AssignMemo(notes, QUAFLOG._TXT_LOG);
  for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
    kit::Go(n);
    if (QUAFLOG.Deleted || QUAFLOG._ID_LOG == 0) continue;
    std::vector<std::string> lines = MemoLines(notes);
    Batch batch{QUAFLOG._ID_LOG, QUAFLOG._ID_RCP, lines.empty() ? "" : lines[0], {}, {}};
    if (!book.Batches.emplace(batch.Id, batch).second)
      throw Fault{"log entry " + std::to_string(batch.Id) + " is there twice"};
  }
  kit::Set_Order_To(1);
  for (const auto& [id, batch] : book.Batches) {
    kit::Find(kit::SInteger(id, 5));
    if (!kit::Found) throw Fault{"log entry " + std::to_string(id) + " is not found by its identifier"};
  }

  kit::Select(dbQUAFHOP);
  for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
    kit::Go(n);
    if (QUAFHOP.Deleted || QUAFHOP._ID_LOG == 0) continue;
    auto batch = book.Batches.find(QUAFHOP._ID_LOG);
    if (batch == book.Batches.end()) continue;  // an addition of a deleted entry, packed away later
    batch->second.Hops.push_back(kit::Trim(QUAFHOP._NAM_HOP.View()) + "|" +
                                 kit::SReal(QUAFHOP._QTY_OZ, 1, 2) + "|" + std::to_string(QUAFHOP._TME_BOIL));
  }

  kit::Select(dbQUAFTST);
  for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
    kit::Go(n);
    if (QUAFTST.Deleted || QUAFTST._ID_LOG == 0) continue;
    auto batch = book.Batches.find(QUAFTST._ID_LOG);
    if (batch != book.Batches.end()) batch->second.Judges.push_back(kit::Trim(QUAFTST._NAM_JUDGE.View()));
  }
  return book;
}

// ---- Comparing what the tables hold with what QUAF confirmed

std::string Described(const Batch& batch) {
  std::string text =
      "entry " + std::to_string(batch.Id) + " of recipe " + std::to_string(batch.RecipeId) + ", hops";
  for (const std::string& hop : batch.Hops) text += " " + hop;
  text += ", judged by";
  for (const std::string& judge : batch.Judges) text += " " + judge;
  return text;
}

struct Comparison {
  int Checked = 0;                   // confirmed recipes and entries found as confirmed
  bool EntriesLeftByDelete = false;  // a delete under way took the recipe, not all its entries
};

// Whether `actual` is `confirmed` with the change under way (if any) made or not.
// Recipes and entries made in the trial are known by their names and notes.
Comparison Compare(const Book& confirmed, const std::optional<Change>& underWay, const Book& actual) {
  Comparison result;
  std::set<int> seenRecipes, seenBatches;
  std::map<int, int> idOf;  // confirmed recipe's Id -> its identifier in the table
  auto findRecipe = [&](const Recipe& recipe) -> const Recipe* {
    if (recipe.Id > 0) {
      auto found = actual.Recipes.find(recipe.Id);
      return found == actual.Recipes.end() ? nullptr : &found->second;
    }
    for (const auto& [id, candidate] : actual.Recipes)
      if (candidate.Name == recipe.Name && !confirmed.Recipes.count(id)) return &candidate;
    return nullptr;
  };
  auto same = [](const Recipe& a, const Recipe& b) { return a.Name == b.Name && a.FirstLine == b.FirstLine; };
  const bool subjectUnderWay =
      underWay && (underWay->What == Kind::kNewRecipe || underWay->What == Kind::kReplace ||
                   underWay->What == Kind::kDelete || underWay->What == Kind::kJudge);

  for (const auto& [key, recipe] : confirmed.Recipes) {
    const bool subject = subjectUnderWay && underWay->Subject.Id == key;
    const Recipe* got = findRecipe(recipe);
    // A recipe made in this trial is known by its name, which a replace under way
    // may have changed.
    if (got == nullptr && subject && underWay->What == Kind::kReplace) got = findRecipe(underWay->Subject);
    if (got == nullptr) {
      if (subject && underWay->What == Kind::kDelete) continue;
      throw Fault{"confirmed recipe " + recipe.Name + " is missing"};
    }
    if (!same(*got, recipe) &&
        !(subject && underWay->What == Kind::kReplace && same(*got, underWay->Subject)))
      throw Fault{"recipe " + recipe.Name + " is there as " + got->Name + " / " + got->FirstLine};
    seenRecipes.insert(got->Id);
    idOf[key] = got->Id;
    ++result.Checked;
  }
  if (underWay && underWay->What == Kind::kNewRecipe) {
    if (const Recipe* got = findRecipe(underWay->Subject)) {
      if (!same(*got, underWay->Subject)) throw Fault{"the recipe being saved is there as " + got->Name};
      seenRecipes.insert(got->Id);
      idOf[underWay->Subject.Id] = got->Id;
    }
  }
  if (underWay && underWay->What == Kind::kImport) {
    for (const Recipe& imported : underWay->Imported) {
      const Recipe* got = findRecipe(imported);
      if (got == nullptr) continue;
      if (!same(*got, imported)) throw Fault{"the recipe being imported is there as " + got->Name};
      seenRecipes.insert(got->Id);
      idOf[imported.Id] = got->Id;
    }
  }
  for (const auto& [id, recipe] : actual.Recipes)
    if (!seenRecipes.count(id)) throw Fault{"recipe " + recipe.Name + " appeared unconfirmed"};

  auto findBatch = [&](const Batch& batch) -> const Batch* {
    if (batch.Id > 0) {
      auto found = actual.Batches.find(batch.Id);
      return found == actual.Batches.end() ? nullptr : &found->second;
    }
    for (const auto& [id, candidate] : actual.Batches)
      if (candidate.Notes == batch.Notes && !confirmed.Batches.count(id)) return &candidate;
    return nullptr;
  };
  const int deletedUnderWay = underWay && underWay->What == Kind::kDelete ? underWay->Subject.Id : 0;
  bool deletedRecipeGone = deletedUnderWay != 0 && !idOf.count(deletedUnderWay);
  for (const auto& [key, batch] : confirmed.Batches) {
    const Batch* got = findBatch(batch);
    const bool ofDeletion = deletedUnderWay != 0 && batch.RecipeId == deletedUnderWay;
    if (got == nullptr) {
      if (ofDeletion) continue;
      throw Fault{"confirmed log entry \"" + batch.Notes + "\" is missing"};
    }
    if (ofDeletion && deletedRecipeGone) {
      result.EntriesLeftByDelete = true;
      seenBatches.insert(got->Id);
      continue;
    }
    // As the table would hold it: an entry whose recipe is gone (a delete cut short
    // by an earlier kill) keeps the identifier it had.
    Batch expected = batch;
    expected.Id = got->Id;
    auto recipe = idOf.find(batch.RecipeId);
    expected.RecipeId = recipe != idOf.end() ? recipe->second : batch.RecipeId > 0 ? batch.RecipeId : -1;
    Batch judged = expected;  // with the tasting under way stored
    if (underWay && underWay->What == Kind::kJudge && underWay->NewBatch.Id == key)
      judged.Judges = underWay->NewBatch.Judges;
    if (*got != expected && *got != judged)
      throw Fault{"log entry \"" + batch.Notes + "\" is not as confirmed: " + Described(*got) +
                  " instead of " + Described(expected)};
    seenBatches.insert(got->Id);
    ++result.Checked;
  }
  if (underWay && underWay->What == Kind::kBatch) {
    const Batch& saving = underWay->NewBatch;
    if (const Batch* got = findBatch(saving)) {
      auto recipe = idOf.find(saving.RecipeId);
      // The hop rows are stored after the entry: the kill may come between.
      if (recipe == idOf.end() || got->RecipeId != recipe->second ||
          (got->Hops != saving.Hops && !got->Hops.empty()))
        throw Fault{"the log entry being saved is there wrong"};
      seenBatches.insert(got->Id);
    }
  }
  for (const auto& [id, batch] : actual.Batches)
    if (!seenBatches.count(id)) throw Fault{"log entry " + std::to_string(id) + " appeared unconfirmed"};
  return result;
}

// ---- A session of QUAF, killed

struct Killed {};

// When the session is killed: at a moment from its start, or (when Commit > 0) within
// kInWriteMicroseconds of the key of its Commit-th write.
struct KillPlan {
  BenchClock::time_point At = BenchClock::time_point::max();
  int Commit = 0;
  int DelayMicroseconds = 0;
};

// A dialog titled `title` (a narrow one cuts its title: give the start) drawn down to
// the shadow of its buttons.
ScreenTest DialogDrawn(std::string title) {
  return [title](const TerminalScreen& screen) { return screen.Shows(title) && screen.Shows("▀▀▀▀"); };
}

class Session {
 public:
  // Import files are written into `imports` (a directory name ending with a separator).
  Session(const std::string& directory, const std::string& imports, const Book& book, int trial,
          KillPlan plan, std::mt19937& random)
      : quaf_(directory), imports_(imports), book_(book), trial_(trial), plan_(plan), random_(random) {}

  // Runs changes at random until the kill; then the program is dead.
  void Run() {
    try {
      Await(Showing("cookbook"), "the About box");
      started_ = true;
      Press(keys::kEnter);
      Await(NotShowing("cookbook"), "the About box to close");
      for (;;) window_ == 0 ? OnDesktop() : InWindow();
    } catch (const Killed&) {
      quaf_.Kill();
      quaf_.WaitForExit(In(kWaitMs));
    }
  }

  bool Started() const { return started_; }
  const Book& Confirmed() const { return book_; }
  const std::optional<Change>& UnderWay() const { return underWay_; }
  const int* ConfirmedByKind() const { return confirmedByKind_; }

 private:
  void Await(const ScreenTest& shown, const std::string& what) {
    if (quaf_.WaitFor(shown, std::min(plan_.At, In(kWaitMs)))) return;
    if (quaf_.Closed()) {
      throw Fault{"QUAF ended (status " + std::to_string(quaf_.WaitForExit(In(kWaitMs))) +
                  ") before it showed " + what + "; the screen:\n" + quaf_.Screen().Text()};
    }
    if (BenchClock::now() >= plan_.At) throw Killed{};
    throw Fault{"QUAF did not show " + what + "; the screen:\n" + quaf_.Screen().Text()};
  }
  void Press(std::string_view keys) {
    if (BenchClock::now() >= plan_.At) throw Killed{};
    quaf_.Type(keys);
  }
  // Types the key that makes QUAF write `change`.
  void Commit(const Change& change, std::string_view keys) {
    if (BenchClock::now() >= plan_.At) throw Killed{};
    underWay_ = change;
    if (++commits_ == plan_.Commit)
      plan_.At = BenchClock::now() + std::chrono::microseconds(plan_.DelayMicroseconds);
    quaf_.Type(keys);
  }
  void Confirm() {
    Apply(*underWay_, book_);
    ++confirmedByKind_[static_cast<int>(underWay_->What)];
    underWay_.reset();
  }
  int Roll(int below) { return static_cast<int>(random_() % static_cast<unsigned>(below)); }
  std::string Tag() { return std::to_string(trial_) + "." + std::to_string(++made_); }

  void OnDesktop() {
    const int roll = Roll(100);
    if (roll < 33 || book_.Recipes.empty()) {
      NewRecipe();
    } else if (roll < 82) {
      auto pick = book_.Recipes.begin();
      std::advance(pick, Roll(static_cast<int>(book_.Recipes.size())));
      OpenRecipe(pick->second);
    } else if (roll < 91) {
      Import();
    } else {
      Pack();
    }
  }

  void InWindow() {
    const int roll = Roll(100);
    if (roll < 30) {
      Replace();
    } else if (roll < 60) {
      LogBatch(Roll(2) == 0, Roll(2) == 0);
    } else if (roll < 80) {
      Delete();
    } else {
      Press(keys::kAltF3);
      Await([titled = Titled(book_.Recipes[window_].Name)](
                const TerminalScreen& screen) { return !titled(screen); },
            "the recipe window to close");
      window_ = 0;
    }
  }

  void NewRecipe() {
    const std::string tag = Tag();
    Recipe recipe{-made_, "Crash R" + tag, ""};
    recipe.FirstLine = recipe.Name + " made in trial " + std::to_string(trial_);
    Press(keys::Alt('n'));
    Await(Titled("Untitled"), "a new recipe window");
    Press(recipe.FirstLine);
    Press(keys::kF2);
    Await(DialogDrawn("QUAF Recipe Details"), "the details dialog");
    Press(recipe.Name);
    Commit({Kind::kNewRecipe, recipe, {}, {}}, keys::kEnter);
    Await(Titled(recipe.Name), "the saved recipe's title");
    Confirm();
    window_ = recipe.Id;
  }

  void OpenRecipe(const Recipe& recipe) {
    Press(keys::kF3);
    Await(DialogDrawn("Recipe Sel"), "the recipe list");
    Press(recipe.Name);
    Press(keys::kEnter);
    Await(Titled(recipe.Name), "the window of " + recipe.Name);
    window_ = recipe.Id;
  }

  void Replace() {
    const Recipe before = book_.Recipes[window_];
    Recipe after{before.Id, "Crash E" + Tag(), ""};
    after.FirstLine = after.Name + " edited in trial " + std::to_string(trial_);
    Press("\x1b[1;5H");  // Ctrl-Home: the text's start
    Press(after.FirstLine + "\r");
    Press(keys::kF2);
    Await(DialogDrawn("QUAF Recipe Details"), "the details dialog");
    Press(after.Name);
    Press(keys::kEnter);
    Await(Showing("Replace " + before.Name + "?"), "the replace question");
    Commit({Kind::kReplace, after, {}, {}}, "y");
    Await(Titled(after.Name), "the replaced recipe's title");
    Confirm();
  }

  void Delete() {
    const Recipe recipe = book_.Recipes[window_];
    Press(keys::Alt('f') + "d");
    // The question wraps where the name's length puts it, so only its last word,
    // which no other question has, is looked for whole.
    Await([titled = Titled(recipe.Name)](
              const TerminalScreen& screen) { return titled(screen) && screen.Shows("deletion?"); },
          "the delete question");
    Commit({Kind::kDelete, recipe, {}, {}}, "y");
    Await([titled = Titled(recipe.Name)](
              const TerminalScreen& screen) { return !titled(screen) && !screen.Shows("deletion?"); },
          "the deleted recipe's window to close");
    Confirm();
    window_ = 0;
    // Looked for in the list, it is not there.
    Press(keys::kF3);
    Await(DialogDrawn("Recipe Sel"), "the recipe list");
    Press(recipe.Name);
    // The search line (as wide as the list, which may now be narrower than the name)
    // shows what was typed; the list would show the name after a blank.
    const std::string searched = "║" + recipe.Name.substr(0, 10), listed = "║ " + recipe.Name + " ";
    Await([&](const TerminalScreen& screen) { return screen.Shows(searched) && !screen.Shows(listed); },
          "the deleted recipe gone from the list");
    Press("\x1b");
    Await(NotShowing("Recipe Sel"), "the recipe list to close");
  }

  void LogBatch(bool withHops, bool judged) {
    const Recipe recipe = book_.Recipes[window_];
    const std::string tag = Tag();
    Batch batch{-made_, recipe.Id, "Batch " + tag + " of " + recipe.Name, {}, {}};
    // The log of a recipe that has none opens the new entry at once.
    const std::string newEntry = "Recipe Name: " + recipe.Name;
    Press(keys::Alt('l'));
    Await(
        [&](const TerminalScreen& screen) {
          return screen.Shows("--- New Entry ---") || screen.Shows(newEntry);
        },
        "the recipe's log");
    if (!quaf_.Screen().Shows(newEntry)) {
      Press(keys::kEnter);
      Await(Showing(newEntry), "a new log entry");
    }
    Press("03011997\t1.052\t\t\t\t" + batch.Notes);
    if (withHops) {
      Press(keys::Alt('t') + "h");
      Await(DialogDrawn("Hop IBU information"), "the hop worksheet");
      Press("1\tCascade 1\t\t60\r");
      Await(NotShowing("Hop IBU information"), "the worksheet to close");
      batch.Hops.push_back(kHopAddition);
    }
    Commit({Kind::kBatch, recipe, batch, {}}, keys::kF2);
    Await(Showing("Log Entry has been saved"), "the log entry saved");
    Confirm();
    Press(keys::kEnter);
    Await(NotShowing("Log Entry has been saved"), "the notice to close");
    if (judged) Judge(batch, "Judge " + tag);
    Press(keys::kAltF3);
    // Gone once its last row is the recipe window's again (a log window's lower
    // frame lies on the inactive recipe window's).
    Await(
        [](const TerminalScreen& screen) {
          return !screen.Shows("Log Details") && !screen.Shows("Recipe Name:") &&
                 screen.Row(23).rfind("╚", 0) == 0;
        },
        "the log window to close");
  }

  // Judges the batch of the log window: the new entry's first sheet opens at once.
  void Judge(Batch batch, const std::string& judge) {
    Press(keys::Alt('t') + "j");
    Await(DialogDrawn("Recipe Judging"), "a new judging sheet");
    // The judge, the date, nine fields on to the comments, one to OK.
    Press(judge + "\t03291996" + std::string(9, '\t') + "Malty nose\t");
    batch.Judges.push_back(judge);
    Commit({Kind::kJudge, {}, batch, {}}, keys::kEnter);
    // Stored once the next command lists it.
    Press(keys::Alt('t') + "j");
    Await(
        [&judge](const TerminalScreen& screen) {
          return screen.Shows("Judging Maintenance") && screen.Shows("03/29/1996 " + judge);
        },
        "the tasting in the judging list");
    Confirm();
    Press("\x1b");
    Await(NotShowing("Judging Maintenance"), "the judging list to close");
  }

  void Pack() {
    Commit({Kind::kPack, {}, {}, {}}, keys::Alt('o') + "p");
    // The next command is answered once the pack is done.
    Press(keys::kF3);
    Await(DialogDrawn("Recipe Sel"), "the recipe list after the pack");
    Confirm();
    Press("\x1b");
    Await(NotShowing("Recipe Sel"), "the recipe list to close");
  }

  // Writes a QRX file of one to three new recipes and imports it through Options,
  // Import QRX file; the import is done once the next command is answered.
  void Import() {
    Change change{Kind::kImport, {}, {}, {}};
    std::string file;
    const int count = 1 + Roll(3);
    for (int i = 0; i < count; ++i) {
      const std::string tag = Tag();
      Recipe recipe{-made_, "Crash I" + tag, ""};
      recipe.FirstLine = recipe.Name + " imported in trial " + std::to_string(trial_);
      file += "D" + recipe.Name + ",Ale,5.0,4,All Grain,1.050,1.012\r\n";
      file += "M" + recipe.FirstLine + "\r\nMHops at 60 minutes\r\n";
      change.Imported.push_back(recipe);
    }
    const std::string path = imports_ + "I" + std::to_string(trial_) + "-" + std::to_string(made_) + ".QRX";
    if (!kit::WriteWholeFile(path, file)) throw Fault{"cannot write " + path};
    Press(keys::Alt('o') + "i");
    Await(DialogDrawn("Open file"), "the import's file dialog");
    Press(path);
    Commit(change, keys::kEnter);
    Press(keys::kF3);
    Await(DialogDrawn("Recipe Sel"), "the recipe list after the import");
    Confirm();
    Press("\x1b");
    Await(NotShowing("Recipe Sel"), "the recipe list to close");
  }

  QuafInTerminal quaf_;
  std::string imports_;
  Book book_;
  int trial_;
  KillPlan plan_;
  std::mt19937& random_;
  bool started_ = false;
  int window_ = 0;  // the recipe in the one open window, 0 for none
  int made_ = 0;
  int commits_ = 0;
  std::optional<Change> underWay_;
  int confirmedByKind_[static_cast<int>(Kind::kCount)] = {};
};

// ---- The restart and the figures

// The record length a table's header gives.
std::size_t RecordLength(const std::string& table) {
  unsigned char header[12] = {};
  if (std::FILE* file = std::fopen(table.c_str(), "rb")) {
    if (std::fread(header, 1, sizeof header, file) != sizeof header) header[10] = header[11] = 0;
    std::fclose(file);
  }
  return static_cast<std::size_t>(header[10] | header[11] << 8);
}

// What the kit and QUAF leave for a moment beside the tables, by what it is: record
// rewrites pending in a journal, pack files, index builds, a history file.
std::map<std::string, int> LeftBehind(const std::string& directory) {
  std::map<std::string, int> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    auto endsWith = [&](std::string_view end) { return name.size() > end.size() && name.ends_with(end); };
    if (endsWith(".DBF")) {
      std::int32_t record = 0;
      std::string bytes;
      const std::string table = entry.path().string();
      if (kit::RecordJournal::Pending(table, RecordLength(table), record, bytes))
        ++found["record rewrites (.RPL)"];
    }
    if (endsWith(".PAK")) ++found["pack commit marks (.PAK)"];
    if (endsWith(".DBF.$$$") || endsWith(".DBT.$$$")) ++found["pack files (.$$$)"];
    if (endsWith(".IND.tmp")) ++found["index builds (.IND.tmp)"];
    if (name == "QUAFHST.DAT.$$$") ++found["history files (.DAT.$$$)"];
  }
  return found;
}

// The identity of each index file (its inode: a rebuilt index is a new file put in
// the old one's place), empty when missing.
std::vector<std::string> IndexFiles(const std::string& directory) {
  std::vector<std::string> identities;
  for (const QuafIndex& index : kQuafIndexes) {
    std::string name = index.BuildSpec;
    struct stat status {};
    const std::string path = directory + name.substr(0, name.find(' ')) + ".IND";
    identities.push_back(::stat(path.c_str(), &status) != 0 ? "" : std::to_string(status.st_ino));
  }
  return identities;
}

// Starts QUAF on what the kill left, sees the About box and ends it with Alt-X.
void Restart(const std::string& directory) {
  QuafInTerminal quaf(directory);
  if (!quaf.WaitFor([](const TerminalScreen& s) { return s.Shows("cookbook") || s.Shows("Program halted."); },
                    In(kWaitMs)) ||
      !quaf.Screen().Shows("cookbook"))
    throw Fault{"QUAF did not start; the screen:\n" + quaf.Screen().Text()};
  quaf.Type(keys::kEnter);
  if (!quaf.WaitFor(NotShowing("cookbook"), In(kWaitMs))) throw Fault{"the About box did not close"};
  quaf.Type(keys::Alt('x'));
  if (int status = quaf.WaitForExit(In(kWaitMs)); status != 0)
    throw Fault{"QUAF did not end cleanly (status " + std::to_string(status) + "); the screen:\n" +
                quaf.Screen().Text()};
}

// The book as the tables hold it, every table and index opened with halting on.
Book CheckTables(int setRecipes) {
  kit::Set_AutoHalt_On();
  try {
    OpenAndWalkEveryIndex();
    Book book = ReadBook(setRecipes);
    kit::CloseDatabases();
    return book;
  } catch (const kit::FatalError& error) {
    throw Fault{std::string("the tables do not open: ") + error.what()};
  } catch (...) {
    kit::CloseDatabases();
    throw;
  }
}

// The first session: the recipe list by name (type-ahead by name), kept by the exit.
void SortByName(const std::string& directory) {
  QuafInTerminal quaf(directory);
  auto await = [&](const ScreenTest& shown, const char* what) {
    if (!quaf.WaitFor(shown, In(kWaitMs))) throw Fault{std::string("QUAF did not show ") + what};
  };
  await(Showing("cookbook"), "the About box");
  quaf.Type(keys::kEnter);
  await(NotShowing("cookbook"), "the About box to close");
  quaf.Type(keys::Alt('o') + "s");
  await(DialogDrawn("Quaf Recipe Sort Order"), "the sort order dialog");
  quaf.Type(std::string(keys::kDown) + "\r");
  await(NotShowing("Quaf Recipe Sort Order"), "the sort order dialog to close");
  quaf.Type(keys::Alt('x'));
  if (quaf.WaitForExit(In(kWaitMs)) != 0) throw Fault{"QUAF did not end cleanly"};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : QuafOfThisBuild();
  const int trials = argc > 2 ? std::atoi(argv[2]) : 200;
  const unsigned seed =
      argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
  const int recipes = argc > 4 ? std::atoi(argv[4]) : 1000;
  if (!std::filesystem::exists(program) || trials < 1 || recipes < 1) {
    std::fprintf(stderr, "usage: quaf_crash_bench [QUAF] [TRIALS] [SEED] [RECIPES]  (no QUAF at %s)\n",
                 program.c_str());
    return 2;
  }
  std::printf("seed %u (give it as the third argument to run these trials again)\n", seed);
  std::fflush(stdout);

  ScratchDirectory set("quaf_crash_set");
  QUAFPath = set.Prefix();
  LargeSetSize size;
  size.Recipes = recipes;
  size.LogEntries = recipes * 5 / 2;
  size.HopVarieties = 20;
  size.HopRecords = 1 + size.HopVarieties + size.LogEntries * 3;
  size.Tastings = size.LogEntries / 2;
  if (!WriteLargeSetInChild(size)) return 1;
  ScratchDirectory work("quaf_crash_run");
  const std::string directory = work.Prefix();
  ScratchDirectory imports("quaf_crash_imports");
  CopyFiles(set.Prefix(), directory);
  std::filesystem::copy_file(program, directory + "QUAF");
  QUAFPath = directory;
  kit::Set_Century_On();

  std::mt19937 random(seed);
  int confirmedByKind[static_cast<int>(Kind::kCount)] = {};
  int killedUnderWay[static_cast<int>(Kind::kCount)] = {};
  int killedStarting = 0, killedBetween = 0, checked = 0, rebuilt = 0, restartsRebuilding = 0,
      entriesLeft = 0;
  std::map<std::string, int> leftBehind;
  int trial = 0;
  std::string stage = "setting the sort order";
  auto start = BenchClock::now();
  try {
    SortByName(directory);
    Book book = CheckTables(recipes);
    for (trial = 1; trial <= trials; ++trial) {
      KillPlan plan;
      if (random() % 2 == 0) {
        plan.At = In(static_cast<int>(random() % kAnyMomentMs));
      } else {
        plan.Commit = 1 + static_cast<int>(random() % 6);
        plan.DelayMicroseconds = static_cast<int>(random() % kInWriteMicroseconds);
      }
      Session session(directory, imports.Prefix(), book, trial, plan, random);
      stage = "driving QUAF";
      session.Run();
      const std::optional<Change>& underWay = session.UnderWay();
      stage = std::string("after a kill ") +
              (underWay ? std::string("during a ") + kKindNames[static_cast<int>(underWay->What)]
                        : "between changes");
      for (int kind = 0; kind < static_cast<int>(Kind::kCount); ++kind)
        confirmedByKind[kind] += session.ConfirmedByKind()[kind];
      if (!session.Started()) {
        ++killedStarting;
      } else if (underWay) {
        ++killedUnderWay[static_cast<int>(underWay->What)];
      } else {
        ++killedBetween;
      }
      for (const auto& [what, count] : LeftBehind(directory)) leftBehind[what] += count;

      const std::vector<std::string> before = IndexFiles(directory);
      Restart(directory);
      const std::vector<std::string> after = IndexFiles(directory);
      int changed = 0;
      for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
      rebuilt += changed;
      restartsRebuilding += changed > 0 ? 1 : 0;

      Book actual = CheckTables(recipes);
      Comparison comparison = Compare(session.Confirmed(), underWay, actual);
      checked += comparison.Checked;
      entriesLeft += comparison.EntriesLeftByDelete ? 1 : 0;
      book = actual;
    }
  } catch (const Fault& fault) {
    std::printf("trial %d (seed %u), %s: %s\n", trial, seed, stage.c_str(), fault.What.c_str());
    return 1;
  }
  std::printf("%d kills in %.1f s on a book of %d recipes: no fault\n", trials,
              MillisecondsSince(start) / 1000, recipes);
  int confirmedTotal = 0;
  std::printf("changes confirmed on the screen:");
  for (int kind = 0; kind < static_cast<int>(Kind::kCount); ++kind) {
    std::printf(" %s %d,", kKindNames[kind], confirmedByKind[kind]);
    confirmedTotal += confirmedByKind[kind];
  }
  std::printf(" together %d\n", confirmedTotal);
  std::printf("confirmed recipes and log entries found as confirmed after the restarts: %d\n", checked);
  std::printf("killed while starting %d, between changes %d, during a change:", killedStarting,
              killedBetween);
  for (int kind = 0; kind < static_cast<int>(Kind::kCount); ++kind)
    std::printf(" %s %d,", kKindNames[kind], killedUnderWay[kind]);
  std::printf("\nleft behind by the kills:");
  if (leftBehind.empty()) std::printf(" nothing");
  for (const auto& [what, count] : leftBehind) std::printf(" %s %d,", what.c_str(), count);
  std::printf("\nindexes rebuilt at the restart: %d, in %d restarts\n", rebuilt, restartsRebuilding);
  std::printf("deletes cut by the kill after the recipe, before all its log entries: %d\n", entriesLeft);
  return 0;
}
