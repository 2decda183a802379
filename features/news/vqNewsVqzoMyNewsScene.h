#pragma once

#include "features/news/vqNewsArticleListScene.h"

#include <map>
#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;

// The signed-in user's own articles of one audit state, newest update first, ten a page: drafts and
// articles under audit or rejected open the editor and can be deleted, passed ones show their statistics
// and open the details; a passed article deleted since offers its removal, a rejected one shows the
// first reason. Every entry loads the list again from the first page.
class vqNewsVqzoMyNewsScene : public vqNewsArticleListScene {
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
    explicit vqNewsVqzoMyNewsScene(int state) : vqNewsArticleListScene(kPageSize, kLayout), m_nState(state) {}
    bool TakeTemplates() override;
    vqNewsRequest PageRequest(int page) override;
    void OnPageReply(vqJson* reply, int page) override;
    int64_t OrderOf(const vqNewsArticle& article, int64_t listed) const override;
    void DecorateCell(const vqNewsArticle& article, CLCBase* cell) override;
    CLCBase* ItemFor(const vqNewsArticle& article, CLCBase* cell) override;
    bool WantsStatistics() const override { return m_nState == kPassed; }
    const char* DeletedPanelKey(const vqNewsArticle&) const override { return nullptr; }
    void OnCellTapped(Held& held, const cocos2d::CCPoint& where) override;
    void OnPanelButton(Held&) override {}
    void OpenWithText(Held& held) override;
    void ShowReason(const vqNewsArticle& article, CLCBase* panel);
    void AskDelete(const std::string& id);
    void OnDeleteAnswer(int, int buttonId, void*, void*);
    void OnDeleted(int status, vqHttpResponse* response, void* userData);

    int m_nState;
    // Retained hidden templates: the panels of deleted and rejected articles, with the cells inside.
    CLCBase* m_pPanels[4] = {};
    // The trash and remove buttons of the items, and the article each deletes.
    std::map<CLCBase*, std::string> m_deleteButtons;
    // A copy of the id the open confirmation is about: records may move while it is open.
    std::string m_chosen;
};
