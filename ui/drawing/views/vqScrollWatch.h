#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d::extension {
class CCScrollView;
}

// Tells nodes inside a scroll view when it moved or its content changed size, so that work that depends
// on the visible part runs once per change instead of every frame.
class vqScrollWatch {
public:
    // True when the view's offset or content size differs from the last call (and always the first time).
    bool Changed(cocos2d::extension::CCScrollView* view);
    // The offset seen by the last call.
    const cocos2d::CCPoint& Offset() const { return m_offset; }
    // The next call answers true whatever the view shows.
    void Forget();

private:
    cocos2d::CCPoint m_offset{kUnseen, kUnseen};
    cocos2d::CCSize m_contentSize;

    static constexpr float kUnseen = 1e10f;
};
