// TRect: a rectangle of character cells, from the top-left corner A (inside) to the
// bottom-right corner B (just outside), the way every view's bounds are given.
#pragma once

#include "framework/terminal/point.h"

struct TRect {
  TPoint A;
  TPoint B;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}

  // Shifts both corners by (deltaX, deltaY).
  TRect& Move(int deltaX, int deltaY);
  // Moves A by (-deltaX, -deltaY) and B by (deltaX, deltaY): grows for positive
  // deltas, shrinks for negative ones.
  TRect& Grow(int deltaX, int deltaY);
  // Becomes the cells both rectangles cover; empty (A == B) when they do not meet.
  TRect& Intersect(const TRect& other);
  // Becomes the smallest rectangle covering both.
  TRect& Union(const TRect& other);

  // Whether the cell `point` lies inside (A inclusive, B exclusive).
  bool Contains(TPoint point) const {
    return point.X >= A.X && point.X < B.X && point.Y >= A.Y && point.Y < B.Y;
  }
  // Whether the rectangle covers no cell.
  bool IsEmpty() const { return A.X >= B.X || A.Y >= B.Y; }
  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }

  friend bool operator==(const TRect& a, const TRect& b) = default;
};
