#pragma once

#include "engine/core/ccMacros.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CListView;
class CLCTable;
class CHWItemInfo;
class CHWClassStatInfo;
class CHWItemShowInfo;
class HWItemResultsLoader;
class HWCommentBar;
class CSHWInfo;
class vqHttpResponse;

// One sent homework as its sender (or a manager with the homework power) sees it: the title and sender
// line, the statistics table of the view's level with its drill-down, the item summary of a class, every
// item with its results shortcut, the more menu and cancelling. Made while "HomeWorkInfo" and
// "ForceUpdate" are published.
class CHomeWorkShow : public CCommonScene {
public:
    static constexpr int kAppId = 1044;
    enum MenuId { kMenuSenderInfo = 1, kMenuTeacherList = 2, kMenuSchoolList = 3, kMenuFullScreen = 4,
                  kMenuClassWrongStat = 5, kMenuClassList = 9 };
    struct MenuEntry {
        int id;
        const char* text;
    };

    CREATE_FUNC(CHomeWorkShow);
    static cocos2d::CCScene* scene();
    ~CHomeWorkShow() override;

    bool init() override;
    void onEnter() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    void OnDeleteButton(cocos2d::CCObject* sender, int event) override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;

    // The more menu's entries for the signed-in user, in order.
    std::vector<MenuEntry> MenuEntries() const;
    void OnMenuSelected(int id);
    bool OnMenuResult(int id, void* p1, void* p2, void* userData);

    bool AddItemControls(cocos2d::CCArray* controls, CHWItemInfo* item);
    void RefreshItem(CHWItemInfo* item);
    bool AddStatTable(cocos2d::CCArray* controls);
    bool AddSummaryTable(cocos2d::CCArray* controls);
    bool OnStatRowTapped(int id, void* p1, void* p2, void* userData);
    bool OnSummaryRowTapped(int id, void* p1, void* p2, void* userData);
    bool OnItemIconEvent(int id, void* p1, void* p2, void* userData);
    bool OpenClassRow(CHWClassStatInfo* row);
    bool OpenClassView(int classId);
    bool OpenClassPupils(int classId);
    bool OpenItemResults(CHWItemInfo* item);
    bool PushItemView(CHWItemShowInfo* shown);

    void OnAreaViewReply(int status, vqHttpResponse* response, void* userData);
    void OnClassItemStatReply(int status, vqHttpResponse* response, void* userData);
    void OnPupilStatReply(int status, vqHttpResponse* response, void* userData);
    void OnUserAreaReply(int status, vqHttpResponse* response, void* userData);
    void OnCancelReply(int status, vqHttpResponse* response, void* userData);
    bool OnCancelConfirmed(int id, void* p1, void* p2, void* userData);
    bool OnCancelMessageClosed(int id, void* p1, void* p2, void* userData);

    // The class of the view, else the id of the only class row; 0 when neither.
    int SingleClassId() const;
    // The rows of the statistics table, in order (the view's own, kept while it lives).
    cocos2d::CCArray* StatRows() const { return statRows; }
    cocos2d::CCArray* Items() const { return shownItems; }

    CSHWInfo* record = nullptr;  // retained
    bool owner = false;
    int level = 1;
    int classId = 0;
    bool* forceUpdate = nullptr;
    CListView* listView = nullptr;
    CLCTable* statTable = nullptr;
    CLCTable* summaryTable = nullptr;
    float scale = 1;
    float contentFontSize = 35;
    int nextSortGroup = 0;
    int nextSortIndex = 0;
    bool schoolListAsked = false;

private:
    CHomeWorkShow() = default;
    void BuildContent();
    void AddHeader(cocos2d::CCArray* controls);
    void AppendControls(cocos2d::CCArray* controls);
    void AddCommentBar(cocos2d::CCArray* controls);
    std::string StatRowName(const CHWClassStatInfo& row) const;
    CHWClassStatInfo* ItemClassRow() const;
    bool SendDrillDown(const CHWClassStatInfo& row);
    bool Send(const std::string& url, SEL_HttpResponse callback, void* userData);
    void OpenHomeworkList();
    void OpenWrongStats();
    void ToggleFullScreen();
    bool PushView();

    // What this view was built from: the record's rows of its level and its items, retained so that a
    // drill-down reply parsed into the record never frees what this view shows.
    cocos2d::CCArray* statRows = nullptr;
    cocos2d::CCArray* shownItems = nullptr;
    HWItemResultsLoader* loader = nullptr;  // retained
    HWCommentBar* comments = nullptr;       // retained; null where the view shows no comments
};
