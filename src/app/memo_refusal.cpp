/*
 * Joins a subject and the kit's account of a failed memo check into one sentence for an error box.
 */
#include "app/memo_refusal.h"

#include "framework/message_box.h"

std::string MemoRefusalText(std::string_view subject, const kit::MemoTextCheck& check) {
  return std::string(subject) + " cannot be saved: " + kit::DescribeMemoTextCheck(check);
}

void ShowMemoRefusal(std::string_view subject, const kit::MemoTextCheck& check) {
  MessageBox(MemoRefusalText(subject, check), mfError | mfOKButton);
}
