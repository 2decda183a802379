#pragma once

#include "ui/layers/LCSlideLayer.h"

// The sliding layer of a person's card over a page: it dims the page, takes every touch while it lies over
// it and reports a touch outside the card as an outside touch, so that its owner slides it out.
class vqSchoolTeacherDetailView : public LCSlideLayer {
public:
    CREATE_FUNC(vqSchoolTeacherDetailView);

    // The card that slides in, at its own size.
    void SetCard(cocos2d::CCNode* card);
    bool KeepUnhandledTouch(cocos2d::CCTouch* touch) override;

    // Not owned: the page the card belongs to.
    cocos2d::CCObject* owner = nullptr;

private:
    void DeliverOutsideTouch(float);

    cocos2d::CCNode* m_pCard = nullptr;
};
