#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

namespace cocos2d {

// One finger (or the mouse). Locations in view space have y down; getLocation gives engine space,
// y up.
class CCTouch : public CCObject {
public:
    CCTouch() = default;

    int getID() const { return m_nId; }
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    CCPoint getDelta() const { return getLocation() - getPreviousLocation(); }
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    // View coordinates; the first call sets the start location.
    void setTouchInfo(int id, float x, float y);

private:
    int m_nId = 0;
    bool m_bStartPointCaptured = false;
    CCPoint m_point;
    CCPoint m_prevPoint;
    CCPoint m_startPoint;
};

class CCEvent : public CCObject {};

}  // namespace cocos2d
