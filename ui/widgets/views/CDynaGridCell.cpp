/*
 * Checks before each drawing whether the scroll view has moved, and then makes or drops the cell's
 * content.
 */
#include "ui/widgets/views/CDynaGridCell.h"

#include "engine/core/extensions/CCScrollView.h"

using namespace cocos2d;
using namespace cocos2d::extension;

void CDynaGridCell::visit() {
    if (m_pScrollView && m_scrollWatch.Changed(m_pScrollView))
        UpdateContent();
    CCLayer::visit();
}

void CDynaGridCell::UpdateContent() {
    const CCScrollViewDirection direction = m_pScrollView->getDirection();
    if (direction != kCCScrollViewDirectionVertical && direction != kCCScrollViewDirectionHorizontal)
        return;
    const bool vertical = direction == kCCScrollViewDirectionVertical;
    // The container's offset is negative once scrolled, so its negation is where the visible
    // window starts.
    const float start = vertical ? -m_scrollWatch.Offset().y : -m_scrollWatch.Offset().x;
    const float length = vertical ? m_pScrollView->getViewSize().height : m_pScrollView->getViewSize().width;
    const float position = vertical ? getPositionY() : getPositionX();
    if (HasContent()) {
        // For a view length of 100 and a cell at 300, content appears once start reaches 100 and
        // goes only when start falls below 0.
        if (start > position + m_fExtent + 2 * length || position - 2 * length > start + length)
            ReleaseContent();
    } else if (!(start > position + m_fExtent + length || position - length > start + length)) {
        CreateContent();
    }
}

void CDynaGridCell::onExit() {
    if (IsDynamic() && HasContent()) {
        ReleaseContent();
        m_scrollWatch.Forget();
    }
    CCLayer::onExit();
}
