#pragma once

#include "features/scores/reports/CReportCondition.h"
#include "ui/scene/CCommonScene.h"

#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCClickList;
class CListView;
class CNodeSelect;
class CReportType;
class vqHttpResponse;
struct vqAppEntry;

// The entry of the usage reports (app 1058): the report kinds the user's power allows, each with the
// feature's logo, a province chooser for national or several-area power, and the opening of a report as
// its detail screen, the totals screen or a link.
class CDataStat : public CCommonScene {
public:
    static constexpr int kAppId = 1058;
    static constexpr int kTotalsId = 0;

    static CDataStat* create();
    static cocos2d::CCScene* scene();
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    ~CDataStat() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;

    void OnSupportReply(int status, vqHttpResponse* response, void* userData);
    bool OnProvinceRowClicked(int id, void* p1, void* p2, void* userData);
    bool OnProvinceSelected(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OpenReport(CReportType* kind);
    // The link of a kind with the condition appended.
    static std::string ReportLink(const std::string& url, const CReportCondition& condition);

    CListView* GetList() const { return list; }
    CLCClickList* GetProvinceRow() const { return provinceRow; }
    const CReportCondition& GetCondition() const { return condition; }

private:
    CDataStat() = default;
    void OnErrorClosed(int eventId, int buttonId, void* box, void* sender);
    void LoadReportKinds();
    void MakeProvinceRow();
    void AddReportRow(CReportType* kind);
    void Append(CLCBase* control);
    std::vector<int> PowerAreas(bool* known) const;

    CListView* list = nullptr;
    float designScale = 1;
    float fontSize = 40;
    int orderCounter = 0;
    cocos2d::CCArray* reportKinds = nullptr;  // retained
    CReportCondition condition;
    CLCClickList* provinceRow = nullptr;
    // 2 area power, 1 school power only, -1 none.
    int powerKind = -1;
    std::vector<int> provinceChoices;  // area ids of the pop-up's labels
    bool loaded = false;
};
