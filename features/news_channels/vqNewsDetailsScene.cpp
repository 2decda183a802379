/*
 * Shows one article as a list of cells and runs what its user may do with it: read, audit, or
 * preview it before release. The article or its id must be set before the first onEnter, which
 * builds at once when the home screen and channel are known and otherwise fetches by id. Build and
 * BuildFetched give each cell a layout order and end with Reorder, which sorts by it. Button and
 * comment bar events meet in RunAction, while m_news is shared by the cells, the comments and the
 * requests.
 */
#include "features/news_channels/vqNewsDetailsScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news/public/vqNewsCoverImages.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "features/news_channels/vqNewsCommentConfig.h"
#include "features/news_channels/vqNewsEditCovers.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsLinkParams.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/vqArticleBody.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kTitlePoints = 45;
constexpr int kBodyPoints = 35;
constexpr ccColor3B kTitleColor = {33, 33, 33};
constexpr ccColor3B kQuietColor = {125, 125, 125};
// Both the number of pictures looked for in the body and the size of a full cover.
constexpr size_t kCoverCount = 3;
// Upper limit on the entries handled from one collection reply.
constexpr size_t kLargestCollection = 2000;
constexpr int kMenuApp = 11;
// Feature bits of the comment block: collect and share always, comments and likes as the article allows.
constexpr int kCollectAndShare = 8 | 32;
constexpr int kCommentsBit = 4;
constexpr int kLikesBit = 16;
constexpr int kFullCommentLayout = 2;
constexpr int kCommentCollect = 1;
constexpr int kBarZ = 200;
constexpr int kBarPriority = -20;

// Travels in the same user data as the Action values, so it must differ from all of them.
enum Button : intptr_t { kBack = 100 };

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

std::string formatted(const char* key, const std::string& value) {
    std::string text;
    FormatRscString(&text, key, value.c_str());
    return text;
}

// Either of the two app powers is enough. Failing that, any logged-in user whose role is neither 1
// nor 2 qualifies; without a login the answer is no.
bool mayManageNews() {
    vqSessionDataServices& session = GetSessionDataServices();
    if (session.HoldsAppPower(kMenuApp) || session.HoldsAppPower(vqNewsDetailsScene::kAppId))
        return true;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && user->m_nUserRole != 1 && user->m_nUserRole != 2;
}

// Without a login this is 0, which can match only an article whose creatorId is 0.
int ownUserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

vqNewsDetailsScene* vqNewsDetailsScene::create() {
    auto* screen = new vqNewsDetailsScene();
    // A screen that fails to load is released here, before autorelease, so the caller gets null
    // and nothing is left behind.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewsDetailsScene::scene(const vqNewsChannelScreens::EditorParts& editor) {
    vqNewsDetailsScene* screen = create();
    if (!screen)
        return nullptr;
    // The content and the music are borrowed as plain pointers, so they must live for as long as
    // this preview uses them. Only the covers are retained, and the destructor releases them.
    screen->m_pContent = editor.content;
    screen->m_pEditorMusic = editor.music;
    screen->m_pCovers = editor.covers;
    CC_SAFE_RETAIN(screen->m_pCovers);
    return SceneHolding(screen);
}

// Requests are cancelled first, so that no reply reaches a screen being taken apart. The comment
// block is detached before its reference goes, and running uploads are cancelled before the batch
// is released.
vqNewsDetailsScene::~vqNewsDetailsScene() {
    vqApp::CancelRequestsOf(this);
    if (m_pComments) {
        GetCommentServices().DetachCommentBlock(m_pComments);
        m_pComments->release();
    }
    CloseMenu();
    if (m_pUploads)
        m_pUploads->CancelAll();
    CC_SAFE_RELEASE(m_pUploads);
    CC_SAFE_RELEASE(m_pCovers);
    for (CLCBase* shape : m_templates)
        shape->release();
}

// The list, the back button, the header template and the bottom panel are required, and later code
// uses the list and panel unchecked. Anything else missing from the layout only costs its own
// feature.
bool vqNewsDetailsScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_38"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    if (!m_pList || !back)
        return false;
    back->event.SetHandler(this, event_selector(vqNewsDetailsScene::onButton), AsData(kBack));
    // The bar above the list takes taps, which bring the list back to its beginning.
    if (CLCBase* bar = CLCBase::AsControl(FindControl("Image_2")))
        bar->AddTouchNode(bar, this, touchnode_selector(vqNewsDetailsScene::onListTouch), false);
    FindTemplates();
    if (!m_pHeaderShape || !m_pBottomPanel)
        return false;
    // These handlers are set once for every mode; a mode chooses among the buttons by showing or
    // hiding them.
    const std::pair<const char*, Action> buttons[] = {
        {"Button_22_0_1", kSend}, {"Button_22_0_2", kMenu}, {"Button_21", kRepublish}};
    for (auto [name, action] : buttons)
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqNewsDetailsScene::onButton), AsData(action));
    m_fBodyFontSize = static_cast<float>(StdFontSize(kBodyPoints));
    // May be null, for instance when the article is opened from a link without the news home
    // screen; its users have to check or be reached only when it exists.
    m_pHome = vqNewsHomeScene::Registered();
    return true;
}

// Collects the sample cells of the layout for later cloning. Those taken from the list are kept in
// m_templates, which the destructor releases; a name not found gives null and is not stored.
void vqNewsDetailsScene::FindTemplates() {
    auto take = [this](const char* name) {
        CLCBase* shape = CLCBase::TakeTemplate(m_pList, name);
        if (shape)
            m_templates.push_back(shape);
        return shape;
    };
    // Taken without keeping the pointer, since no cell is made from it; m_templates still sees to
    // its release.
    take("Panel_8");
    // The layout decides the side margin: the x position of this label becomes the gap used for
    // the title and the body.
    if (CLCBase* margins = take("Panel_8_0"))
        if (CLCBase* label = margins->FindByName("Label_34"))
            m_fSideMargin = label->getPositionX();
    m_pHeaderShape = take("Panel_34");
    m_pSourceShape = take("Panel_92");
    m_pAuditorShape = take("Panel_95");
    // These panels are hidden but stay in the screen. The audit bar and the menu are cloned from
    // theirs, while the bottom panel itself is shown in a preview.
    auto fixed = [this](const char* name) {
        CLCBase* widget = CLCBase::AsControl(FindControl(name));
        if (widget)
            widget->setVisible(false);
        return widget;
    };
    m_pAuditBarShape = fixed("Panel_33_0_0");
    m_pBottomPanel = fixed("Panel_65_0");
    m_pMenuShape = fixed("Panel_600");
}

// The mode decides which buttons and cells Build adds and how a release is posted, so it has to be
// set before the screen is entered. The creator id matters only to the release of a copy.
void vqNewsDetailsScene::setNews(const vqNewsItemInfo& news, int mode, int releaseCreatorId) {
    m_news = news;
    m_nMode = mode;
    m_nReleaseCreator = releaseCreatorId;
}

// Only the id and a title for the bar come from a link; the article itself is fetched on entering.
void vqNewsDetailsScene::setFromUri(const CURI& params) {
    const vqNewsLinkParams link = vqNewsLinkParams::Read(&params);
    m_news.newsId = link.newsId;
    m_linkTitle = link.title;
}

// The context is not used for the fetch; setupComments passes it on to the comment block.
void vqNewsDetailsScene::setContentRef(const std::string& newsId, int contextId, int contextSubId,
                                       int contextUserId, const std::string& contextContent) {
    m_news.newsId = newsId;
    m_nContextId = contextId;
    m_nContextSubId = contextSubId;
    m_nContextUserId = contextUserId;
    m_contextContent = contextContent;
}

// Both values go through vqNewsLinkValue, so that characters with a meaning in a link cannot break
// it apart.
std::string vqNewsDetailsScene::ArticleLink(const std::string& newsId, const std::string& title) {
    return "vqshell://campusinfo2?newsid=" + vqNewsLinkValue(newsId) + "&title=" + vqNewsLinkValue(title);
}

void vqNewsDetailsScene::onEnter() {
    // Done on every entry, because a screen opened above this one may have put its own list there.
    SetGlobalParam("curlistview", m_pList->listView);
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from a screen pushed above must not add the cells a second time. Without a
    // connection to the service nothing is built either.
    if (!first || !vqApp::GetApiSvr() || !vqApp::GetApiSvr()->GetApiSocket())
        return;
    // Build reads the home screen unchecked in reading mode, so both conditions have to hold.
    // Anything else goes through the fetch.
    if (m_pHome && m_news.channelId != -1) {
        Build();
        return;
    }
    if (m_news.newsId.empty())
        return;
    // A fetched article offers none of these buttons, and BuildFetched does not bring them back.
    HideBarButtons();
    Post("/edunews/getNewsDetailByID.ashx", m_news.newsId.c_str(),
         httpresponse_selector(vqNewsDetailsScene::onDetailReply));
}

// A null id means a request without any form, as for the user's own collection. Every request made
// here ends in a handler that hides the waiting box.
bool vqNewsDetailsScene::Post(const char* path, const char* newsId, SEL_HttpResponse handler) {
    vqHttpParams form;
    if (newsId)
        form.add("newsid", newsId);
    return vqNewsChannelScreens::PostForm(this, path, newsId ? &form : nullptr, handler, nullptr, true);
}

void vqNewsDetailsScene::onDetailReply(int status, vqHttpResponse* response, void* /*userData*/) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    vqNewsItemInfo news = data ? vqNewsItemInfo::Read(data, vqNewsItemInfo::Reply::Detail) : vqNewsItemInfo();
    // A reply without data and an article marked as deleted are told the same way, and closing the
    // message leaves the screen.
    if (!data || news.delStatus >= 1) {
        GetDialogServices().ShowMsgBox("@msg_news_have_delete", nullptr, kMsgBoxExclamationIcon, this,
                                       msgbox_selector(vqNewsDetailsScene::onDeletedClosed));
        return;
    }
    // The fetch itself is a reading.
    if (news.readCount >= 0)
        ++news.readCount;
    // Until now m_news held little more than the id; the cells, comments and requests below need
    // the whole article.
    m_news = news;
    BuildFetched();
}

void vqNewsDetailsScene::onDeletedClosed(int, int, void*, void*) {
    vqNewsChannelScreens::Pop(this);
}

// Builds the screen from an article already at hand. The title and body are common to all modes
// and the switch adds the rest.
void vqNewsDetailsScene::Build() {
    // Each mode shows the buttons it offers.
    HideBarButtons();
    AddTitle(mayManageNews());
    buildBody();
    switch (m_nMode) {
        case kReading:
            // Safe without a check because onEnter calls Build only with a home screen.
            m_pHome->markNewsRead(m_news.newsId);
            AddHeader(true);
            AddSource();
            ShowReadingButtons();
            setupComments(NewsGetCommentMethods(), NewsGetCommentConfig(), m_pHome->IsManager());
            // An empty list is taken as not fetched yet, so the service is asked and
            // onCollectListReply sets the state. Otherwise the answer is already in the list and
            // no request is needed.
            if (m_pHome->collectList.empty()) {
                Post("/edunews/getMyCollectList.ashx", nullptr,
                     httpresponse_selector(vqNewsDetailsScene::onCollectListReply));
            } else {
                m_bCollected =
                    std::any_of(m_pHome->collectList.begin(), m_pHome->collectList.end(),
                                [this](const vqNewsItemInfo& item) { return item.newsId == m_news.newsId; });
                ShowCollected();
            }
            break;
        case kAudit:
            // An auditor sees the kind of an article of type 1 named as well, which the header in
            // its reading form leaves as the layout has it.
            if (CLCBase* header = AddHeader(true); header && m_news.newsType == 1)
                if (auto* kind = FindChildAs<CLCText>(header, "Label_34_0_3"))
                    kind->SetText(GetRscString("@news_send", ""));
            AddSource();
            AddAuditBar();
            break;
        case kBodyOnly:
            // Only the author himself is offered the re-publish here, and neither header nor
            // comments are added.
            vqNewsChannelScreens::ShowButton(CLCBase::AsControl(FindControl("Button_21")),
                                             m_news.creatorId == ownUserId());
            break;
        default:
            ShowPreviewPanel();
            break;
    }
    // Comes last, because cells were added in the order of the code and not of the screen.
    Reorder();
}

// Builds an article that came by id. It works without a home screen, and the title then serves
// only for reading: it cannot be copied.
void vqNewsDetailsScene::BuildFetched() {
    AddTitle(false);
    buildBody();
    AddHeader(false);
    // The bar shows the title the link brought, or the general name when it brought none.
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6")))
        title->SetText(m_linkTitle.empty() ? GetRscString("@news_new_app_name", "") : m_linkTitle.c_str());
    AddSource();
    if (m_pHome) {
        m_pHome->markNewsRead(m_news.newsId);
        setupComments(NewsGetCommentMethods(), NewsGetCommentConfig(), false);
    } else {
        // Without the home screen the comment settings come from the session. If there is no entry
        // both arguments are null and setupComments adds nothing.
        vqJson* entry = GetSessionDataServices().GetCommentConfig(kLinkCommentApp);
        setupComments(entry ? entry->getArray("method") : nullptr,
                      entry ? entry->getObject("config", false) : nullptr, false);
    }
    Reorder();
}

CLCBase* vqNewsDetailsScene::AddCell(CLCBase* cell, CellKind kind, int position) {
    // The kind sorts first by its place in the screen and the position within it, so a cell may be
    // added at any time before Reorder.
    cell->SetLayoutOrder(kind, position, 0);
    m_pList->AddItem(cell, -1);
    return cell;
}

// Returns null for a missing template or a failed clone, without touching the list. The clone is
// made visible because the template may be hidden.
CLCBase* vqNewsDetailsScene::CloneTemplate(CLCBase* shape, CellKind kind, int position) {
    CLCBase* cell = shape ? CLCBase::Clone(shape) : nullptr;
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    return AddCell(cell, kind, position);
}

void vqNewsDetailsScene::AddTitle(bool copyable) {
    CLCText* title = CLCText::create();
    if (!title)
        return;
    const float size = static_cast<float>(StdFontSize(kTitlePoints));
    title->fontSize = size;
    title->textColor = kTitleColor;
    title->multiLine = true;
    title->hAlign = 0;
    title->lrBorderGap = m_fSideMargin;
    // The gap above and below equals the font size, so it grows with the text.
    title->tbBorderGap = size;
    title->SetLayoutWidth(m_pList->GetViewSize().width);
    title->SetText(m_news.title.c_str());
    title->name = "title";
    // A long press is reported only by a title that accepts touches, so both switches are set
    // together with the handler.
    if (copyable) {
        title->contentTouchable = true;
        title->setTouchEnabled(true);
        title->event.SetHandler(this, event_selector(vqNewsDetailsScene::onTitleEvent), nullptr);
    }
    // This label is made in code rather than cloned, so it has to be built itself, after its
    // properties are set.
    title->Build();
    AddCell(title, kHeadCell, 1);
}

// Fills the lines under the title. With reading set the channel and column can be tapped to open
// the column; without it they are plain text in the quiet colour.
CLCBase* vqNewsDetailsScene::AddHeader(bool reading) {
    CLCBase* header = CloneTemplate(m_pHeaderShape, kHeadCell, 2);
    if (!header)
        return nullptr;
    if (auto* place = FindChildAs<CLCText>(header, "Label_85")) {
        place->SetOverflowEllipsis(true, "..");
        place->SetText((m_news.channelName + "-" + m_news.columnName).c_str());
        if (reading)
            header->AddTouchNode(place, this, touchnode_selector(vqNewsDetailsScene::onHeaderTouch), false);
        else
            place->SetTextColor(kQuietColor);
    }
    // The two forms mark opposite kinds: reading names type 2, the other names type 1. In the
    // remaining cases the text of the layout stays.
    if (auto* kind = FindChildAs<CLCText>(header, "Label_87")) {
        if (reading && m_news.newsType == 2)
            kind->SetText(GetRscString("@news_sender", ""));
        else if (!reading && m_news.newsType == 1)
            kind->SetText(GetRscString("@news_send", ""));
    }
    auto* author = FindChildAs<CLCText>(header, "Label_88");
    // Author and zone are written into one label, so the separate zone label is hidden and the
    // author takes over its size.
    if (CLCBase* zone = header->FindByName("Label_89")) {
        zone->setVisible(false);
        if (author)
            author->setContentSize(zone->getContentSize());
    }
    if (author) {
        author->SetOverflowEllipsis(true, "..");
        // An author of the platform has no personal page to open, so his name is quiet and takes
        // no tap. Others read as name and zone, "A-B" for A in zone B, or just the name when the
        // zone is empty.
        if (m_news.creatorZoneId == kPlatformAuthorZone) {
            author->SetText(m_news.creatorName.c_str());
            author->SetTextColor(kQuietColor);
        } else {
            const std::string& zone = m_news.creatorZoneFullName;
            author->SetText((zone.empty() ? m_news.creatorName : m_news.creatorName + "-" + zone).c_str());
            header->AddTouchNode(author, this, touchnode_selector(vqNewsDetailsScene::onCreatorTouch), false);
        }
    }
    if (auto* date = FindChildAs<CLCText>(header, "Label_86")) {
        char when[64] = "";
        // An article not released yet has no date (0 would read as the start of 1970).
        if (m_news.releaseDate > 0)
            vq_format_relative_time(when, &m_news.releaseDate, true, true);
        date->SetText(when);
    }
    // Kept because collecting the article later writes the label again; it belongs to the header
    // cell.
    m_pReadCount = FindChildAs<CLCText>(header, "Label_90");
    ShowReadCount();
    return header;
}

void vqNewsDetailsScene::AddSource() {
    // An article without a source gets no cell, so no empty line is left at the foot.
    if (m_news.source.empty())
        return;
    CLCBase* cell = CloneTemplate(m_pSourceShape, kFootCell, 1);
    if (auto* label = FindChildAs<CLCText>(cell, "Label_93")) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(formatted("@news_source", m_news.source).c_str());
    }
}

void vqNewsDetailsScene::AddAuditor() {
    CLCBase* cell = CloneTemplate(m_pAuditorShape, kFootCell, 2);
    auto* label = FindChildAs<CLCText>(cell, "Label_97");
    if (!label)
        return;
    // An id of 0 means nobody audited the article. Otherwise the label is given the id and finds
    // the name itself.
    if (m_news.auditorId == 0)
        label->SetText(GetRscString("@news_no_auditer", ""));
    else
        label->SetNickName(m_news.auditorId, false, "%s");
}

void vqNewsDetailsScene::HideBarButtons() {
    for (const char* name : {"Button_22_0_1", "Button_22_0_0_0", "Button_22_0_2", "Button_21"})
        vqNewsChannelScreens::ShowButton(CLCBase::AsControl(FindControl(name)), false);
}

// The manager of the article's channel gets the article menu and sees who audited it; anyone else sees
// the re-publish of his own article.
void vqNewsDetailsScene::ShowReadingButtons() {
    auto* menu = CLCBase::AsControl(FindControl("Button_22_0_2"));
    auto* republish = CLCBase::AsControl(FindControl("Button_21"));
    // A manager counts as one only in the channel he manages; in any other channel he is a reader
    // like everyone else and may re-publish only his own article.
    const bool manager = m_pHome->GetManagedChannelId() == m_news.channelId;
    vqNewsChannelScreens::ShowButton(menu, manager);
    vqNewsChannelScreens::ShowButton(republish, !manager && m_news.creatorId == ownUserId());
    if (manager)
        AddAuditor();
}

void vqNewsDetailsScene::AddAuditBar() {
    // The bar is a clone placed where its panel stands. It belongs to the screen rather than the
    // list, so it stays put while the article scrolls.
    CLCBase* bar = m_pAuditBarShape ? CLCBase::Clone(m_pAuditBarShape) : nullptr;
    if (!bar)
        return;
    bar->setVisible(true);
    bar->name = "audit_bar";
    bar->setPosition(m_pAuditBarShape->getPosition());
    bar->EnsureTouchPriority(kBarPriority);
    // The order follows the buttons of the layout. kAuditBar is the refusal, as RunAction shows,
    // and not a name for the bar itself.
    const std::pair<const char*, Action> buttons[] = {{"Button_19", kAuditPass},
                                                      {"Button_19_0", kAuditBar},
                                                      {"Button_19_1", kAuditEdit},
                                                      {"Button_19_1_0", kAuditDelete}};
    for (auto [name, action] : buttons)
        if (CLCBase* button = FindChildAs<CLCBase>(bar, name))
            button->event.SetHandler(this, event_selector(vqNewsDetailsScene::onButton), AsData(action));
    // An article outside any column cannot pass as it stands.
    if (m_news.columnId == 0)
        vqNewsChannelScreens::ShowButton(FindChildAs<CLCBase>(bar, "Button_19"), false);
    addChild(bar, kBarZ);
    // The list gives up the height of the bar, or the end of the article would lie hidden behind
    // it.
    ShrinkList(bar->getContentSize().height);
}

void vqNewsDetailsScene::ShowPreviewPanel() {
    m_pBottomPanel->setVisible(true);
    // The send button is the only one shown, so it is centred: in a panel 1000 wide a button of
    // 300 gets x = (1000 - 300) / 2 = 350.
    if (CLCBase* send = m_pBottomPanel->FindByName("Button_22_0_1")) {
        vqNewsChannelScreens::ShowButton(send, true);
        // Controls stand by their lower left corner.
        send->setPositionX((m_pBottomPanel->getContentSize().width - send->boundingBox().size.width) / 2);
    }
    ShrinkList(m_pBottomPanel->getContentSize().height);
}

// Turns the article's detail into controls, one cell each, and then looks for a cover if the
// article has none.
void vqNewsDetailsScene::buildBody() {
    vqArticleBody::Style style;
    style.width = m_pList->GetViewSize().width;
    style.fontSize = m_fBodyFontSize;
    style.sideGap = m_fSideMargin;
    // In the preview of a new article votes can be seen but not cast.
    style.votesReadOnly = m_nMode == kPreviewNew;
    const std::vector<CLCBase*> controls = vqArticleBody::Controls(m_news.detail, style, &m_pMusic);
    for (size_t i = 0; i < controls.size(); ++i) {
        controls[i]->Build();
        // The index becomes the position, so the sort in Reorder keeps the parts of the body in
        // their written order.
        AddCell(controls[i], kBodyCell, static_cast<int>(i));
    }
    pickCovers();
}

void vqNewsDetailsScene::pickCovers() {
    // A cover that was chosen already is never replaced by pictures from the body.
    if (!m_news.titleImage.empty())
        return;
    const std::vector<vqArticleBody::Picture> found = vqArticleBody::Pictures(m_news.detail, kCoverCount);
    // A cover shows one picture or three, never two.
    const size_t used = found.size() >= kCoverCount ? kCoverCount : std::min<size_t>(found.size(), 1);
    // Two pictures found give min(2, 1) = 1, so only the first is used; three give all three, and
    // none leaves the list empty.
    std::vector<vqNewsCoverImage> covers;
    for (size_t i = 0; i < used; ++i)
        covers.push_back({found[i].name, found[i].width, found[i].height});
    m_news.titleImage = vqNewsCoverImagesJson(covers);
}

// Adds the comment block and its bar, or nothing at all when the service gave no methods or no
// settings for them.
void vqNewsDetailsScene::setupComments(std::vector<vqJsonNode*>* actions, vqJson* config, bool manager) {
    if (!actions || !config)
        return;
    vqCommentBlockSettings settings;
    settings.appId = kAppId;
    settings.contentId = m_news.newsId;
    // Collect and share make 8 | 32 = 40. Comments raise it to 44, likes to 56, and both together
    // to 60.
    settings.featureMask =
        kCollectAndShare | (m_news.voteOn ? kCommentsBit : 0) | (m_news.goodOn ? kLikesBit : 0);
    settings.layoutType = kFullCommentLayout;
    settings.width = getContentSize().width;
    settings.authorId = m_news.creatorId;
    settings.actions = *actions;
    // Runs after the plain settings are filled in, because it works on them and on the article
    // with what the service configured.
    NewsApplyCommentConfig(&m_news, &settings, config, manager);
    settings.context = {m_nContextId, m_nContextSubId, m_nContextUserId, m_contextContent};
    m_pComments = GetCommentServices().CreateCommentBlock(settings, m_pList->listView, this,
                                                          event_selector(vqNewsDetailsScene::onCommentEvent));
    if (!m_pComments)
        return;
    // Held by the screen as well as by the scene tree, because the destructor still needs the
    // block to detach it before the release.
    m_pComments->retain();
    m_pComments->setAnchorPoint(CCPointZero);
    m_pComments->setPosition(CCPointZero);
    addChild(m_pComments);
    // The state may have been known before the block existed, so it is shown again now.
    ShowCollected();
    ShrinkList(GetCommentServices().GetCommentBarHeight(m_pComments));
}

// Without a comment block this does nothing, so callers may use it at any moment; setupComments
// repeats it once the block is there.
void vqNewsDetailsScene::ShowCollected() {
    if (m_pComments)
        GetCommentServices().ShowCollected(m_pComments, m_bCollected);
}

void vqNewsDetailsScene::onCollectListReply(int status, vqHttpResponse* response, void* /*userData*/) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // A reply that carries a result object is a refusal and leaves the state as it was. A good one
    // carries the list under data instead.
    if (reply && reply->getObject("result", false))
        return;
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    m_bCollected = false;
    for (vqJson* element : vqNewsObjectsOf(data, kLargestCollection)) {
        vqNewsItemInfo item = vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::List);
        // The id is compared before the item is moved into the home list, because a moved item no
        // longer holds it reliably.
        m_bCollected = m_bCollected || item.newsId == m_news.newsId;
        if (m_pHome)
            m_pHome->collectList.push_back(std::move(item));
    }
    ShowCollected();
}

// Takes room from the bottom of the list. The y axis points upward, so the list moves up by what
// it loses and its top edge stays: 1000 high at y 0 becomes 900 high at y 100 for a bar of 100.
// Repeated calls add up.
void vqNewsDetailsScene::ShrinkList(float height) {
    CCSize size = m_pList->GetViewSize();
    size.height -= height;
    m_pList->SetViewSize(size);
    m_pList->setPositionY(m_pList->getPositionY() + height);
}

void vqNewsDetailsScene::Reorder() {
    // Sorted first, then laid out, since the layout places the cells in their present order; the
    // scroll comes last, when the final heights are known.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

void vqNewsDetailsScene::keyBackClicked() {
    vqNewsChannelScreens::Pop(this);
}

bool vqNewsDetailsScene::onButton(int id, void* /*p1*/, void* /*p2*/, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const intptr_t which = reinterpret_cast<intptr_t>(userData);
    // Leaving is the one button that is no Action, so it is sorted out before the cast.
    if (which == kBack)
        vqNewsChannelScreens::Pop(this);
    else
        RunAction(static_cast<Action>(which));
    return true;
}

bool vqNewsDetailsScene::onTitleEvent(int id, void*, void*, void*) {
    // A plain tap is left unhandled; only a long press copies the link.
    if (id != CLCBase::kEventItemLongPress)
        return false;
    onTitleTouch();
    return true;
}

// Copies a link that opens this article with its title, and shows the same link in the message so
// that the user sees what was copied.
void vqNewsDetailsScene::onTitleTouch() {
    const std::string link = ArticleLink(m_news.newsId, m_news.title);
    GetPlatformInterface().CopyTextToClipboard(link);
    std::string message;
    FormatMsgString(&message, "@msg_news_shell_url", link.c_str());
    GetDialogServices().ShowMsgBox(message.c_str(), nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Opens the column the article stands in. The factory for that screen may be unset, and the user
// is then told through PushOrTell.
void vqNewsDetailsScene::onHeaderTouch(CCNode* /*node*/, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    vqNewsChannelScreens::PushOrTell(
        vqNewsChannelScreens::columnHome
            ? vqNewsChannelScreens::columnHome(m_news.channelId, 1, m_news.columnId, m_news.channelName)
            : nullptr);
}

void vqNewsDetailsScene::onCreatorTouch(CCNode* /*node*/, int phase) {
    // The call runs only for a tap, and its failure is what brings up the message.
    if (phase == kTouchNodeTapped && !GetPersonInfoServices().OpenPersonInfo(m_news.creatorId))
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@news_new_app_name", ""));
}

void vqNewsDetailsScene::onListTouch(CCNode* /*node*/, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    m_pList->listView->ScrollToBeginning(false);
    m_pList->Relayout(0);
}

// Translates the events of the comment block into the screen's own actions. Those not known here
// are returned as not handled.
bool vqNewsDetailsScene::onCommentEvent(int id, void*, void*, void*) {
    if (id == kCommentCollect)
        RunAction(kCollect);
    else if (id == vqCommentServices::kEventShare)
        RunAction(kShare);
    else if (id == vqCommentServices::kEventResized)
        m_pList->Relayout(0);
    else
        return false;
    return true;
}

// The single place where buttons, audit bar and comment block turn into work, so an action behaves
// the same wherever it was started.
void vqNewsDetailsScene::RunAction(Action action) {
    switch (action) {
        case kSend:
            onSendClicked();
            return;
        case kCollect:
            toggleCollect();
            return;
        case kShare:
            share();
            return;
        case kMenu:
            onManagerMenuClicked();
            return;
        case kRepublish:
            // Also reached without the menu, from the author's own button, which is why
            // onResendClicked must cope with no menu being open.
            onResendClicked();
            return;
        case kAuditPass:
            // A pass needs no cause, and PostVerdict leaves the empty one out of the request.
            PostVerdict(kPassed, "");
            return;
        case kAuditBar:
            onAuditRefuseClicked();
            return;
        case kAuditEdit:
            // Differs from the manager's edit only by the mode; the creator id of 0 means that no
            // other author has to be named.
            OpenEditor(m_news, kEditAsAuditor, 0);
            return;
        case kAuditDelete:
            onAuditDeleteClicked();
            return;
    }
}
