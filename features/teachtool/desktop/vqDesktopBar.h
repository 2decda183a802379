#pragma once

// A teaching-tool bar on the desktop as the drawing window sees it: a press that lands on a bar goes to
// the bar with the rest of its drag, at screen pixels.
class vqDesktopBar {
public:
    enum class Pointer { Press, Move, Release };
    virtual ~vqDesktopBar() = default;
    virtual void OnForwardedPointer(Pointer phase, int screenX, int screenY) = 0;
};
