#include "db/open_quaf.h"

#include <string>
#include <vector>

#include "db/create_tables.h"
#include "db/data_files.h"
#include "db/key_makers.h"
#include "db/kit/dates.h"
#include "db/kit/files.h"
#include "db/kit/kit.h"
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
  void (*Create)();
  void (*Use)(const std::string& path);
  std::vector<IndexPlan> Indexes;
  void (*Prime)();
};

const std::vector<TablePlan>& Plans() {
  static const std::vector<TablePlan> plans = {
      {dbQUAFRCP,
       "QUAFRCP",
       true,
       CreateQUAFRCP,
       [](const std::string& path) { kit::Use(path, QUAFRCP); },
       {{"RCPID", " NOCACHE", "", RcpIDKey, 1}, {"RCPNAM", "", "", RcpNamKey, 2}},
       PrimeRecipes},
      {dbQUAFLOG,
       "QUAFLOG",
       true,
       CreateQUAFLOG,
       [](const std::string& path) { kit::Use(path, QUAFLOG); },
       {{"LOGID", " NOCACHE", "", LogIDKey, 1},
        {"RCPLID", " DESCENDING NOCACHE", " DESCENDING", RcpLIDKey, 2}},
       PrimeLog},
      {dbQUAFHOP,
       "QUAFHOP",
       false,
       CreateQUAFHOP,
       [](const std::string& path) { kit::Use(path, QUAFHOP); },
       {{"HOPLID", " DESCENDING NOCACHE", " DESCENDING", HOPLIDKey, 1},
        {"HOPNAM", " DESCENDING", " DESCENDING", HOPNamKey, 2}},
       PrimeHop},
      {dbQUAFTST,
       "QUAFTST",
       true,
       CreateQUAFTST,
       [](const std::string& path) { kit::Use(path, QUAFTST); },
       {{"TSTID", " NOCACHE", "", TSTKey, 1}},
       PrimeTst},
  };
  return plans;
}

// The table file of `plan`, created first when it is missing. False after a failure.
bool TableFileReady(const TablePlan& plan, std::string& path) {
  path = DataFilePath(std::string(plan.Name) + ".DBF");
  if (kit::FileExists(path)) return true;
  if (plan.HasMemo) {
    // CreateDbf would replace a memo file of the new table's name, which may hold
    // the only copy of texts whose table was lost; it is kept under another name.
    std::string memo = DataFilePath(std::string(plan.Name) + ".DBT");
    if (kit::FileExists(memo) && RenameAside(memo).empty()) return false;
  }
  plan.Create();
  path = QUAFPath + plan.Name + ".DBF";
  return kit::DBFError == 0;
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
  if (!FinishInterruptedLogConversion()) return;
  for (const TablePlan& plan : Plans()) {
    if (!OpenTable(plan, halting)) return;
  }
  kit::Set_Century_On();
}

void CloseQUAF() {
  kit::CloseDatabases();
}
