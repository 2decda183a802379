#pragma once

#include "engine/core/actions/CCActionInterval.h"

// Fades a highlight out: an area's rectangles keep their own fill and outline opacities, which a plain
// fade of the node would leave alone; any other node fades its opacity.
class CAreaFadeOut : public cocos2d::CCActionInterval {
public:
    static CAreaFadeOut* create(float duration);
    void startWithTarget(cocos2d::CCNode* target) override;
    void update(float t) override;

private:
    CAreaFadeOut() = default;
    cocos2d::GLubyte m_fill = 0;
    cocos2d::GLubyte m_stroke = 0;
    cocos2d::GLubyte m_opacity = 0;
};
