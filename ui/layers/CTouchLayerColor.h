#pragma once

#include "ui/layers/vqTouchLayerCore.h"

// The colour layer every control, box, pop-up and bar is built on: touches go to its registered nodes.
// It keeps the latest touch location program-wide in g_lastTouchLocation.
class CTouchLayerColor : public vqTouchLayerCore<vqLayerColor> {
public:
    CREATE_FUNC(CTouchLayerColor);

    // A swallowing one-by-one touch target at that priority (lower numbers see touches first).
    void EnsureTouchPriority(int priority);
    // The same, leaving the swallow flag as it is.
    void EnableTouchWithPriority(int priority);
    // The layer drives the widget's own touch handlers (a layout button, say).
    void AddTouchWidget(cocos2d::ui::Widget* widget) { AddWidget(widget); }

protected:
    void StoreTouchLocation(const cocos2d::CCPoint& location) override;
};
