#pragma once

#include "runtime/vqServiceSlot.h"

// The scales of the current screen, which the screen base publishes in the application object on every
// entry; layers, boxes and pop-ups size themselves by them. The application object registers itself here.
class vqScreenScales {
public:
    virtual ~vqScreenScales() = default;
    // The vertical design scale: sizes, margins, gaps and line widths in design units times this.
    virtual float GetDesignScale() { return 1.0f; }
    // The horizontal design scale, by which the standard font sizes grow.
    virtual float GetFontScale() { return 1.0f; }
};

inline vqScreenScales& GetScreenScales() { return vqServiceSlot<vqScreenScales>::get(); }

// A standard font size (45, 40, 35, 30 or 25 points) at the current font scale, as labels take it.
inline int StdFontSize(int points) { return static_cast<int>(points * GetScreenScales().GetFontScale()); }
