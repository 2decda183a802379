// The article detail's own actions on the shown article: collecting and sharing it, and the manager's
// menu (edit, re-publish, delete) with the author's re-publish, and the audit bar's pass, edit and delete.
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsLinkParams.h"
#include "features/news_channels/vqNewsRefuseDialog.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kToastSeconds = 2;
// The value travels as the button's user data; onMenuButton names the first two and takes whatever
// is left as the delete.
enum MenuEntry : intptr_t { kMenuResend = 1, kMenuEdit, kMenuDelete };

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

// Asks the service for the opposite of the shown state but changes nothing here. The wanted state
// goes along as user data: an uncollected article sends ctype 1 with a non-null pointer, a
// collected one sends 0 with null, and onCollectReply reads it back from there.
void vqNewsDetailsScene::toggleCollect() {
    vqHttpParams form;
    form.add("newsid", m_news.newsId.c_str());
    const bool collect = !m_bCollected;
    form.addInt("ctype", collect ? 1 : 0);
    vqNewsChannelScreens::PostForm(this, "/edunews/udpCollectNewsInf.ashx", &form,
                                   httpresponse_selector(vqNewsDetailsScene::onCollectReply), AsData(collect),
                                   false);
}

// The reply says which way it went: a second tap before the first reply cannot flip the state back.
void vqNewsDetailsScene::onCollectReply(int status, vqHttpResponse* response, void* userData) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    const bool collected = userData != nullptr;
    // Two quick taps both ask for the same state. The second reply ends here, so the article is
    // not listed or counted twice.
    if (collected == m_bCollected)
        return;
    m_bCollected = collected;
    // Build reads the collected state from this list when an article opens, so the list has to
    // follow each change made here.
    if (m_pHome) {
        std::vector<vqNewsItemInfo>& list = m_pHome->collectList;
        auto kept = std::find_if(list.begin(), list.end(),
                                 [this](const vqNewsItemInfo& item) { return item.newsId == m_news.newsId; });
        if (collected)
            list.push_back(m_news);
        else if (kept != list.end())
            list.erase(kept);
    }
    GetDialogServices().ShowAutoClearToast(
        GetMsgString(collected ? "@msg_news_collect_success" : "@msg_news_uncollect_success", ""), 0,
        kToastSeconds, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // A negative count is left alone, since ShowReadCount takes -1 as nothing to show. Otherwise
    // it moves by one and stops at zero: an uncollect at 0 gives max(0, -1) = 0.
    if (m_news.collectCount >= 0)
        m_news.collectCount = std::max(0, m_news.collectCount + (collected ? 1 : -1));
    ShowCollected();
    ShowReadCount();
}

// Only the read count is printed, but both counts decide whether it is: with either at -1 the
// label is set to an empty text.
void vqNewsDetailsScene::ShowReadCount() {
    if (!m_pReadCount)
        return;
    std::string text;
    if (m_news.readCount != -1 && m_news.collectCount != -1)
        FormatRscString(&text, "@news_read_count", NewsFormatCount(m_news.readCount).c_str());
    m_pReadCount->SetText(text.c_str());
}

void vqNewsDetailsScene::share() {
    // The first cover picture serves as the thumbnail; an article without covers is shared with an
    // empty one.
    const vqNewsTitleImages covers = vqNewsTitleImages::Read(m_news.titleImage);
    const std::string thumbnail =
        covers.isSet && !covers.pictures.empty() ? covers.pictures.front().address : "";
    std::string host = vqApp::GetShareServer();
    // The settings may name the host with its scheme.
    for (const char* scheme : {"http://", "https://"})
        if (host.rfind(scheme, 0) == 0)
            host.erase(0, std::char_traits<char>::length(scheme));
    const std::string page = "http://" + host + "/ShareActivity.aspx?newstype=newsinfo&worksid=0&id=" +
                             vqNewsLinkValue(m_news.newsId);
    // A share sheet that does not open is handled like a screen that does not exist, by giving
    // PushOrTell a null.
    if (!GetCommentServices().OpenShareSheetWithLinks(
            kAppId, 0, vqCommentServices::kShareWebPage, page, GetMsgString("@Share_Title_campusinfo", ""),
            m_news.title, thumbnail, ArticleLink(m_news.newsId, "")))
        vqNewsChannelScreens::PushOrTell(nullptr);
}

// Builds the menu anew from the hidden panel at each click. Closing first keeps it to one menu at
// a time, and without a panel to clone nothing opens.
void vqNewsDetailsScene::onManagerMenuClicked() {
    CloseMenu();
    m_pMenu = m_pMenuShape ? CLCBase::Clone(m_pMenuShape) : nullptr;
    if (!m_pMenu)
        return;
    // The screen holds its own reference besides the one addChild takes, so m_pMenu stays valid
    // until CloseMenu releases it.
    m_pMenu->retain();
    m_pMenu->setVisible(true);
    m_pMenu->name = "article_menu";
    m_pMenu->EnsureTouchPriority(kMenuPriority);
    // The whole panel listens for taps, which is how a tap beside the entries closes the menu.
    m_pMenu->AddTouchNode(m_pMenu, this, touchnode_selector(vqNewsDetailsScene::onMenuBackgroundTouch),
                          false);
    // The panel carries two images. The three buttons are looked up inside Image_468_0, so that
    // one is shown and the other hidden.
    if (CLCBase* plain = m_pMenu->FindByName("Image_468"))
        plain->setVisible(false);
    CLCBase* entries = m_pMenu->FindByName("Image_468_0");
    if (entries)
        entries->setVisible(true);
    const std::pair<const char*, MenuEntry> buttons[] = {
        {"Button_469_0", kMenuResend}, {"Button_469", kMenuEdit}, {"Button_469_1", kMenuDelete}};
    for (auto [name, entry] : buttons)
        if (CLCBase* button = entries ? entries->FindByName(name) : nullptr) {
            // The entries get a priority of their own, apart from that of the panel behind them,
            // which also wants the tap.
            button->EnsureTouchPriority(kMenuEntryPriority);
            button->event.SetHandler(this, event_selector(vqNewsDetailsScene::onMenuButton), AsData(entry));
        }
    addChild(m_pMenu, kMenuZ);
}

// Events other than a click are returned as not handled. The chosen action closes the menu itself
// before it goes on.
bool vqNewsDetailsScene::onMenuButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kMenuResend:
            onResendClicked();
            break;
        case kMenuEdit:
            onMenuEdit();
            break;
        default:
            onMenuDelete();
            break;
    }
    return true;
}

void vqNewsDetailsScene::onMenuBackgroundTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        CloseMenu();
}

// Gives back what onManagerMenuClicked took: the touch nodes, the place in the scene, then the
// reference. It does nothing without an open menu, which matters because the re-publish button and
// the destructor call it too.
void vqNewsDetailsScene::CloseMenu() {
    if (!m_pMenu)
        return;
    m_pMenu->RemoveAllTouchNodes();
    m_pMenu->removeFromParent();
    m_pMenu->release();
    m_pMenu = nullptr;
}

// The editor is reached through a function pointer that may be unset; PushOrTell then gets null,
// as it does for an editor that could not be made.
void vqNewsDetailsScene::OpenEditor(vqNewsItemInfo news, int mode, int creatorId) {
    vqNewsChannelScreens::PushOrTell(vqNewsChannelScreens::editArticle
                                         ? vqNewsChannelScreens::editArticle(news, mode, creatorId)
                                         : nullptr);
}

void vqNewsDetailsScene::onMenuEdit() {
    CloseMenu();
    OpenEditor(m_news, kEditAsManager, 0);
}

// A copy released again becomes a new article of the same author.
void vqNewsDetailsScene::onResendClicked() {
    CloseMenu();
    // The copy loses its id because the release code takes an empty newsId as a new article. The
    // author goes along separately, so that the copy can be posted under his name even when a
    // manager sends it.
    vqNewsItemInfo copy = m_news;
    copy.newsId.clear();
    OpenEditor(copy, kEditCopy, m_news.creatorId);
}

// Only asks; the request leaves from onManagerDeleteConfirmed, and only on the OK answer.
void vqNewsDetailsScene::onMenuDelete() {
    CloseMenu();
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqNewsDetailsScene::onManagerDeleteConfirmed));
}

void vqNewsDetailsScene::onManagerDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    vqHttpParams form;
    form.add("newsid", m_news.newsId.c_str());
    vqNewsChannelScreens::PostForm(this, "/edunews/delNewsInfByManagerId.ashx", &form,
                                   httpresponse_selector(vqNewsDetailsScene::onDeleteReply), nullptr, true);
}

// Serves both the manager's and the auditor's delete. The waiting box goes before the reply is
// checked, so a refused delete does not leave it standing.
void vqNewsDetailsScene::onDeleteReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // The home screen learns of the delete through deletedIds. The collected entry has to go as
    // well, or the list would still offer an article that no longer exists.
    if (m_pHome) {
        std::vector<vqNewsItemInfo>& list = m_pHome->collectList;
        auto kept = std::find_if(list.begin(), list.end(),
                                 [this](const vqNewsItemInfo& item) { return item.newsId == m_news.newsId; });
        if (m_bCollected && kept != list.end())
            list.erase(kept);
        m_pHome->deletedIds.push_back(m_news.newsId);
    }
    // The screen leaves only when this message is closed, through onDeletedClosed.
    GetDialogServices().ShowMsgBox("@msg_news_delete_success", nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, this,
                                   msgbox_selector(vqNewsDetailsScene::onDeletedClosed));
}

// Sends the auditor's decision for the article in its channel and column. The cause is added for a
// refusal only, so a pass can hand in an empty one.
void vqNewsDetailsScene::PostVerdict(Verdict verdict, const std::string& cause) {
    vqHttpParams form;
    form.addInt("chaid", m_news.channelId);
    form.addInt("colid", m_news.columnId);
    form.add("newsid", m_news.newsId.c_str());
    form.addInt("stau", verdict);
    if (verdict == kRefused)
        form.add("cause", cause.c_str());
    vqNewsChannelScreens::PostForm(this, "/edunews/auditNewsInf.ashx", &form,
                                   httpresponse_selector(vqNewsDetailsScene::onAuditReply), nullptr, true);
}

void vqNewsDetailsScene::onAuditReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Only an accepted verdict closes the screen; after a failure the audit bar stays and the
    // auditor can answer again.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        vqNewsChannelScreens::Pop(this);
}

// Nothing is posted until the dialog hands over a cause. It stands one layer above the article
// menu.
void vqNewsDetailsScene::onAuditRefuseClicked() {
    if (vqNewsRefuseDialog* dialog =
            vqNewsRefuseDialog::create([this](const std::string& cause) { PostVerdict(kRefused, cause); }))
        addChild(dialog, kMenuZ + 1);
}

void vqNewsDetailsScene::onAuditDeleteClicked() {
    GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqNewsDetailsScene::onAuditDeleteConfirmed));
}

void vqNewsDetailsScene::onAuditDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // Unlike the manager's delete, this request also names the channel the user manages, or 0 when
    // there is no home screen to ask.
    vqHttpParams form;
    form.add("newsid", m_news.newsId.c_str());
    form.addInt("chaid", m_pHome ? m_pHome->GetManagedChannelId() : 0);
    vqNewsChannelScreens::PostForm(this, "/edunews/delNewsInfByAuditId.ashx", &form,
                                   httpresponse_selector(vqNewsDetailsScene::onDeleteReply), nullptr, true);
}
