#pragma once

#include "features/surveys/first/CResearchScreens.h"
#include "ui/scene/CCommonScene.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCClickList;
class CLabelSelect;
class CNodeSelect;
class CLCTable;
class CListView;
class CResearchOutboxInfo;
class CRshCond;
class vqHttpResponse;
class vqJson;

// The sender's results of a first-design survey: the header, the answer conditions, the receivers and
// respondents per area and every question's counts. Made with "ForceUpdate" and "ResearchInfo" (an outbox
// record); "RshCond" places a drill-down screen. Each load carries a number: replies of an earlier load are
// dropped, and the two documents of a load replace the held ones together once both arrived, so a failed
// load keeps the last good condition with its numbers.
class CRshOutboxShow : public CCommonScene {
public:
    static constexpr int kAppId = 1026;
    static constexpr int kAreaRowsPerPage = 20;
    static constexpr const char* kDetailPath = "/rest/survey/detail.ashx";
    static constexpr const char* kCountPath = "/rest/survey/survey_count.ashx";
    static constexpr const char* kDeletePath = "/rest/survey/del.ashx";
    static constexpr const char* kAreaPropPath = "/rest/userinfo/query_user_area_prop.ashx";
    enum MoreItem { kMoreHtml = 1, kMoreCsv = 2, kMoreInfo = 10 };

    static CRshOutboxShow* create();
    static cocos2d::CCScene* scene();
    ~CRshOutboxShow() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;

    void LoadStatistics();
    void OnDetailReply(int status, vqHttpResponse* response, void* load);
    void OnCountReply(int status, vqHttpResponse* response, void* load);
    void BuildContent();
    std::string DescribeCondition() const;

    bool OnConditionTapped(int id, void* p1, void* p2, void* userData);
    bool OnConditionPicked(int id, void* p1, void* p2, void* userData);
    bool OnAddPicked(int id, void* p1, void* p2, void* userData);
    bool OnAreaTableEvent(int id, void* p1, void* p2, void* userData);
    bool OnFillLinkTapped(int id, void* p1, void* p2, void* userData);
    void OpenDrillDown(int areaId);

    void OnDeleteButton(cocos2d::CCObject* sender, int event) override;
    bool OnDeleteConfirmed(int id, void* p1, void* p2, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    bool OnDeletedClosed(int id, void* p1, void* p2, void* userData);
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    bool OnMorePicked(int id, void* p1, void* p2, void* userData);
    void OnAreaPropReply(int status, vqHttpResponse* response, void* userData);

    // The exports of "more": false (and nothing happens) without the documents they are made of.
    bool ExportCsv();
    bool ExportHtml();
    void RequestNextAreaDetail();
    void OnAreaDetailReply(int status, vqHttpResponse* response, void* userData);
    std::string WriteAreaCsv() const;

    CResearchOutboxInfo* GetRecord() const { return record; }
    CRshCond* GetCondition() const { return condition; }
    CListView* GetList() const { return list; }
    vqJson* GetStatistics() const { return statistics.get(); }
    vqJson* GetCounts() const { return counts.get(); }
    CLCClickList* GetConditionBar() const { return conditionBar; }
    CLCTable* GetAreaTable() const { return areaTable; }
    const std::vector<vqJson*>& GetCandidates() const { return candidates; }
    bool IsOwner() const { return owner; }

private:
    CRshOutboxShow() = default;
    static constexpr int kNoPick = -2;
    CLabelSelect* NewMenu();
    void AddMenuItem(CLabelSelect* menu, const char* text, int value);
    int PickedValue(CNodeSelect* menu) const;
    float Scale() const;
    float TextSize() const;
    // A control already laid out for the list keeps its size.
    void Append(CLCBase* control, int group, bool sized = false);
    void FinishLoad();
    void FailLoad(const char* message);
    void AddHeader();
    void CollectCandidates();
    void BuildConditionBar();
    std::string QuestionLabel(vqJson* question) const;
    void AddAreaTable();
    void FillAreaPage(int page);
    void AddQuestionBlock(vqJson* question);
    void AddChoices(vqJson* question);
    std::vector<std::string> AreaCells(vqJson* row) const;
    std::string SubmittedCell(int submitted, int sent) const;
    void OpenScreen(const CResearchScreens::Factory& factory, CRshCond* cond);

    CResearchOutboxInfo* record = nullptr;  // retained
    CRshCond* condition = nullptr;          // retained
    CRshCond* snapshot = nullptr;           // retained: the last condition that loaded
    std::unique_ptr<vqJson> statistics;
    std::unique_ptr<vqJson> counts;
    std::unique_ptr<vqJson> pendingStatistics;
    std::unique_ptr<vqJson> pendingCounts;
    CListView* list = nullptr;
    CLCClickList* conditionBar = nullptr;
    CLCTable* areaTable = nullptr;
    std::vector<vqJson*> areaRows;  // in the count document, sorted by name
    std::vector<vqJson*> candidates;
    cocos2d::CCArray* respondents = nullptr;  // retained, for the browser
    bool owner = false;
    bool topLevel = true;
    bool firstLoad = false;
    bool built = false;
    bool failed = false;
    bool countAsked = false;
    int pending = 0;
    int load = 0;
    int layoutPosition = 0;
    int tappedCondition = -1;
    std::vector<int> menuValues;  // of the menu shown, by row
    bool hasScores = false;
    float totalScore = 0;
    // The CSV export: the area rows still to fetch and the fetched area documents, in order.
    std::deque<vqJson*> exportQueue;
    std::vector<std::unique_ptr<vqJson>> fetchedAreas;
};
