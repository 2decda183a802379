#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CListView;
class CResearchBaseInfo;
class CResearchViewCell;
class vqJson;

// A survey's questions read-only in a scrolling list, with the viewer's own marks. The record comes in
// "ResearchInfo" and is held while the screen lives.
class CResearchView : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ResearchScene/ResearchView.json";

    static CResearchView* create();
    static cocos2d::CCScene* scene();
    ~CResearchView() override;

    bool init() override;
    void OnBackButton(cocos2d::CCObject* sender, int event);

    CListView* GetList() const { return list; }
    const std::vector<CResearchViewCell*>& GetCells() const { return cells; }

private:
    CResearchView() = default;

    CResearchBaseInfo* record = nullptr;  // retained
    CListView* list = nullptr;
    std::vector<CResearchViewCell*> cells;  // the list's
};
