/*
 * Carries out the user's actions on an article's details page: sharing, favouriting, recommending,
 * deleting, passing the audit, and working with the comment block. Button and comment events are
 * sorted by code into one action each. A service action posts a request, and its reply handler
 * takes one off m_nOutstanding before it looks at the reply, so failures are counted off too.
 * Requests draw their ids and texts from m_article. What the home page has to know is left in
 * m_pHome, which can be null. Deleting and auditing leave the page only after a message box is
 * answered.
 */
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCScene.h"
#include "features/news/vqNewsRequest.h"
#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoAuditLabelScene.h"
#include "features/news/vqNewsVqzoPersonalPageScene.h"
#include "features/news/vqNewsTexts.h"
#include "features/news/vqNewsVqzoDetailsScene.h"
#include "features/news/vqNewsVqzoEditScene.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kMenuZ = 200;
constexpr int kMenuPriority = -50;
// cocos2d-x offers a touch to lower priorities first, so the delete button at -60 comes before the
// menu at -50.
constexpr int kDeletePriority = -60;
constexpr int kCommentLayout = 2;
constexpr int kFavouriteFeature = 8;
constexpr int kShareFeature = 0x20;
constexpr int kCommentFeature = 4;
constexpr int kLikeFeature = 0x10;
constexpr int kFavouriteEvent = 1;
constexpr int kPreviewScreens = 3;
// A bit of the "style1" setting, not of the feature mask above.
constexpr int kAnyDeletion = 0x10;

// Packs a small number into a user data pointer. Nothing lies at that address, so a receiver may
// only convert it back or compare it with null.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

bool OneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// The parts are encoded one by one because a title may itself contain "&" or "=". "title" carries
// the page's caption from the resources, while the article's own title goes into "name".
std::string vqNewsVqzoDetailsScene::CopyLinkText(const vqNewsArticle& article) {
    return "vqshell://campusstyle?newsid=" + vq_url_encode_component(article.informationid) +
           "&title=" + vq_url_encode_component(GetRscString("@news_vqzo_detail", "")) +
           "&name=" + vq_url_encode_component(article.title);
}

bool vqNewsVqzoDetailsScene::ShareArticle(const vqNewsArticle& article) {
    std::string picture = article.image;
    vqJson cover;
    // An image text that does not begin with "{", or does not parse, is used whole as the picture.
    // From a parsed cover the first name that is not empty wins: with "name1" empty and "name2"
    // set to b.png, b.png is shared.
    if (!picture.empty() && picture[0] == '{' && cover.parse(picture.c_str())) {
        picture.clear();
        for (const char* name : {"name1", "name2", "name3"})
            if (picture.empty())
                picture = cover.getString(name, "");
    }
    // The page address below puts its own scheme in front, so a scheme left on the host would
    // appear twice. Searching backwards from position 0 can match only at the very start, which
    // makes it a prefix test.
    std::string host = vqApp::GetShareServer();
    // The settings may name the host with its scheme.
    for (const char* scheme : {"http://", "https://"})
        if (host.rfind(scheme, 0) == 0)
            host.erase(0, std::char_traits<char>::length(scheme));
    const std::string page = "http://" + host + "/newsDisplay.aspx?newstype=everynews&worksid=0&id=" +
                             vq_url_encode_component(article.informationid);
    const std::string programLink =
        "vqshell://campusstyle?newsid=" + vq_url_encode_component(article.informationid) + "&title=";
    if (!GetCommentServices().OpenShareSheetWithLinks(
            vqNewsVqzoHomeScene::kAppId, 0, vqCommentServices::kShareWebPage, page,
            GetMsgString("@Share_Title_vqnews", ""), article.title, picture, programLink))
        vqNewsScreens::PushOrTell(nullptr);
    return true;
}

// Works with or without an article. With one, comments need both the "comment" setting and the
// article's vote flag; with null the setting alone decides. Keys missing from the settings read as
// 0, which means no comments.
void vqNewsVqzoDetailsScene::ApplyCommentConfig(const vqNewsArticle* articleOrNull,
                                                vqCommentBlockSettings* settings, vqJson* config,
                                                bool manager) {
    if (!settings || !config)
        return;
    settings->commentAllowed = config->getInt("comment", 0) != 0 && (!articleOrNull || articleOrNull->vote);
    settings->minLength = config->getInt("v1", 0);
    settings->maxLength = config->getInt("v2", 0);
    // For a manager, style1 0x11 has bit 0x10 and lets him manage comments, while 0x01 does not.
    // For anyone else the result is false whatever the style says.
    const int style1 = config->getInt("style1", 0);
    // Deleting any comment is a manager's; the block reads the rest of the style (own comments) itself.
    settings->managesComments = manager && (style1 & kAnyDeletion);
    settings->calValue = style1;
}

// Needs both the "config" object and the "method" array of the reply; if either is missing the
// page simply stays without a comment block. The settings must be complete before
// CreateCommentBlock is called with them.
void vqNewsVqzoDetailsScene::AddComments(vqJson* config, bool manager) {
    vqJson* values = config ? config->getObject("config", false) : nullptr;
    std::vector<vqJsonNode*>* methods = config ? config->getArray("method") : nullptr;
    if (!values || !methods)
        return;
    const int column = m_article.columnid;
    vqCommentBlockSettings settings;
    settings.appId = vqNewsVqzoHomeScene::kAppId;
    settings.contentId = m_article.informationid;
    // The bits add up from the column and the article's flags. Column 21 with vote and good set
    // gives 0x20 + 4 + 0x10 = 0x34, so sharing but no favourite; column 17 with only vote set
    // gives 4.
    settings.featureMask = (OneOf(column, {17, 21, 22, 23}) ? 0 : kFavouriteFeature) |
                           (OneOf(column, {17, 22}) ? 0 : kShareFeature) |
                           (m_article.vote ? kCommentFeature : 0) | (m_article.good ? kLikeFeature : 0);
    settings.layoutType = kCommentLayout;
    settings.width = getContentSize().width;
    settings.authorId = m_article.creator;
    settings.actions = *methods;
    ApplyCommentConfig(&m_article, &settings, values, manager);
    m_pCommentBlock = GetCommentServices().CreateCommentBlock(
        settings, m_pList->listView, this, event_selector(vqNewsVqzoDetailsScene::OnCommentEvent));
    if (!m_pCommentBlock)
        return;
    // This reference belongs to the scene and comes on top of the one addChild takes, so the
    // member stays valid even if the block is removed from its parent. It has to be matched by a
    // release.
    m_pCommentBlock->retain();
    m_pCommentBlock->setAnchorPoint(CCPointZero);
    m_pCommentBlock->setPosition(CCPointZero);
    addChild(m_pCommentBlock);
    RequestCollectState();
    // The bar's height is asked of the block, so this can only follow its creation. The list gives
    // up that much room to the bar, and is then put in order and scrolled back to its start.
    ShrinkListBy(GetCommentServices().GetCommentBarHeight(m_pCommentBlock));
    Reorder();
    m_pList->listView->ScrollToBeginning(false);
}

// Returns false for an event it does not handle. The favourite event carries no wanted state: it
// asks for the opposite of m_bCollected, which OnCollectState and OnCollect keep up to date.
bool vqNewsVqzoDetailsScene::OnCommentEvent(int id, void*, void*, void*) {
    if (id == kFavouriteEvent)
        Collect(!m_bCollected);
    else if (id == vqCommentServices::kEventShare)
        ShareArticle(m_article);
    else if (id == vqCommentServices::kEventResized)
        m_pList->listView->Reload();
    else if (id == vqCommentServices::kEventCount)
        CountsChanged();
    else
        return false;
    return true;
}

void vqNewsVqzoDetailsScene::CountsChanged() {
    if (m_pHome)
        m_pHome->changedIds.insert(m_article.informationid);
}

void vqNewsVqzoDetailsScene::RequestCollectState() {
    Post(vqNewsRequest(vqNewsPaths::kCollect, "CheckCollect")
             .UserId()
             .Text("content", m_article.informationid),
         &vqNewsVqzoDetailsScene::OnCollectState, nullptr, true);
}

// A "result" of 0 means the user has collected the article; any other value, or none, means he has
// not. If the reply fails its check, m_bCollected keeps its old value.
void vqNewsVqzoDetailsScene::OnCollectState(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    if (!reply)
        return;
    GetDialogServices().HideWaitingBox();
    m_bCollected = reply->getInt("result", -1) == 0;
}

// The wish travels along as user data, 1 or 0, so that OnCollect knows what was asked.
// m_bCollected itself changes only once the service has agreed.
void vqNewsVqzoDetailsScene::Collect(bool on) {
    Post(vqNewsRequest(vqNewsPaths::kCollect, "Collect")
             .UserId()
             .Text("content", m_article.informationid)
             .Number("collect", on ? 1 : 0),
         &vqNewsVqzoDetailsScene::OnCollect, AsData(on ? 1 : 0), true);
}

void vqNewsVqzoDetailsScene::OnCollect(int status, vqHttpResponse* response, void* userData) {
    --m_nOutstanding;
    if (!vqNewsCheckReply(vqNewsCheck::Outcome, status, response))
        return;
    // The 0 sent for removing a favourite arrives as a null pointer.
    m_bCollected = userData != nullptr;
    GetDialogServices().ShowAutoClearToast(
        GetMsgString(m_bCollected ? "@msg_news_collect_success" : "@msg_news_uncollect_success", ""), 0, 2,
        ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqNewsVqzoDetailsScene::keyBackClicked() {
    vqNewsScreens::Pop(this);
}

bool vqNewsVqzoDetailsScene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The codes are the characters packed by AsData, and case matters: 'p' passes the audit of an
    // article, 'P' publishes it.
    switch (reinterpret_cast<intptr_t>(userData)) {
        case 'b':
            vqNewsScreens::Pop(this);
            break;
        case 'm':
            OpenActionMenu();
            break;
        // The codes 'e', 'c' and 'd' come from the action menu, which is closed first so that it
        // does not stay open over what follows.
        case 'e':
            CloseActionMenu();
            Edit();
            break;
        case 'c':
            CloseActionMenu();
            // Asks for the opposite of what the home page holds, by the same test that chose the
            // button's label in OpenActionMenu; the two have to agree. Without a home page this
            // always recommends.
            Recommend(!(m_pHome && m_pHome->isRecommended(m_article.informationid)));
            break;
        case 'd':
            CloseActionMenu();
            GetDialogServices().ShowMsgBox("@msg_news_is_delete_news", nullptr, kMsgBoxOk | kMsgBoxCancel,
                                           this, msgbox_selector(vqNewsVqzoDetailsScene::OnDeleteAnswer));
            break;
        case 'p':
            AuditPass();
            break;
        case 'r':
            vqNewsScreens::PushOrTell(
                vqNewsVqzoAuditLabelScene::scene(vqNewsVqzoAuditLabelScene::kReject, &m_article));
            break;
        case 'P':
            Publish();
            break;
        case 'S':
            SaveDraft();
            break;
        default:
            return false;
    }
    return true;
}

// The tapped node may lie deep inside a row, so the search climbs through its parents until one of
// them is a recorded row. m_hotRows runs parallel to m_hot and m_similarRows to m_similar, so a
// row's position is also its article's index.
bool vqNewsVqzoDetailsScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped)
        return false;
    for (auto* node = static_cast<CCNode*>(p1); node; node = node->getParent()) {
        CLCBase* control = CLCBase::AsControl(node);
        auto hot = std::find(m_hotRows.begin(), m_hotRows.end(), control);
        // The test of control matters: a node that is no control gives null, which would otherwise
        // match a null entry among the rows.
        if (control && hot != m_hotRows.end()) {
            const intptr_t index = hot - m_hotRows.begin();
            OpenRelated(m_hot[index], index);
            return true;
        }
        auto similar = std::find(m_similarRows.begin(), m_similarRows.end(), control);
        if (control && similar != m_similarRows.end()) {
            const intptr_t index = similar - m_similarRows.begin();
            // Similar articles are numbered downwards from -1 so that they cannot be confused with
            // hot ones: index 0 becomes -1 and index 2 becomes -3, while hot articles keep 0 and
            // up.
            OpenRelated(m_similar[index], -index - 1);
            return true;
        }
    }
    return false;
}

void vqNewsVqzoDetailsScene::OnNodeTouched(CCNode* node, int phase) {
    // A null node, or one that is no control, gets an empty name and so matches none of the names
    // below.
    const std::string name = node ? CLCBase::AsControl(node) ? CLCBase::AsControl(node)->name : "" : "";
    if (phase == kTouchNodeLongPress && name == "title") {
        CopyLink();
        return;
    }
    if (phase != kTouchNodeTapped)
        return;
    // A tap on the menu itself, not on one of its buttons, closes it. A null node with no menu
    // open also ends up here, and CloseActionMenu then has nothing to remove.
    if (node == m_pActionMenu) {
        CloseActionMenu();
    } else if (name == "Image_2") {
        m_pList->listView->ScrollToBeginning(false);
        m_pList->listView->Reload();
    } else if (name == "Image_39" || name == "Label_34_1" || name == "Label_34_2") {
        // In the preview of a new article a notice takes the place of the author's page.
        if (m_nMode == kPreviewNew)
            vqNewsScreens::ShowNotice("@msg_news_personal_news");
        else
            vqNewsScreens::PushOrTell(vqNewsVqzoPersonalPageScene::scene(m_article.creator));
    }
}

void vqNewsVqzoDetailsScene::CopyLink() {
    const std::string link = CopyLinkText(m_article);
    GetPlatformInterface().CopyTextToClipboard(link);
    // The link holds percent escapes, so it is put in by plain replacement and not by a format
    // call that would read them as directives. In "Link: %s ok" the mark is found at 6 and its two
    // characters make way for the link. A text without the mark is shown as it is.
    std::string text = GetMsgString("@msg_news_shell_url", "%s");
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, link);
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Clones the hidden shape on each opening, so the shape itself is never altered and the recommend
// label fits the state of the moment. Closing first keeps it to one menu at a time.
void vqNewsVqzoDetailsScene::OpenActionMenu() {
    CloseActionMenu();
    m_pActionMenu = CLCBase::Clone(m_pMenuShape);
    if (!m_pActionMenu)
        return;
    m_pActionMenu->setVisible(true);
    m_pActionMenu->setPosition(m_pMenuShape->getPosition());
    addChild(m_pActionMenu, kMenuZ);
    m_pActionMenu->EnsureTouchPriority(kMenuPriority);
    m_pActionMenu->AddTouchNode(m_pActionMenu, this,
                                touchnode_selector(vqNewsVqzoDetailsScene::OnNodeTouched), false);
    const std::pair<const char*, intptr_t> buttons[] = {
        {"Button_469", 'e'}, {"Button_469_0", 'c'}, {"Button_469_1", 'd'}};
    // A button missing from the layout is skipped; the others still get their handlers.
    for (auto [name, action] : buttons)
        if (CLCBase* button = FindChildAs<CLCBase>(m_pActionMenu, name))
            button->event.SetHandler(this, event_selector(vqNewsVqzoDetailsScene::OnButton), AsData(action));
    if (auto* recommend = FindChildAs<CLCButton>(m_pActionMenu, "Button_469_0")) {
        const bool held = m_pHome && m_pHome->isRecommended(m_article.informationid);
        recommend->SetText(GetRscString(held ? "@news_cancel_recommend" : "@news_recommend", ""));
    }
    if (auto* remove = FindChildAs<CLCBase>(m_pActionMenu, "Button_469_1"))
        remove->EnsureTouchPriority(kDeletePriority);
}

// Can be called with no menu open. The scene takes no reference of its own to the clone, so the
// pointer must be cleared together with the removal.
void vqNewsVqzoDetailsScene::CloseActionMenu() {
    if (m_pActionMenu)
        m_pActionMenu->removeFromParent();
    m_pActionMenu = nullptr;
}

void vqNewsVqzoDetailsScene::Edit() {
    vqNewsScreens::PushOrTell(vqNewsVqzoEditScene::sceneFor(&m_article, vqNewsVqzoEditScene::kFromDetails));
}

void vqNewsVqzoDetailsScene::Recommend(bool add) {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "RecommendInformation")
             .Text("informationid", m_article.informationid)
             .Number("rec", add ? 1 : 0),
         &vqNewsVqzoDetailsScene::OnRecommend, AsData(add ? 1 : 0), true);
}

void vqNewsVqzoDetailsScene::OnRecommend(int status, vqHttpResponse* response, void* userData) {
    --m_nOutstanding;
    if (!vqNewsCheckReply(vqNewsCheck::ErrorCodes, status, response))
        return;
    const bool added = userData != nullptr;
    // The home page's record changes only after the service has agreed. An added article gets the
    // device's current time in seconds, a removed one 0.
    if (m_pHome)
        m_pHome->updateRecommended(added, true, m_article.informationid,
                                   added ? static_cast<int64_t>(std::time(nullptr)) : 0);
    GetDialogServices().ShowMsgBox(added ? "@msg_news_recommend_success" : "@msg_news_un_recommend_success",
                                   nullptr, kMsgBoxSuccessIcon, nullptr, nullptr);
}

void vqNewsVqzoDetailsScene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        Delete();
}

void vqNewsVqzoDetailsScene::Delete() {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "DeleteInformation")
             .Text("informationid", m_article.informationid),
         &vqNewsVqzoDetailsScene::OnDelete, nullptr, true);
}

void vqNewsVqzoDetailsScene::OnDelete(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    if (!vqNewsCheckReply(vqNewsCheck::ErrorCodes, status, response))
        return;
    // The id is noted before the box opens, so the home page has it by the time OnPopAfterBox
    // runs.
    if (m_pHome)
        m_pHome->deletedIds.push_back(m_article.informationid);
    GetDialogServices().ShowMsgBox("@msg_news_delete_success", nullptr, kMsgBoxSuccessIcon, this,
                                   msgbox_selector(vqNewsVqzoDetailsScene::OnPopAfterBox));
}

// Reached from the pass button and, for an edited article, from AfterSave. It sends
// m_article.context, so after a save it must wait until OnModifyReply has stored the new one.
void vqNewsVqzoDetailsScene::AuditPass() {
    Post(vqNewsRequest(vqNewsPaths::kDetail, "AuditInformation")
             .Text("informationid", m_article.informationid)
             .Number("pass", 1)
             .Text("reason", "")
             .Text("context", m_article.context),
         &vqNewsVqzoDetailsScene::OnAudit, nullptr, true);
}

void vqNewsVqzoDetailsScene::OnAudit(int status, vqHttpResponse* response, void*) {
    --m_nOutstanding;
    vqJson* reply = vqNewsCheckReply(vqNewsCheck::Parse, status, response);
    GetDialogServices().HideWaitingBox();
    // "result" counts before "code", and -1 stands for a reply with neither or no reply at all. A
    // reply with only "code" 5 gives 5; one with "result" 0 passes whatever its "code" says.
    const int outcome = reply ? reply->getInt("result", reply->getInt("code", -1)) : -1;
    if (outcome == 0) {
        SetGlobalParam("news_vqzo_be_audit", AsData(1));
        GetDialogServices().ShowMsgBox("@msg_news_audit_pass", nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqNewsVqzoDetailsScene::OnAuditBoxClosed));
        return;
    }
    // The text comes from the first source that has one: the known error texts, the reply's own
    // "msg", then the general unknown error.
    std::string message = vqNewsErrorText(outcome);
    if (message.empty() && reply)
        message = reply->getString("msg", "");
    GetDialogServices().ShowMsgBox(message.empty() ? "@error_unknown" : message.c_str(), nullptr,
                                   kMsgBoxOk | kMsgBoxFailIcon, this,
                                   msgbox_selector(vqNewsVqzoDetailsScene::OnAuditBoxClosed));
}

// Serves the boxes of a passed and a failed audit and of a failed modification, so Ok leaves the
// page in all these cases. An edited preview closes three screens, other modes one.
void vqNewsVqzoDetailsScene::OnAuditBoxClosed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        vqNewsScreens::PopScenes(m_nMode == kPreviewEdited ? kPreviewScreens : 1);
}
