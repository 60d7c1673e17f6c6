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

void TStaticText::DrawText(std::uint8_t attr) {
  const std::string text = GetText();
  const std::size_t length = text.size();
  const std::size_t width = static_cast<std::size_t>(std::max(Size().X, 0));
  std::size_t position = 0;
  bool centred = false;
  for (int row = 0; row < Size().Y; ++row) {
    TDrawBuffer buffer;
    buffer.MoveChar(0, ' ', attr, Size().X);
    if (position < length) {
      if (text[position] == kCentre) {
        centred = true;
        ++position;
      }
      const std::size_t start = position;
      std::size_t lastWord = position;
      // Take words while the row has room; stop at a carriage return.
      do {
        lastWord = position;
        while (position < length && text[position] == ' ') ++position;
        while (position < length && text[position] != ' ' && text[position] != kCarriageReturn) ++position;
      } while (position < length && position < start + width && text[position] != kCarriageReturn);
      if (position > start + width) position = lastWord > start ? lastWord : start + width;
      const std::size_t shown = position - start;
      const int column = centred ? static_cast<int>((width - shown) / 2) : 0;
      buffer.MoveStr(column, std::string_view(text).substr(start, shown), attr);
      while (position < length && text[position] == ' ') ++position;
      if (position < length && text[position] == kCarriageReturn) {
        centred = false;
        ++position;
        if (position < length && text[position] == kLineFeed) ++position;
      }
    }
    WriteLine(0, row, Size().X, 1, buffer);
  }
}
