#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CMultiViewScene.h"

class CHWClassStatInfo;
class CHWInfo;

// A class's pupils for the sender of a homework: the page by state, and by correct rate when the homework
// is handed in and has keyed items. Made while "HomeWorkInfo" is published with the class selected.
class CHomeWorkUserList : public CMultiViewScene {
public:
    CREATE_FUNC(CHomeWorkUserList);
    static cocos2d::CCScene* scene();
    ~CHomeWorkUserList() override;

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int kind, vqJson* param) override;

    // The class row of the record's list-type-1 statistics; null when there is none.
    static CHWClassStatInfo* FindClassStat(CHWInfo* record, int classId);

    CHWInfo* hwRecord = nullptr;  // retained
    int classId = 0;
    CHWClassStatInfo* classStat = nullptr;

private:
    CHomeWorkUserList() = default;
};
