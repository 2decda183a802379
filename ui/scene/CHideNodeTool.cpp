/*
 * Takes a bound widget out of its parent and puts it back, while its own reference keeps the
 * widget alive in between.
 */
#include "ui/scene/CHideNodeTool.h"

#include "engine/core/CCNode.h"

CHideNodeTool::~CHideNodeTool() {
    if (m_pNode)
        m_pNode->release();
}

void CHideNodeTool::Bind(cocos2d::CCNode* widget) {
    if (widget)
        widget->retain();
    if (m_pNode)
        m_pNode->release();
    m_pNode = widget;
    m_pParent = widget ? widget->getParent() : nullptr;
}

void CHideNodeTool::Hide() {
    // Without cleanup, running actions and schedules survive the removal.
    if (m_pNode && m_pNode->getParent())
        m_pNode->removeFromParentAndCleanup(false);
}

void CHideNodeTool::Show() {
    if (m_pNode && !m_pNode->getParent() && m_pParent)
        m_pParent->addChild(m_pNode);
}
