#include "db/open_quaf.h"

#include <string>
#include <vector>

#include "db/create_tables.h"
#include "db/data_files.h"
#include "db/key_makers.h"
#include "db/kit/dates.h"
#include "db/kit/errors.h"
#include "db/kit/file_io.h"
#include "db/kit/file_names.h"
#include "db/kit/kit.h"
#include "db/kit/memo_create.h"
#include "db/log_conversion.h"
#include "db/placeholders.h"
#include "db/quaf_path.h"
#include "db/records.h"

namespace {

using KeyMakerFunction = std::string (*)();

struct IndexPlan {
  const char* Name;            // file name without ".IND"
  const char* OpenOptions;     // option words when opened
  const char* RebuildOptions;  // the same without NOCACHE, for MakeIndex
  KeyMakerFunction KeyMaker;
  int Order;
};

struct TablePlan {
  int Area;
  const char* Name;  // file name without ".DBF"
  bool HasMemo;
  void (*Create)(const std::string& fileName);
  void (*Use)(const std::string& path);
  std::vector<IndexPlan> Indexes;
  void (*Prime)();
};

const std::vector<TablePlan>& Plans() {
  static const std::vector<TablePlan> plans = {
      {dbQUAFRCP,
       "QUAFRCP",
       true,
       CreateRecipeTable,
       [](const std::string& path) { kit::Use(path, QUAFRCP); },
       {{"RCPID", " NOCACHE", "", RcpIDKey, 1}, {"RCPNAM", "", "", RcpNamKey, 2}},
       PrimeRecipes},
      {dbQUAFLOG,
       "QUAFLOG",
       true,
       CreateLogTable,
       [](const std::string& path) { kit::Use(path, QUAFLOG); },
       {{"LOGID", " NOCACHE", "", LogIDKey, 1},
        {"RCPLID", " DESCENDING NOCACHE", " DESCENDING", RcpLIDKey, 2}},
       PrimeLog},
      {dbQUAFHOP,
       "QUAFHOP",
       false,
       CreateHopTable,
       [](const std::string& path) { kit::Use(path, QUAFHOP); },
       {{"HOPLID", " DESCENDING NOCACHE", " DESCENDING", HOPLIDKey, 1},
        {"HOPNAM", " DESCENDING", " DESCENDING", HOPNamKey, 2}},
       PrimeHop},
      {dbQUAFTST,
       "QUAFTST",
       true,
       CreateTastingTable,
       [](const std::string& path) { kit::Use(path, QUAFTST); },
       {{"TSTID", " NOCACHE", "", TSTKey, 1}},
       PrimeTst},
  };
  return plans;
}

constexpr DataFileKind kTableKind{"a table", kit::kErrNotDbase};
constexpr DataFileKind kMemoKind{"a memo file", kit::kErrMemoFile};
constexpr DataFileKind kIndexKind{"an index", kit::kErrIndexFile};

std::string TableName(const TablePlan& plan) {
  return std::string(plan.Name) + ".DBF";
}
std::string MemoName(const TablePlan& plan) {
  return std::string(plan.Name) + ".DBT";
}

// Whether every data file name of `plan` (table, memo file, indexes) is missing or a
// file that can be used. Fails under the kit's error rule, naming the file, before
// anything is changed. (A memo file missing beside its table is for Use to report,
// after the table itself.)
bool DataFilesUsable(const TablePlan& plan) {
  bool present = false;
  if (!ExamineDataFile(DataFilePath(TableName(plan)), kTableKind, present)) return false;
  if (plan.HasMemo && !ExamineDataFile(DataFilePath(MemoName(plan)), kMemoKind, present)) return false;
  for (const IndexPlan& index : plan.Indexes) {
    if (!ExamineDataFile(DataFilePath(std::string(index.Name) + ".IND"), kIndexKind, present)) return false;
  }
  return true;
}

// Removes the files of a table being created unless they were put in place, so that a
// creation cut short (a full disk) leaves nothing a later start could take for data.
class TableUnderConstruction {
 public:
  explicit TableUnderConstruction(const TablePlan& plan)
      : table_(QUAFPath + plan.Name + ".NEW.DBF"), memo_(kit::MemoFileName(table_)) {
    Remove();
  }
  ~TableUnderConstruction() {
    if (!placed_) Remove();
  }
  TableUnderConstruction(const TableUnderConstruction&) = delete;
  TableUnderConstruction& operator=(const TableUnderConstruction&) = delete;

  const std::string& Table() const { return table_; }
  const std::string& Memo() const { return memo_; }
  void Placed() { placed_ = true; }

 private:
  void Remove() {
    kit::RemoveFile(table_);
    kit::RemoveFile(memo_);
  }
  std::string table_;
  std::string memo_;
  bool placed_ = false;
};

// Makes way for a new memo file where the memo file `memo` is: one that never held a
// text is removed, any other is kept under another name. Fails under the error rule.
bool MakeWayForMemo(const std::string& memo) {
  if (!kit::IsNewMemoFile(memo)) return !RenameAside(memo).empty();
  if (kit::RemoveFile(memo)) return true;
  kit::FailErrno("Unable to remove the empty memo file " + memo);
  return false;
}

// Creates the missing table of `plan` (and its memo file) under temporary names and
// puts them in place once both are complete. A memo file already there under the new
// one's name may hold the only copy of the texts of a lost table, so it is kept under
// another name first (MakeWayForMemo). Failures follow the kit's error rule.
bool CreateMissingTable(const TablePlan& plan) {
  TableUnderConstruction created(plan);
  plan.Create(created.Table());
  if (kit::DBFError != 0) return false;
  if (plan.HasMemo) {
    std::string memo = DataFilePath(MemoName(plan));
    if (NameTaken(memo) && !MakeWayForMemo(memo)) return false;
    if (!kit::RenameFile(created.Memo(), QUAFPath + MemoName(plan))) {
      kit::FailErrno("Unable to put the new memo file " + QUAFPath + MemoName(plan) + " in place");
      return false;
    }
  }
  std::string table = QUAFPath + TableName(plan);
  if (!kit::RenameFile(created.Table(), table)) {
    kit::FailErrno("Unable to put the new table " + table + " in place");
    return false;
  }
  created.Placed();
  if (kit::SyncDirectoryOf(table)) return true;
  kit::FailErrno("Unable to flush the directory of " + table);
  return false;
}

// The table file of `plan`, created first when it is missing. False after a failure.
bool TableFileReady(const TablePlan& plan, std::string& path) {
  path = DataFilePath(TableName(plan));
  if (NameTaken(path)) return true;
  if (!CreateMissingTable(plan)) return false;
  path = QUAFPath + TableName(plan);
  return true;
}

// The index rule, with fatal halting off: open; when that fails, rebuild and open
// once more. A second failure is reported under the caller's halting setting.
bool OpenIndex(const IndexPlan& index, bool halting) {
  std::string file = DataFilePath(std::string(index.Name) + ".IND");
  std::string openSpec = file + index.OpenOptions;
  kit::Set_AutoHalt_Off();
  kit::Set_Index_To(openSpec, index.KeyMaker, index.Order);
  if (kit::DBFError != 0) {
    kit::MakeIndex(index.KeyMaker, file + index.RebuildOptions);
    if (kit::DBFError == 0) kit::Set_Index_To(openSpec, index.KeyMaker, index.Order);
  }
  if (halting) kit::Set_AutoHalt_On();
  if (kit::DBFError == 0) return true;
  int number = kit::DBFError;
  std::string reason = kit::DBFErrorMessage();
  kit::Fail(number, "Index " + file + " cannot be used, even rebuilt from its table: " + reason);
  return false;
}

bool OpenTable(const TablePlan& plan, bool halting) {
  kit::Select(plan.Area);
  std::string path;
  if (!TableFileReady(plan, path)) return false;
  plan.Use(path);
  if (kit::DBFError != 0) return false;
  for (const IndexPlan& index : plan.Indexes) {
    if (!OpenIndex(index, halting)) return false;
  }
  kit::Set_Deleted_On();
  if (kit::RecCount() == 0) plan.Prime();
  if (kit::DBFError != 0) return false;
  kit::GoTop();
  return kit::DBFError == 0;
}

}  // namespace

void InitQUAFDatabase() {
  QUAFPath = GetQUAFPath();
  kit::Set_Century_On();
}

void OpenQUAF() {
  bool halting = kit::AutoHaltOn();
  kit::ClearError();
  for (const TablePlan& plan : Plans()) {
    if (!DataFilesUsable(plan)) return;
  }
  if (!FinishInterruptedLogConversion()) return;
  for (const TablePlan& plan : Plans()) {
    if (!OpenTable(plan, halting)) return;
  }
  kit::Set_Century_On();
}

void CloseQUAF() {
  kit::CloseDatabases();
}
