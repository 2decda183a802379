#pragma once

#include "engine/core/CCLayerColor.h"

#include <cstdint>

// The blinking text cursor: 400 ms shown, 600 ms hidden, whatever the frame rate. The owner sets its
// colour and position.
class CCCursor : public cocos2d::CCLayerColor {
public:
    static constexpr int64_t kShownMs = 400;
    static constexpr int64_t kHiddenMs = 600;

    CREATE_FUNC(CCCursor);
    bool init() override;
    void visit() override;
    bool IsShown() const { return m_bShown; }

private:
    bool m_bShown = false;
    int64_t m_shownAtMs = 0;
    int64_t m_hiddenAtMs = 0;
};
