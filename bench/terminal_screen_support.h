// A small terminal emulator for the benchmarks that drive QUAF in a pseudo-terminal:
// it interprets what ncurses writes for xterm-like terminals (UTF-8 text, cursor
// movement, erasing, inserting and deleting, scroll regions, the line-drawing set)
// into a grid of characters, so that a benchmark can wait for what a person would see.
// Colours and attributes are read and dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TerminalScreen {
 public:
  TerminalScreen(int columns = 80, int rows = 25);

  // Interprets `bytes`, the next part of the output; a sequence or character cut at
  // the end of one part goes on in the next.
  void Feed(std::string_view bytes);

  int Rows() const { return rows_; }
  // Row `y` (0 = top) as UTF-8 text, trailing blanks kept.
  std::string Row(int y) const;
  // Whether any row holds `text` (UTF-8).
  bool Shows(std::string_view text) const;
  // The whole screen, one line per row, for messages.
  std::string Text() const;

 private:
  void Print(char32_t c);
  void Control(unsigned char c);
  void Escape(unsigned char c);
  void Csi(unsigned char final);
  void LineFeed();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void Erase(int y, int from, int to);
  int Param(std::size_t index, int fallback) const;
  void MoveTo(int x, int y);

  enum class State { Text, Escape, Charset, Csi, String, StringEscape };

  int columns_;
  int rows_;
  std::vector<std::u32string> cells_;
  int x_ = 0;
  int y_ = 0;
  bool pendingWrap_ = false;
  int top_ = 0;  // scroll region, inclusive
  int bottom_;
  bool insert_ = false;
  bool lineDrawing_[2] = {false, false};  // G0 and G1 are the DEC line-drawing set
  int charset_ = 0;                       // 0 = G0 shifted in, 1 = G1
  int designating_ = 0;                   // the set an ESC ( or ESC ) names
  int savedX_ = 0;
  int savedY_ = 0;
  char32_t last_ = U' ';  // the last character printed, for REP

  State state_ = State::Text;
  std::string params_;  // a CSI's parameter and intermediate bytes
  char32_t utf8_ = 0;   // a multibyte character being read
  int utf8Left_ = 0;
};
