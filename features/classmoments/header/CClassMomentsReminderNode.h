#pragma once

#include "ui/layers/CReminderNode.h"

class vqClassMomentCounters;

// The unread dot of a class moments tab: every frame it shows the class's new photos (kind 0) or growth
// posts (kind 2) as the shell counts them.
class CClassMomentsReminderNode : public CReminderNode {
public:
    static constexpr int kPhotos = 0;
    static constexpr int kGrowth = 2;

    // Null when none is made; counters may be null (no dot then).
    static CClassMomentsReminderNode* create(int kind, int classId, vqClassMomentCounters* counters);
    void setClassId(int classId) { m_nClassId = classId; }
    int classId() const { return m_nClassId; }

    void visit() override;

private:
    CClassMomentsReminderNode() = default;
    int m_nKind = kPhotos;
    int m_nClassId = 0;
    vqClassMomentCounters* m_pCounters = nullptr;  // the shell's, which outlives the screens
};
