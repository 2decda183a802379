#pragma once

#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsTickets.h"
#include "features/news/vqNewsUserComment.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The comments the signed-in user wrote on school-news articles, newest first, ten a page, each followed
// by a card of its article; a tap on a card opens the article, on the author the person page.
class vqNewsVqzoCommentScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/wdpl.json";
    static constexpr int kPageSize = 10;

    static vqNewsVqzoCommentScene* create();
    // The screen in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene();
    ~vqNewsVqzoCommentScene() override;

    bool init() override;
    void onEnter() override;
    // Leaves as the back button does.
    void keyBackClicked() override;

    const std::vector<vqNewsUserComment>& Comments() const { return comments; }

private:
    vqNewsVqzoCommentScene() = default;
    void requestPage(int page);
    void onCommentsReply(int status, vqHttpResponse* response, void* userData);
    void endPaging();
    void requestArticle(const std::string& id);
    void onArticleInfo(int status, vqHttpResponse* response, void* userData);
    void buildRows();
    CLCBase* makeCommentRow(const vqNewsUserComment& comment);
    void fitComment(CLCBase* row);
    void fillCard(CLCBase* card, const vqNewsArticle& article);
    void updateArticleCards(const vqNewsArticle& article);
    void openArticle(const std::string& id);
    void onArticleText(int status, vqHttpResponse* response, void* userData);
    vqNewsArticle* findArticle(const std::string& id);
    bool onButton(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);
    void onAuthorTouched(cocos2d::CCNode* node, int phase);

    std::vector<vqNewsUserComment> comments;
    std::vector<vqNewsArticle> articles;
    int m_nPage = 0;
    bool m_bPaging = false;
    CLCListView* m_pList = nullptr;
    // Retained hidden templates of the comment row and the article card.
    CLCBase* m_pCommentRow = nullptr;
    CLCBase* m_pCard = nullptr;
    // The cards on the list and the article each opens.
    std::map<CLCBase*, std::string> m_cards;
    vqNewsTickets m_tickets{this};
};
