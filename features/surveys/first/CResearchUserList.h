#pragma once

#include "engine/core/CCGeometry.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/views/CUserGridCell.h"

class CGridView;
class CResearchBaseInfo;
class CResearchUserSubmitInfo;
class vqHttpResponse;

// One receiver of a survey in the respondent grid.
class CResearchUserCell : public CUserGridCell {
public:
    static CResearchUserCell* create();
    void SetEntry(CResearchUserSubmitInfo* entry);
    CResearchUserSubmitInfo* GetEntry() const;
};

// Who of a survey's receivers in the record's zone (or in all, zone 0) has answered and who has not. The
// lists are kept in the record, so a second visit sends no request. A respondent opens his answers, anybody
// else his person page. The record comes in "ResearchInfo" and is held while the screen lives.
class CResearchUserList : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ResearchScene/ResearchUserList.json";
    static constexpr const char* kUsersPath = "/rest/survey/stat_user_list.ashx";

    static CResearchUserList* create();
    static cocos2d::CCScene* scene();
    ~CResearchUserList() override;

    bool init() override;
    void onEnter() override;
    void OnUserListReply(int status, vqHttpResponse* response, void* userData);
    void ShowUsers();
    bool OnCellTapped(int id, void* p1, void* p2, void* userData);
    void OnBackButton(cocos2d::CCObject* sender, int event);

    CGridView* GetGrid() const { return grid; }

private:
    CResearchUserList() = default;
    void ShowTitle();

    CResearchBaseInfo* record = nullptr;  // retained
    int savedZone = 0;
    CGridView* grid = nullptr;
};
