#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

class CGridView;
class CUserGridCell;

// A vertical grid of people (avatars with names) under group headings that run across its width.
class CUserGrid {
public:
    struct Entry {
        CUserGridCell* cell;
        int group;
    };

    // A grid of the view size at the position, cells of cellSize with the gaps between them.
    static CGridView* Create(const cocos2d::CCSize& viewSize, const cocos2d::CCPoint& position,
                             const cocos2d::CCSize& cellSize, float horizontalGap, float verticalGap);
    // Replaces the content: one heading of headingHeight per title, then each cell in its group, taps going
    // to the handler; scrolled to the top.
    static void Fill(CGridView* grid, const std::vector<std::string>& titles, float headingHeight,
                     const std::vector<Entry>& entries, cocos2d::CCObject* target, SEL_EventHandler handler);
};
