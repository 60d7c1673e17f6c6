#include "framework/static_text.h"

#include "framework/draw_buffer.h"

namespace {

constexpr char kCentre = 3;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

void TStaticText::Draw() {
  DrawText(MapColor(1));
}

const TPalette& TStaticText::GetPalette() const {
  return kStaticTextPalette;
}

std::string TStaticText::GetText() const {
  return Text;
}

namespace {

// One row of a laid-out text: where its shown characters start and how many there are.
struct TextRow {
  std::size_t Start = 0;
  std::size_t Shown = 0;
  bool Centred = false;
};

// Lays out the row that starts at `position` in `text` (DrawText's rules) and moves
// `position` to the start of the next one; `centred` carries over the rows.
TextRow NextRow(std::string_view text, std::size_t width, std::size_t& position, bool& centred) {
  const std::size_t length = text.size();
  if (text[position] == kCentre) {
    centred = true;
    ++position;
  }
  TextRow row;
  row.Start = position;
  std::size_t lastWord = position;
  // Take words while the row has room; stop at a carriage return.
  do {
    lastWord = position;
    while (position < length && text[position] == ' ') ++position;
    while (position < length && text[position] != ' ' && text[position] != kCarriageReturn) ++position;
  } while (position < length && position < row.Start + width && text[position] != kCarriageReturn);
  if (position > row.Start + width) position = lastWord > row.Start ? lastWord : row.Start + width;
  row.Shown = position - row.Start;
  row.Centred = centred;
  while (position < length && text[position] == ' ') ++position;
  if (position < length && text[position] == kCarriageReturn) {
    centred = false;
    ++position;
    if (position < length && text[position] == kLineFeed) ++position;
  }
  return row;
}

}  // namespace

void TStaticText::DrawText(std::uint8_t attr) {
  const std::string text = GetText();
  const std::size_t width = static_cast<std::size_t>(std::max(Size().X, 0));
  std::size_t position = 0;
  bool centred = false;
  for (int row = 0; row < Size().Y; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', attr, Size().X);
    if (position < text.size()) {
      const TextRow laid = NextRow(text, width, position, centred);
      const int column = laid.Centred ? static_cast<int>((width - laid.Shown) / 2) : 0;
      buffer.MoveStr(column, std::string_view(text).substr(laid.Start, laid.Shown), attr);
    }
    WriteLine(0, row, Size().X, 1, buffer);
  }
}

int StaticTextRows(std::string_view text, int width) {
  const std::size_t columns = static_cast<std::size_t>(std::max(width, 1));
  std::size_t position = 0;
  bool centred = false;
  int rows = 0;
  while (position < text.size()) {
    NextRow(text, columns, position, centred);
    ++rows;
  }
  return rows;
}
