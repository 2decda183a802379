#pragma once

#include "features/news/vqNewsArticleListScene.h"
#include "features/news/vqNewsVqzoMyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}

// The audit queue of one kind: pending articles (2) oldest first, opened in the details' audit mode and
// gone from the queue once audited there; passed (4) and rejected (8) ones newest first, opened to read.
// Each cell names the portal and column and the author. A deleted article opens nothing; its panel deletes
// the record after asking.
class vqNewsVqzoMyScene::vqAuditingScene : public vqNewsArticleListScene {
public:
    static constexpr int kPageSize = 10;
    enum Kind { kPending = 2, kPassed = 4, kRejected = 8 };
    // Set by the details and the audit-label screens after a successful audit.
    static constexpr const char* kAuditedName = "news_vqzo_be_audit";

    // The screen in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene(int kind);

    bool init() override;
    void onEnter() override;

private:
    explicit vqAuditingScene(int kind) : vqNewsArticleListScene(kPageSize, kLayout), m_nKind(kind) {}
    vqNewsRequest PageRequest(int page) override;
    bool WaitsOnPage(int) const override { return true; }
    void OnPageReply(vqJson* reply, int page) override;
    int64_t OrderOf(const vqNewsArticle& article, int64_t listed) const override;
    void DecorateCell(const vqNewsArticle& article, CLCBase* cell) override;
    bool WantsStatistics() const override { return m_nKind == kPassed; }
    const char* DeletedPanelKey(const vqNewsArticle& article) const override;
    void DecoratePanel(CLCBase* panel) override;
    void OnCellTapped(Held& held, const cocos2d::CCPoint& where) override;
    void OnPanelButton(Held& held) override;
    void OpenWithText(Held& held) override;
    void OnDeleteAnswer(int, int buttonId, void*, void*);
    void OnDeleted(int status, vqHttpResponse* response, void* userData);

    int m_nKind;
    // The pending article last opened in the details.
    std::string m_opened;
    // A copy of the id the open confirmation is about.
    std::string m_chosen;
};
