#pragma once

#include "features/classmoments/contribution/vqContributionRows.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CListView;
class vqHttpResponse;
struct vqClassLevelInfo;
struct vqClassRoomInfo;

// A class's level page: the previous, current and next level badges with the progress to the next level,
// and two tabs, the class's recent contributions and the members' contribution ranking under the class
// totals. A member row opens the member's contribution details, the totals row the class's.
class vqClassMomentsContributionScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/contribution.json";
    static constexpr int kPageId = 1054;
    static constexpr int kRulesKind = 9;
    enum Tab { kRecent = 0, kRanking = 1 };

    CREATE_FUNC(vqClassMomentsContributionScene);
    // The page for the class record, in a new engine scene; null when the page cannot be made.
    static cocos2d::CCScene* sceneFor(const vqClassRoomInfo& record);
    ~vqClassMomentsContributionScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void setLevels(const vqClassRoomInfo& record);
    // The width of the progress bar in percent, 0..100, for the total between the two thresholds.
    static int ProgressPercent(int64_t total, int64_t current, int64_t next);

    void selectTab(int tab);
    void showRows(bool reset);
    void onMemberRowClicked(int userId);
    void onRuleClicked();
    void onTotalsReply(int status, vqHttpResponse* response, void* userData);
    void onRowsReply(int status, vqHttpResponse* response, void* userData);

    int currentTab() const { return m_nTab; }
    CListView* list() const { return m_pList; }
    // The rows of the current tab in the list (the totals row first on the ranking tab).
    std::vector<CLCBase*> shownRows() const;

private:
    struct Level {
        int level = 0;
        int threshold = 0;
        std::string name;
        std::string badge;
    };
    static Level LevelOf(const vqClassLevelInfo& info);
    void showLevels();
    void showBadge(const char* widget, const Level& level);
    void requestTab();
    bool send(const char* method, vqJson* params, SEL_HttpResponse callback);
    void markTab(int tab, bool selected);
    void addRecentRow(const vqContributionRecord& record);
    void addMemberRow(const vqContributionRecord& record);
    void addTotalsRow();
    bool isCurrentLoad(void* userData) const;
    void report(const char* key);
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnRule(int id, void* p1, void* p2, void* userData);
    bool OnTab(int id, void* p1, void* p2, void* userData);
    bool OnRow(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    int m_nClassId = 0;
    int m_nSchoolId = 0;
    Level m_levels[3];  // previous, current, next
    int m_nTotalValue = 0;
    int m_nTotalAdded = 0;
    int m_nAddedYesterday = 0;
    int m_nTab = kRecent;
    int m_nLoad = 0;
    int m_nPending = 0;
    int m_nTotalRows = 0;
    size_t m_nShown = 0;
    std::string m_strTimeCursor = "0";
    std::vector<vqContributionRecord> m_rows;
    std::vector<CLCBase*> m_shown;  // owned by the list
    CListView* m_pList = nullptr;
    CLCBase* m_panels[3] = {};  // header, gap, tab bar; retained
    CLCCheckButton* m_tabs[2] = {};
    CLCBase* m_pRecentRow = nullptr;  // retained
    CLCBase* m_pTotalsRow = nullptr;  // retained
    CLCBase* m_pMemberRow = nullptr;  // retained
};
