// The colour depth as the end-to-end test programs report it on their READY line,
// which the driver scripts compare with what each TERM should give.
#pragma once

#include "framework/terminal/terminal.h"

inline const char* DepthName(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Colors16:
      return "16";
    case ColorDepth::Colors8:
      return "8";
    case ColorDepth::Monochrome:
      return "mono";
  }
  return "?";
}
