/*
 * Keeps the inner area at least as large as the panel on both axes.
 */
#include "engine/core/ui/ScrollView.h"

#include <algorithm>

namespace cocos2d::ui {

bool ScrollView::init() {
    if (!Layout::init())
        return false;
    setClippingEnabled(true);
    return true;
}

void ScrollView::setInnerContainerSize(const CCSize& size) {
    const CCSize& view = getContentSize();
    m_innerSize = CCSize(std::max(size.width, view.width), std::max(size.height, view.height));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Inner width 300 in a panel grown to 400 becomes 400; shrinking the panel again leaves it
    // there.
    setInnerContainerSize(m_innerSize);
}

}  // namespace cocos2d::ui
