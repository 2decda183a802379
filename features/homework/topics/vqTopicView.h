#pragma once

#include "ui/widgets/base/CLCLayout.h"

class vqTopicObject;

// The view of one question, carrying it as user data. The view and its question know each other without
// holding each other: whichever goes first tells the other, so a list still showing the view never
// reaches a released question through its user data or its taps.
class vqTopicView : public CLCLayout {
public:
    // A transparent view of the width and height 0; null on failure.
    static vqTopicView* create(vqTopicObject* question, float width);
    ~vqTopicView() override;

    vqTopicObject* GetQuestion() const { return m_pQuestion; }
    // A tap on the view reports this event of the question's, at the given touch priority.
    void ReportTapsAs(int eventId, int priority);
    void ForgetQuestion();

private:
    void OnViewTouch(cocos2d::CCNode* node, int phase);

    vqTopicObject* m_pQuestion = nullptr;
    int m_nTapEvent = 0;
};
