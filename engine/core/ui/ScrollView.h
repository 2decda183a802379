#pragma once

#include "engine/core/ui/Layout.h"

namespace cocos2d::ui {

// Stored as a plain int: a widget may carry a direction no value names, which its users must ignore.
enum SCROLLVIEW_DIR : int {
    SCROLLVIEW_DIR_NONE = 0,
    SCROLLVIEW_DIR_VERTICAL = 1,
    SCROLLVIEW_DIR_HORIZONTAL = 2,
    SCROLLVIEW_DIR_BOTH = 3,
};

// A clipping panel whose children sit in an inner area that may be larger than the panel (the
// inner size). Screens turn these into scrolling lists of their own; the widget keeps the
// description: direction, size, inner size, background and children.
class ScrollView : public Layout {
public:
    CREATE_FUNC(ScrollView);
    bool init() override;
    std::string getDescription() const override { return "ScrollView"; }

    void setDirection(SCROLLVIEW_DIR direction) { m_direction = direction; }
    SCROLLVIEW_DIR getDirection() const { return m_direction; }
    // Never smaller than the panel itself.
    void setInnerContainerSize(const CCSize& size);
    const CCSize& getInnerContainerSize() const { return m_innerSize; }

protected:
    void onSizeChanged() override;

private:
    SCROLLVIEW_DIR m_direction = SCROLLVIEW_DIR_VERTICAL;
    CCSize m_innerSize;
};

}  // namespace cocos2d::ui
