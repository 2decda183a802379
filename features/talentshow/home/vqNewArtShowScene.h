#pragma once

#include "engine/core/CCRetained.h"
#include "features/talentshow/home/vqArtShowFilters.h"
#include "features/talentshow/home/vqArtShowPublishFlow.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/records/CNewArtShowLimit.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CGradeMenubar;
class CLCBase;
class CLCLayout;
class CLCListView;

class vqHttpResponse;

// The talent show's home: works filtered by range, type and grade range, twenty a page, with the publish,
// export and search buttons; limited to one school, class, user or work when the opener set
// "special_school_id", "special_class_id", "special_user_id" or "special_item_id".
class vqNewArtShowScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewArtShowScene/cyx.json";
    static constexpr const char* kWorksPath = "/rest/talent/gettalent.ashx";
    static constexpr const char* kUpdateParam = "UpdateNewArtShow";
    static constexpr int kPageSize = 20;
    enum MenuItem { kRangeItem = 0, kTypeItem = 1, kGradeItem = 2 };

    CREATE_FUNC(vqNewArtShowScene);
    // A new scene holding a new home; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~vqNewArtShowScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The next page, or the first with reset; false while a page is asked for.
    bool RequestWorks(bool reset);
    void OnWorksReply(int status, vqHttpResponse* response, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnRangePicked(int option, int extra);
    bool OnTypePicked(int option, int extra);
    bool OnGradePicked(int option, int extra);
    bool OnMenuItemLayout(int id, void* p1, void* p2, void* userData);

    const CNewArtShowLimit& GetLimit() const { return *limit.get(); }
    const vqArtShowFilter& GetFilter() const { return filter; }
    const std::vector<ArtShowMenuItem>& GetRangeItems() const { return rangeItems; }
    CGradeMenubar* GetMenuBar() const { return menuBar; }
    const cocos2d::CCRetainedList<CNewArtShowInfo>& GetWorks() const { return works; }
    CLCListView* GetWorksList() const { return worksList; }
    bool IsLoading() const { return loading; }

private:
    void ReadLimit();
    void SetupButtons();
    void SetupSearchButton(CLCBase* exportButton);
    void SetupMenus();
    void UpdateRangeTitle();
    bool CanPublish() const;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnExportClicked(int id, void* p1, void* p2, void* userData);
    bool OnSearchClicked(int id, void* p1, void* p2, void* userData);
    bool OnPublishClicked(int id, void* p1, void* p2, void* userData);

public:
    vqArtShowPublishFlow* GetPublishFlow() const { return publishFlow.get(); }

private:
    bool HasWork(int talentId) const;

    CGradeMenubar* menuBar = nullptr;  // retained
    CLCListView* worksList = nullptr;
    CLCLayout* templateCell = nullptr;  // retained
    CLCBase* publishButton = nullptr;
    cocos2d::CCRetained<vqArtShowPublishFlow> publishFlow;
    cocos2d::CCRetainedList<CNewArtShowInfo> works;
    std::vector<ArtShowMenuItem> rangeItems;
    std::vector<ArtShowMenuItem> typeItems;
    std::vector<ArtShowMenuItem> gradeItems;
    cocos2d::CCRetained<CNewArtShowLimit> limit;
    vqArtShowFilter filter;
    int pageIndex = 0;
    bool loading = false;
};
