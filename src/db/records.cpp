/*
 * Defines the shared record buffers and, for each record type, the list of members that kit::Use
 * works with. The BindingOf overloads are chosen by the type of their argument alone and never
 * read its contents.
 */
#include "db/records.h"

QUAFRCP_Record QUAFRCP;
QUAFLOG_Record QUAFLOG;
QUAFHOP_Record QUAFHOP;
QUAFTST_Record QUAFTST;

const kit::RecordBinding& BindingOf(const QUAFRCP_Record&) {
  using R = QUAFRCP_Record;
  // Built on the first call and shared by later ones. The member pointers carry no field names, so
  // their order matters; Deleted is left out because it is not one of the table's fields.
  static const kit::RecordBinding binding =
      kit::BindRecord<R>(&R::_ID_RCP, &R::_NAM_RCP, &R::_CAT_RCP, &R::_QTY_RCP, &R::_TME_AGE_WK,
                         &R::_TXT_METHOD, &R::_AVG_SG, &R::_AVG_FG, &R::_TXT_RCP);
  return binding;
}

const kit::RecordBinding& BindingOf(const QUAFLOG_Record&) {
  using R = QUAFLOG_Record;
  static const kit::RecordBinding binding =
      kit::BindRecord<R>(&R::_ID_LOG, &R::_ID_RCP, &R::_DTE_ST, &R::_ST_GRAV, &R::_DTE_END, &R::_END_GRAV,
                         &R::_QTY_HOP_IB, &R::_TXT_LOG);
  return binding;
}

const kit::RecordBinding& BindingOf(const QUAFHOP_Record&) {
  using R = QUAFHOP_Record;
  static const kit::RecordBinding binding =
      kit::BindRecord<R>(&R::_ID_LOG, &R::_NAM_HOP, &R::_QTY_AAU, &R::_QTY_OZ, &R::_TME_BOIL);
  return binding;
}

const kit::RecordBinding& BindingOf(const QUAFTST_Record&) {
  using R = QUAFTST_Record;
  static const kit::RecordBinding binding =
      kit::BindRecord<R>(&R::_ID_LOG, &R::_NUM_TASTE, &R::_NAM_JUDGE, &R::_DTE_TASTE, &R::_CDE_CLAR,
                         &R::_CDE_HEAD, &R::_CDE_AROMA, &R::_CDE_BAL, &R::_CDE_AFTER, &R::_CDE_BUBBLE,
                         &R::_CDE_BODY, &R::_CDE_DRINK, &R::_TXT_NOTES);
  return binding;
}
