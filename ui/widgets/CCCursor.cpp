/*
 * Blinks by comparing the clock with the time of the last change at every visit; the cursor stays
 * in the tree and just switches its opacity between 0 and 255.
 */
#include "ui/widgets/CCCursor.h"

#include "ui/common/vqStdFontSize.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>

using namespace cocos2d;

bool CCCursor::init() {
    if (!CCLayerColor::init())
        return false;
    // A twelfth of the text size, cut to a whole number and never below 2.
    const int width = static_cast<int>(std::max(2.0f, StdFontSize(35) / 12.0f));
    setContentSize(CCSize(static_cast<float>(width), 40));
    setAnchorPoint(CCPoint(0, 0));
    setColor(ccColor3B{0, 0, 0});
    setOpacity(0);
    m_bShown = false;
    return true;
}

void CCCursor::visit() {
    const int64_t now = UiNowMs();
    if (m_bShown && now - m_shownAtMs >= kShownMs) {
        setOpacity(0);
        m_hiddenAtMs = now;
        m_bShown = false;
    } else if (!m_bShown && now - m_hiddenAtMs >= kHiddenMs) {
        setOpacity(255);
        m_shownAtMs = now;
        m_bShown = true;
    }
    CCLayerColor::visit();
}
