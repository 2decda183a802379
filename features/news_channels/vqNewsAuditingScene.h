#pragma once

#include "features/news_channels/vqNewsArticleRow.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCButton;
class CLCListView;
class vqHttpParams;
class vqHttpResponse;
class vqJson;
struct vqNewsColumnInfo;
struct vqNewsItemInfo;

// The audit list of the channel the user manages: its pending, passed or failed articles, ten a page, with
// a tab per contribution column above the list (none in a turned window). Pending and failed articles
// open in the review detail (the audit bar for pending ones), passed ones in the reading detail. Every
// return to the screen reloads page 1. Without a news home it shows its layout and offers only back.
class vqNewsMyScene::vqAuditingScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/jyzx.json";
    static constexpr const char* kTabLayout = "ui/NewsScene/zxpd_home.json";
    static constexpr int kPageSize = 10;

    static vqAuditingScene* create();
    static cocos2d::CCScene* scene(int filter);
    ~vqAuditingScene() override;

    // Set by the opener between create and push.
    void setFilter(int filter) { m_nFilter = filter; }
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The held articles in list order, and the columns offered as tabs after "all".
    const std::vector<vqNewsItemInfo>& Articles() const { return m_articles; }
    const std::vector<vqNewsColumnInfo>& Columns() const { return m_columns; }
    int GetPageCount() const { return m_nPageCount; }

private:
    struct Tab {
        CLCButton* node;
        int column;  // index into the columns; -1 for all columns
    };
    struct Row {
        CLCBase* node;
        std::string id;
    };

    vqAuditingScene() = default;
    void requestColumns(int channelId);
    void requestPage(int page);
    void Reload();
    void addNews(const vqNewsItemInfo& record);
    void addNewsRow(const vqNewsItemInfo& record);
    void buildTabBar();
    void showNotice(bool shown);
    bool Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData);
    vqNewsItemInfo* Find(const std::string& id);
    // The "data" of a detail reply that passed its check; null otherwise.
    static vqJson* DetailData(int status, vqHttpResponse* response);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool onItemClicked(int id, void* p1, void* p2, void* userData);
    bool onColumnTabClicked(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onColumnListReply(int status, vqHttpResponse* response, void* userData);
    void onAuditListReply(int status, vqHttpResponse* response, void* userData);
    void onNewsDetailReply(int status, vqHttpResponse* response, void* userData);
    void onReviewDetailReply(int status, vqHttpResponse* response, void* userData);

    int m_nFilter = kPending;
    int m_nPage = 0;
    int m_nPageCount = 0;
    int m_nSelected = -1;
    bool m_bPaging = false;
    std::vector<vqNewsItemInfo> m_articles;
    std::vector<vqNewsColumnInfo> m_columns;
    std::vector<Tab> m_tabs;
    std::vector<Row> m_rows;
    CLCListView* m_pList = nullptr;
    CLCListView* m_pTabBar = nullptr;
    vqNewsArticleRow m_rowMaker;
    // The article whose detail is on its way.
    std::string m_askedId;
};
