// TPoint: a column/row position or a width/height on the character screen. The
// terminal layer uses it for mouse positions, the cursor and the screen size; the
// views use it for their geometry.
#pragma once

struct TPoint {
  int X = 0;
  int Y = 0;

  friend bool operator==(const TPoint& a, const TPoint& b) = default;
  friend TPoint operator+(const TPoint& a, const TPoint& b) { return {a.X + b.X, a.Y + b.Y}; }
  friend TPoint operator-(const TPoint& a, const TPoint& b) { return {a.X - b.X, a.Y - b.Y}; }
  TPoint& operator+=(const TPoint& other) { return *this = *this + other; }
  TPoint& operator-=(const TPoint& other) { return *this = *this - other; }
};
