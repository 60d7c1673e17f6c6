/*
 * Assembles the sort choice from framework controls and hands ownership to the caller, without
 * reading or storing the order itself.
 */
#include "recipes/sort_order_dialog.h"

#include <string>
#include <vector>

#include "app/help_contexts.h"
#include "framework/button.h"
#include "framework/cluster.h"

std::unique_ptr<TDialog> RcpSortDialog() {
  auto dialog = std::make_unique<TDialog>(TRect(21, 7, 56, 13), "Quaf Recipe Sort Order");
  dialog->HelpCtx = hcOSort;
  dialog->Insert(std::make_unique<TRadioButtons>(TRect(2, 1, 22, 3),
                                                 std::vector<std::string>{"By Category", "By Recipe Name"}));
  dialog->Insert(std::make_unique<TButton>(TRect(24, 1, 34, 3), "OK", cmOK, bfDefault));
  dialog->Insert(std::make_unique<TButton>(TRect(24, 3, 34, 5), "Cancel", cmCancel, bfNormal));
  // Comes after the Insert calls so that the focus ends on the radio buttons, the first control
  // put in.
  dialog->SelectNext(false);
  return dialog;
}
