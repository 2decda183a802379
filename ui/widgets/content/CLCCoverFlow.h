#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class CCoverFlowView;

// A picture carousel as a control: an optional background picture, the carousel and an optional row of
// nodes under it. The carousel's 3001, 3002 and 3003 reach the screen unchanged; a tap in the row
// arrives as 3004. A rebuild keeps the item that was in the middle.
class CLCCoverFlow : public CLCBase {
public:
    static constexpr int kTypeCode = 304;
    enum Event { kEventRowTapped = 3004 };

    CREATE_FUNC(CLCCoverFlow);
    CLCCoverFlow();
    ~CLCCoverFlow() override;

    // Callers then fill the images and the row's nodes.
    virtual bool Init(float height, float rowHeight, cocos2d::CCSize itemSize, cocos2d::CCSize itemSpacing,
                      float layoutWidth);
    bool BuildContent() override;
    void Clear() override;
    bool OnViewEvent(int id, void* p1, void* p2, void* userData);
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);

    CCoverFlowView* GetView() const { return view; }
    cocos2d::CCArray* images = nullptr;    // retained: the carousel's items, in order
    cocos2d::CCArray* rowNodes = nullptr;  // retained: the nodes of the bottom row

    float height = 0;
    float rowHeight = 0;
    cocos2d::CCSize itemSize;
    cocos2d::CCSize itemSpacing;
    int currentIndex = -1;  // -1: the carousel's own start
    std::string backgroundImage;
    cocos2d::GLubyte rowOpacity = 100;
    cocos2d::ccColor3B rowColor = {0, 0, 0};
    // Kept for owners that set it; the carousel is endless whenever it holds three items or more.
    int loopFlag = 0;

private:
    void AddBackground(cocos2d::CCNode* layer, float width);
    void AddRow(cocos2d::CCNode* layer, float width);
    void AddCarousel(cocos2d::CCNode* layer, float width);

    CCoverFlowView* view = nullptr;  // retained until Clear
};
