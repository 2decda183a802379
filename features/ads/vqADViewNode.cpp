#include "features/ads/vqADViewNode.h"

#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqadNodeImp.h"

#include <algorithm>

using namespace cocos2d;

namespace AD {
namespace {

int NextNodeId() {
    static int lastId = 0;
    return ++lastId;
}

}  // namespace

vqADViewNode* vqADViewNode::createForSlot(vqADSlot* slot, CCNode* parent) {
    if (!slot || !parent)
        return nullptr;
    auto* node = new vqADViewNode(slot);
    const CCSize size = parent->getContentSize();
    CCPoint centre;
    slot->computeViewRect(&centre, size);
    if (!node->InitWithSize(size, centre, ccc3(255, 255, 255))) {
        node->release();
        return nullptr;
    }
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // A view in a screen ad's panel sees the screen's touches first, as its panel does.
    if (auto* layer = dynamic_cast<CCLayer*>(parent); layer && layer->getTouchPriority() < node->getTouchPriority())
        node->setTouchPriority(layer->getTouchPriority());
    parent->addChild(node);
    node->release();
    return node;
}

vqADViewNode::vqADViewNode(vqADSlot* slot) : m_nodeId(NextNodeId()), m_slot(slot) {
    m_slot->retain();
}

vqADViewNode::~vqADViewNode() {
    releaseItems();
    if (m_shown)
        m_shown->release();
    m_slot->removeView(this);
    m_slot->release();
}

void vqADViewNode::releaseItems() {
    for (vqADViewItemInfo* item : m_items)
        item->release();
    m_items.clear();
}

void vqADViewNode::startQuery(std::vector<vqADViewItemInfo*> items) {
    releaseItems();
    m_items = std::move(items);
    for (vqADViewItemInfo* item : m_items)
        item->retain();
}

void vqADViewNode::onItemResult(vqADViewItemInfo* item) {
    if (std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        decide();
}

void vqADViewNode::decide() {
    for (vqADViewItemInfo* item : m_items) {
        if (item->result == vqADViewItemInfo::kPending)
            return;
        if (item->result == 0) {
            showItem(item);
            if (m_onDecided)
                m_onDecided(true);
            return;
        }
    }
    if (m_onDecided && !m_items.empty())
        m_onDecided(false);
}

bool vqADViewNode::setCurrentItem(vqADViewItemInfo* item) {
    if (item == m_shown)
        return false;
    item->retain();
    if (m_shown)
        m_shown->release();
    m_shown = item;
    return true;
}

void vqADViewNode::showItem(vqADViewItemInfo* item) {
    if (!setCurrentItem(item))
        return;
    if (m_contentView)
        m_contentView->removeFromParent();
    m_contentView = vqadNodeImp::createNode(item, this, nullptr);
    if (m_contentView)
        setOpacity(255);
    item->onViewEvent(vqADViewItemInfo::kViewShown, -999, -999, -999, -999);
}

void vqADViewNode::setOpacity(GLubyte opacity) {
    CLCLayout::setOpacity(opacity);
    setVisible(opacity > 0);
    if (m_contentView)
        m_contentView->setOpacity(opacity);
}

}  // namespace AD
