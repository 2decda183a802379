#pragma once

#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsTickets.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The signed-in user's own articles of one audit state, newest update first, ten a page: drafts and
// articles under audit or rejected open the editor and can be deleted, passed ones show their statistics
// and open the details; a passed article deleted since offers its removal, a rejected one shows the
// first reason. Every entry loads the list again from the first page.
class vqNewsVqzoMyNewsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/wdfb.json";
    static constexpr int kPageSize = 10;
    enum State { kDraft = 1, kUnderAudit = 2, kPassed = 4, kRejected = 8 };

    // The screen in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene(int state);
    ~vqNewsVqzoMyNewsScene() override;

    bool init() override;
    void onEnter() override;

    // The text of the first reason of an article's "reason" JSON; empty when there is none.
    static std::string FirstReasonText(const std::string& reason);

private:
    using Handler = void (vqNewsVqzoMyNewsScene::*)(int, vqHttpResponse*, void*);

    vqNewsVqzoMyNewsScene() = default;
    bool TakeTemplates();
    void Reload();
    void RequestPage(int page);
    bool Post(const vqNewsRequest& request, Handler handler, const std::string& id, int page, bool waiting);
    void OnPage(int status, vqHttpResponse* response, void* userData);
    void OnArticle(int status, vqHttpResponse* response, void* userData);
    void OnStatistics(int status, vqHttpResponse* response, void* userData);
    void OnText(int status, vqHttpResponse* response, void* userData);
    void OnDeleted(int status, vqHttpResponse* response, void* userData);
    void AddArticle(const vqNewsArticle& article);
    // The list item of the article: its cell alone or inside the panel of a deleted or rejected article.
    CLCBase* MakeItem(const vqNewsArticle& article, CLCBase* cell);
    void FillLines(const vqNewsArticle& article, CLCBase* cell);
    void ShowReason(const vqNewsArticle& article, CLCBase* panel);
    void OrderItems();
    void ShowPlaceholders(bool shown);
    void Open(const std::string& id);
    void AskDelete(const std::string& id);
    void OnDeleteAnswer(int, int buttonId, void*, void*);
    void RemoveItem(const std::string& id);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    vqNewsArticle* FindArticle(const std::string& id);

    int m_nState = kPassed;
    CLCListView* m_pList = nullptr;
    // Retained hidden templates: the panels of deleted and rejected articles and the cells inside them.
    CLCBase* m_pPanels[4] = {};
    CLCBase* m_pOneCell = nullptr;
    CLCBase* m_pThreeCell = nullptr;
    std::vector<vqNewsArticle> m_articles;
    std::map<std::string, CLCBase*> m_items;
    std::map<std::string, CLCBase*> m_cells;
    // The trash and remove buttons of the items, and the article each deletes.
    std::map<CLCBase*, std::string> m_deleteButtons;
    // A copy of the id the open confirmation is about: records may move while it is open.
    std::string m_chosen;
    vqNewsPaging m_paging{kPageSize, 0, 0};
    bool m_bPaging = false;
    vqNewsTickets m_tickets{this};
};
