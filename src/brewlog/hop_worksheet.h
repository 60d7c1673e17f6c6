// The hop IBU worksheet: up to four hop additions of a batch (ounces, hop, alpha-acid
// rating, boil time) in the dialog "Hop IBU information", the bitterness they give,
// and the AAU line that offers the hop list's rating of its row's hop.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "framework/dialog.h"
#include "framework/input_line.h"
#include "text/str.h"

// One worksheet row as its fields hold it.
#pragma pack(push, 1)
struct THopIBU {
  Str<4> dbQtyHop;   // ounces, up to 2 decimals
  Str<15> dbNamHop;  // hop name
  Str<4> dbQtyAAU;   // alpha-acid rating, 1 decimal
  Str<2> dbTmeBoil;  // boil time in minutes
};
#pragma pack(pop)

// The worksheet's four rows, its transfer record.
using THopIBURec = std::array<THopIBU, 4>;

// The bitterness of one row in a batch of `volume` gallons (5 for none): FHopIBU of
// its ounces, rating and boil time as numbers, empty texts counting 0, so an empty
// row gives 0.
double HopRowIBU(double volume, const THopIBU& row);
// The sum over the four rows.
double HopRowsIBU(double volume, const THopIBURec& rows);

// The most IBU a log entry's "Hop IBUs" field holds.
inline constexpr double kMaxLogIBU = 999.0;

class THopAAULine : public TInputLine {
 public:
  // An AAU field on `bounds` for `maxLen` characters in worksheet row `hLine` (1 to
  // 4), empty or 0 to 25.9, checked when it is left; `nameLine` is the row's hop name
  // field.
  THopAAULine(const TRect& bounds, int maxLen, int hLine, TInputLine* nameLine);

  // The row of the line.
  int HLine;

  // Becoming selected while empty or 0: the hop list's rating of the row's hop, when
  // the list has one it can hold (above 0, at most 25.9), is put in first.
  void SetState(std::uint16_t flags, bool enable) override;

 private:
  TInputLine* nameLine_;
};

class THopDialog : public TDialog {
 public:
  // The dialog of HopIBUDialog; rows computed for a batch of `Volume` gallons.
  explicit THopDialog(const TRect& bounds);

  // The hop name fields, row by row.
  std::array<TInputLine*, 4> CHopName{};
  // The batch size the bitterness is worked out for.
  double Volume = 5.0;

  // cmOK: the fields' own checks, then the total, which must fit a log entry: a total
  // above 999.0 (rounded to one decimal) says "The total of N IBU is more than the 999
  // a log entry can hold." and keeps the dialog.
  bool Valid(std::uint16_t command) override;
};

// A new, not yet run worksheet: (11, 4)-(69, 18), "Hop IBU information", help context
// hcTHopIBUWS, the column headings, four rows of quantity (empty or 0 to 9.99, what the
// hop table can store), name with the hop pick list's button, AAU and boil time (empty
// or 0 to 99), OK (the default) and Cancel; the first quantity has the focus.
std::unique_ptr<THopDialog> HopIBUDialog();
