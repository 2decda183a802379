/*
 * Remembers a scroll view's offset and content size between calls; Forget puts back the far-off
 * starting offset, so the next comparison finds a difference.
 */
#include "ui/drawing/views/vqScrollWatch.h"

#include "engine/core/extensions/CCScrollView.h"

bool vqScrollWatch::Changed(cocos2d::extension::CCScrollView* view) {
    const cocos2d::CCPoint offset = view->getContentOffset();
    const cocos2d::CCSize content = view->getContentSize();
    if (offset.equals(m_offset) && content.equals(m_contentSize))
        return false;
    m_offset = offset;
    m_contentSize = content;
    return true;
}

void vqScrollWatch::Forget() {
    m_offset = cocos2d::CCPoint(kUnseen, kUnseen);
}
