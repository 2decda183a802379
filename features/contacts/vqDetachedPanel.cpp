/*
 * Shows and hides a panel by adding it to its parent and removing it again, with a reference of
 * its own that keeps the panel alive while it is out of the tree.
 */
#include "features/contacts/vqDetachedPanel.h"

#include "engine/core/CCNode.h"

vqDetachedPanel::~vqDetachedPanel() {
    if (m_pPanel)
        m_pPanel->release();
}

bool vqDetachedPanel::Hold(cocos2d::CCNode* panel, int z) {
    if (!panel || !panel->getParent() || m_pPanel)
        return false;
    m_pPanel = panel;
    m_pPanel->retain();
    // Not retained, so the parent must still exist whenever Show adds the panel back.
    m_pParent = panel->getParent();
    m_nZ = z;
    Show(false);
    return true;
}

bool vqDetachedPanel::IsShown() const {
    return m_pPanel && m_pPanel->getParent();
}

void vqDetachedPanel::Show(bool shown) {
    if (!m_pPanel)
        return;
    m_pPanel->setVisible(shown);
    // Adding a node that already has a parent is an error in cocos2d, so a repeated Show stops
    // here.
    if (shown == IsShown())
        return;
    if (shown)
        m_pParent->addChild(m_pPanel, m_nZ);
    else
        m_pPanel->removeFromParent();
}
