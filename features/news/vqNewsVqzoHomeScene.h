#pragma once

#include "features/news/vqNewsAdRows.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsCarouselStrip.h"
#include "features/news/vqNewsRecommendedList.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsRequest.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
class CCTouch;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewsReadList;
struct vqAppEntry;

// The portal of app 1104: the column tabs (recommend first), the article list paged six at a time with
// read marks and statistics, the audit button with its badge, and the "my" and "write" buttons. While it
// lives it is registered as "news_home_vqzo_scene" and holds the news state the other news screens share.
class vqNewsVqzoHomeScene : public CEasyScene {
public:
    // The screen that orders the columns.
    class vqColumnListScene;

    static constexpr int kAppId = 1104;
    static constexpr int kAuditApp = 11;
    static constexpr int kPageSize = 6;
    static constexpr int kRecommendView = -1;
    static constexpr const char* kLayout = "ui/NewsVqzoScene/zxpd_home.json";
    static constexpr const char* kRegisteredName = "news_home_vqzo_scene";

    // Leaves as the back button does.
    void keyBackClicked() override;

    // "newsid" opens only the details; "columnid" opens that column, or nothing while a home exists
    // (answered as handled without a scene, so that nobody tells the user it failed).
    static cocos2d::CCScene* sceneFromApp(const vqAppEntry& entry);
    static vqNewsVqzoHomeScene* create(int requestedColumnId);
    // The home while one exists; null otherwise.
    static vqNewsVqzoHomeScene* Registered();
    ~vqNewsVqzoHomeScene() override;

    bool init() override;
    void onEnter() override;

    // The state the news screens share.
    bool isRead(const std::string& id) const;
    void markRead(const std::string& id);
    // Column 0 is the first column.
    vqNewsColumn* findColumn(int columnId);
    std::string getColumnName(int columnId);
    bool isRecommended(const std::string& id) const;
    void updateRecommended(bool add, bool atFront, const std::string& id, int64_t rate);
    // Articles deleted meanwhile; the home takes them out on its next entry.
    std::vector<std::string> deletedIds;
    // Articles whose counts changed meanwhile (a comment sent in the detail); the home asks their
    // statistics again on its next entry.
    std::set<std::string> changedIds;

    // Shows the requested view from its first page.
    void loadSelectedView();
    // Selects the view of the tab (-1 the recommend view); nothing when it is the one shown.
    void SelectColumn(int columnId);
    int GetRequestedColumnId() const { return m_nRequestedColumnId; }
    const std::vector<vqNewsColumn>& GetColumns() const { return m_columns; }
    const std::vector<vqNewsArticle>& GetArticles() const { return m_articles; }
    const std::vector<vqNewsSegment>& GetSegments() const { return m_segments; }
    const vqNewsAdRows& GetAds() const { return m_ads; }
    const vqNewsRecommendedList& GetRecommended() const { return m_recommended; }
    bool HoldsAuditRight() const { return m_bAuditor; }
    const vqNewsPaging& GetPaging() const { return m_paging; }
    // The portal's own carousel text.
    const std::string& GetHomeCarouselText() const { return m_homeCarousel; }
    // A saved carousel: column id 0 the portal's own; a column's shows when its view is loaded again.
    void SetCarouselText(int columnId, const std::string& text);
    CLCBase* FindArticleRow(const std::string& id) const;
    // The article of the shown view; null when it holds none of that id.
    vqNewsArticle* FindArticle(const std::string& id);

private:
    explicit vqNewsVqzoHomeScene(int requestedColumnId) : m_nRequestedColumnId(requestedColumnId) {}
    using Handler = void (vqNewsVqzoHomeScene::*)(int, vqHttpResponse*, void*);
    // What a reply is about: the view's load it was asked in and the article.
    struct Ticket {
        int load = 0;
        int page = 0;
        std::string id;
        int user = 0;
    };

    void StartUp();
    void ReEnter();
    bool Post(const vqNewsRequest& request, Handler handler, Ticket ticket, bool waiting);
    // The ticket of a reply of the current load; false for an unknown or earlier one.
    bool TakeTicket(void* userData, Ticket* ticket);
    void buildColumnTabs();
    void ColourTabs();
    // Scrolls the tab bar so that the selected tab starts at the bar's start, or, when the tabs from it on
    // are shorter than the bar, so that the last tab ends at the bar's end.
    void scrollTabIntoView();
    void requestPage(int page);
    void requestArticle(const std::string& id);
    void addArticleRow(const vqNewsArticle& article);
    void OrderRows();
    // An advert before its article position when the stored articles make one due.
    void placeAdIfDue();
    void ShowEmpty(const char* textKey);
    void openArticle(const std::string& id);
    void RemoveDeletedRows();
    void RequestStatistics(const std::string& id);
    void RequestChangedStatistics();
    // The carousel of the shown view, from its text; none for an empty one.
    void buildCarousel(const std::string& text);
    void OnCarouselTick(float dt);
    // Ticks the carousel each frame only while a picture fades in; between pictures the loop may rest.
    void ArmCarousel();

    void onColumnsReply(int status, vqHttpResponse* response, void* userData);
    void OnAuditCount(int status, vqHttpResponse* response, void* userData);
    void onCarouselReply(int status, vqHttpResponse* response, void* userData);
    void OnSegments(int status, vqHttpResponse* response, void* userData);
    void OnPage(int status, vqHttpResponse* response, void* userData);
    void onArticleInfo(int status, vqHttpResponse* response, void* userData);
    void onArticleStat(int status, vqHttpResponse* response, void* userData);
    void onArticleText(int status, vqHttpResponse* response, void* userData);
    void onUserLabels(int status, vqHttpResponse* response, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnTab(int id, void* p1, void* p2, void* userData);
    bool OnPicker(int id, void* p1, void* p2, void* userData);
    void OnPickerTouched(cocos2d::CCNode* node, int phase);
    void showColumnPicker();
    // The column tabs in their order, without the recommend tab.
    std::vector<vqNewsColumnName> TabColumns();
    void ClosePicker();
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnCarouselTouch(int id, cocos2d::CCNode* row, cocos2d::CCTouch* touch);

    int m_nRequestedColumnId;
    vqNewsReadList* m_pReadList = nullptr;
    std::vector<vqNewsColumn> m_columns;
    std::vector<vqNewsSegment> m_segments;
    std::vector<vqNewsArticle> m_articles;
    vqNewsRecommendedList m_recommended;
    std::string m_homeCarousel;
    vqNewsPaging m_paging;
    vqNewsAdRows m_ads;
    int m_nLoad = 0;
    intptr_t m_nNextTicket = 0;
    std::map<intptr_t, Ticket> m_tickets;
    bool m_bAuditor = false;
    bool m_bPaging = false;
    // Widgets of the layout, children of this screen.
    CLCListView* m_pList = nullptr;
    CLCListView* m_pTabs = nullptr;
    CLCBase* m_pTabTemplate = nullptr;  // retained
    CLCBase* m_pOneRow = nullptr;       // retained
    CLCBase* m_pThreeRow = nullptr;     // retained
    CLCBase* m_pCarouselRow = nullptr;  // retained
    CLCBase* m_pPickerTemplate = nullptr;  // retained
    CLCBase* m_pPicker = nullptr;          // a child while open
    vqNewsCarouselStrip m_carousel;
    CLCBase* m_pWrite = nullptr;
    CLCBase* m_pAudit = nullptr;
    std::map<CLCBase*, int> m_tabColumns;
    // The column ids of the tabs in their order, the recommend view first.
    std::vector<int> m_tabOrder;
    std::map<std::string, CLCBase*> m_rows;
};
