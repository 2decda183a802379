#pragma once

#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsTickets.h"
#include "features/news/vqNewsVqzoMyScene.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The articles the user collected (mode 0) or his articles the portal recommended (mode 1), six a page,
// the latest collected or highest rated first; a cell opens the article's details, and a collected
// article deleted since shows a panel below its cell that removes it from the collections. Every entry
// loads the list again from the first page.
class vqNewsVqzoMyScene::vqNewsListScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/jyzx.json";
    static constexpr int kPageSize = 6;
    enum Mode { kCollections = 0, kRecommended = 1 };

    // The screen in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene(int mode);
    ~vqNewsListScene() override;

    bool init() override;
    void onEnter() override;

private:
    struct Held {
        vqNewsArticle article;
        int64_t order = 0;
        CLCBase* cell = nullptr;
        CLCBase* panel = nullptr;
        CLCBase* gap = nullptr;
    };
    using Handler = void (vqNewsListScene::*)(int, vqHttpResponse*, void*);

    vqNewsListScene() = default;
    bool TakeTemplates();
    void Reload();
    void RequestPage(int page);
    bool Post(const vqNewsRequest& request, Handler handler, vqNewsTickets::Ticket ticket, bool waiting);
    void OnPage(int status, vqHttpResponse* response, void* userData);
    void OnArticle(int status, vqHttpResponse* response, void* userData);
    void OnStatistics(int status, vqHttpResponse* response, void* userData);
    void OnText(int status, vqHttpResponse* response, void* userData);
    void OnRemoved(int status, vqHttpResponse* response, void* userData);
    void AddArticle(const vqNewsArticle& article, int64_t order);
    void AddDeletedPanel(Held& held);
    void OrderItems();
    void ShowPlaceholders(bool shown);
    void Open(const std::string& id);
    void Remove(const std::string& id);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    Held* Find(const std::string& id);

    int m_nMode = kCollections;
    CLCListView* m_pList = nullptr;
    // Retained hidden templates.
    CLCBase* m_pOneCell = nullptr;
    CLCBase* m_pThreeCell = nullptr;
    CLCBase* m_pDeletedPanel = nullptr;
    std::vector<Held> m_held;
    vqNewsPaging m_paging{kPageSize, 0, 0};
    bool m_bPaging = false;
    vqNewsTickets m_tickets{this};
};
