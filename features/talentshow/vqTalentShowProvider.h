#pragma once

#include "app/public/vqTalentShowServices.h"

// What the talent show offers lower layers: its publishing editor, its works' and the blogs' cells for the
// search.
class vqTalentShowProvider : public vqTalentShowServices {
public:
    cocos2d::CCObject* MakeArtShowCell(vqJson* row, CLCListView* list, CLCBase* cellTemplate) override;
    cocos2d::CCNode* MakeBlogCell(vqJson* record, float width) override;
    bool OpenBlogCell(cocos2d::CCNode* cell) override;
    bool HasArtShowEditor() override { return true; }
    cocos2d::CCScene* CreateArtShowEditScene() override;
};
