#pragma once

#include "app/public/vqWhiteBoardPageServices.h"

// Textbook pages' drawing layers as whiteboard boards in page mode.
class vqWhiteBoardPages : public vqWhiteBoardPageServices {
public:
    cocos2d::CCNode* CreatePageBoard(const cocos2d::CCSize& viewSize) override;
    bool WriteBoard(cocos2d::CCNode* board, vqJson* record) override;
    bool ReadBoard(cocos2d::CCNode* board, vqJson* record, bool restoreView) override;
    bool ClearBoard(cocos2d::CCNode* board, bool visibleOnly) override;
    bool SetPageMode(cocos2d::CCNode* board, bool pageMode) override;
};
