#pragma once

#include "features/news/vqNewsArticleListScene.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;

// The school news of one author: his avatar and name (a tap opens his person page) over two tabs, his
// published articles and those the portal recommends, each with its count; cells newest first, six a page,
// each with the author's label picture.
class vqNewsVqzoPersonalPageScene : public vqNewsArticleListScene {
public:
    static constexpr int kPageSize = 6;
    // Pages without ids stepped over in a row before the list stops asking.
    static constexpr int kMaxSkippedPages = 3;
    enum State { kRecommended = 0, kPublished = 4 };

    // The page of the author in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene(int userId);

    bool init() override;
    void onEnter() override;
    int GetState() const { return m_nState; }

private:
    explicit vqNewsVqzoPersonalPageScene(int author)
        : vqNewsArticleListScene(kPageSize, kLayout), m_nAuthor(author) {}
    vqNewsRequest PageRequest(int page) override;
    bool WaitsOnPage(int page) const override;
    void OnPageReply(vqJson* reply, int page) override;
    void OnPageFailed(int page) override;
    void OnPulledPastTop() override;
    int64_t OrderOf(const vqNewsArticle& article, int64_t listed) const override;
    void DecorateCell(const vqNewsArticle& article, CLCBase* cell) override;
    const char* DeletedPanelKey(const vqNewsArticle& article) const override;
    void OnCellTapped(Held& held, const cocos2d::CCPoint& where) override;
    void OnPanelButton(Held&) override {}
    void OpenWithText(Held& held) override;
    void requestRecommendedCount();
    void onRecommendedCountReply(int status, vqHttpResponse* response, void* userData);
    void onUserLabels(int status, vqHttpResponse* response, void* userData);
    void onHeaderTouched(cocos2d::CCNode* node, int phase);
    bool OnTab(int id, void* p1, void* p2, void* userData);
    void SelectTab(int state);
    void ShowCount(CLCCheckButton* tab, int64_t count);

    int m_nAuthor;
    int m_nState = kPublished;
    int m_nSkipped = 0;
    CLCCheckButton* m_pPublished = nullptr;
    CLCCheckButton* m_pRecommended = nullptr;
    // The author's label picture, once the label service answered.
    std::string m_labelPicture;
};
