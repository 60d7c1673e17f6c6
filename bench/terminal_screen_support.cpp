#include "terminal_screen_support.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The DEC line-drawing set, for the letters ` to ~.
constexpr char32_t kLineDrawing[] = U"◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·";

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

TerminalScreen::TerminalScreen(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(rows), std::u32string(static_cast<std::size_t>(columns), U' ')),
      bottom_(rows - 1) {}

void TerminalScreen::Feed(std::string_view bytes) {
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::Text:
        if (utf8Left_ > 0 && (c & 0xC0) == 0x80) {
          utf8_ = (utf8_ << 6) | (c & 0x3F);
          if (--utf8Left_ == 0) Print(utf8_);
        } else if (c == 0x1B) {
          utf8Left_ = 0;
          state_ = State::Escape;
        } else if (c < 0x20 || c == 0x7F) {
          utf8Left_ = 0;
          Control(c);
        } else if (c < 0x80) {
          utf8Left_ = 0;
          Print(c);
        } else if ((c & 0xE0) == 0xC0) {
          utf8_ = c & 0x1F, utf8Left_ = 1;
        } else if ((c & 0xF0) == 0xE0) {
          utf8_ = c & 0x0F, utf8Left_ = 2;
        } else if ((c & 0xF8) == 0xF0) {
          utf8_ = c & 0x07, utf8Left_ = 3;
        } else {
          utf8Left_ = 0;
          Print(U'\uFFFD');
        }
        break;
      case State::Escape:
        Escape(c);
        break;
      case State::Charset:
        lineDrawing_[designating_] = c == '0';
        state_ = State::Text;
        break;
      case State::Csi:
        if (c >= 0x40 && c <= 0x7E) {
          Csi(c);
          state_ = State::Text;
        } else if (c < 0x20) {
          Control(c);  // a control inside a sequence acts at once
        } else {
          params_ += static_cast<char>(c);
        }
        break;
      case State::String:  // OSC, DCS and the like: read up to BEL or ESC \ and dropped
        if (c == 0x07) state_ = State::Text;
        if (c == 0x1B) state_ = State::StringEscape;
        break;
      case State::StringEscape:
        state_ = c == '\\' ? State::Text : State::String;
        break;
    }
  }
}

void TerminalScreen::Print(char32_t c) {
  if (lineDrawing_[charset_] && c >= U'`' && c <= U'~') c = kLineDrawing[c - U'`'];
  if (pendingWrap_) {
    pendingWrap_ = false;
    x_ = 0;
    LineFeed();
  }
  std::u32string& row = cells_[static_cast<std::size_t>(y_)];
  if (insert_) {
    row.insert(static_cast<std::size_t>(x_), 1, c);
    row.resize(static_cast<std::size_t>(columns_));
  } else {
    row[static_cast<std::size_t>(x_)] = c;
  }
  last_ = c;
  if (x_ == columns_ - 1) {
    pendingWrap_ = true;
  } else {
    ++x_;
  }
}

void TerminalScreen::Control(unsigned char c) {
  switch (c) {
    case '\b':
      if (x_ > 0) --x_;
      pendingWrap_ = false;
      break;
    case '\t':
      x_ = std::min(columns_ - 1, (x_ / 8 + 1) * 8);
      break;
    case '\n':
    case '\v':
    case '\f':
      LineFeed();
      break;
    case '\r':
      x_ = 0;
      pendingWrap_ = false;
      break;
    case 0x0E:  // SO
      charset_ = 1;
      break;
    case 0x0F:  // SI
      charset_ = 0;
      break;
    default:  // BEL and the rest: nothing to see
      break;
  }
}

void TerminalScreen::Escape(unsigned char c) {
  state_ = State::Text;
  switch (c) {
    case '[':
      params_.clear();
      state_ = State::Csi;
      break;
    case ']':
    case 'P':
    case '^':
    case '_':
      state_ = State::String;
      break;
    case '(':
    case ')':
      designating_ = c == '(' ? 0 : 1;
      state_ = State::Charset;
      break;
    case '7':
      savedX_ = x_, savedY_ = y_;
      break;
    case '8':
      MoveTo(savedX_, savedY_);
      break;
    case 'D':
      LineFeed();
      break;
    case 'E':
      x_ = 0;
      LineFeed();
      break;
    case 'M':
      pendingWrap_ = false;
      if (y_ == top_) {
        ScrollDown(top_, bottom_, 1);
      } else if (y_ > 0) {
        --y_;
      }
      break;
    case 'c':
      *this = TerminalScreen(columns_, rows_);
      break;
    default:  // keypad modes and the like
      break;
  }
}

int TerminalScreen::Param(std::size_t index, int fallback) const {
  std::size_t start = 0;
  while (start < params_.size() && (params_[start] == '?' || params_[start] == '>')) ++start;
  for (std::size_t i = 0; i < index; ++i) {
    start = params_.find(';', start);
    if (start == std::string::npos) return fallback;
    ++start;
  }
  if (start >= params_.size() || params_[start] < '0' || params_[start] > '9') return fallback;
  return std::atoi(params_.c_str() + start);
}

void TerminalScreen::MoveTo(int x, int y) {
  x_ = std::clamp(x, 0, columns_ - 1);
  y_ = std::clamp(y, 0, rows_ - 1);
  pendingWrap_ = false;
}

void TerminalScreen::Csi(unsigned char final) {
  const bool isPrivate = !params_.empty() && (params_[0] == '?' || params_[0] == '>');
  const int n = std::max(1, Param(0, 1));
  std::u32string& row = cells_[static_cast<std::size_t>(y_)];
  const auto at = static_cast<std::size_t>(x_);
  switch (final) {
    case '@':
      row.insert(at, static_cast<std::size_t>(std::min(n, columns_ - x_)), U' ');
      row.resize(static_cast<std::size_t>(columns_));
      break;
    case 'A':
      MoveTo(x_, y_ - n);
      break;
    case 'B':
    case 'e':
      MoveTo(x_, y_ + n);
      break;
    case 'C':
    case 'a':
      MoveTo(x_ + n, y_);
      break;
    case 'D':
      MoveTo(x_ - n, y_);
      break;
    case 'E':
      MoveTo(0, y_ + n);
      break;
    case 'F':
      MoveTo(0, y_ - n);
      break;
    case 'G':
    case '`':
      MoveTo(n - 1, y_);
      break;
    case 'd':
      MoveTo(x_, n - 1);
      break;
    case 'H':
    case 'f':
      MoveTo(std::max(1, Param(1, 1)) - 1, n - 1);
      break;
    case 'J': {
      const int mode = Param(0, 0);
      if (mode == 0) {
        Erase(y_, x_, columns_);
        for (int y = y_ + 1; y < rows_; ++y) Erase(y, 0, columns_);
      } else if (mode == 1) {
        for (int y = 0; y < y_; ++y) Erase(y, 0, columns_);
        Erase(y_, 0, x_ + 1);
      } else {
        for (int y = 0; y < rows_; ++y) Erase(y, 0, columns_);
      }
      break;
    }
    case 'K': {
      const int mode = Param(0, 0);
      Erase(y_, mode == 0 ? x_ : 0, mode == 1 ? x_ + 1 : columns_);
      break;
    }
    case 'L':
      if (y_ >= top_ && y_ <= bottom_) ScrollDown(y_, bottom_, n);
      break;
    case 'M':
      if (y_ >= top_ && y_ <= bottom_) ScrollUp(y_, bottom_, n);
      break;
    case 'P':
      row.erase(at, static_cast<std::size_t>(std::min(n, columns_ - x_)));
      row.resize(static_cast<std::size_t>(columns_), U' ');
      break;
    case 'S':
      ScrollUp(top_, bottom_, n);
      break;
    case 'T':
      if (!isPrivate) ScrollDown(top_, bottom_, n);
      break;
    case 'X':
      Erase(y_, x_, x_ + n);
      break;
    case 'b':
      for (int i = 0; i < n; ++i) Print(last_);
      break;
    case 'h':
    case 'l':
      if (!isPrivate && Param(0, 0) == 4) insert_ = final == 'h';
      break;
    case 'r':
      if (!isPrivate) {
        top_ = std::clamp(Param(0, 1) - 1, 0, rows_ - 1);
        bottom_ = std::clamp(Param(1, rows_) - 1, top_, rows_ - 1);
        MoveTo(0, 0);
      }
      break;
    case 's':
      savedX_ = x_, savedY_ = y_;
      break;
    case 'u':
      MoveTo(savedX_, savedY_);
      break;
    default:  // colours (m), cursor shape (q), window reports (t), queries: nothing to see
      break;
  }
}

void TerminalScreen::LineFeed() {
  pendingWrap_ = false;
  if (y_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (y_ < rows_ - 1) {
    ++y_;
  }
}

void TerminalScreen::ScrollUp(int top, int bottom, int count) {
  for (int i = 0; i < count; ++i) {
    cells_.erase(cells_.begin() + top);
    cells_.insert(cells_.begin() + bottom, std::u32string(static_cast<std::size_t>(columns_), U' '));
  }
}

void TerminalScreen::ScrollDown(int top, int bottom, int count) {
  for (int i = 0; i < count; ++i) {
    cells_.erase(cells_.begin() + bottom);
    cells_.insert(cells_.begin() + top, std::u32string(static_cast<std::size_t>(columns_), U' '));
  }
}

void TerminalScreen::Erase(int y, int from, int to) {
  std::u32string& row = cells_[static_cast<std::size_t>(y)];
  from = std::clamp(from, 0, columns_);
  to = std::clamp(to, from, columns_);
  std::fill(row.begin() + from, row.begin() + to, U' ');
}

std::string TerminalScreen::Row(int y) const {
  std::string text;
  for (char32_t c : cells_[static_cast<std::size_t>(y)]) AppendUtf8(text, c);
  return text;
}

bool TerminalScreen::Shows(std::string_view text) const {
  for (int y = 0; y < rows_; ++y) {
    if (Row(y).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string TerminalScreen::Text() const {
  std::string text;
  for (int y = 0; y < rows_; ++y) text += Row(y) + "\n";
  return text;
}
