/*
 * Loads one of two article lists, chosen by m_nMode, a page at a time. PageRequest asks for a page
 * of ids, OnPageReply pairs each id with a number to sort by and passes them to RequestArticles,
 * and OrderOf hands that number back as the order. A tap first asks for the article's text, and
 * OpenWithText then pushes the details. Taking an article out of the collections ends in a reload,
 * as does entering the screen.
 */
#include "features/news/vqNewsListScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/news/vqNewsScreenServices.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using Scene = vqNewsVqzoMyScene::vqNewsListScene;

namespace {

// Null for a null node as well as for one of another kind, so a caller can skip either with one
// test.
vqJson* objectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->value.object : nullptr;
}

}  // namespace

CCScene* Scene::scene(int mode) {
    // The new screen holds one reference. A failed init gives it up at once, while success leaves
    // it to the autorelease pool until the scene holds it.
    auto* screen = new vqNewsListScene(mode);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

bool Scene::init() {
    if (!vqNewsArticleListScene::init())
        return false;
    const bool recommended = m_nMode == kRecommended;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"))) {
        title->SetText(GetRscString(recommended ? "@news_berecommend_news" : "@rsc_favorite", ""));
        // The width is read after SetText, since it has to be that of the new text: on a screen
        // 640 wide, a title of 200 is placed at 220.
        title->setPositionX((getContentSize().width - title->getContentSize().width) / 2);
    }
    if (auto* empty = dynamic_cast<CLCText*>(FindControl("Label_13_0")))
        empty->SetText(GetRscString(recommended ? "@news_no_berecommend_news" : "@news_no_collection", ""));
    return true;
}

// Back from the details, the list is built again.
void Scene::onEnter() {
    vqNewsArticleListScene::onEnter();
    // scene() takes a plain int, so a mode outside the enum enters without loading anything.
    if (m_nMode == kCollections || m_nMode == kRecommended)
        Reload();
}

vqNewsRequest Scene::PageRequest(int page) {
    vqNewsRequest request = m_nMode == kCollections
                                ? vqNewsRequest(vqNewsPaths::kCollect, "GetCollectList")
                                : vqNewsRequest(vqNewsPaths::kDetail, "GetBeRecommendList");
    if (m_nMode != kCollections)
        request.UserId();
    // "begin" counts articles, not pages: page 2 asks for begin 12 and count 6.
    request.Number("begin", page * kPageSize).Number("count", kPageSize);
    return request;
}

void Scene::OnPageReply(vqJson* reply, int page) {
    const std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data || data->empty()) {
        // An empty later page only ends the list: what the earlier ones brought stays.
        if (page == 0)
            ShowPlaceholders(true);
        // Paging goes back to zero for an empty later page too, not just for an empty first one.
        SetPages(0, 0);
        return;
    }
    ShowPlaceholders(false);
    SetPages(page, reply->getInt64("total", 0));
    const bool collections = m_nMode == kCollections;
    // Entries that are not objects are left out. The number beside the id is the collecting time
    // or the rate, depending on the mode.
    std::vector<Listed> listed;
    for (vqJsonNode* node : *data)
        if (vqJson* entry = objectOf(node))
            listed.push_back({entry->getString(collections ? "content" : "informationid", ""),
                              entry->getInt64(collections ? "collecttime" : "rate", 0)});
    RequestArticles(listed);
}

int64_t Scene::OrderOf(const vqNewsArticle&, int64_t listed) const {
    return listed;
}

const char* Scene::DeletedPanelKey(const vqNewsArticle& article) const {
    return article.deletestate > 0 ? "@msg_news_have_delete" : nullptr;
}

void Scene::OnCellTapped(Held& held, const CCPoint&) {
    // A deleted article ends here with a notice, so its text is never asked for.
    if (held.article.deletestate >= vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    AskText(held.article.informationid);
}

void Scene::OpenWithText(Held& held) {
    vqNewsScreens::PushOrTell(GetNewsScreenServices().CreateDetailsToRead(held.article));
}

// Posts collect 0 for the held article. Its id also travels as the user data, by which OnRemoved
// tells whether the reply still belongs to this load.
void Scene::OnPanelButton(Held& held) {
    Post(vqNewsRequest(vqNewsPaths::kCollect, "Collect")
             .UserId()
             .Text("content", held.article.informationid)
             .Number("collect", 0),
         static_cast<Handler>(&Scene::OnRemoved), held.article.informationid, true);
}

void Scene::OnRemoved(int status, vqHttpResponse* response, void* userData) {
    // The load is tested first, so a reply to an earlier load is dropped before the check could
    // show a message for it.
    if (OfThisLoad(userData) && vqNewsCheckReply(vqNewsCheck::Outcome, status, response))
        Reload();
}
