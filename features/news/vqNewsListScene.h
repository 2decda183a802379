#pragma once

#include "features/news/vqNewsArticleListScene.h"
#include "features/news/vqNewsVqzoMyScene.h"

namespace cocos2d {
class CCScene;
}

// The articles the user collected (mode 0) or his articles the portal recommended (mode 1), six a page,
// the latest collected or highest rated first; a cell opens the article's details, and a collected
// article deleted since shows a panel below its cell that removes it from the collections. Every entry
// loads the list again from the first page.
class vqNewsVqzoMyScene::vqNewsListScene : public vqNewsArticleListScene {
public:
    static constexpr int kPageSize = 6;
    enum Mode { kCollections = 0, kRecommended = 1 };

    // The screen in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene(int mode);

    bool init() override;
    void onEnter() override;

private:
    explicit vqNewsListScene(int mode) : vqNewsArticleListScene(kPageSize, kLayout), m_nMode(mode) {}
    vqNewsRequest PageRequest(int page) override;
    void OnPageReply(vqJson* reply, int page) override;
    int64_t OrderOf(const vqNewsArticle& article, int64_t listed) const override;
    const char* DeletedPanelKey(const vqNewsArticle& article) const override;
    void OnCellTapped(Held& held, const cocos2d::CCPoint& where) override;
    void OnPanelButton(Held& held) override;
    void OpenWithText(Held& held) override;
    void OnRemoved(int status, vqHttpResponse* response, void* userData);

    int m_nMode;
};
