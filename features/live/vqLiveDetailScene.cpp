/*
 * Shows one lesson, published or in preview, and carries out what can be done with it: buy, enter,
 * edit, delete, download, export. onEnter either draws the record at once or goes through load(),
 * whose replies arrive in onFilterKeys and onLiveInfo; both paths end in refresh() followed by
 * showTabContent(), an order that matters because refresh binds the widgets and builds the rows
 * the tabs list. Layout panels are taken out once and then serve as templates or reused rows, kept
 * alive by retains that the destructor gives back. Landscape puts the header rows in a side list,
 * portrait puts them above the tab content. m_nMode is 1 for a preview, and clearing m_bLoadedOnce
 * makes the next return to the screen reload.
 */
#include "features/live/vqLiveDetailScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "base/vqHttpResponse.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDetailRules.h"
#include "features/live/vqLiveDirectoryRows.h"
#include "features/live/vqLiveTabBar.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLivePublisher.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr const char* kLessonLink = "vqshell://LiveVideo?liveid=%s";
// Has to match the numbered default images, 01 to 06, that showCover picks from.
constexpr int kDefaultCovers = 6;
constexpr int kMenuItemPriority = -2;  // above the screen's touch layer (-1)
constexpr ccColor3B kListColour = {255, 255, 255};
constexpr ccColor3B kCommentListColour = {240, 240, 240};

template <typename T = CLCBase>
T* Child(CLCBase* parent, const char* name) {
    return FindChildAs<T>(parent, name);
}

// A label the layout lacks is skipped, so callers need not test for it.
void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = Child<CLCText>(parent, name))
        label->SetText(text.c_str());
}

void Show(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* widget = Child(parent, name))
        widget->setVisible(shown);
}

void Remove(CLCBase* parent, const char* name) {
    if (CLCBase* widget = Child(parent, name))
        widget->removeFromParent();
}

void Message(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Row handlers carry their row index as the value of the user data pointer; it is never
// dereferenced.
intptr_t IndexOf(void* userData) {
    return reinterpret_cast<intptr_t>(userData);
}

CCNode* Separator(float width, float height, ccColor4B colour) {
    return CCLayerColor::create(colour, width, height);
}

// The extra reference keeps a row alive when RemoveAllCells drops it from the list, so it can be
// added again. ReleaseAll gives these references back.
void Retain(std::vector<CCNode*>* nodes, CCNode* node) {
    node->retain();
    nodes->push_back(node);
}

template <typename T>
void ReleaseAll(std::vector<T*>* nodes) {
    for (T* node : *nodes)
        node->release();
    nodes->clear();
}

// The same test as IsOnAir in the detail rules; a change to one needs the other, or editing could
// be allowed while the status row says the lesson is running.
bool OnAir(const vqLiveItemInfo& item) {
    return item.liveState == 2 || item.liveState == 4;
}

}  // namespace

// The record is shared with the caller, not copied: a reply parsed into it changes what every
// other holder of it sees.
vqLiveDetailScene::vqLiveDetailScene(vqLiveData* hub, vqLiveItemInfo* item, int mode, int requestedTab)
    : m_pHub(hub), m_pItem(item), m_nMode(mode), m_nTab(requestedTab) {
    m_pHub->retain();
    m_pItem->retain();
}

// The comment block is detached from its service before its reference is dropped. The widgets in
// the list below may still be null when binding never ran or stopped early, which CC_SAFE_RELEASE
// allows. The export button and touch layer are absent because their parent node holds them.
vqLiveDetailScene::~vqLiveDetailScene() {
    removePlayer();
    if (m_pCommentView) {
        GetCommentServices().DetachCommentBlock(m_pCommentView);
        m_pCommentView->release();
    }
    ReleaseAll(&m_attachRows);
    ReleaseAll(&m_headerRows);
    for (CCObject* retained :
         {static_cast<CCObject*>(m_pTabBar), static_cast<CCObject*>(m_pTitleBlock),
          static_cast<CCObject*>(m_pVideoBlock), static_cast<CCObject*>(m_pInfoRowTemplate),
          static_cast<CCObject*>(m_pFooterRow), static_cast<CCObject*>(m_pDirHeader),
          static_cast<CCObject*>(m_pSubRowTemplate), static_cast<CCObject*>(m_pSubRowTemplatePlain),
          static_cast<CCObject*>(m_pAttachRowTemplate), static_cast<CCObject*>(m_pNotePanel),
          static_cast<CCObject*>(m_pStatusRow), static_cast<CCObject*>(m_pRangeRow)})
        CC_SAFE_RELEASE(retained);
    m_pItem->release();
    m_pHub->release();
}

// A negative mode opens a lesson known only by its id and doubles as the tab request: -99 becomes
// mode 0 with the comments tab wanted. Setting liveType to -1 marks the record as not loaded,
// which makes the first onEnter fetch it. A mode of 0 or more leaves the record alone and asks for
// the default tab.
CCScene* vqLiveDetailScene::scene(vqLiveData* hub, vqLiveItemInfo* item, int mode) {
    if (!hub || !item)
        return nullptr;
    const bool byId = mode < 0;
    auto* screen = new vqLiveDetailScene(hub, item, byId ? 0 : mode, byId ? mode : kTabRequestDefault);
    if (byId)
        item->liveType = -1;
    return SceneOfNew(screen);
}

void vqLiveDetailScene::Register() {
    SetLiveScreenFactory(vqLiveScreen::Detail, [](vqLiveData* hub, vqLiveItemInfo* item, int mode) {
        return scene(hub, item, mode);
    });
}

bool vqLiveDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pMainList = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    m_pBottomBar = CLCBase::AsControl(FindControl("Panel_26"));
    // Later code uses both widgets without a null test, so a layout without them must fail here.
    if (!m_pMainList || !m_pBottomBar)
        return false;
    const CCSize size = getContentSize();
    // A first guess from the shape of the screen; bindListWidgets corrects it once it knows
    // whether the side list can be used.
    m_bLandscape = size.width > size.height;
    // fitListHeight moves and resizes the list again and again, so the layout's own place is kept
    // as the fixed base to calculate from.
    m_listOrigin = m_pMainList->getPosition();
    m_listSize = m_pMainList->getContentSize();
    // Both stay hidden until the lesson is known, or the layout's placeholder rows would show
    // during loading.
    m_pMainList->setVisible(false);
    m_pBottomBar->setVisible(false);
    m_pTouches = CTouchLayerColor::create();
    // The layer is invisible and only collects touches for the nodes registered with it.
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(-1);
    addChild(m_pTouches);
    buildTopBar();
    return true;
}

void vqLiveDetailScene::buildTopBar() {
    auto* top = CLCBase::AsControl(FindControl("top_menu"));
    // The title is provisional when the lesson is opened by id, as liveType is still -1 and reads
    // as a course; refresh writes it again.
    if (auto* title = Child<CLCButton>(top, "Button_top_z"))
        title->SetText(GetRscString(m_pItem->liveType == vqLiveItemInfo::kMeeting
                                        ? "@livevideo_detail_title_meeting"
                                        : "@livevideo_detail_title_course",
                                    ""));
    if (auto* back = Child<CLCButton>(top, "return"))
        back->event.SetHandler(this, event_selector(vqLiveDetailScene::onBackClicked), nullptr);
    m_pMenuPanel = CLCBase::AsControl(FindControl("Panel_92"));
    if (m_pMenuPanel) {
        m_pMenuPanel->setVisible(false);
        m_pMenuPanel->setZOrder(100);
        // The menu's items take their taps before the screen's touch layer, which closes the menu on any
        // other touch.
        if (auto* edit = Child<CLCButton>(m_pMenuPanel, "Button_editor")) {
            edit->EnableTouchWithPriority(kMenuItemPriority);
            edit->event.SetHandler(this, event_selector(vqLiveDetailScene::onEditClicked), nullptr);
        }
        if (auto* remove = Child<CLCButton>(m_pMenuPanel, "Button_delete")) {
            remove->EnableTouchWithPriority(kMenuItemPriority);
            remove->event.SetHandler(this, event_selector(vqLiveDetailScene::onDeleteClicked), nullptr);
        }
        m_pTouches->AddTouchNode(m_pMenuPanel, this, touchnode_selector(vqLiveDetailScene::onRowTouched),
                                 false);
    }
    if (auto* more = Child<CLCButton>(top, "Button_13"))
        more->event.SetHandler(this, event_selector(vqLiveDetailScene::onMoreClicked), nullptr);
    updateMoreButton();
}

// The more button follows the lesson once it is known: only the host or a supervisor keeps it.
void vqLiveDetailScene::updateMoreButton() {
    auto* more = Child(CLCBase::AsControl(FindControl("top_menu")), "Button_13");
    if (!more)
        return;
    // Before the lesson has loaded its host cannot be judged, so the button stays hidden;
    // onLiveInfo calls this again. A preview does not get the button either.
    const bool known = m_pItem->liveType != -1;
    more->setVisible(known && m_nMode == 0 && (vqLiveVisitFlags::IsSupervising() || m_pItem->isHost()));
    updateExportButton(more);
}

// Reads the visibility of the more button, so that must be set first. The export is offered for an
// ended meeting with onlineNum of at least 1. The button is created on first need and afterwards
// only shown or hidden, so repeated loads do not stack up copies.
void vqLiveDetailScene::updateExportButton(CLCBase* more) {
    const bool offered = more->isVisible() && m_pItem->liveType == vqLiveItemInfo::kMeeting &&
                         m_pItem->isEnded() && m_pItem->onlineNum >= 1;
    if (!offered) {
        if (m_pExportButton)
            m_pExportButton->setVisible(false);
        return;
    }
    if (!m_pExportButton) {
        CLCButton* button = CLCButton::create();
        const CCSize size = more->getContentSize();
        if (!button->InitImageButton("ui/NewLiveV2/more02.png", "ui/NewLiveV2/more02.png", nullptr, size))
            return;
        button->setAnchorPoint(more->getAnchorPoint());
        // Sits one button width to the left of the more button.
        button->setPosition(more->getPositionX() - size.width, more->getPositionY());
        button->event.SetHandler(this, event_selector(vqLiveDetailScene::onExportUsers), nullptr);
        more->getParent()->addChild(button, more->getZOrder());
        m_pExportButton = button;
    }
    m_pExportButton->setVisible(true);
}

std::string vqLiveDetailScene::ExportFileName(const std::string& lessonName) {
    std::string name;
    for (char c : vq_utf8_sanitize(lessonName))
        if (!std::strchr("\\/:*?\"<>|", c) && static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            name += c;
    const size_t start = name.find_first_not_of(". ");
    name = start == std::string::npos ? "" : name.substr(start);
    return (name.empty() ? std::string("live") : name) + ".xls";
}

// The waiting box goes up only after the request was queued, because only onExportReply takes it
// down again. Without a client or a queued request the user gets the failure message at once.
bool vqLiveDetailScene::onExportUsers(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string url = std::string(kExportPath) + vq_url_encode_component(m_pItem->id);
    if (!client || !client->Request(url.c_str(), this,
                                    httpresponse_selector(vqLiveDetailScene::onExportReply), nullptr)) {
        Message("@msg_livevideo_download_fail");
        return true;
    }
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void vqLiveDetailScene::onExportReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // The body is saved as it came, never opened; an empty or oversized one is refused.
    if (status != 200 || !response || response->body.empty() || response->body.size() > kMaxExportBytes) {
        Message("@msg_livevideo_download_fail");
        return;
    }
    std::string error;
    std::string path;
    // A negative result means the file was not saved. The platform's own error text is preferred,
    // with the general message for when it gives none.
    if (GetPlatformInterface().SaveDocumentAs(ExportFileName(m_pItem->name), response->body.data(),
                                              static_cast<int>(response->body.size()), &error, &path) < 0)
        Message(error.empty() ? "@msg_livevideo_download_fail" : error.c_str());
}

// Runs once, and only after the lesson is known, because the tab bar depends on its kind. Until it
// succeeds m_bBound stays false and showTabContent draws nothing.
bool vqLiveDetailScene::bindListWidgets() {
    if (m_bBound)
        return true;
    m_pSideList = m_bLandscape ? dynamic_cast<CLCListView*>(FindControl("ListView_81")) : nullptr;
    // A layout whose side list holds no header blocks is shown as in portrait.
    if (m_pSideList && !m_pSideList->FindByName("Panel_17"))
        m_pSideList = nullptr;
    // From here on m_bLandscape means that the side list is in use, not that the screen is wide.
    m_bLandscape = m_pSideList != nullptr;
    CLCBase* source = m_pSideList ? m_pSideList : m_pMainList;
    m_pTitleBlock = CLCBase::TakeOut(source->FindByName("Panel_17"));
    m_pVideoBlock = CLCBase::TakeOut(source->FindByName("Panel_kuang"));
    m_pInfoRowTemplate = CLCBase::TakeOut(source->FindByName("Panel_n2"));
    m_pFooterRow = CLCBase::TakeOut(source->FindByName("Panel_83"));
    if (!buildTabBar())
        return false;
    // The directory, sub-lesson and courseware panels may be missing from the layout; the test
    // below insists only on the blocks used without a null test.
    m_pDirHeader = CLCBase::TakeOut(m_pMainList->FindByName("Panel_13"));
    m_pSubRowTemplate = CLCBase::TakeOut(m_pMainList->FindByName("Panel_14"));
    m_pSubRowTemplatePlain = CLCBase::TakeOut(m_pMainList->FindByName("Panel_14_0"));
    m_pAttachRowTemplate = CLCBase::TakeOut(m_pMainList->FindByName("Panel__download0"));
    m_pNotePanel = CLCBase::TakeOut(m_pMainList->FindByName("Panel_47"));
    if (!m_pTitleBlock || !m_pVideoBlock || !m_pInfoRowTemplate || !m_pFooterRow || !m_pNotePanel)
        return false;
    // These children of the template are not used by any row, so they are removed once here
    // instead of from every clone.
    for (const char* name : {"Button_13", "Button_14", "Label_214"})
        Remove(m_pInfoRowTemplate, name);
    // Has to follow the TakeOut calls: it clears what is left of the layout's sample rows, and
    // would take the templates with them if it came first.
    m_pMainList->listView->RemoveAllCells();
    if (m_pSideList)
        m_pSideList->listView->RemoveAllCells();
    m_pTouches->AddTouchNode(m_pTitleBlock, this, touchnode_selector(vqLiveDetailScene::onRowTouched), false);
    m_bBound = true;
    return true;
}

bool vqLiveDetailScene::buildTabBar() {
    CLCBase* place = CLCBase::AsControl(FindControl("Panel_5_"));
    CCSize size = place ? place->getContentSize() : CCSize(m_listSize.width, 100);
    if (!m_bLandscape)
        size.height -= 4;
    static const std::vector<std::pair<int, const char*>> kTitles = {
        {kTabDirectory, "@livevideo_editcourse_dir"},
        {kTabIntroduction, "@livevideo_editintroducetype_course"},
        {kTabTeacher, "@livevideo_editintroducetype_teacher"},
        {kTabCourseware, "@livevideo_editresourcetype_course"},
        {kTabComments, "@livevideo_editreevaluation_introduce"},
        {kTabMeetingIntroduction, "@livevideo_editintroducetype_meeting"},
        {kTabMeetingCourseware, "@livevideo_editresourcetype_meeting"}};
    // The fonts and colours of the new bar come from two sample labels in the layout, so they are
    // read before the placeholder is removed below.
    auto* selected = Child<CLCText>(Child(place, "course_introduce"), "Label_43");
    auto* normal = Child<CLCText>(Child(place, "teacher_introduce"), "Label_43");
    m_pTabBar = CreateLiveTabBar(size, selected ? selected->fontSize : kLiveTabFontSize);
    if (!m_pTabBar)
        return false;
    AddLiveTabs(m_pTabBar, selected, normal, kTitles, LiveDetailTabs(m_pItem->liveType));
    m_pTabBar->retain();
    m_pTabBar->SetHandler(this, event_selector(vqLiveDetailScene::onTabBarEvent), nullptr);
    // In landscape the bar takes the placeholder's fixed position. In portrait it gets no parent
    // here, because showTabContent adds it as a row that scrolls with the list.
    if (place && m_bLandscape) {
        m_pTabBar->setPosition(place->getPosition());
        place->getParent()->addChild(m_pTabBar, place->getZOrder());
    }
    if (place)
        place->removeFromParent();
    // m_nTab may still hold a request such as -99; only now that the kind is known can it be
    // turned into a tab the bar has.
    m_nTab = InitialLiveDetailTab(m_pItem->liveType, m_nTab);
    m_pTabBar->SelectItemById(m_nTab);
    return true;
}

bool vqLiveDetailScene::onTabBarEvent(int id, void* item, void*, void*) {
    if (id != CHorMenuBar::kTapEvent)
        return false;
    // A negative id means the tapped item belongs to no tab, and the current content stays.
    if (const int tab = LiveTabIdOf(m_pTabBar, item); tab >= 0)
        selectTab(tab);
    return true;
}

void vqLiveDetailScene::selectTab(int tab) {
    m_nTab = tab;
    m_pTabBar->SelectItemById(tab);
    showTabContent();
}

// Called again each time a pushed screen is closed. The first entry loads or draws the lesson; a
// later one reloads only if m_bLoadedOnce was cleared, and never in a preview, whose record is not
// on the server yet.
void vqLiveDetailScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry) {
        if (!m_bLoadedOnce && m_nMode == 0) {
            m_bLoadedOnce = true;
            // Tells onLiveInfo to leave the scroll position where the user had it.
            m_bReloading = true;
            load();
        }
        return;
    }
    m_bFirstEntry = false;
    if (m_pItem->liveType == -1) {
        load();
        return;
    }
    refresh();
    showTabContent();
    m_pMainList->listView->ScrollToBeginning(false);
}

// Asks for one thing at a time: with no filter texts yet, their request goes first and
// onFilterKeys goes on to the lesson. If that request cannot be queued the lesson is asked for
// directly, so a missing subject name does not block the screen.
void vqLiveDetailScene::load() {
    if (m_pHub->filterTexts.empty() &&
        m_pHub->requestFilterKeys(this, httpresponse_selector(vqLiveDetailScene::onFilterKeys), nullptr))
        return;
    if (!m_pHub->requestLiveInfo(m_pItem, this, httpresponse_selector(vqLiveDetailScene::onLiveInfo),
                                 nullptr))
        Message("@msg_livevideo_idnotfound");
}

void vqLiveDetailScene::onFilterKeys(int status, vqHttpResponse* response, void*) {
    // The lesson is asked for whatever the filter keys answered: its subject line then keeps its layout text.
    m_pHub->parseFilterKeys(status, response);
    if (!m_pHub->requestLiveInfo(m_pItem, this, httpresponse_selector(vqLiveDetailScene::onLiveInfo),
                                 nullptr))
        Message("@msg_livevideo_idnotfound");
}

void vqLiveDetailScene::onLiveInfo(int status, vqHttpResponse* response, void*) {
    // Read before parsing, because the parser writes into this same record.
    const bool known = m_pItem->liveType != -1;
    // A failed reload of a lesson already on screen keeps the old content without a word. Only a
    // lesson that was never known brings up the message, and closing that leaves the screen.
    if (!m_pHub->parseLiveInfo(m_pItem, status, response) || m_pItem->liveType == -1) {
        if (!known)
            GetDialogServices().ShowMsgBox("@msg_livevideo_idnotfound", nullptr,
                                           kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                           msgbox_selector(vqLiveDetailScene::onNotFoundClosed));
        m_bReloading = false;
        return;
    }
    updateMoreButton();
    refresh();
    showTabContent();
    if (!m_bReloading)
        m_pMainList->listView->ScrollToBeginning(false);
    m_bReloading = false;
}

void vqLiveDetailScene::onNotFoundClosed(int, int, void*, void*) {
    closeScreen();
}

// Brings everything outside the tab content up to date with the record. The caller follows it with
// showTabContent, since this may drop the portrait header rows and replaces the courseware rows.
void vqLiveDetailScene::refresh() {
    if (!bindListWidgets())
        return;
    if (auto* title = Child(CLCBase::AsControl(FindControl("top_menu")), "Button_top_z"))
        if (auto* button = dynamic_cast<CLCButton*>(title))
            button->SetText(GetRscString(m_pItem->liveType == vqLiveItemInfo::kMeeting
                                             ? "@livevideo_detail_title_meeting"
                                             : "@livevideo_detail_title_course",
                                         ""));
    updateBottomBar();
    SetGrowingText(m_pTitleBlock, "Label_title", m_pItem->name);
    // A recording that can be played replaces the cover; if there is none, or the player does not
    // open, the cover is shown.
    const std::string recording = getPlayableRecording();
    if (recording.empty() || !openPlayer(recording, ""))
        showCover();
    if (m_pSideList) {
        // The list is emptied before addInfoRows, which hands back the same status and footer rows
        // and releases the old range row.
        m_pSideList->listView->RemoveAllCells();
        std::vector<CLCBase*> rows;
        addInfoRows(&rows);
        m_pSideList->AddItem(m_pTitleBlock, -1);
        m_pSideList->AddItem(m_pPlayerBlock ? m_pPlayerBlock : m_pVideoBlock, -1);
        for (CLCBase* row : rows)
            m_pSideList->AddItem(row, -1);
        m_pSideList->Relayout(0);
        m_pSideList->setVisible(true);
    }
    buildAttachmentRows();
    m_pMainList->setVisible(true);
}

// Drops the player and the cached header rows, so that in portrait showTabContent builds the
// header again with the cover block and current texts.
void vqLiveDetailScene::showCover() {
    removePlayer();
    ReleaseAll(&m_headerRows);
    CLCBase* video = Child(m_pVideoBlock, "video");
    if (video) {
        // Tag 1 marks the cover image added by an earlier call, so later refreshes reuse it and
        // keep the default picture first drawn.
        auto* cover = dynamic_cast<CLCImage*>(video->getChildByTag(1));
        if (!cover) {
            cover = CLCImage::create();
            cover->setContentSize(video->getContentSize());
            video->addChild(cover, 0, 1);
            if (m_pItem->img.empty()) {
                std::random_device seed;
                std::string path;
                // The remainder runs from 0 to 5 and the image numbers from 1 to 6: a seed of 14
                // gives 14 % 6 + 1 = 3, so "kechen_bg03.jpg".
                AppendFormat(&path, "ui/NewLive/kechen_bg%02d.jpg",
                             static_cast<int>(seed() % kDefaultCovers) + 1);
                m_defaultCover = path;
                cover->SetImageFile(m_defaultCover.c_str());
            }
        }
        // Set on each refresh, so a cover changed by editing appears after the reload.
        if (!m_pItem->img.empty())
            cover->SetImageURL(m_pItem->img.c_str());
    }
    CLCBase* bottom = Child(m_pVideoBlock, "Panel_video_di");
    HideFareWidgets(bottom);
    CLCBase* cost = Child(bottom, "Panel_cost");
    if (!cost)
        return;
    // A preview has no audience to count yet, so the label goes.
    if (m_nMode == 1)
        Remove(cost, "Label_84");
    else
        m_pItem->showCountText(cost, "Label_84");
    Remove(cost, "Label_13");
    auto* subject = Child<CLCText>(cost, "Label_subjects");
    if (!subject)
        return;
    subject->setVisible(m_pItem->liveType != vqLiveItemInfo::kMeeting);
    // Group 2 of the filter texts maps subject ids to names. Without the group or the id the label
    // keeps its present text.
    auto group = m_pHub->filterTexts.find(2);
    if (group == m_pHub->filterTexts.end())
        return;
    auto name = group->second.find(m_pItem->subject);
    if (name != group->second.end())
        subject->SetText((std::string(GetRscString("@livevideo_subject_title", "")) + name->second).c_str());
}

// The clone loses the enter button and state label, which only the status row uses. Nothing is
// retained here; a caller that keeps the row beyond its list must do so.
CLCBase* vqLiveDetailScene::makeInfoRow(const std::string& text) {
    CLCBase* row = CLCBase::Clone(m_pInfoRowTemplate);
    if (!row)
        return nullptr;
    row->setPosition(row->getPositionX(), 0);
    Remove(row, "Button_into_live");
    Remove(row, "Label_83");
    SetText(row, "Label_zi", text);
    return row;
}

// Collects the rows below the video in display order: current part of a series, status, receiver
// range, footer. It also renews the status and range rows, so the list that held them should be
// emptied or about to be refilled.
void vqLiveDetailScene::addInfoRows(std::vector<CLCBase*>* rows) {
    if (m_pItem->liveType == vqLiveItemInfo::kSeries) {
        // Mixing the empty string with the names makes the whole expression a temporary copy;
        // binding it to a const reference keeps it alive until the block ends.
        const std::string& name =
            m_nMode == 1 ? (m_pItem->subLive.empty() ? std::string() : m_pItem->subLive.front().name)
                         : m_pItem->subCurrent.name;
        if (!name.empty())
            if (CLCBase* row = makeInfoRow(GetRscString("@livevideo_detail_o_t_last_series", "") +
                                           CutLiveText(name, 40)))
                rows->push_back(row);
    }
    // Made once and reused, because its button handler and touch node are tied to this very object
    // and onRowTouched recognises the row by its pointer.
    if (!m_pStatusRow) {
        m_pStatusRow = CLCBase::Clone(m_pInfoRowTemplate);
        m_pStatusRow->retain();
        m_pStatusRow->setPosition(m_pStatusRow->getPositionX(), 0);
        if (auto* enter = Child<CLCButton>(m_pStatusRow, "Button_into_live"))
            enter->event.SetHandler(this, event_selector(vqLiveDetailScene::onEnterClicked), nullptr);
        m_pTouches->AddTouchNode(m_pStatusRow, this, touchnode_selector(vqLiveDetailScene::onRowTouched),
                                 false);
    }
    Show(m_pStatusRow, "Button_into_live", false);
    Show(m_pStatusRow, "Label_83", false);
    updateStatusRow();
    rows->push_back(m_pStatusRow);
    // Unlike the status row this one is made afresh each time, so the previous reference is given
    // back first. It stays null when the viewer is not supervising or the range is empty, and
    // rebuildRangeRow tests for that.
    CC_SAFE_RELEASE_NULL(m_pRangeRow);
    if (vqLiveVisitFlags::IsSupervising() && !m_pItem->scope.empty()) {
        const std::string range = BuildLiveRangeText(m_pItem->scope);
        if (!range.empty() &&
            (m_pRangeRow = makeInfoRow(GetRscString("@livevideo_detail_o_t_course_range", "") + range))) {
            m_pRangeRow->retain();
            rows->push_back(m_pRangeRow);
            // Names still being fetched come in later: the row is written again once.
            if (range.find('#') != std::string::npos)
                scheduleOnce(schedule_selector(vqLiveDetailScene::rebuildRangeRow), 2.0f);
        }
    }
    rows->push_back(m_pFooterRow);
}

// The row may have been dropped since the timer was set. No further timer follows, so a name still
// unknown by now remains "#".
void vqLiveDetailScene::rebuildRangeRow(float) {
    if (m_pRangeRow)
        SetText(m_pRangeRow, "Label_zi",
                GetRscString("@livevideo_detail_o_t_course_range", "") + BuildLiveRangeText(m_pItem->scope));
}

void vqLiveDetailScene::updateStatusRow() {
    if (!m_pStatusRow)
        return;
    // Cancels a pending check before a new one may be set, so several refreshes in a row leave at
    // most one timer.
    unschedule(schedule_selector(vqLiveDetailScene::checkStatusLater));
    // The preview look never asks for a recheck, so no timer runs there.
    const vqLiveStatusRowLook look =
        m_nMode == 1 ? DescribePreviewTimeRow(*m_pItem)
                     : DescribeLiveStatusRow(*m_pItem, vqLiveVisitFlags::IsSupervising(), false);
    SetText(m_pStatusRow, "Label_zi", GetRscString(look.textKey.c_str(), "") + look.time);
    Show(m_pStatusRow, "Button_into_live", look.enterButton);
    Show(m_pStatusRow, "Label_83", !look.stateKey.empty());
    // The label's own address serves as a non-null mark that a tap may set the replay start;
    // onRowTouched tests only whether it is null.
    if (CLCBase* state = Child(m_pStatusRow, "Label_83"))
        state->setUserData(look.setsReplayStart ? state : nullptr);
    if (!look.stateKey.empty())
        SetText(m_pStatusRow, "Label_83", GetRscString(look.stateKey.c_str(), ""));
    if (look.recheck)
        scheduleOnce(schedule_selector(vqLiveDetailScene::checkStatusLater), kStatusCheckSeconds);
}

// The elapsed seconds are rounded to whole ones, so 29.6 counts as 30. While the lesson is still
// waiting, updateStatusRow sets the next check, which keeps the chain going; once it is on air or
// ended the chain stops.
void vqLiveDetailScene::checkStatusLater(float elapsed) {
    // The entry window is judged by the server's time of the last reply; a screen left waiting moves it on
    // by the time that passed, or it would never see the window open.
    SetLiveLastServerTime(LiveLastServerTime() + static_cast<int64_t>(elapsed + 0.5f));
    updateStatusRow();
}

// Rebuilds the whole main list for the selected tab, on each tab change as well as after each
// refresh.
void vqLiveDetailScene::showTabContent() {
    if (!m_bBound)
        return;
    // The comment block was created on top of this list, so it is taken down before the cells are
    // cleared.
    if (m_pCommentView) {
        m_pCommentView->removeFromParent();
        GetCommentServices().DetachCommentBlock(m_pCommentView);
        m_pCommentView->release();
        m_pCommentView = nullptr;
    }
    m_pMainList->listView->RemoveAllCells();
    if (!m_bLandscape) {
        // Built once and kept across tab changes, so the video block and tab bar are the same
        // objects on every tab. showCover empties the cache when the header has to change.
        if (m_headerRows.empty()) {
            std::vector<CLCBase*> rows;
            addInfoRows(&rows);
            const float width = m_pMainList->getContentSize().width;
            Retain(&m_headerRows, m_pTitleBlock);
            Retain(&m_headerRows, m_pPlayerBlock ? m_pPlayerBlock : m_pVideoBlock);
            for (CLCBase* row : rows)
                Retain(&m_headerRows, row);
            Retain(&m_headerRows, Separator(width, 2, {242, 242, 242, 255}));
            Retain(&m_headerRows, m_pTabBar);
            Retain(&m_headerRows, Separator(width, 1, {196, 196, 196, 255}));
        }
        for (CCNode* row : m_headerRows)
            m_pMainList->AddItem(row, -1);
    }
    bool commentShown = false;
    switch (m_nTab) {
        case kTabCourseware:
        case kTabMeetingCourseware:
            for (CLCBase* row : m_attachRows)
                m_pMainList->AddItem(row, -1);
            if (m_attachRows.empty())
                addNote(m_pItem->liveType == vqLiveItemInfo::kMeeting ? "@livevideo_detail_noattach_meeting"
                                                                      : "@livevideo_detail_noattach_course");
            break;
        case kTabComments:
            // Landscape and previews get a note in place of the comment block; a lesson in preview
            // has nothing published to comment on.
            if (m_bLandscape || m_nMode == 1) {
                addNote(m_bLandscape ? "@livevideo_detail_nocomment" : "@livevideo_detail_previewcomment");
            } else {
                vqCommentBlockSettings settings;
                settings.appId = vqLiveData::kAppId;
                settings.contentId = m_pItem->id;
                // The mask is 4, or 20 when "thumb" in the configuration is not 0.
                settings.featureMask = 4 | (m_pHub->appConf && m_pHub->appConf->getInt("thumb", 0) ? 16 : 0);
                settings.layoutType = 2;
                settings.width = m_pMainList->getContentSize().width;
                settings.authorId = m_pItem->owner;
                applyCommentConfig(&settings);
                m_pCommentView =
                    GetCommentServices().CreateCommentBlock(settings, m_pMainList->listView, this, nullptr);
                // If no block could be created commentShown stays false, and the buy bar keeps its
                // place at the bottom.
                if (m_pCommentView) {
                    m_pCommentView->retain();
                    addChild(m_pCommentView, 10);
                    commentShown = true;
                }
            }
            break;
        case kTabDirectory:
            AddSubLiveHeader(m_pMainList, m_pDirHeader, *m_pItem);
            AddSubLiveRows(m_pMainList, m_pSubRowTemplate, m_pSubRowTemplatePlain, *m_pItem, this,
                           event_selector(vqLiveDetailScene::onPlayClicked));
            break;
        // Takes both introduction tabs and the teacher tab, which differ only in the text they
        // show.
        default:
            showIntroduction(m_nTab == kTabTeacher ? m_pItem->teacherDetail : m_pItem->detail);
            break;
    }
    // The new height is set before Relayout, so that the rows are arranged in the final view size.
    fitListHeight(commentShown);
    m_pMainList->setColor(m_nTab == kTabComments ? kCommentListColour : kListColour);
    m_pMainList->setOpacity(255);
    m_pMainList->Relayout(0);
}

// The app's comment configuration: commenting on ("comment" 1), supervisors managing comments ("v1" 1, in
// supervise mode only), replies by likes ("thumb" 1) and the configured actions.
void vqLiveDetailScene::applyCommentConfig(vqCommentBlockSettings* settings) const {
    // Without a configuration the settings keep their defaults. A missing "comment" counts as 1
    // and so allows commenting, while a missing "v1" or "thumb" leaves its option off.
    if (vqJson* conf = m_pHub->appConf) {
        settings->commentAllowed = conf->getInt("comment", 1) == 1;
        settings->managesComments = vqLiveVisitFlags::IsSupervising() && conf->getInt("v1", 0) == 1;
        settings->thumbSorted = conf->getInt("thumb", 0) == 1;
    }
    if (std::vector<vqJsonNode*>* actions = m_pHub->methods ? m_pHub->methods->getArray() : nullptr)
        settings->actions = *actions;
}

// Empty text, text that does not parse and text without any displayable entry all count as 0 rows.
// They lead to the note, except in a preview, where the space stays blank.
void vqLiveDetailScene::showIntroduction(const std::string& content) {
    vqJson json;
    const bool parsed = !content.empty() && json.parse(content.c_str());
    const int shown = parsed ? FillContentList(m_pMainList, &json, m_pNotePanel->getContentSize().width) : 0;
    if (shown == 0 && m_nMode == 0)
        addNote("@livevideo_detail_nodetail");
}

// There is one note panel for all tabs, so a list can hold only one note at a time.
void vqLiveDetailScene::addNote(const char* key) {
    SetText(m_pNotePanel, "Label_23", GetRscString(key, ""));
    m_pMainList->AddItem(m_pNotePanel, -1);
}

// Keeps the top edge where the layout had it and moves the bottom edge to clear whichever bar is
// shown. With the origin at 100, a height of 800 and a bar of 90, the top stays at 900 and the
// list becomes 810 high from y 90. A comment block hides the buy bar, as both want the same place.
void vqLiveDetailScene::fitListHeight(bool commentShown) {
    const bool barShown = m_bBottomBarShown && !commentShown;
    m_pBottomBar->setVisible(barShown);
    float bottom = 0;
    if (commentShown)
        bottom = GetCommentServices().GetCommentBarHeight(m_pCommentView);
    else if (barShown)
        bottom = m_pBottomBar->getContentSize().height;
    const float top = m_listOrigin.y + m_listSize.height;
    m_pMainList->setPosition(m_listOrigin.x, bottom);
    m_pMainList->SetViewSize(CCSize(m_listSize.width, top - bottom));
}

void vqLiveDetailScene::buildAttachmentRows() {
    ReleaseAll(&m_attachRows);
    if (!m_pAttachRowTemplate)
        return;
    // Decided when the rows are made, so a purchase shows on them only after the reload that
    // follows it.
    const bool downloadable = MayDownloadLiveCourseware(*m_pItem, vqLiveVisitFlags::IsSupervising());
    const size_t count = std::min(m_pItem->attach.size(), kMaxCoursewareRows);
    for (size_t i = 0; i < count; ++i) {
        // The row index goes along as the handler's user data, and the last row is told that it is
        // the last.
        CLCBase* row =
            MakeCoursewareRow(m_pAttachRowTemplate, m_pItem->attach[i], static_cast<int>(i), i + 1 == count,
                              downloadable, this, event_selector(vqLiveDetailScene::onDownloadClicked));
        if (row) {
            row->retain();
            m_attachRows.push_back(row);
        }
    }
}

bool vqLiveDetailScene::onDownloadClicked(int id, void*, void*, void* userData) {
    const intptr_t index = IndexOf(userData);
    // The record may have been reloaded with fewer files since the row was made, so the index is
    // checked against the present list.
    if (id != vqEvents::kClicked || index < 0 || index >= static_cast<intptr_t>(m_pItem->attach.size()))
        return true;
    const LiveAttachment& file = m_pItem->attach[static_cast<size_t>(index)];
    vqDocItem doc;
    doc.path = file.unique;
    doc.name = CDownloadDocs::SafeName(file.name);
    CDownloadDocs::Get()->DownloadOne(doc, true);
    return true;
}

// All registered nodes report here and are told apart by pointer.
void vqLiveDetailScene::onRowTouched(CCNode* node, int phase) {
    if (node == m_pMenuPanel && phase == kTouchNodeBegan) {
        m_pMenuPanel->setVisible(false);
        return;
    }
    if (node == m_pTitleBlock && phase == kTouchNodeLongPress) {
        // A draft has only a local id, so a link to it would open nothing for others.
        if ((vqLiveVisitFlags::IsSupervising() || m_pHub->canCreateLive) && !m_pItem->isDraft)
            onTitleLongPress();
        return;
    }
    if (node == m_pStatusRow && phase == kTouchNodeTapped) {
        CLCBase* enter = Child(m_pStatusRow, "Button_into_live");
        CLCBase* state = Child(m_pStatusRow, "Label_83");
        // The whole status row acts as a larger target for whichever control it shows, with the
        // enter button taking precedence over the replay start.
        if (enter && enter->isVisible())
            onEnterRoomClicked();
        else if (state && state->isVisible() && state->getUserData())
            onSetReplayPosClicked();
    }
}

// Puts the link on the clipboard and shows it in a message, so the user sees what was copied.
void vqLiveDetailScene::onTitleLongPress() {
    std::string link;
    AppendFormat(&link, kLessonLink, m_pItem->id.c_str());
    GetPlatformInterface().CopyTextToClipboard(link);
    std::string text;
    FormatMsgString(&text, "@msg_news_shell_url", link.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
}

bool vqLiveDetailScene::onEnterClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        onEnterRoomClicked();
    return true;
}

// The answer has three forms: "-" does nothing, any other text is shown as the reason, and an
// empty one opens the room.
void vqLiveDetailScene::onEnterRoomClicked() {
    const std::string refusal = LiveRoomRefusal(*m_pItem, vqLiveVisitFlags::IsSupervising());
    if (refusal == kLiveRoomNothing)
        return;
    if (!refusal.empty()) {
        GetDialogServices().ShowMessageBox(refusal.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    CCScene* room = CreateLiveScreen(vqLiveScreen::Room, m_pHub, m_pItem, 0);
    // The room replaces this screen instead of lying on top of it, so leaving the room does not
    // come back here. If no room could be made the user stays.
    if (room)
        CCDirector::sharedDirector()->replaceScene(room);
}

// Decides whether a bar exists for this lesson and records that in m_bBottomBarShown.
// fitListHeight reads the flag later and may still hide the bar while comments are shown, so
// visibility set here is not final.
void vqLiveDetailScene::updateBottomBar() {
    m_bBottomBarShown = false;
    m_pBottomBar->setVisible(false);
    Remove(m_pBottomBar, "Panel_look");
    if (m_nMode == 1) {
        // The default cover is passed as a function, not a value, because refresh calls showCover,
        // which picks it, only after this. The function reads this screen and must not be called
        // once it is gone.
        m_bBottomBarShown = vqLivePublisher::AttachToPreview(m_pBottomBar, m_pHub, m_pItem,
                                                             [this] { return m_defaultCover; });
        return;
    }
    const vqLiveBuyBarLook look = DescribeLiveBuyBar(*m_pItem, vqLiveVisitFlags::IsSupervising());
    if (look.kind == vqLiveBuyBarLook::kNone)
        return;
    Show(m_pBottomBar, "Panel_release", false);
    CLCBase* single = Child(m_pBottomBar, "Panel_bay_live");
    CLCBase* series = Child(m_pBottomBar, "Panel_xilie_bay");
    const bool prices = look.kind == vqLiveBuyBarLook::kSeriesPrice;
    if (single)
        single->setVisible(!prices);
    if (series)
        series->setVisible(prices);
    m_bBottomBarShown = true;
    m_pBottomBar->setVisible(true);
    if (prices) {
        // The first button buys the whole series directly; the second opens the screen where
        // single parts are chosen.
        if (auto* whole = Child<CLCButton>(series, "Button_buy2"))
            whole->event.SetHandler(this, event_selector(vqLiveDetailScene::onBuyClicked), nullptr);
        if (auto* choose = Child<CLCButton>(series, "Button_buy"))
            choose->event.SetHandler(this, event_selector(vqLiveDetailScene::onChooseLessonsClicked),
                                     nullptr);
        showSeriesPrice(series, look.total, look.each);
        return;
    }
    auto* buy = Child<CLCButton>(single, "Button_buy_ticket");
    auto* bought = Child<CLCButton>(single, "Button_purchased");
    const bool buying = look.kind == vqLiveBuyBarLook::kBuy;
    // One button offers the purchase and the other marks it as made; only the visible one gets the
    // text.
    CLCButton* shown = buying ? buy : bought;
    if (buy)
        buy->setVisible(buying);
    if (bought)
        bought->setVisible(!buying);
    if (shown)
        shown->SetText(GetRscString(look.textKey.c_str(), ""));
    if (buy && buying)
        buy->event.SetHandler(this, event_selector(vqLiveDetailScene::onBuyClicked), nullptr);
}

void vqLiveDetailScene::showSeriesPrice(CLCBase* panel, int total, int each) {
    auto* totalLabel = Child<CLCText>(panel, "Label_16");
    auto* eachLabel = Child<CLCText>(panel, "Label_13");
    if (!totalLabel)
        return;
    // The right edge is measured before the texts change, so both labels can be aligned to it: at
    // x 300 and 100 wide the edge is 400, and a new width of 140 moves the label to 260.
    const float right = totalLabel->getPositionX() + totalLabel->getContentSize().width;
    std::string price;
    std::string text;
    FormatLivePrice(&price, total);
    FormatRscString(&text, "@livevideo_seriesprice_pre", static_cast<int>(m_pItem->subLive.size()));
    text += price + GetRscString("@common_yuan", "");
    totalLabel->SetText(text.c_str());
    totalLabel->setPositionX(right - totalLabel->getContentSize().width);
    if (!eachLabel)
        return;
    FormatLivePrice(&price, each);
    text = std::string(GetRscString("@livevideo_seriesprice_once", "")) + price +
           GetRscString("@common_yuan", "");
    eachLabel->SetText(text.c_str());
    eachLabel->setPositionX(right - eachLabel->getContentSize().width);
}

bool vqLiveDetailScene::onBuyClicked(int id, void*, void*, void*) {
    // The two empty lists name no single parts, which makes this the purchase of the whole lesson
    // or series.
    if (id == vqEvents::kClicked)
        m_pHub->requestBuy(m_pItem, {}, {}, this, httpresponse_selector(vqLiveDetailScene::onBuyReply));
    return true;
}

bool vqLiveDetailScene::onChooseLessonsClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // Makes the return from the purchase screen reload the lesson. If that screen could not be
    // opened the flag is put back, or some later return would reload for no reason.
    m_bLoadedOnce = false;
    if (!PushLiveScreen(vqLiveScreen::SeriesPurchase, m_pHub, m_pItem, 0))
        m_bLoadedOnce = true;
    return true;
}

void vqLiveDetailScene::onBuyReply(int status, vqHttpResponse* response, void*) {
    std::string payInfo;
    int32_t code = 0;
    if (!m_pHub->parseBuyReply(&payInfo, &code, status, response))
        return;
    // Code 2 means the lesson is already obtained and no payment follows. isBuy is set at once so
    // the record is right even if the reload fails, and a livePrice below 1 picks the wording for
    // a free lesson.
    if (code == 2) {
        m_pItem->isBuy = true;
        GetDialogServices().ShowMessageBox(
            m_pItem->livePrice < 1 ? "@msg_livevideo_want_success" : "@msg_livevideo_purchase_success",
            {{"@btntxt_ok", vqAnswers::kOk}});
        // Keeps the scroll position through the reload.
        m_bReloading = true;
        load();
        return;
    }
    // Any other code needs payment data to go on; without it nothing is opened.
    if (payInfo.empty())
        return;
    // Coming back from the payment reloads the lesson, so the bar shows what the server says was bought.
    if (CCScene* pay = vqCreatePaymentScene(payInfo.c_str(), nullptr, 0, false)) {
        m_bLoadedOnce = false;
        CCDirector::sharedDirector()->pushScene(pay);
    }
}

bool vqLiveDetailScene::onMoreClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && m_pMenuPanel && !m_pMenuPanel->isVisible())
        m_pMenuPanel->setVisible(true);
    return true;
}

// Returns true when the change is refused, with the message already shown, so callers just stop.
// Drafts pass whatever their liveState says, since they are not running on the server.
bool vqLiveDetailScene::refusesChangeOnAir(const char* message) {
    if (m_pItem->isDraft || !OnAir(*m_pItem))
        return false;
    GetDialogServices().ShowMessageBox(message, {{"@btntxt_ok", vqAnswers::kOk}});
    return true;
}

bool vqLiveDetailScene::onEditClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (m_pMenuPanel)
        m_pMenuPanel->setVisible(false);
    if (refusesChangeOnAir("@msg_livevideo_cantedit_v2"))
        return true;
    m_bLoadedOnce = false;
    // The editor works on the hub's copy, so abandoned edits do not show up in the record on this
    // screen. Saved ones come in through the reload that the cleared flag brings about.
    m_pHub->workingRecord = *m_pItem;
    if (!PushLiveScreen(vqLiveScreen::NewLesson, m_pHub, &m_pHub->workingRecord, 0))
        m_bLoadedOnce = true;
    return true;
}

bool vqLiveDetailScene::onDeleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    if (m_pMenuPanel)
        m_pMenuPanel->setVisible(false);
    if (refusesChangeOnAir("@msg_livevideo_cantdelete"))
        return true;
    GetDialogServices().ShowMsgBox("@msg_livevideo_isdelete", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqLiveDetailScene::onDeleteConfirmed));
    return true;
}

// A published lesson is deleted by the server and the screen waits for its reply; a draft is
// removed locally and the screen closes at once.
void vqLiveDetailScene::onDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    if (!m_pItem->isDraft) {
        m_pHub->requestDeleteLive(m_pItem, this, httpresponse_selector(vqLiveDetailScene::onDeleteReply));
        return;
    }
    // A failed save is reported but does not stop the closing, because the list in memory has
    // already lost the draft.
    if (!m_pHub->removeDraft(m_pItem->id))
        Message("@msg_livevideo_draft_save_failed");
    m_pHub->listDirty = true;
    closeScreen();
}

// A refused or failed deletion leaves the screen open, so the user can try again. On success it
// closes only after the message is dismissed.
void vqLiveDetailScene::onDeleteReply(int status, vqHttpResponse* response, void*) {
    if (!m_pHub->parseResultFlag(status, response)) {
        Message("@msg_livevideo_delete_failed");
        return;
    }
    // The flag lives in the hub, so it is still there for other screens once this one has closed.
    m_pHub->listDirty = true;
    GetDialogServices().ShowMsgBox("@msg_livevideo_delete_success", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqLiveDetailScene::onDeletedClosed));
}

void vqLiveDetailScene::onDeletedClosed(int, int, void*, void*) {
    closeScreen();
}

bool vqLiveDetailScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

// The device's back key and the back button in the top bar both end up here.
void vqLiveDetailScene::keyBackClicked() {
    closeScreen();
}

void vqLiveDetailScene::closeScreen() {
    // Several events can ask for closing, such as a back tap and a dismissed message. A second
    // popScene would take away the screen below as well, so only the first request counts.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // No status check may be left to run on a screen that is on its way out.
    unschedule(schedule_selector(vqLiveDetailScene::checkStatusLater));
    CCDirector::sharedDirector()->popScene();
}

}  // namespace vqLiveVideoV2
