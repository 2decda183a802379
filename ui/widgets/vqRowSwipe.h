#pragma once

#include "engine/core/CCGeometry.h"

// One touch on a list row, read as a swipe that reveals the row's buttons or as a tap. The
// threshold T is 50 design units; W is the width of the revealed buttons.
class vqRowSwipe {
public:
    enum class End { Open, Close, Tap, Back };

    vqRowSwipe(float threshold, float revealWidth) : m_fThreshold(threshold), m_fReveal(revealWidth) {}

    void began(cocos2d::CCPoint at);
    // Where the row's sliding panel goes for this move (0 at rest, -W open, never below -W - 50).
    float moved(cocos2d::CCPoint at);
    // Open or Close: a sideways swipe (open past a third of W); Tap: no drag; Back: a vertical drag,
    // the panel goes back to rest and nothing opens.
    End ended(cocos2d::CCPoint at);
    float revealWidth() const { return m_fReveal; }

private:
    void track(cocos2d::CCPoint at);

    float m_fThreshold;
    float m_fReveal;
    cocos2d::CCPoint m_start;
    cocos2d::CCPoint m_delta;
    bool m_bDragging = false;
};
