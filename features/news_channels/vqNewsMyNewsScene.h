#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsMyNewsCells.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqHttpResponse;

// The user's own articles in four tabs by state, ten a page: released and in-review articles open in the
// article detail, rejected ones and drafts in the editor; a removed article can be taken off the list and
// a draft deleted. Every entry reloads the current tab from its first page.
class vqNewsMyNewsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/wdfb.json";
    static constexpr int kPageSize = 10;
    static constexpr size_t kLargestPage = 200;

    static vqNewsMyNewsScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewsMyNewsScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    int GetState() const { return m_nState; }
    const std::vector<vqNewsItemInfo>& Records() const { return m_records; }
    bool IsLoadingFirstPage() const { return m_bPending; }

private:
    struct Cell {
        std::string id;
        CLCBase* row = nullptr;
    };

    vqNewsMyNewsScene() = default;
    void AddWriteButton();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool onStateTabClicked(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    bool onRowButton(int id, void* p1, void* p2, void* userData);
    void ShowTabs();
    void Reload();
    void requestPage(int page);
    void onArticleListReply(int status, vqHttpResponse* response, void* userData);
    void addArticle(const vqNewsItemInfo& record);
    void onArticleClicked(const std::string& id);
    void onArticleDetailReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteRemovedClicked(const std::string& id);
    void onDeleteRemovedReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteDraftClicked(const std::string& id);
    void onDeleteDraftConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleteDraftReply(int status, vqHttpResponse* response, void* userData);
    bool Post(const char* path, const std::string& id, SEL_HttpResponse handler);
    vqNewsItemInfo* Find(const std::string& id);
    const Cell* CellOf(const void* row) const;

    int m_nState = vqNewsMyNewsCells::kReleased;
    // Raised by every reload: replies of an earlier load or another tab are dropped.
    int m_nLoad = 0;
    bool m_bPending = false;
    bool m_bPaging = false;
    int m_nPage = 0;
    int m_nPageCount = 0;
    // The one article request under way, named by its article id.
    std::string m_askedId;
    int m_nAskedState = 0;
    std::vector<vqNewsItemInfo> m_records;
    std::vector<Cell> m_cells;
    vqNewsMyNewsCells m_templates;
    CLCListView* m_pList = nullptr;
    CLCCheckButton* m_tabs[4] = {};
    bool m_bWriteMade = false;
};
