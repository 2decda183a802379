#pragma once

#include "runtime/vqScreenStateServices.h"

// A standard font size (45, 40, 35, 30 or 25 points) at the current font scale, as labels take it.
inline int StdFontSize(int points) {
    return static_cast<int>(points * GetScreenStateServices().GetFontScale());
}
