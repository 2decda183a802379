#pragma once

#include "os/ScreenRect.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
class vqToolText;

// What the screen copy paints on every mouse move: the frozen screen dimmed to 40 %, the selection bright
// in its green frame with corner squares, and the text tip.
namespace vqScreenCopyPainting {

void Dimmed(cairo_t* cr, cairo_surface_t* screenshot);
void Bright(cairo_t* cr, cairo_surface_t* screenshot, const os::ScreenRect& rect);
// The frame inside rect: 10 x 10 corner squares and a 1-pixel line.
void SelectionFrame(cairo_t* cr, const os::ScreenRect& rect);
// Grey text 5 pixels in on white with a grey border, at (x, y); answers its size.
void Tip(cairo_t* cr, vqToolText& text, int x, int y, const std::string& content);

}  // namespace vqScreenCopyPainting
