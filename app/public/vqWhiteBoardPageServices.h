#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "runtime/CVQEvent.h"
#include "runtime/vqServiceSlot.h"

class vqJson;
namespace cocos2d {
class CCNode;
}

// The whiteboard's board as the drawing layer of a textbook page: strokes and objects in the board record
// of the whiteboard file. The teaching tools register it; until then a page has no drawing layer.
class vqWhiteBoardPageServices {
public:
    static constexpr const char* kServiceName = "vqWhiteBoardPageServices";
    virtual ~vqWhiteBoardPageServices() = default;

    // A new board in page mode with that view size (autoreleased), or null.
    virtual cocos2d::CCNode* CreatePageBoard(const cocos2d::CCSize& /*viewSize*/) { return nullptr; }
    // The board record of a board made here; false for any other node.
    virtual bool WriteBoard(cocos2d::CCNode* /*board*/, vqJson* /*record*/) { return false; }
    virtual bool ReadBoard(cocos2d::CCNode* /*board*/, vqJson* /*record*/, bool /*restoreView*/) {
        return false;
    }
    virtual bool ClearBoard(cocos2d::CCNode* /*board*/, bool /*visibleOnly*/) { return false; }
    virtual bool SetPageMode(cocos2d::CCNode* /*board*/, bool /*pageMode*/) { return false; }
    // What a touch on the board does now: tool 1 none (touches reach the page), 2 drawing with the colour,
    // width (in the board's units) and opacity, 3 rubbing out rubberSize wide.
    virtual bool SetBoardTool(cocos2d::CCNode* /*board*/, int /*tool*/, cocos2d::ccColor3B /*colour*/,
                              float /*width*/, int /*opacity*/, int /*rubberSize*/) {
        return false;
    }
    // Rubs out what was drawn inside the rectangle between two world corners; false when nothing was.
    virtual bool RubOutRect(cocos2d::CCNode* /*board*/, const cocos2d::CCPoint& /*corner1*/,
                            const cocos2d::CCPoint& /*corner2*/) {
        return false;
    }
    // The board tells the target when a drawing tool is chosen (2001) and when the mouse is (2002).
    virtual bool SetBoardTarget(cocos2d::CCNode* /*board*/, cocos2d::CCObject* /*target*/,
                                SEL_EventHandler /*handler*/) {
        return false;
    }
    // The board lies over pages that scroll: it takes their content size and offset.
    virtual bool FollowPages(cocos2d::CCNode* /*board*/, const cocos2d::CCSize& /*content*/,
                             const cocos2d::CCPoint& /*offset*/) {
        return false;
    }
};

inline vqWhiteBoardPageServices& GetWhiteBoardPageServices() {
    return vqServiceSlot<vqWhiteBoardPageServices>::get();
}
