#pragma once

#include "features/media/tools/vqToolPicture.h"
#include "features/media/tools/CLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
class vqToolText;

// One element of the widget kit: an anchored box with a background (fill, border, corner radius, a
// centred picture), a text wrapped and centred in its content showing whole rows only, and a click. Colours
// are 0xAARRGGBB; alpha 0 draws nothing.
struct CWindowBase {
    CLayout layout;
    uint32_t fill = 0;
    uint32_t borderColour = 0;
    int borderWidth = 0;
    int radius = 0;
    // A resource picture, drawn at pictureWidth x pictureHeight (0: its own size), centred unless
    // pictureLeft is given; a changed path is loaded on the next paint, the same path is not.
    std::string picture;
    bool pictureIsFile = false;
    int pictureWidth = 0, pictureHeight = 0;
    int pictureLeft = -1;
    std::string text;
    uint32_t textColour = 0xFF000000;
    int fontSize = 20;
    bool visible = true;
    std::function<void(CWindowBase& element, int x, int y)> onClick;
    std::function<void(cairo_t* cr, const os::ScreenRect& area)> onPaint;

    void Paint(cairo_t* cr, vqToolText& text);
    // Loads of the picture so far (a test sees that the same path is not loaded again).
    int pictureLoads = 0;

private:
    std::string m_loadedPath;
    vqToolPicture m_loaded;
};

// The elements of one window, drawn in order; the mouse goes to the last visible element under it, and
// a click needs the press and the release on the same element. A caption band at the top drags the
// window instead.
class CWindowWidget {
public:
    std::vector<std::shared_ptr<CWindowBase>> children;
    int captionHeight = 0;

    void Paint(cairo_t* cr, vqToolText& text);
    CWindowBase* HitTest(int x, int y);
    // False when the press went to the caption (the owner then moves the window).
    bool MouseDown(int x, int y);
    void MouseUp(int x, int y);

private:
    CWindowBase* m_pressed = nullptr;
};
