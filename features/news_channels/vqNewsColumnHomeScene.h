#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsStartPicture.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewsHomePageView;
class vqNewsHomeScene;

// One news channel: its columns the user may read as tabs in the saved order (a panel lists them all from
// five on), and the selected column's articles newest first, ten a page; or, in all-news mode, the newest
// articles of every channel of the managed area. The channel's start picture covers the screen until the
// first content arrives.
class vqNewsColumnHomeScene : public CEasyScene {
public:
    class vqColumnListScene;
    static constexpr const char* kLayout = "ui/NewsScene/zxpd_home.json";
    static constexpr int kPageSize = 10;
    static constexpr size_t kLargestColumns = 200;
    static constexpr size_t kLargestArticles = 1000;
    static constexpr int kLargestTitleChars = 16;
    static constexpr int kMoreButtonColumns = 5;
    static constexpr int kSchoolNewsApp = 1190;
    enum Mode { kAllNewsMode = 0, kChannelMode = 1 };

    static vqNewsColumnHomeScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewsColumnHomeScene() override;

    bool init() override;
    void onEnter() override;
    void visit() override;
    void keyBackClicked() override;

    void setChannel(int channelId, int mode, int columnId, const std::string& title);

    // What the screen shows, for its tests.
    const vqNewsColumnInfo* GetSelectedColumn() const;
    // The columns of the tabs in tab order.
    std::vector<int> TabColumns() const;
    const std::vector<vqNewsItemInfo>& ColumnNews() const { return m_columnNews; }
    const std::vector<vqNewsItemInfo>& AllNews() const { return m_allNews; }
    int GetPagesLoaded() const { return m_nPagesLoaded; }
    int GetPageCount() const { return m_nPageCount; }
    vqNewsStartPicture& StartPicture() { return m_startPicture; }
    bool IsPanelOpen() const { return m_pPanel != nullptr; }
    vqNewsHomePageView* HomePage() const { return m_pHomePage; }

private:
    struct Tab {
        CLCBase* node = nullptr;
        size_t column = 0;
        int order = 0;
    };
    struct ArticleCell {
        CLCBase* node = nullptr;
        std::string newsId;
        int64_t date = 0;
        size_t arrival = 0;
    };
    enum class List { Column, AllNews };

    vqNewsColumnHomeScene() = default;
    bool FindWidgets();
    void StartChannel();
    void AddSchoolNewsButton();
    void AddAddButton();
    bool Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData);
    void onColumnListReply(int status, vqHttpResponse* response, void* userData);
    void buildColumnTabs();
    void applyColumnOrder(bool select);
    void openColumnOrder();
    void selectColumn(bool scrollTabs);
    void showHomePage();
    void Select(const Tab& tab, bool scrollTabs);
    void HighlightTabs();
    void scrollTabsToSelected();
    bool isColumnInRange(int range) const;
    void showStartPicture();
    void hideStartPicture();
    void ShowWaiting(bool withParent);
    void ShowEmptyNotice(const char* text, bool contribute);
    void ApplyDeletedIds();

    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onMyNewsClicked(int id, void* p1, void* p2, void* userData);
    bool onSchoolNewsClicked(int id, void* p1, void* p2, void* userData);
    bool onAddClicked(int id, void* p1, void* p2, void* userData);
    bool onColumnTabClicked(int id, void* p1, void* p2, void* userData);
    void onTitleLongPress(cocos2d::CCNode* node, int phase);

    // The article list.
    void requestColumnNews(bool refresh);
    void requestAllNews(bool refresh);
    void RequestPage(bool refresh);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onColumnNewsReply(int status, vqHttpResponse* response, void* userData);
    void onAllNewsReply(int status, vqHttpResponse* response, void* userData);
    bool TakePage(vqJson* data, bool refresh, int page, List list);
    void AddNews(vqNewsItemInfo news, List list);
    void AddNewsCell(const vqNewsItemInfo& news);
    void ClearArticles();
    void rebuildColumnNewsCells();
    void OrderArticleCells();
    void ShowNextPages();
    bool onNewsCellClicked(int id, void* p1, void* p2, void* userData);
    void onNewsDetailReply(int status, vqHttpResponse* response, void* userData);
    bool onContributeClicked(int id, void* p1, void* p2, void* userData);
    std::vector<vqNewsItemInfo>& NewsOf(List list) { return list == List::Column ? m_columnNews : m_allNews; }

    // The column panel.
    bool openColumnPanel(int id, void* p1, void* p2, void* userData);
    void onColumnPanelTouched(cocos2d::CCNode* node, int phase);
    bool onColumnPanelEditClicked(int id, void* p1, void* p2, void* userData);
    bool onColumnPanelCloseClicked(int id, void* p1, void* p2, void* userData);
    bool onColumnPanelItemClicked(int id, void* p1, void* p2, void* userData);
    void PlacePanelBoxes();
    void CloseColumnPanel();

    int m_nChannelId = -1;
    int m_nMode = kChannelMode;
    int m_nPresetColumn = -1;
    std::string m_title;
    vqNewsHomeScene* m_pHome = nullptr;
    CLCBase* m_pTopBar = nullptr;
    CLCListView* m_pList = nullptr;
    CLCListView* m_pTabList = nullptr;
    CLCBase* m_pTabBar = nullptr;
    CLCBase* m_pEmptyNotice = nullptr;
    std::vector<CLCBase*> m_templates;  // retained
    CLCBase* m_pOneCell = nullptr;
    CLCBase* m_pThreeCell = nullptr;
    CLCBase* m_pTabShape = nullptr;
    CLCBase* m_pPanelShape = nullptr;
    CLCBase* m_pPanel = nullptr;
    std::vector<vqNewsColumnInfo> m_columns;
    std::vector<Tab> m_tabs;
    int m_nSelected = -1;
    bool m_bContribute = false;
    std::vector<vqNewsItemInfo> m_columnNews;
    std::vector<vqNewsItemInfo> m_allNews;
    std::vector<ArticleCell> m_cells;
    size_t m_nArrivals = 0;
    int m_nPagesLoaded = 0;
    int m_nPageCount = 0;
    // Raised by every column switch: a page reply of an earlier load is dropped.
    int m_nLoad = 0;
    bool m_bPaging = false;
    // The article asked for with the detail request under way.
    std::string m_askedNews;
    vqNewsStartPicture m_startPicture;
    vqNewsHomePageView* m_pHomePage = nullptr;  // retained
};
