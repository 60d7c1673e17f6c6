/*
 * Changes rectangles in place and returns the same object, so calls can be chained.
 */
#include "framework/rect.h"

#include <algorithm>

TRect& TRect::Move(int deltaX, int deltaY) {
  A += TPoint{deltaX, deltaY};
  B += TPoint{deltaX, deltaY};
  return *this;
}

TRect& TRect::Grow(int deltaX, int deltaY) {
  A -= TPoint{deltaX, deltaY};
  B += TPoint{deltaX, deltaY};
  return *this;
}

TRect& TRect::Intersect(const TRect& other) {
  A = {std::max(A.X, other.A.X), std::max(A.Y, other.A.Y)};
  B = {std::min(B.X, other.B.X), std::min(B.Y, other.B.Y)};
  // Disjoint inputs leave B before A; collapsing B onto A keeps Width and Height from going
  // negative.
  if (IsEmpty()) B = A;
  return *this;
}

TRect& TRect::Union(const TRect& other) {
  A = {std::min(A.X, other.A.X), std::min(A.Y, other.A.Y)};
  B = {std::max(B.X, other.B.X), std::max(B.Y, other.B.Y)};
  return *this;
}
