#pragma once

#include "ui/layers/vqTouchLayerCore.h"

// The touch layer without colour, for dialogs and tool layers. It keeps its own latest touch location.
class CTouchLayer : public vqTouchLayerCore<cocos2d::CCLayer> {
public:
    CREATE_FUNC(CTouchLayer);

    // Re-registers a running layer so that a changed priority or swallow flag takes effect at once.
    virtual void SetTouchSwallowAndPriority(bool swallow, int priority);
    virtual void EnableTouchWithPriority(int priority);

    const cocos2d::CCPoint& GetLastTouchLocation() const { return m_lastTouchLocation; }

protected:
    void StoreTouchLocation(const cocos2d::CCPoint& location) override { m_lastTouchLocation = location; }

private:
    void ApplyPriority(int priority);

    cocos2d::CCPoint m_lastTouchLocation;
};
