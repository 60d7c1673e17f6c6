// The crash test: a child process appends, replaces, deletes and packs recipes (with
// their texts and both recipe indexes) at random, and appends runs of them in bursts
// that hold their appends, as an import does, announcing each operation before it
// starts and confirming it when it returns; the parent kills it at a random moment,
// then opens the table as the program's start-up does and checks that it opens, that
// table and memo file match, that every confirmed record is there as confirmed (only
// the operation under way may or may not have happened), and that every index that
// opens without a rebuild agrees with the table. The files carry over from trial to
// trial. Prints the figures; exits with 1 on the first fault.
//   usage: crash_bench [TRIALS]   (default 200)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_support.h"
#include "db/create_tables.h"
#include "db/kit/dates.h"
#include "db/kit/dbf_header.h"
#include "db/kit/kit.h"
#include "db/kit/pack_swap.h"
#include "db/kit/record_journal.h"
#include "db/kit/strings.h"
#include "db/quaf_path.h"
#include "db/records.h"
#include "quaf_indexes_support.h"

namespace {

enum Op : std::uint8_t { kOpen, kAppend, kReplace, kDelete, kPack, kBurst, kOpCount };
constexpr const char* kOpNames[kOpCount] = {"opening", "Append", "Replace", "DeleteRec", "Pack", "a burst"};

// One announcement (Done false) or confirmation (Done true) from the child. A burst
// appends the recipes Id to Id + Version - 1.
struct Message {
  std::uint8_t Done = 0;
  std::uint8_t Operation = kOpen;
  std::int32_t Id = 0;
  std::int32_t Version = 0;
};

constexpr int kMostLiveRecipes = 1500;
constexpr std::size_t kRecipeRecordLength = 112;  // QUAFRCP.DBF
constexpr int kLongestRunMs = 40;
// A burst holds this much of each file before writing it, so that it writes several
// batches; it appends up to kLongestBurst recipes.
constexpr std::size_t kBurstHeldBytes = 16 << 10;
constexpr int kLongestBurst = 200;

std::string NameOf(int id, int version) {
  return "Crash recipe " + std::to_string(id) + " v" + std::to_string(version);
}

std::vector<std::string> TextOf(int id, int version) {
  std::vector<std::string> lines(static_cast<std::size_t>(1 + (id * 7 + version * 3) % 40));
  for (std::size_t i = 0; i < lines.size(); ++i)
    lines[i] =
        "recipe " + std::to_string(id) + " version " + std::to_string(version) + " line " + std::to_string(i);
  return lines;
}

// What a stored recipe is: its version and deletion mark.
struct Stored {
  int Version = 0;
  bool Deleted = false;
  bool operator==(const Stored&) const = default;
};
using Model = std::map<int, Stored>;

// How opening the indexes went: the number rebuilt, by the error of the failed open.
struct IndexOpening {
  std::map<int, int> RebuiltByError;
};

// Opens the recipe table in work area 1 with both indexes as the start-up does (an
// index that does not open is rebuilt) and returns how that went. Halting off.
bool OpenRecipes(IndexOpening& opening, std::string& fault) {
  kit::Select(dbQUAFRCP);
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  if (kit::DBFError != 0) {
    fault = "the table does not open: " + kit::DBFErrorMessage();
    return false;
  }
  for (const QuafIndex& index : kQuafIndexes) {
    if (index.Area != dbQUAFRCP) continue;
    kit::Set_Index_To(QUAFPath + index.OpenSpec, index.Key, index.Order);
    if (kit::DBFError == 0) continue;
    ++opening.RebuiltByError[kit::DBFError];
    kit::MakeIndex(index.Key, QUAFPath + index.BuildSpec);
    kit::Set_Index_To(QUAFPath + index.OpenSpec, index.Key, index.Order);
    if (kit::DBFError != 0) {
      fault = std::string("a rebuilt index does not open: ") + kit::DBFErrorMessage();
      return false;
    }
  }
  return true;
}

bool FindRecipe(int id) {
  kit::Set_Order_To(1);
  kit::Find(kit::SInteger(id, 5));
  return kit::Found;
}

// Identifiers in the table (deleted records included) and the next one to take: one
// above the highest, or once that is 99999 (ID_RCP has five digits) the lowest free.
class Identifiers {
 public:
  void Add(int id) { taken_.insert(id); }
  void Remove(int id) { taken_.erase(id); }
  int Next() const {
    int highest = taken_.empty() ? 0 : *taken_.rbegin();
    if (highest < 99999) return highest + 1;
    int id = 1;
    while (taken_.count(id)) ++id;
    return id;
  }
  // Whether `count` identifiers from `first` on are free and have five digits.
  bool FreeRun(int first, int count) const {
    auto next = taken_.lower_bound(first);
    return first + count - 1 <= 99999 && (next == taken_.end() || *next >= first + count);
  }

 private:
  std::set<int> taken_;
};

void WriteText(int id, int version) {
  kit::MemoText text;
  kit::AssignMemo(text, QUAFRCP._TXT_RCP);
  text.Rewrite();
  for (const std::string& line : TextOf(id, version)) text.WriteLn(line);
  text.Close();
}

void AppendRecipe(int id) {
  kit::ClearRecord();
  QUAFRCP._ID_RCP = id;
  QUAFRCP._NAM_RCP = NameOf(id, 0);
  WriteText(id, 0);
  kit::Append();
}

// The child: random operations until it is killed. Any kit error ends it with 3.
int RunChild(unsigned seed, int pipe) {
  auto say = [pipe](bool done, Op op, int id, int version) {
    Message message{static_cast<std::uint8_t>(done), op, id, version};
    if (::write(pipe, &message, sizeof message) != sizeof message) ::_exit(4);
  };
  try {
    say(false, kOpen, 0, 0);
    kit::Set_AutoHalt_Off();
    IndexOpening opening;
    std::string fault;
    if (!OpenRecipes(opening, fault)) return 3;
    kit::Set_AutoHalt_On();
    // The recipes there are (the placeholder aside), read by their names.
    std::vector<std::pair<int, int>> live;  // id, version
    std::vector<int> deleted;               // removed from `taken` by the next pack
    Identifiers taken;
    for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
      kit::Go(n);
      int id = QUAFRCP._ID_RCP, version = 0;
      if (id == 0) continue;
      std::sscanf(QUAFRCP._NAM_RCP.Data(), "Crash recipe %*d v%d", &version);
      taken.Add(id);
      if (QUAFRCP.Deleted) {
        deleted.push_back(id);
      } else {
        live.emplace_back(id, version);
      }
    }
    say(true, kOpen, 0, 0);
    std::mt19937 random(seed);
    kit::BurstHeldBytes = kBurstHeldBytes;
    for (;;) {
      int roll = static_cast<int>(random() % 1000);
      bool full = live.size() >= kMostLiveRecipes;
      // Few and short bursts while the table is full, so that the deletions keep up.
      const int first = taken.Next(), count = 1 + static_cast<int>(random() % (full ? 20 : kLongestBurst));
      if (roll >= 2 && roll < (full ? 4 : 30) && taken.FreeRun(first, count)) {
        // Identifiers that follow each other, so that the announcement names them all;
        // now and then a search in the middle, which writes what the burst holds.
        say(false, kBurst, first, count);
        kit::IndexBurst burst(kit::IndexBurst::Appends::kHeld);
        for (int id = first; id < first + count; ++id) {
          taken.Add(id);
          AppendRecipe(id);
          live.emplace_back(id, 0);
          if (random() % 16 == 0 &&
              !FindRecipe(first + static_cast<int>(random() % static_cast<unsigned>(id - first + 1))))
            return 5;
        }
        burst.End();
        say(true, kBurst, first, count);
      } else if (roll < 2) {
        say(false, kPack, 0, 0);
        kit::Pack();
        for (int id : deleted) taken.Remove(id);
        deleted.clear();
        say(true, kPack, 0, 0);
      } else if (live.empty() || roll < (full ? 200 : 500)) {
        int id = taken.Next();
        taken.Add(id);
        say(false, kAppend, id, 0);
        AppendRecipe(id);
        live.emplace_back(id, 0);
        say(true, kAppend, id, 0);
      } else {
        std::size_t pick = random() % live.size();
        auto [id, version] = live[pick];
        if (roll < (full ? 600 : 850)) {
          say(false, kReplace, id, version + 1);
          if (!FindRecipe(id)) return 5;
          QUAFRCP._NAM_RCP = NameOf(id, version + 1);
          WriteText(id, version + 1);
          kit::Replace();
          live[pick].second = version + 1;
          say(true, kReplace, id, version + 1);
        } else {
          say(false, kDelete, id, version);
          if (!FindRecipe(id)) return 5;
          kit::DeleteRec();
          deleted.push_back(id);
          live[pick] = live.back();
          live.pop_back();
          say(true, kDelete, id, version);
        }
      }
    }
  } catch (const kit::FatalError& error) {
    std::fprintf(stderr, "child: error %d: %s\n", error.Number(), error.what());
    return 3;
  }
}

// The table as it is after a kill, read through the kit: every recipe with its
// version and mark, each record's text checked against its version, and both index
// orders walked. Empty when sound, else what is wrong.
std::string ReadBack(Model& actual, bool indexesRebuilt) {
  for (std::int32_t n = 1; n <= kit::RecCount(); ++n) {
    kit::Go(n);
    int id = QUAFRCP._ID_RCP, version = -1;
    if (id == 0) continue;
    if (std::sscanf(QUAFRCP._NAM_RCP.Data(), "Crash recipe %*d v%d", &version) != 1 ||
        kit::Trim(QUAFRCP._NAM_RCP.View()) != NameOf(id, version))
      return "record " + std::to_string(n) + " has a damaged name";
    if (actual.count(id)) return "recipe " + std::to_string(id) + " is there twice";
    actual[id] = {version, QUAFRCP.Deleted};
    kit::MemoText text;
    kit::AssignMemo(text, QUAFRCP._TXT_RCP);
    text.Reset();
    std::vector<std::string> lines;
    for (std::string line; text.ReadLn(line);) lines.push_back(line);
    if (kit::DBFError != 0 || lines != TextOf(id, version))
      return "the text of recipe " + std::to_string(id) + " does not match its record";
  }
  // Every index that opened (rebuilt or not) must hold every record in key order.
  for (int order : {1, 2}) {
    kit::Set_Order_To(order);
    std::string previous;
    std::int32_t entries = 0;
    for (kit::GoTop(); !kit::dEOF(); kit::Skip(1), ++entries) {
      std::string key = order == 1 ? RcpIDKey() : RcpNamKey();
      if (key < previous) return "index order " + std::to_string(order) + " is out of order";
      previous = key;
    }
    if (entries != kit::RecCount())
      return "index order " + std::to_string(order) + (indexesRebuilt ? " (rebuilt)" : "") +
             " misses records";
    for (const auto& [id, stored] : actual) {
      if (order == 1 && !FindRecipe(id))
        return "recipe " + std::to_string(id) + " is not found by identifier";
      if (order == 2) {
        kit::Find(NameOf(id, stored.Version));
        if (!kit::Found || QUAFRCP._ID_RCP != id)
          return "recipe " + std::to_string(id) + " is not found by name";
      }
    }
  }
  return {};
}

// Whether `actual` is `model` with the operation under way (null: none) done or not.
std::string Compare(const Model& model, const Message* underWay, const Model& actual) {
  for (const auto& [id, expected] : model) {
    auto found = actual.find(id);
    bool underWayHere = underWay && underWay->Id == id;
    if (found == actual.end()) {
      if (expected.Deleted && underWay && underWay->Operation == kPack) continue;
      return "confirmed recipe " + std::to_string(id) + " is missing";
    }
    const Stored& got = found->second;
    if (got == expected) continue;
    if (underWayHere && underWay->Operation == kReplace && got == Stored{underWay->Version, expected.Deleted})
      continue;
    if (underWayHere && underWay->Operation == kDelete && got == Stored{expected.Version, true}) continue;
    return "recipe " + std::to_string(id) + " is v" + std::to_string(got.Version) +
           (got.Deleted ? " deleted" : "") + " instead of v" + std::to_string(expected.Version) +
           (expected.Deleted ? " deleted" : "");
  }
  // Of a burst cut short, its first recipes may be there, none after one missing.
  bool burstGap = false;
  if (underWay && underWay->Operation == kBurst) {
    for (int id = underWay->Id; id < underWay->Id + underWay->Version; ++id) {
      const bool there = actual.count(id) > 0 && !model.count(id);
      if (there && burstGap) return "recipe " + std::to_string(id) + " of the burst follows one missing";
      burstGap = burstGap || !there;
    }
  }
  for (const auto& [id, got] : actual) {
    if (model.count(id)) continue;
    if (underWay && underWay->Operation == kAppend && underWay->Id == id && got == Stored{0, false}) continue;
    if (underWay && underWay->Operation == kBurst && id >= underWay->Id &&
        id < underWay->Id + underWay->Version && got == Stored{0, false})
      continue;
    return "recipe " + std::to_string(id) + " appeared unconfirmed";
  }
  return {};
}

// Whether the table's header marks a batch of appends under way (a kill during one).
bool AppendsUnderWay(const std::string& table) {
  std::ifstream file(table, std::ios::binary);
  char header[kit::kHeaderFixedSize] = {};
  return file.read(header, sizeof header) && header[kit::kAppendsMarkOffset] != 0;
}

// Applies a confirmed operation to the model.
void Apply(const Message& message, Model& model) {
  switch (message.Operation) {
    case kAppend:
      model[message.Id] = {0, false};
      break;
    case kReplace:
      model[message.Id].Version = message.Version;
      break;
    case kDelete:
      model[message.Id].Deleted = true;
      break;
    case kPack:
      std::erase_if(model, [](const auto& entry) { return entry.second.Deleted; });
      break;
    case kBurst:
      for (int id = message.Id; id < message.Id + message.Version; ++id) model[id] = {0, false};
      break;
    default:
      break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
  ScratchDirectory directory("quaf_crash_bench");
  QUAFPath = directory.Prefix();
  kit::Set_Century_On();
  CreateQUAFRCP();
  kit::Select(dbQUAFRCP);
  kit::Use(QUAFPath + "QUAFRCP", QUAFRCP);
  kit::ClearRecord();
  kit::Append();  // the placeholder
  kit::CloseDatabases();

  std::mt19937 random(1993);
  Model model;
  int killedDuring[kOpCount] = {}, killedBetween = 0, swapsFinished = 0, overwritesFinished = 0;
  int appendsCutOff = 0;
  long long confirmed = 0;
  std::map<int, int> rebuiltByError;
  auto start = BenchClock::now();
  for (int trial = 1; trial <= trials; ++trial) {
    int pipe[2];
    if (::pipe(pipe) != 0) return 2;
    pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      ::_exit(RunChild(static_cast<unsigned>(random()), pipe[1]));
    }
    ::close(pipe[1]);
    ::usleep(static_cast<useconds_t>(random() % (kLongestRunMs * 1000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    Message last;
    bool busy = false;  // `last` announced an operation that was not confirmed
    for (Message message; ::read(pipe[0], &message, sizeof message) == sizeof message;) {
      if (message.Done) {
        Apply(message, model);
        ++confirmed;
      }
      busy = !message.Done;
      last = message;
    }
    const Message* underWay = busy ? &last : nullptr;
    ::close(pipe[0]);
    if (!WIFSIGNALED(status)) {
      std::printf("trial %d: the child ended by itself (status %d)\n", trial, status);
      return 1;
    }
    underWay ? ++killedDuring[underWay->Operation] : ++killedBetween;

    const std::string table = QUAFPath + "QUAFRCP.DBF";
    swapsFinished += std::filesystem::exists(kit::PackFilesOf(table).Marker) ? 1 : 0;
    std::int32_t pendingRecord;
    std::string pendingBytes;
    overwritesFinished +=
        kit::RecordJournal::Pending(table, kRecipeRecordLength, pendingRecord, pendingBytes);
    appendsCutOff += AppendsUnderWay(table) ? 1 : 0;
    kit::Set_AutoHalt_Off();
    IndexOpening opening;
    std::string fault;
    Model actual;
    if (OpenRecipes(opening, fault)) fault = ReadBack(actual, !opening.RebuiltByError.empty());
    if (fault.empty()) fault = Compare(model, underWay, actual);
    kit::CloseDatabases();
    kit::Set_AutoHalt_On();
    if (!fault.empty()) {
      std::printf("trial %d, killed during %s: %s\n", trial,
                  underWay ? kOpNames[underWay->Operation] : "nothing", fault.c_str());
      return 1;
    }
    for (const auto& [error, count] : opening.RebuiltByError) rebuiltByError[error] += count;
    model = actual;
  }
  std::printf("%d trials in %.1f s, %lld confirmed operations, %zu recipes at the end: no fault\n", trials,
              MillisecondsSince(start) / 1000, confirmed, model.size());
  std::printf("killed during:");
  for (int op = 0; op < kOpCount; ++op) std::printf(" %s %d,", kOpNames[op], killedDuring[op]);
  std::printf(" between operations %d\n", killedBetween);
  std::printf(
      "interrupted pack swaps finished at open: %d; record overwrites written again: %d; batches of appends "
      "cut short at open: %d\n",
      swapsFinished, overwritesFinished, appendsCutOff);
  std::printf("indexes rebuilt at open:");
  for (const auto& [error, count] : rebuiltByError) std::printf(" %d after error %d,", count, error);
  std::printf("\n");
  return 0;
}
