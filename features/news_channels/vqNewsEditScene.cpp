/*
 * Drives the news article editor: it fills the form from an article or the stored defaults,
 * collects it again and sends it on. Both paths start in StartUploads, which copies the controls
 * into m_news and writes the body. Saving then uploads the named files and posts the form, while
 * submitting opens the preview with the live content, music and cover controls. Columns arrive
 * asynchronously after a channel is selected, and until one is chosen neither path gets past
 * collectForm. setEditedNews has to run before the first onEnter, because FirstEntry reads the
 * article and mode from there.
 */
#include "features/news_channels/vqNewsEditScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsArticleForm.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsChannelTexts.h"
#include "features/news_channels/vqNewsEditColumns.h"
#include "features/news_channels/vqNewsEditCovers.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "features/news_channels/vqNewsRangeScene.h"
#include "features/news_channels/vqNewsSetSendToScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsEditScene;

namespace {

// Based on intptr_t so that a value fits unchanged into the user data pointer of the shared button
// handler; OnButton casts it back.
enum Button : intptr_t { kBack = 1, kSave, kSubmit };
constexpr int kContentGroup = 50;
constexpr int kContentFlags = 0x8a;
constexpr int kMusicVolume = 60;
// The largest 32-bit signed integer, passed as the length limit of the body.
constexpr int kNoLengthLimit = 2147483647;
// The bar's buttons see touches before the body's items and menus, which scroll underneath them.
constexpr int kBarPriority = -190;
// The preview's detail mode by editor mode.
constexpr int kPreviewModes[] = {0, 0, 4, 5, 6};
// The save reply names the new article by an id of this many bytes at most.
constexpr size_t kLargestNewsId = 64;
// User data of the save request. It comes back with the reply, where it tells an added article,
// whose id must still be stored, from an updated one.
void* const kAdded = nullptr;
void* const kUpdated = reinterpret_cast<void*>(1);

// The pointer only carries the number and must not be dereferenced.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Accepts 1 to 64 bytes without control characters; null and empty text are refused. Spaces and
// multi-byte characters pass.
bool IsUsableId(const char* id) {
    if (!id || !*id || std::strlen(id) > kLargestNewsId)
        return false;
    // The cast to unsigned matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise
    // be negative, compare below 0x20 and be refused.
    for (const char* c = id; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f)
            return false;
    return true;
}

// Returns a copy, with a missing control or null text read as empty, so callers can trim and
// compare without further checks.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

// The new object starts with one reference. A failed init gives it up at once, which runs the
// destructor on a half-built screen; success hands it to the autorelease pool, so a caller that
// keeps the screen must retain it or put it in a scene.
vqNewsEditScene* Scene::create() {
    auto* screen = new vqNewsEditScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* Scene::scene() {
    vqNewsEditScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

Scene::~vqNewsEditScene() {
    RemoveGlobalParam("curlistview");
    // The waiting box of a batch reports to this screen, so running transfers are cancelled before
    // the reference is dropped.
    if (m_pUploads)
        m_pUploads->CancelAll();
    CC_SAFE_RELEASE(m_pUploads);
    CC_SAFE_RELEASE(m_pContent);
    CC_SAFE_RELEASE(m_pCovers);
}

// Stores the values without touching a control; FirstEntry shows them. A mode outside kNew to
// kForAuthor, such as 7, becomes kNew, which also keeps m_nMode a valid index into kPreviewModes.
void Scene::setEditedNews(const vqNewsItemInfo& news, int mode, int extra) {
    m_news = news;
    m_nMode = mode >= kNew && mode <= kForAuthor ? mode : kNew;
    m_nExtra = extra;
}

// Finds the controls and sets what does not depend on the article. A missing list, button or row
// makes it fail, and create then returns null, so later code uses these members unchecked.
bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_12"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    CLCBase* save = CLCBase::AsControl(FindControl("Button_19_0_0"));
    CLCBase* submit = CLCBase::AsControl(FindControl("Button_20"));
    if (!m_pList || !back || !save || !submit || !TakeRows())
        return false;
    // The three buttons share one handler and differ by the id in their user data.
    const std::pair<CLCBase*, Button> buttons[] = {{back, kBack}, {save, kSave}, {submit, kSubmit}};
    for (const auto& [button, id] : buttons) {
        button->EnsureTouchPriority(kBarPriority);
        button->event.SetHandler(this, event_selector(Scene::OnButton), AsData(id));
    }
    // May be null when no news home is registered. The editor then has no channels and FirstEntry
    // makes no content editor.
    m_pHome = vqNewsHomeScene::Registered();
    pickCount = kContentPickCount;
    // Each level owns one bit, so a selection is their sum: primary and junior give 2 + 4 = 6, and
    // all six give 63, which is kAllLevels.
    const std::pair<int, const char*> levels[] = {
        {1, "@btntxt_common_preschool"}, {2, "@btntxt_common_primary"}, {4, "@btntxt_common_junior"},
        {8, "@btntxt_common_prosenior"}, {16, "@btntxt_common_senior"}, {32, "@btntxt_common_college"}};
    for (const auto& [bit, key] : levels)
        m_levels.push_back({bit, GetRscString(key, "")});
    return true;
}

// Turns the list's templates into rows and looks up the fields inside them. The order of adding is
// not the order on screen: FirstEntry sorts the rows by their order keys later, which puts the
// channel row (4) before the range row (5).
bool Scene::TakeRows() {
    m_pList->listView->spacing = 0;
    CLCBase* title = m_pList->AddRowFromTemplate("Panel_97", kTitleRow);
    CLCBase* range = m_pList->AddRowFromTemplate("Panel_40", kRangeRow);
    m_pCovers = vqNewsEditCovers::create(this, m_pList);
    CLCBase* channel = m_pList->AddRowFromTemplate("Panel_39", kChannelRow);
    if (!title || !range || !m_pCovers || !channel)
        return false;
    m_pCovers->retain();
    m_pTitle = dynamic_cast<CLCEdit*>(title->FindByName("TextField_103"));
    m_pSource = dynamic_cast<CLCEdit*>(title->FindByName("TextField_103_0"));
    m_pAbstract = dynamic_cast<CLCEdit*>(channel->FindByName("TextField_103_0_1"));
    m_pChannelLabel = dynamic_cast<CLCText*>(channel->FindByName("Label_16_0_0"));
    m_pRangeLabel = dynamic_cast<CLCText*>(range->FindByName("Label_16_0_0"));
    m_pComments = dynamic_cast<CLCCheckButton*>(range->FindByName("CheckBox_15_0"));
    m_pLikes = dynamic_cast<CLCCheckButton*>(range->FindByName("CheckBox_15_0_1"));
    CLCBase* channelArea = channel->FindByName("Panel_85_0");
    CLCBase* rangeArea = range->FindByName("Panel_85");
    if (!m_pTitle || !m_pSource || !m_pAbstract || !m_pChannelLabel || !m_pRangeLabel || !m_pComments ||
        !m_pLikes || !channelArea || !rangeArea)
        return false;
    m_pTitle->SetMaxTextCount(kTitleLimit);
    m_pSource->SetMaxTextCount(kSourceLimit);
    m_pAbstract->SetMaxTextCount(kAbstractLimit);
    for (CLCText* label : {m_pChannelLabel, m_pRangeLabel})
        label->SetOverflowEllipsis(true, "..");
    // Clears the template's text; the label stays empty until a channel is selected.
    m_pChannelLabel->SetText("");
    m_pComments->SetChecked(true);
    m_pLikes->SetChecked(true);
    channel->AddTouchNode(channelArea, this, touchnode_selector(Scene::onChannelRowTouch), false);
    range->AddTouchNode(rangeArea, this, touchnode_selector(Scene::onRangeRowTouch), false);
    return true;
}

// Runs on the first showing and again each time a screen pushed on top is closed. The first time
// builds the form; later times refresh the labels from what a chooser changed and leave the typed
// text alone.
void Scene::onEnter() {
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", m_pList->listView);
    if (first) {
        CEasyScene::onEnter();
        FirstEntry();
        return;
    }
    // Back from a chooser: the next column reply selects by the stored default.
    m_news.columnId = -1;
    RefreshLabels();
    CEasyScene::onEnter();
}

// One-time filling of the form, after the base class has entered. Defaults from the user's
// settings come first, so that values of an opened article can replace them.
void Scene::FirstEntry() {
    // Manager, auditor and author-copy modes have no save button, so submit moves to the middle: a
    // width of 1280 and a button of 200 give x = 540.
    if (m_nMode >= kManager) {
        auto* save = dynamic_cast<CLCButton*>(FindControl("Button_19_0_0"));
        CCNode* submit = FindControl("Button_20");
        if (save) {
            save->setVisible(false);
            save->SetDisabled(true);
        }
        if (submit)
            submit->setPositionX((getContentSize().width - submit->getContentSize().width) * 0.5f);
    }
    // Makes the article's own column the stored default, since outside kNew the column reply
    // selects through PickDefault and not by m_news.columnId.
    if (m_news.columnId != -1)
        vqNewsEditColumns::StoreDefault(m_news.columnId, false);
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    // A stored 0 counts as not set and keeps the initial mask of all levels.
    if (const int range = settings ? settings->getInt("news_def_range", 0) : 0)
        levelMask = range;
    vqJson content;
    // An empty or unparsable body counts as no content. The document lives on the stack, so the
    // pointers handed on below are valid only during this call.
    const bool hasContent = !m_news.detail.empty() && content.parse(m_news.detail.c_str());
    if (m_pHome && !m_pHome->Channels().empty()) {
        // Channel -1 marks an article without a channel: it starts in the stored default channel,
        // or in the home's first one when none is stored. The front() call relies on the check
        // above that the list is not empty.
        if (m_news.channelId == -1) {
            const int stored = settings ? settings->getInt("news_def_channel", 0) : 0;
            SelectChannel(stored ? stored : m_pHome->Channels().front().channelId);
            MakeContentEditor(nullptr);
        } else {
            SelectChannel(m_news.channelId);
            ShowArticle();
            MakeContentEditor(hasContent ? &content : nullptr);
        }
    }
    MakeMusic(hasContent ? &content : nullptr);
    updateRangeTexts();
    updateRangeLabel();
    // Sorting needs every row in place, music included, and the layout needs the sorted order, so
    // scrolling to the top comes last.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

// Looks the id up afresh on each call. The result points into the home's own list, so it should be
// used at once and not kept; it is null when the channel has left the list.
vqNewsChannelInfo* Scene::GetChannel() const {
    if (!m_pHome || m_nChannelId == -1)
        return nullptr;
    for (vqNewsChannelInfo& channel : m_pHome->Channels())
        if (channel.channelId == m_nChannelId)
            return &channel;
    return nullptr;
}

// An id the home does not know, such as a stored default that is gone, resets the choice to -1 and
// asks for no columns. The user then has to pick a channel.
void Scene::SelectChannel(int channelId) {
    m_nChannelId = channelId;
    const vqNewsChannelInfo* channel = GetChannel();
    if (!channel) {
        m_nChannelId = -1;
        return;
    }
    m_pChannelLabel->SetText(channel->name.c_str());
    requestColumns(channelId);
}

void Scene::ShowArticle() {
    // A range of -1 means the article has none, so the mask taken from the settings stays.
    if (m_news.range != -1)
        levelMask = m_news.range;
    m_pTitle->SetText(m_news.title.c_str());
    m_pSource->SetText(m_news.source.c_str());
    m_pCovers->Show(m_news.titleImage);
    m_pAbstract->SetText(m_news.abstract.c_str());
    m_pComments->SetChecked(m_news.voteOn);
    m_pLikes->SetChecked(m_news.goodOn);
}

// Needs m_pHome, which its caller has checked. The options are set before Init, and null content
// gives an empty body. The screen keeps its own reference until the destructor.
void Scene::MakeContentEditor(vqJson* content) {
    m_pContent = CMultiContentEdit::create();
    m_pContent->retain();
    m_pContent->flowFlags |= kContentFlags;
    m_pContent->hasPower = m_pHome->IsManager();
    m_pContent->maxVoteOptions = kVoteOptionLimit;
    m_pContent->contentWidth = kContentWidth * layoutScaleX;
    m_pContent->Init(vqNewsHomeScene::kAppId, m_pList->listView, kContentGroup, content, kNoLengthLimit);
    m_pContent->SetHandler(this, event_selector(Scene::onContentEvent), nullptr);
}

// The music is stored inside the body document under "bg"; without that object the row starts
// empty. The width is set first because reading the saved music takes it. Order key 100 is the
// highest of the form's rows.
void Scene::MakeMusic(vqJson* content) {
    m_pMusic = CLCBGMusic::create();
    m_pMusic->editable = true;
    m_pMusic->volumeRate = kMusicVolume;
    m_pMusic->hintText = "@common_bgm_hints_blog";
    m_pMusic->layoutWidth = m_pList->GetViewSize().width;
    vqJson* saved = content ? content->getObject("bg", false) : nullptr;
    if (saved)
        m_pMusic->InitFromJson(saved, m_pMusic->layoutWidth);
    m_pMusic->SetLayoutOrder(kMusicRow, 0, 0);
    m_pList->AddItem(m_pMusic, -1);
}

// Handles a single event of the body, which carries a page title as a C string, and replaces the
// title field with it. Other events and a null title are left unhandled.
bool Scene::onContentEvent(int id, void* p1, void*, void*) {
    if (id != CMultiContentEdit::kEventPageTitle || !p1)
        return false;
    m_pTitle->SetText(static_cast<const char*>(p1));
    return true;
}

// Drops the old columns before asking, so GetColumn gives null while the reply is on its way and
// the article cannot be collected with a column of the previous channel.
void Scene::requestColumns(int channelId) {
    m_columns.clear();
    m_nColumn = -1;
    m_bColumnsAsked =
        vqNewsEditColumns::Request(this, httpresponse_selector(Scene::onColumnListReply), channelId, false);
}

// Only the reply for the channel chosen now counts: a reply of a channel chosen before could otherwise put
// the article into that channel.
void Scene::onColumnListReply(int status, vqHttpResponse* response, void* userData) {
    const int channelId = vqNewsEditColumns::ChannelOf(userData);
    if (m_nChannelId == -1 || m_nChannelId != channelId)
        return;
    m_bColumnsAsked = false;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    m_columns.clear();
    m_nColumn = -1;
    if (!vqNewsEditColumns::Read(reply, m_pHome, channelId, &m_columns))
        return;
    // A new article that names a column gets exactly that one; if the reply lacks it, the index
    // stays -1 and the user must choose. In the other cases the stored default decides.
    if (m_news.columnId != -1 && m_nMode == kNew) {
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].columnId == m_news.columnId)
                m_nColumn = static_cast<int>(i);
    } else {
        m_nColumn = vqNewsEditColumns::PickDefault(m_columns);
    }
    if (m_nColumn >= 0)
        RefreshLabels();
}

void Scene::RefreshLabels() {
    updateChannelLabel();
    updateRangeTexts();
    updateRangeLabel();
}

void Scene::updateChannelLabel() {
    const vqNewsChannelInfo* channel = GetChannel();
    if (channel && GetColumn())
        m_pChannelLabel->SetText((channel->name + "-" + GetColumn()->name).c_str());
    else if (channel)
        m_pChannelLabel->SetText(channel->name.c_str());
}

// Each level text gets a leading space: mask 5 (1 + 4) lists preschool and junior. Without a
// column the readers text keeps its previous value.
void Scene::updateRangeTexts() {
    m_levelsText.clear();
    for (const Level& level : m_levels)
        if ((levelMask & level.bit) == level.bit)
            m_levelsText += " " + level.text;
    if (const vqNewsColumnInfo* column = GetColumn())
        m_readersText =
            column->range == 0 ? GetRscString("@btntxt_common_none", "") : NewsReaderRangeText(column->range);
}

void Scene::updateRangeLabel() {
    m_pRangeLabel->SetText((m_readersText + ";" + m_levelsText).c_str());
}

void Scene::onChannelRowTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (!m_pHome) {
        Tell("@msg_news_choose_column");
        return;
    }
    // Remembers the current column before the chooser opens, because onEnter clears the article's
    // column on return and the next reply goes by the stored default.
    if (const vqNewsColumnInfo* column = GetColumn())
        vqNewsEditColumns::StoreDefault(column->columnId, false);
    vqNewsChannelScreens::PushOrTell(vqNewsSetSendToScene::sceneWithEditor(this, GetChannel()));
}

// Changes the state but not the label, which onEnter refreshes when the chooser closes and the
// column reply refreshes once a column is selected.
void Scene::onChannelChosen(vqNewsChannelInfo* channel) {
    m_nChannelId = channel ? channel->channelId : -1;
    m_columns.clear();
    m_nColumn = -1;
    if (channel)
        requestColumns(channel->channelId);
}

void Scene::onRangeRowTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // The readers shown belong to a column, so the range screen does not open without one.
    if (!GetColumn()) {
        Tell("@msg_news_choose_column");
        return;
    }
    vqNewsChannelScreens::PushOrTell(vqNewsRangeScene::sceneWithEditor(this));
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    switch (reinterpret_cast<intptr_t>(userData)) {
        case kBack:
            onBackClicked();
            break;
        case kSave:
            onSaveClicked();
            break;
        default:
            onSubmitClicked();
            break;
    }
    return true;
}

// Checks the form and copies it into m_news. A missing column or a title of blanks is told to the
// user and stops before m_news is changed.
bool Scene::collectForm() {
    const vqNewsColumnInfo* column = GetColumn();
    if (!column || column->columnId == -1) {
        Tell("@msg_news_choose_column");
        return false;
    }
    std::string title = TextOf(m_pTitle);
    vq_trim(&title, true, true);
    if (title.empty()) {
        Tell("@msg_news_enter_news_title");
        return false;
    }
    // Searched by the column's own channel id, so the channel and column written into the article
    // belong together.
    const vqNewsChannelInfo* channel = nullptr;
    for (const vqNewsChannelInfo& candidate : m_pHome->Channels())
        if (candidate.channelId == column->channelId)
            channel = &candidate;
    if (!channel)
        return false;
    m_news.channelId = column->channelId;
    m_news.channelName = channel->name;
    m_news.columnId = column->columnId;
    m_news.columnName = column->name;
    m_news.titleImage = m_pCovers->BuildCoverJson();
    m_news.range = levelMask;
    m_news.title = title;
    m_news.source = TextOf(m_pSource);
    m_news.abstract = TextOf(m_pAbstract);
    // Removes line breaks and tabs without putting a space in their place, so the abstract becomes
    // a single line.
    for (const char* removed : {"\r", "\n", "\t"})
        vq_replace_all(&m_news.abstract, removed, "");
    m_news.voteOn = m_pComments->checked;
    m_news.goodOn = m_pLikes->checked;
    return true;
}

void Scene::onSaveClicked() {
    m_bSaveArmed = true;
    m_bSubmitting = false;
    StartUploads();
}

void Scene::onSubmitClicked() {
    m_bSubmitting = true;
    StartUploads();
}

// Every file the body and the covers name must go up before anything is posted: an article saved with
// a file left behind would name what its readers cannot get.
void Scene::StartUploads() {
    if (!collectForm() || !m_pContent)
        return;
    // A new attempt replaces the batch of an earlier one, which is cancelled first so that its
    // files do not keep running beside the new ones.
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    m_pUploads = new CUploadFiles();
    // Submitting skips the registration, so the batch stays empty and the preview opens directly.
    // When saving, the first part that cannot register its files ends the chain and nothing is
    // sent.
    const bool registered =
        m_bSubmitting || (m_pContent->CollectUploadFiles(m_pUploads) &&
                          m_pMusic->AddUploadFiles(m_pUploads) && m_pCovers->AddUploads(m_pUploads));
    if (!registered || !m_pUploads->Unprepared().empty()) {
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
        return;
    }
    // Writing the body here lets an unwritable one stop the save before any transfer starts.
    if (!WriteDetail())
        return;
    if (m_pUploads->Tasks().empty()) {
        AfterUploads();
        return;
    }
    m_pUploads->SetWaitingBox(this, uploadbox_selector(Scene::onUploadEvent), nullptr, true);
    m_pUploads->StartAll();
}

bool Scene::WriteDetail() {
    return vqNewsArticleForm::WriteBody(m_pContent, m_pMusic, &m_news.detail);
}

void Scene::onUploadEvent(int code, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    if (code == vqUploadWaitingBox::kCancelled && m_pUploads) {
        m_pUploads->CancelAll();
    } else if (code == vqUploadWaitingBox::kFailed) {
        dialogs.HideWaitingBox();
        CLCBase::ShowControlMessage("@msg_uploadingrscfail");
    } else if (code == vqUploadWaitingBox::kFinished) {
        dialogs.HideWaitingBox();
        // The body was first written before the transfers, so it is written again to take in what
        // they changed in its controls.
        if (WriteDetail())
            AfterUploads();
    }
}

void Scene::AfterUploads() {
    if (m_bSubmitting)
        openPreview();
    else
        postNews();
}

// Sends the form at most once per press on save: the flag set by onSaveClicked is used up here, so
// a repeated finish event posts nothing. An article that already has an id is updated, one without
// is added.
void Scene::postNews() {
    if (!m_bSaveArmed)
        return;
    m_bSaveArmed = false;
    const bool update = !m_news.newsId.empty();
    // collectForm built this text before the uploads ran; building it again posts the covers as
    // they are now.
    m_news.titleImage = m_pCovers->BuildCoverJson();
    vqHttpParams params;
    vqNewsArticleForm::AddFields(m_news, &params);
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const char* path = update ? "/edunews/updateNewsInfo.ashx" : "/edunews/addNewInfo.ashx";
    if (client && client->PostForm(path, this, httpresponse_selector(Scene::onSaveReply),
                                   update ? kUpdated : kAdded, true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void Scene::onSaveReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // A reply that names no usable id leaves the article new, so that the next save adds it again.
    const char* id = reply->getString("msg", nullptr);
    // With the id stored, the next save takes the update path. The reply to an update leaves the
    // id as it is.
    if (userData == kAdded && IsUsableId(id))
        m_news.newsId = id;
    GetDialogServices().ShowMsgBox("@msg_news_save_news_success", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(Scene::OnSavedAnswer));
}

void Scene::OnSavedAnswer(int, int, void*, void*) {
    vqNewsChannelScreens::Pop(this);
}

// Works on a copy of the article but hands over the live controls. Mode kAuditor (3), for example,
// previews with detail mode 5; the extra value counts as creator just in kForAuthor. A preview
// hook that is not set ends as a null scene in PushOrTell.
void Scene::openPreview() {
    vqNewsItemInfo preview = m_news;
    const int creator = m_nMode == kForAuthor ? m_nExtra : 0;
    CCScene* scene = vqNewsChannelScreens::preview
                         ? vqNewsChannelScreens::preview(preview, kPreviewModes[m_nMode], creator,
                                                         {m_pContent, m_pMusic, m_pCovers})
                         : nullptr;
    vqNewsChannelScreens::PushOrTell(scene);
}

void Scene::keyBackClicked() {
    onBackClicked();
}

// Uses m_pContent unchecked, so callers must test it first, as onBackClicked does.
bool Scene::NothingTyped() {
    return TextOf(m_pTitle).empty() && TextOf(m_pSource).empty() && TextOf(m_pAbstract).empty() &&
           m_pContent->IsEmpty();
}

// Asks before leaving when an own article has some text or body, and regardless of content for a
// manager or auditor. An untouched own article, one without a content editor and the author-copy
// mode close at once.
void Scene::onBackClicked() {
    const bool ownArticle = m_nMode == kNew || m_nMode == kOwnDraft;
    if (ownArticle && m_pContent && !NothingTyped()) {
        GetDialogServices().ShowMsgBox("@msg_news_change_sure_leave", nullptr, kMsgBoxOk | kMsgBoxCancel,
                                       this, msgbox_selector(Scene::OnLeaveAnswer));
    } else if (m_nMode == kManager || m_nMode == kAuditor) {
        GetDialogServices().ShowMsgBox("@msg_news_sure_leave", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(Scene::OnLeaveAnswer));
    } else {
        vqNewsChannelScreens::Pop(this);
    }
}

void Scene::OnLeaveAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        vqNewsChannelScreens::Pop(this);
}

// While a cover is being picked, the covers judge the result first and a refused one ends here.
// Accepted results, and those of other picks, go on to the base class.
void Scene::OnReturnBuf(const vqReturnRecord& result) {
    if (m_pCovers->IsPicking() && !m_pCovers->AcceptReturn(result))
        return;
    CEasyScene::OnReturnBuf(result);
}

void Scene::OnReturnFile(const char* path, int width, int height) {
    m_pCovers->TakeFile(path, width, height);
}

// The clip shape comes from the covers, here and in GetClipAspectRatio, so a picture is cut to fit
// the cover slots.
void Scene::GetClipSize(CCSize* out) {
    *out = m_pCovers->ClipSize();
}

float Scene::GetClipAspectRatio() {
    return m_pCovers->ClipAspectRatio();
}
