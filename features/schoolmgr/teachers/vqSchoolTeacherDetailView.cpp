#include "features/schoolmgr/teachers/vqSchoolTeacherDetailView.h"

#include "engine/core/CCTouch.h"

using namespace cocos2d;

void vqSchoolTeacherDetailView::SetCard(CCNode* card) {
    m_pCard = card;
    SetSlideNode(card, nullptr);
}

bool vqSchoolTeacherDetailView::KeepUnhandledTouch(CCTouch* touch) {
    if (m_pCard && !GetScreenRect(m_pCard).containsPoint(touch->getLocation()) && callbackTarget && callback)
        scheduleOnce(schedule_selector(vqSchoolTeacherDetailView::DeliverOutsideTouch), 0);
    return true;
}

void vqSchoolTeacherDetailView::DeliverOutsideTouch(float) {
    CCObject* target = callbackTarget;
    SEL_SlideCallback handler = callback;
    if (target && handler)
        (target->*handler)(this, 1, 0, callbackValue);
}
