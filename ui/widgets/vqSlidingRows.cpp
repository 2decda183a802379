#include "ui/widgets/vqSlidingRows.h"

#include "engine/core/CCNode.h"
#include "engine/core/actions/CCActionInterval.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <utility>

using namespace cocos2d;

vqSlidingRows::vqSlidingRows(std::string panelName, float threshold, RowOf rowOf)
    : m_strPanel(std::move(panelName)), m_fThreshold(threshold), m_rowOf(std::move(rowOf)) {}

CCNode* vqSlidingRows::panelOf(CCNode* row) const {
    CLCBase* control = CLCBase::AsControl(row);
    return control ? control->FindByName(m_strPanel.c_str()) : nullptr;
}

void vqSlidingRows::Slide(CCNode* panel, float x, bool animated) {
    if (panel == nullptr)
        return;
    panel->stopAllActions();
    if (animated)
        panel->runAction(CCMoveTo::create(kSlideSeconds, ccp(x, panel->getPositionY())));
    else
        panel->setPositionX(x);
}

bool vqSlidingRows::Hits(CCNode* node, CCPoint world) {
    if (node == nullptr)
        return false;
    for (CCNode* up = node; up; up = up->getParent())
        if (!up->isVisible())
            return false;
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

vqSlidingRows::Touch vqSlidingRows::feed(CCNode* row, int key, float reveal, CCPoint at, int phase) {
    if (row == nullptr || key == 0)
        return Touch::None;
    if (phase == CListView::kOwnerTouchBegan)
        return began(key, reveal, at);
    if (key != m_nTouched)
        return Touch::None;
    if (m_bClosing) {
        if (phase != CListView::kOwnerTouchEnded)
            return Touch::None;
        m_nTouched = 0;
        return Touch::ClosingEnded;
    }
    if (phase == CListView::kOwnerTouchMoved) {
        Slide(panelOf(row), m_swipe.moved(at), false);
        return Touch::None;
    }
    return phase == CListView::kOwnerTouchEnded ? ended(row, key, at) : Touch::None;
}

vqSlidingRows::Touch vqSlidingRows::began(int key, float reveal, CCPoint at) {
    m_nTouched = key;
    m_bClosing = false;
    m_bHadOpen = m_nOpen != 0;
    if (m_bHadOpen) {
        const int open = std::exchange(m_nOpen, 0);
        Slide(panelOf(m_rowOf ? m_rowOf(open) : nullptr), 0, true);
        if (open == key) {
            m_bClosing = true;
            return Touch::OnOpenRow;
        }
    }
    m_swipe = vqRowSwipe(m_fThreshold, reveal);
    m_swipe.began(at);
    m_start = at;
    return Touch::None;
}

vqSlidingRows::Touch vqSlidingRows::ended(CCNode* row, int key, CCPoint at) {
    m_nTouched = 0;
    switch (m_swipe.ended(at)) {
        case vqRowSwipe::End::Open:
            m_nOpen = key;
            Slide(panelOf(row), -m_swipe.revealWidth(), true);
            return Touch::None;
        case vqRowSwipe::End::Close:
        case vqRowSwipe::End::Back:
            Slide(panelOf(row), 0, true);
            return Touch::None;
        case vqRowSwipe::End::Tap:
            break;
    }
    const bool still = ccpDistance(at, m_start) <= kTapSlop;
    if (!still)
        Slide(panelOf(row), 0, true);
    return m_bHadOpen || !still ? Touch::None : Touch::Tap;
}
