/*
 * Runs a fade to zero from whatever opacities the target has when the action starts: the start
 * takes a snapshot, and each update scales that snapshot by the time left instead of the value
 * last written, so rounding does not build up.
 */
#include "features/ebook/view/CAreaFadeOut.h"

#include "ui/layers/CCLayerMultiRectangle.h"

#include <cmath>

using namespace cocos2d;

namespace {

GLubyte Faded(GLubyte from, float t) {
    // Rounded: 70 at t = 0.25 gives 52.5 and so 53, and t = 1 gives exactly 0.
    return static_cast<GLubyte>(std::lround(static_cast<float>(from) * (1 - t)));
}

}  // namespace

CAreaFadeOut* CAreaFadeOut::create(float duration) {
    auto* action = new CAreaFadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void CAreaFadeOut::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    if (auto* area = dynamic_cast<CCLayerMultiRectangle*>(target)) {
        m_fill = area->fillAlpha;
        m_stroke = area->strokeAlpha;
    }
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(target))
        m_opacity = rgba->getOpacity();
}

void CAreaFadeOut::update(float t) {
    if (auto* area = dynamic_cast<CCLayerMultiRectangle*>(m_pTarget)) {
        area->fillAlpha = Faded(m_fill, t);
        area->strokeAlpha = Faded(m_stroke, t);
    }
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget))
        rgba->setOpacity(Faded(m_opacity, t));
}
