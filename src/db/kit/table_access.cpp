// Work area selection, opening and closing tables, and the deleted-record setting
// (declared in kit.h).
#include <string>

#include "db/kit/file_names.h"
#include "db/kit/kit.h"
#include "db/kit/strings.h"
#include "db/kit/work_area.h"

namespace kit {

void Select(int area) {
  ClearError();
  if (area == 0) {
    for (int n = 1; n <= kWorkAreaCount; ++n) {
      if (!Area(n).InUse()) return MakeCurrent(n);
    }
    return Fail(kErrArgument, "No free workarea [Select(0)]");
  }
  if (area < 1 || area > kWorkAreaCount)
    return Fail(kErrArgument, "Invalid workarea selected = [Select(" + std::to_string(area) + ")]");
  MakeCurrent(area);
}

void SelectAlias(std::string_view alias) {
  ClearError();
  std::string wanted = Upper(Ltrim(Trim(alias)));
  for (int n = 1; n <= kWorkAreaCount; ++n) {
    if (Area(n).InUse() && Area(n).Alias() == wanted) return MakeCurrent(n);
  }
  Fail(kErrArgument, "Invalid alias = [SelectAlias(" + std::string(alias) + ")]");
}

void Use(std::string_view name, void* buffer, const RecordBinding& binding) {
  ClearError();
  CurrentArea().Open(TableFileName(name), buffer, binding);
}

void CloseDatabases() {
  ClearError();
  // Every area is closed even when one header cannot be written; the first failure
  // is the one reported.
  int firstError = 0;
  std::string firstMessage;
  bool halting = AutoHaltOn();
  Set_AutoHalt_Off();
  for (int n = 1; n <= kWorkAreaCount; ++n) {
    if (!Area(n).Close() && firstError == 0) {
      firstError = DBFError;
      firstMessage = DBFErrorMessage();
    }
  }
  if (halting) Set_AutoHalt_On();
  ClearError();
  if (firstError != 0) Fail(firstError, firstMessage);
}

void FlushDatabases() {
  ClearError();
  for (int n = 1; n <= kWorkAreaCount; ++n) {
    if (!Area(n).Table().WriteHeader()) return;
  }
}

void Set_Deleted_On() {
  SetDeletedHidden(true);
}

void Set_Deleted_Off() {
  SetDeletedHidden(false);
}

}  // namespace kit
