#pragma once

#include "ui/layers/CTouchLayerColor.h"

namespace cocos2d {
class CCNode;
class CCTouch;
class CCEvent;
}  // namespace cocos2d

// The touch layer of the payment's way rows. A row scrolled under the pay panel or the top bar is hidden
// there, so a touch outside the list's visible area is left to the panel's buttons instead of choosing it.
class vqVorinRowTouches : public CTouchLayerColor {
public:
    CREATE_FUNC(vqVorinRowTouches);

    // The list whose area the rows are visible in; the scene holding both keeps it.
    void SetVisibleArea(cocos2d::CCNode* list) { m_pArea = list; }
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    cocos2d::CCNode* m_pArea = nullptr;
};
