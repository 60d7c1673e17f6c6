// QUAF's four record buffers: the record types of the recipe, log, hop and tasting
// tables, their field bindings, the program-wide buffers and their work areas.
#pragma once

#include <cstdint>

#include "db/kit/field_types.h"
#include "db/kit/record_binding.h"
#include "text/str.h"

// The work area of each table.
inline constexpr int dbQUAFRCP = 1;
inline constexpr int dbQUAFLOG = 2;
inline constexpr int dbQUAFHOP = 3;
inline constexpr int dbQUAFTST = 4;

// The index orders by name: recipes by identifier and by name, log entries by
// identifier and by recipe and start date, the hop table by log entry and name
// (where the hop list is looked up), tastings by log entry and number.
inline constexpr int ixRCPID = 1;
inline constexpr int ixRCPNAM = 2;
inline constexpr int ixLOGID = 1;
inline constexpr int ixRCPLID = 2;
inline constexpr int ixNAMID = 2;
inline constexpr int ixTSTID = 1;

// A recipe (QUAFRCP.DBF).
struct QUAFRCP_Record {
  bool Deleted = false;
  std::int32_t _ID_RCP = 0;      // recipe identifier
  Str<50> _NAM_RCP;              // recipe name
  Str<15> _CAT_RCP;              // beer category
  double _QTY_RCP = 0;           // batch size in gallons
  std::int32_t _TME_AGE_WK = 0;  // ageing time in weeks
  Str<15> _TXT_METHOD;           // brewing method
  double _AVG_SG = 0;            // expected starting gravity
  double _AVG_FG = 0;            // expected finishing gravity
  kit::MemoRef _TXT_RCP;         // recipe text
};

// A brew log entry, one batch brewed from a recipe (QUAFLOG.DBF).
struct QUAFLOG_Record {
  bool Deleted = false;
  std::int32_t _ID_LOG = 0;  // log entry identifier
  std::int32_t _ID_RCP = 0;  // recipe brewed
  kit::DateText _DTE_ST;     // date started
  double _ST_GRAV = 0;       // measured starting gravity
  kit::DateText _DTE_END;    // date bottled
  double _END_GRAV = 0;      // measured finishing gravity
  double _QTY_HOP_IB = 0;    // hop bitterness in IBU
  kit::MemoRef _TXT_LOG;     // log notes
};

// A hop addition of a log entry, or (with _ID_LOG 0) an entry of the hop list
// (QUAFHOP.DBF).
struct QUAFHOP_Record {
  bool Deleted = false;
  std::int32_t _ID_LOG = 0;    // log entry, 0 for the hop list
  Str<15> _NAM_HOP;            // hop variety
  double _QTY_AAU = 0;         // alpha acid rating
  double _QTY_OZ = 0;          // quantity in ounces
  std::int32_t _TME_BOIL = 0;  // boil time in minutes
};

// A tasting (judging sheet) of a log entry (QUAFTST.DBF).
struct QUAFTST_Record {
  bool Deleted = false;
  std::int32_t _ID_LOG = 0;      // log entry tasted
  std::int32_t _NUM_TASTE = 0;   // tasting number within the log entry
  Str<25> _NAM_JUDGE;            // judge
  kit::DateText _DTE_TASTE;      // tasting date
  std::int32_t _CDE_CLAR = 0;    // clarity, 1-4
  std::int32_t _CDE_HEAD = 0;    // head retention, 1-3
  std::int32_t _CDE_AROMA = 0;   // aroma and bouquet, 1-8
  std::int32_t _CDE_BAL = 0;     // balance, 1-10
  std::int32_t _CDE_AFTER = 0;   // aftertaste, 1-5
  std::int32_t _CDE_BUBBLE = 0;  // carbonation, 1-5
  std::int32_t _CDE_BODY = 0;    // body, 1-5
  std::int32_t _CDE_DRINK = 0;   // drinkability, 1-10
  kit::MemoRef _TXT_NOTES;       // judge's comments
};

// The bindings of the record types to their tables' fields, for kit::Use.
const kit::RecordBinding& BindingOf(const QUAFRCP_Record&);
const kit::RecordBinding& BindingOf(const QUAFLOG_Record&);
const kit::RecordBinding& BindingOf(const QUAFHOP_Record&);
const kit::RecordBinding& BindingOf(const QUAFTST_Record&);

// The program-wide record buffers: each holds the current record of its table.
extern QUAFRCP_Record QUAFRCP;
extern QUAFLOG_Record QUAFLOG;
extern QUAFHOP_Record QUAFHOP;
extern QUAFTST_Record QUAFTST;
