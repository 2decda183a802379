#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CCommonScene.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class CListView;
class CHWInfo;
class CHWItemInfo;
class CHWItemShowInfo;
class HWItemResultsLoader;

// What one pupil answered, read-only, for the sender: the heading lines and every numbered item with the
// pupil's answers; an item heading opens the class's answers to that item. Made while "HomeWorkInfo" is
// published with the pupil as its selected pupil and his answers attached.
class CHomeWorkStuView : public CCommonScene {
public:
    CREATE_FUNC(CHomeWorkStuView);
    static cocos2d::CCScene* scene();
    ~CHomeWorkStuView() override;

    bool init() override;
    void onEnter() override;

    void BuildContent();
    bool AddItemControls(cocos2d::CCArray* controls, CHWItemInfo* item, int number);
    bool OnItemIconEvent(int id, void* p1, void* p2, void* userData);
    bool ShowItemResults(CHWItemShowInfo* info);
    void OnPupilNameFetched(int status, cocos2d::CCObject* userData);

    CHWInfo* record = nullptr;  // retained
    CListView* listView = nullptr;
    float scale = 1;
    float contentFontSize = 35;
    int nextSortGroup = 0;
    int nextSortIndex = 0;

private:
    CHomeWorkStuView() = default;
    void AddLine(cocos2d::CCArray* controls, const std::string& text, float size, int align);
    void AddSpacer(cocos2d::CCArray* controls);

    HWItemResultsLoader* loader = nullptr;  // retained
};
