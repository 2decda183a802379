#pragma once

#include "ui/scene/CEasyScene.h"

#include <functional>
#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class NewResearchInfo;
class vqJson;

// The respondents of one scope of a survey: those who submitted and those who did not, as rows of
// avatars with names. A submitted respondent opens their answers, a pending one their person page; an
// anonymous survey allows neither. Made while "NewResearchInfo", "NewResearchStatistData" (the scope's
// statistics, copied) and, optionally, "NewResearchAreaName" (the scope's name) are set.
class NewResearchUserList : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/head.json";

    CREATE_FUNC(NewResearchUserList);
    static cocos2d::CCScene* scene();
    ~NewResearchUserList() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool LoadTemplates();
    void BuildPage();
    bool OnSubmittedUserClicked(int id, void* p1, void* p2, void* userData);
    bool OnPendingUserClicked(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    CLCListView* GetList() const { return list; }
    const std::vector<int>& GetSubmittedIds() const { return submittedIds; }
    const std::vector<int>& GetPendingIds() const { return pendingIds; }

private:
    NewResearchUserList() = default;
    void Append(CLCBase* row);
    void AddCells(const std::vector<int>& ids, std::vector<cocos2d::CCNode*>* rows);
    bool RefusedAsAnonymous() const;
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);

    NewResearchInfo* info = nullptr;  // retained
    vqJson* statData = nullptr;       // owned
    std::string areaName;
    bool hasAreaName = false;
    CLCListView* list = nullptr;
    CLCBase* titlePanel = nullptr;       // retained
    CLCBase* submittedHeader = nullptr;  // retained
    CLCBase* rowTemplate = nullptr;      // retained
    CLCBase* pendingHeader = nullptr;    // retained
    CLCBase* cellTemplate = nullptr;     // retained
    std::vector<int> submittedIds;
    std::vector<int> pendingIds;
    std::vector<cocos2d::CCNode*> submittedRows;  // held by the list
    std::vector<cocos2d::CCNode*> pendingRows;
    int nextOrder = 0;
};
