/*
 * Declares the page-mode overrides through which the app's shared page services reach whiteboard
 * boards. CreatePageBoard hands the board out as a plain CCNode, and the other calls take that
 * node back as their first argument, so callers need no board type.
 */
#pragma once

#include "app/public/vqWhiteBoardPageServices.h"

// Textbook pages' drawing layers as whiteboard boards in page mode.
class vqWhiteBoardPages : public vqWhiteBoardPageServices {
public:
    cocos2d::CCNode* CreatePageBoard(const cocos2d::CCSize& viewSize) override;
    // The record pairs with ReadBoard, which takes the same kind of vqJson back.
    bool WriteBoard(cocos2d::CCNode* board, vqJson* record) override;
    bool ReadBoard(cocos2d::CCNode* board, vqJson* record, bool restoreView) override;
    bool ClearBoard(cocos2d::CCNode* board, bool visibleOnly) override;
    bool SetPageMode(cocos2d::CCNode* board, bool pageMode) override;
    bool SetBoardTool(cocos2d::CCNode* board, int tool, cocos2d::ccColor3B colour, float width, int opacity,
                      int rubberSize) override;
    bool RubOutRect(cocos2d::CCNode* board, const cocos2d::CCPoint& corner1,
                    const cocos2d::CCPoint& corner2) override;
    bool SetBoardTarget(cocos2d::CCNode* board, cocos2d::CCObject* target, SEL_EventHandler handler) override;
    bool FollowPages(cocos2d::CCNode* board, const cocos2d::CCSize& content,
                     const cocos2d::CCPoint& offset) override;
};
