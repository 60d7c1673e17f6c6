// Memo text access through the work areas: binding a text stream to a memo member
// and copying a text between the memo files of two work areas (declared in kit.h).
#include <string>

#include "db/kit/kit.h"
#include "db/kit/work_area.h"

namespace kit {

void AssignMemo(MemoText& text, MemoRef& memo) {
  ClearError();
  int areaNumber = CurrentAreaNumber();
  text.Bind([areaNumber] { return Area(areaNumber).Memo(); }, [areaNumber] { return Area(areaNumber).RecNo; },
            &memo);
}

std::int32_t CopyMemoFrom(int area, std::int32_t block) {
  ClearError();
  WorkArea* target = CurrentAreaInUse("CopyMemoFrom");
  if (!target) return 0;
  if (area < 1 || area > kWorkAreaCount) {
    Fail(kErrArgument, "Invalid workarea selected = [CopyMemoFrom(" + std::to_string(area) + ")]");
    return 0;
  }
  MemoFile* source = Area(area).Memo();
  if (!target->Memo() || !source) {
    Fail(kErrNoMemoField, "No Memo Field [CopyMemoFrom(" + std::to_string(area) + ")]");
    return 0;
  }
  return target->Memo()->CopyFrom(*source, block);
}

}  // namespace kit
