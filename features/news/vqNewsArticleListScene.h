#pragma once

#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsTickets.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCPoint;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// What the lists of the user's and the auditors' articles share (my news, the collections, the audit
// queue): listed ids fetched one by one into article cells ordered by a whole-number key, the largest
// first, their statistics, a panel below a deleted article's cell, opening an article by its text, and
// loads numbered so that replies of an earlier load are dropped.
class vqNewsArticleListScene : public CEasyScene {
public:
    // The layout of the collections and the audit queue.
    static constexpr const char* kLayout = "ui/NewsVqzoScene/jyzx.json";

    ~vqNewsArticleListScene() override;
    bool init() override;
    // Leaves as the back button does.
    void keyBackClicked() override;

protected:
    struct Held {
        vqNewsArticle article;
        int64_t order = 0;
        CLCBase* cell = nullptr;
        // The row holding the cell: the cell itself, or a panel around it.
        CLCBase* item = nullptr;
        CLCBase* panel = nullptr;
        CLCBase* gap = nullptr;
    };
    // One listed article: its id and the order value the list gave it.
    struct Listed {
        std::string id;
        int64_t order = 0;
    };
    using Handler = void (vqNewsArticleListScene::*)(int, vqHttpResponse*, void*);

    vqNewsArticleListScene(int pageSize, const char* layout) : m_layout(layout), m_paging{pageSize, 0, 0} {}

    // The hidden templates of the cells (and of the deleted panel), retained; false when one is missing.
    virtual bool TakeTemplates();
    // The row to list for the article's cell: the cell, or a panel holding it.
    virtual CLCBase* ItemFor(const vqNewsArticle& /*article*/, CLCBase* cell) { return cell; }

    // The request of a page, the check its reply takes, and what the reply says.
    virtual vqNewsRequest PageRequest(int page) = 0;
    virtual bool WaitsOnPage(int page) const { return page == 0; }
    virtual void OnPageReply(vqJson* reply, int page) = 0;
    // A page whose reply did not read (next pages are off already), and the list pulled past its top.
    virtual void OnPageFailed(int /*page*/) {}
    virtual void OnPulledPastTop() {}
    // The key the article's cell is ordered by, from the order value its list gave.
    virtual int64_t OrderOf(const vqNewsArticle& article, int64_t listed) const = 0;
    virtual void DecorateCell(const vqNewsArticle& /*article*/, CLCBase* /*cell*/) {}
    virtual bool WantsStatistics() const { return true; }
    // The MsgStrings key of the panel below a deleted article's cell; null for no panel.
    virtual const char* DeletedPanelKey(const vqNewsArticle& article) const = 0;
    virtual void DecoratePanel(CLCBase* /*panel*/) {}
    virtual void OnCellTapped(Held& held, const cocos2d::CCPoint& where) = 0;
    virtual void OnPanelButton(Held& held) = 0;
    // The article's text is in.
    virtual void OpenWithText(Held& held) = 0;

    void Reload();
    void RequestPage(int page);
    bool Post(const vqNewsRequest& request, Handler handler, const std::string& id, bool waiting);
    // Whether a reply of Post belongs to the present load (its ticket is done either way), and the id
    // it was posted with.
    bool OfThisLoad(void* userData, std::string* id = nullptr);
    void SetPages(int page, int64_t total);
    bool HasNextPage() const { return m_paging.HasNext(); }
    void RequestArticles(const std::vector<Listed>& listed);
    void AskText(const std::string& id);
    void ShowPlaceholders(bool shown);
    void RemoveHeld(const std::string& id);
    Held* Find(const std::string& id);
    CLCListView* List() const { return m_pList; }
    bool Empty() const { return m_held.empty(); }
    // The cells of the held articles.
    std::vector<CLCBase*> Cells() const;
    void SetCellTemplates(CLCBase* onePicture, CLCBase* threePictures);

private:
    void OnPage(int status, vqHttpResponse* response, void* userData);
    void OnArticle(int status, vqHttpResponse* response, void* userData);
    void OnStatistics(int status, vqHttpResponse* response, void* userData);
    void OnText(int status, vqHttpResponse* response, void* userData);
    void AddArticle(const vqNewsArticle& article, int64_t listed);
    void AddDeletedPanel(Held& held, const std::string& text);
    void OrderItems();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    const char* m_layout;
    CLCListView* m_pList = nullptr;
    // Retained hidden templates.
    CLCBase* m_pOneCell = nullptr;
    CLCBase* m_pThreeCell = nullptr;
    CLCBase* m_pDeletedPanel = nullptr;
    std::vector<Held> m_held;
    vqNewsPaging m_paging;
    bool m_bPaging = false;
    vqNewsTickets m_tickets{this};
};
