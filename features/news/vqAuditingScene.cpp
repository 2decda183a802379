/*
 * Runs one audit list, from fetching a page of ids to opening or deleting an article. A page reply
 * brings ids, which go to RequestArticles; the loaded articles are then ordered and drawn through
 * the overridden hooks. A tap asks for the article's text, and OpenWithText puts the article into
 * the details screen. Two ids carry state between steps: m_opened from a tap to the next onEnter,
 * and m_chosen from the delete button to the user's answer.
 */
#include "features/news/vqAuditingScene.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsRecords.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using Scene = vqNewsVqzoMyScene::vqAuditingScene;

CCScene* Scene::scene(int kind) {
    auto* screen = new vqAuditingScene(kind);
    if (!screen->init()) {
        // Until autorelease below, this function owns the screen, so a failed init has to release
        // it here.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

bool Scene::init() {
    if (!vqNewsArticleListScene::init())
        return false;
    // A kind outside the three gives no title, and the label then keeps the layout's text.
    const char* title = m_nKind == kPending    ? "@news_waiting_check"
                        : m_nKind == kPassed   ? "@news_my_passed"
                        : m_nKind == kRejected ? "@rsc_rejected"
                                               : nullptr;
    auto* label = dynamic_cast<CLCText*>(FindControl("Label_6"));
    if (label && title) {
        label->SetText(GetRscString(title, ""));
        // Must follow SetText, since the label's width depends on its text: a label 200 wide on a
        // screen 640 wide gets x = 220.
        label->setPositionX((getContentSize().width - label->getContentSize().width) / 2);
    }
    return true;
}

// Back from the details: the pending queue drops only the article audited there, the others load again.
void Scene::onEnter() {
    // Read before the base onEnter, so that nothing done there can change the answer.
    const bool first = IsFirstEnter();
    vqNewsArticleListScene::onEnter();
    // A pending queue is kept as it is only after an article was opened from it; if that article
    // wasn't audited, neither branch touches the list.
    if (first || m_nKind != kPending || m_opened.empty()) {
        Reload();
    } else if (reinterpret_cast<intptr_t>(GetGlobalParam(kAuditedName)) == 1) {
        // The mark is used up here, otherwise the next return from the details would count as
        // another audit.
        RemoveGlobalParam(kAuditedName);
        RemoveHeld(m_opened);
    }
    // Cleared in every case, so that a later entry without a new tap loads the list again.
    m_opened.clear();
}

vqNewsRequest Scene::PageRequest(int page) {
    vqNewsRequest request(vqNewsPaths::kDetail, m_nKind == kPending ? "GetWaitAuditList" : "GetAuditList");
    // The kind's own number, 4 or 8, is sent as the state; the pending list has its own method and
    // needs none.
    if (m_nKind != kPending)
        request.Number("state", m_nKind);
    // "begin" counts articles, not pages: page 2 asks for 10 articles from 20 on.
    request.UserId().Number("begin", page * kPageSize).Number("count", kPageSize);
    return request;
}

void Scene::OnPageReply(vqJson* reply, int page) {
    // A reply without "result" reads as -1 and is handled as a failure.
    if (reply->getInt("result", -1) != 0) {
        GetDialogServices().ShowMsgBox(GetMsgString(reply->getString("msg", ""), ""), nullptr,
                                       kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        SetPages(0, 0);
        return;
    }
    SetPages(page, reply->getInt64("total", 0));
    // Without a data array the total is still recorded, but no articles are requested and the
    // placeholders stay as they were.
    if (!reply->getArray("data"))
        return;
    std::vector<Listed> listed;
    // The 0 is a filler: OrderOf ignores the listed number and sorts by the article's update time.
    for (const std::string& id : vqNewsParseIdList(reply))
        listed.push_back({id, 0});
    RequestArticles(listed);
    ShowPlaceholders(false);
}

int64_t Scene::OrderOf(const vqNewsArticle& article, int64_t) const {
    // Larger keys come first. Pending articles updated at 100 and 200 get -100 and -200, which
    // puts the older one on top; in the other lists 200 comes before 100.
    return m_nKind == kPending ? -article.updatetime : article.updatetime;
}

void Scene::DecorateCell(const vqNewsArticle& article, CLCBase* cell) {
    if (auto* source = FindChildAs<CLCText>(cell, "Label_34_0_1")) {
        std::string text = GetRscString("@news_vqzo_app_name", "");
        vqNewsVqzoHomeScene* home = vqNewsVqzoHomeScene::Registered();
        // The home screen may not be registered, or may not know the column; the cell then shows
        // the portal's name alone, without the dash.
        const std::string column = home ? home->getColumnName(article.columnid) : "";
        if (!column.empty())
            text += "-" + column;
        source->SetText(text.c_str());
        source->setVisible(true);
    }
    if (auto* author = FindChildAs<CLCText>(cell, "Label_34_0_0_0")) {
        author->SetNickName(article.creator, false, "%s");
        author->setVisible(true);
    }
    // Same condition as WantsStatistics, so the label shows just where statistics are asked for.
    if (CLCBase* stat = FindChildAs<CLCBase>(cell, "Label_34_0_0_1_2_3_0"))
        stat->setVisible(m_nKind == kPassed);
}

const char* Scene::DeletedPanelKey(const vqNewsArticle& article) const {
    if (article.deletestate == vqNewsArticle::kDeletedByCreator)
        return "@msg_news_have_delete_by_creater";
    if (article.deletestate == vqNewsArticle::kDeleted)
        return "@msg_news_have_delete";
    return nullptr;
}

void Scene::DecoratePanel(CLCBase* panel) {
    if (auto* button = FindChildAs<CLCButton>(panel, "Button_19"))
        button->SetText(GetRscString("@news_del_record", ""));
}

void Scene::OnCellTapped(Held& held, const CCPoint&) {
    // Both deletion checks come before m_opened is set, so a tap that only shows a notice doesn't
    // keep onEnter from reloading.
    if (held.article.deletestate == vqNewsArticle::kDeletedByCreator) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete_by_creater");
        return;
    }
    if (held.article.deletestate == vqNewsArticle::kDeleted) {
        vqNewsScreens::ShowNotice("@msg_news_have_delete");
        return;
    }
    if (m_nKind == kPending)
        m_opened = held.article.informationid;
    AskText(held.article.informationid);
}

void Scene::OpenWithText(Held& held) {
    CCScene* scene = vqNewsVqzoDetailsScene::scene(nullptr);
    // The details screen is looked up as the scene's user object; if it isn't there, the scene
    // counts as missing and PushOrTell gets null.
    auto* details = scene ? dynamic_cast<vqNewsVqzoDetailsScene*>(scene->getUserObject()) : nullptr;
    if (details)
        details->SetArticle(
            held.article,
            m_nKind == kPending ? vqNewsVqzoDetailsScene::kAudit : vqNewsVqzoDetailsScene::kReading, nullptr);
    vqNewsScreens::PushOrTell(details ? scene : nullptr);
}

void Scene::OnPanelButton(Held& held) {
    // The id is copied rather than the Held reference, because the list can change before the user
    // answers.
    m_chosen = held.article.informationid;
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(Scene::OnDeleteAnswer));
}

void Scene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    // A moved-from string has no guaranteed content, hence the explicit clear.
    const std::string id = std::move(m_chosen);
    m_chosen.clear();
    // The article may have left the list while the question was open; then nothing is posted.
    if (buttonId != vqAnswers::kOk || !Find(id))
        return;
    Post(vqNewsRequest(vqNewsPaths::kDetail, "DeleteInformation").Text("informationid", id),
         static_cast<Handler>(&Scene::OnDeleted), id, true);
}

void Scene::OnDeleted(int status, vqHttpResponse* response, void* userData) {
    // The load is checked first, so a reply belonging to an earlier load ends here without its
    // result being examined.
    if (!OfThisLoad(userData) || !vqNewsCheckReply(vqNewsCheck::ErrorCodes, status, response))
        return;
    GetDialogServices().ShowMsgBox("@msg_news_delete_success", nullptr, kMsgBoxSuccessIcon, nullptr, nullptr);
    Reload();
}
