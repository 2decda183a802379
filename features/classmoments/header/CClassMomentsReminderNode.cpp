/*
 * Refreshes the unread count from the shared counters on each visit, then lets the base class
 * draw.
 */
#include "features/classmoments/header/CClassMomentsReminderNode.h"

#include "app/public/vqClassMomentCounters.h"

CClassMomentsReminderNode* CClassMomentsReminderNode::create(int kind, int classId,
                                                             vqClassMomentCounters* counters) {
    auto* node = new CClassMomentsReminderNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->m_nKind = kind;
    node->m_nClassId = classId;
    node->m_pCounters = counters;
    node->SetShowNumber(false);
    node->autorelease();
    return node;
}

void CClassMomentsReminderNode::visit() {
    // The count is set before the base visit so that this frame uses it; a kind other than kGrowth
    // reads the photo count.
    if (m_pCounters)
        SetCount(m_nKind == kGrowth ? m_pCounters->GetGrowthCount(m_nClassId)
                                    : m_pCounters->GetPhotoCount(m_nClassId));
    CReminderNode::visit();
}
