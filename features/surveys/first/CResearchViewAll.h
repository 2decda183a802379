#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CListView;
class CResearchBaseInfo;
class CResearchUserSubmitInfo;
class CResearchViewCell;
class vqHttpResponse;

// The answers of one respondent at a time, stepping through the record's respondents with "prev" and
// "next". Another respondent's answers are fetched once and kept in the respondent's entry; a step takes
// effect with its reply, so a failed request leaves the respondent on screen current. The record comes
// in "ResearchInfo" (its `zone` and `selectedUser` name the respondent to show first) and is held while
// the screen lives.
class CResearchViewAll : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ResearchScene/ResearchViewAll.json";
    static constexpr const char* kAnswersPath = "/rest/survey/detail_userack_view.ashx";

    static CResearchViewAll* create();
    static cocos2d::CCScene* scene();
    ~CResearchViewAll() override;

    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event);
    void OnPrevButton(cocos2d::CCObject* sender, int event);
    void OnNextButton(cocos2d::CCObject* sender, int event);
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);

    // The respondent on screen, -1 before the first is shown.
    int GetShownIndex() const { return shown; }
    const std::vector<CResearchViewCell*>& GetCells() const { return cells; }

private:
    CResearchViewAll() = default;
    // Shows the entry at once when its answers are at hand, otherwise asks for them.
    void Load(int index);
    void Step(int by, const char* boundaryMessage);
    void Show(int index);
    void MakeCurrent(const CResearchUserSubmitInfo* entry);
    bool BuildList();

    CResearchBaseInfo* record = nullptr;  // retained
    CListView* list = nullptr;
    std::vector<CResearchViewCell*> cells;  // the list's
    int shown = -1;
    int pending = -1;
};
