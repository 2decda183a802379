/*
 * Shows one lesson or meeting of the first design, either as the normal screen or as the preview
 * of a record being created. init takes the layout's blocks out of their lists and keeps them, and
 * the first onEnter reads the record from the server, or draws it directly for a draft or a
 * preview. refresh then redraws everything from the shared item, and update moves a local copy of
 * the server's clock that drives the info row and the bottom bar. Changing a tab refills the list
 * from the kept blocks and fits it above the bar or the comment view. Hub and item are shared with
 * other screens, so both are retained for the screen's lifetime.
 */
#include "features/live/legacy/vqLiveDetailScene.h"

#include "app/public/vqCommentServices.h"
#include "app/public/vqOrientedLayout.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLegacyLivePublisher.h"
#include "features/live/legacy/vqLegacyLiveWidgets.h"
#include "features/live/vqLiveWidgets.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveDetailInfoRow.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveLessonDeletion.h"
#include "features/live/legacy/vqLiveTicketPurchase.h"
#include "features/live/vqLiveDirectoryRows.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <random>

using namespace cocos2d;

namespace {

constexpr int kDefaultCovers = 6;
constexpr int kEnded = 3;
constexpr const char* kLessonLink = "vqshell://LiveVideo?liveid=%s";
// Rows are made from the front of the attachment list, so the cap drops the tail and a row's index
// remains valid as an attachment index.
constexpr size_t kMaxCoursewareRows = 500;
constexpr float kInfoTimeGap = 10;
// The position in this array is the tab number used by m_nTab and m_tabs, so the names must keep
// the order of the scene's tab constants.
constexpr const char* kTabNames[vqLiveDetailScene::kTabs] = {
    "course_introduce",     "teacher_introduce",       "related_introduce",
    "evaluation_introduce", "conference_introduction", "conference_information"};
constexpr const char* kBottomButtons[] = {"Button_purchased", "Button_buy_ticket", "Button_attention",
                                          "Button_look"};

template <typename T = CLCBase>
T* Child(CLCBase* parent, const char* name) {
    return FindChildAs<T>(parent, name);
}

using vqLegacyLiveWidgets::Remove;
using vqLegacyLiveWidgets::SetText;
using vqLegacyLiveWidgets::Show;

// Shows a box with no listener, for notices after which the screen simply stays as it is.
void Message(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// A block that stays in its place, held like those taken out of the list.
CLCBase* Kept(CLCBase* block) {
    if (block)
        block->retain();
    return block;
}

// One boundary splits the tabs: numbers below kMeetingIntroduction belong to lessons, the rest to
// meetings. A new lesson tab must therefore be placed before that constant.
bool ShownFor(int tab, bool meeting) {
    return meeting ? tab >= vqLiveDetailScene::kMeetingIntroduction
                   : tab < vqLiveDetailScene::kMeetingIntroduction;
}

// The courseware rows are the second design's; their record is made from this design's.
vqLiveVideoV2::LiveAttachment AsRowFile(const vqLegacyAttachment& file) {
    vqLiveVideoV2::LiveAttachment row;
    row.unique = file.unique;
    row.name = file.name;
    return row;
}

}  // namespace

// Both pointers must be non-null, as the item is read in the initialiser list before it is
// retained; scene() checks this. The starting tab is provisional for a lesson opened by id, since
// its kind may change when the record arrives.
vqLiveDetailScene::vqLiveDetailScene(vqLiveData* hub, vqLiveItemInfo* item, int mode)
    : m_pHub(hub),
      m_pItem(item),
      m_nMode(mode),
      m_nTab(item->isMeeting() ? kMeetingIntroduction : kCourseIntroduction) {
    m_pHub->retain();
    m_pItem->retain();
    std::random_device seed;
    // The cover is drawn once per screen, so each refresh and the preview's publisher use the same
    // picture. A remainder of 0 gives kechen_bg01.jpg, a remainder of 5 gives kechen_bg06.jpg.
    AppendFormat(&m_defaultCover, "ui/NewLive/kechen_bg%02d.jpg",
                 static_cast<int>(seed() % kDefaultCovers) + 1);
}

vqLiveDetailScene::~vqLiveDetailScene() {
    // The comment view is detached first, while the list it was created on still exists.
    removeComments();
    for (CLCBase* row : m_attachRows)
        row->release();
    // In landscape the title and video pointers name the same block, which was retained once for
    // each, so releasing both is balanced. The null check covers an init that stopped before every
    // block was found.
    for (CLCBase* block :
         {m_pTitleBlock, m_pVideoBlock, m_pInfoRow, m_pTabPanel, m_pAttachRowTemplate, m_pNotePanel})
        CC_SAFE_RELEASE(block);
    m_pItem->release();
    m_pHub->release();
}

CCScene* vqLiveDetailScene::scene(vqLiveData* hub, vqLiveItemInfo* item, int mode) {
    // A preview may have an empty id because its record need not be published yet; the normal
    // screen needs the id to ask the server.
    if (!hub || !item || (mode != kNormal && mode != kPreview) || (mode == kNormal && item->id.empty()))
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveDetailScene(hub, item, mode));
}

void vqLiveDetailScene::Register() {
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::Detail, [](vqLiveData* hub, vqLiveItemInfo* item,
                                                              int mode) { return scene(hub, item, mode); });
}

bool vqLiveDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqOrientedLayout(kLayout).c_str()))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_5"));
    m_pBottomBar = CLCBase::AsControl(FindControl("Panel_26"));
    if (!m_pList || !m_pBottomBar || !bindWidgets())
        return false;
    // The layout's own position and size are kept as the fixed reference for fitList, which later
    // changes both on the list itself.
    m_listOrigin = m_pList->getPosition();
    m_listSize = m_pList->getContentSize();
    m_pBottomBar->setVisible(false);
    if (isPreview()) {
        if (!vqLegacyLivePublisher::AttachToPreview(m_pBottomBar, m_pHub, m_pItem, m_defaultCover))
            return false;
        // Hidden again after the publisher has set it up, because the preview branch of
        // showBottomBar fits the list only when it finds the bar hidden.
        m_pBottomBar->setVisible(false);
    } else {
        // The preview's publish and draft buttons have no place on the normal screen.
        Remove(m_pBottomBar, "Panel_release");
    }
    setUpTopButtons();
    // The marks and the actions share one handler, which decides by the lesson's state and not by
    // the button that was pressed.
    for (const char* name : kBottomButtons)
        if (auto* button = Child<CLCButton>(m_pBottomBar, name))
            button->event.SetHandler(this, event_selector(vqLiveDetailScene::onActionClicked), nullptr);
    m_pTouches = CTouchLayerColor::create();
    m_pTouches->setOpacity(0);
    m_pTouches->EnableTouchWithPriority(-1);
    // The info row reacts to a tap and the title block to a long press; onRowTouched tells them
    // apart by node and phase.
    m_pTouches->AddTouchNode(m_pInfoRow, this, touchnode_selector(vqLiveDetailScene::onRowTouched), false);
    m_pTouches->AddTouchNode(m_pTitleBlock, this, touchnode_selector(vqLiveDetailScene::onRowTouched), false);
    addChild(m_pTouches);
    scheduleUpdate();
    return true;
}

void vqLiveDetailScene::setUpTopButtons() {
    auto* top = CLCBase::AsControl(FindControl("top_menu"));
    Remove(top, "Button_share");
    if (isPreview())
        Remove(top, "Button_delete");
    else if (auto* remove = Child<CLCButton>(top, "Button_delete"))
        remove->event.SetHandler(this, event_selector(vqLiveDetailScene::onDeleteClicked), nullptr);
    if (auto* back = Child<CLCButton>(top, "return"))
        back->event.SetHandler(this, event_selector(vqLiveDetailScene::onBackClicked), nullptr);
}

// Finds the layout's blocks and holds a reference to each, so that they can leave and re-enter the
// list as tabs change. Blocks are taken out before the list's cells are removed, otherwise they
// would go with the cells.
bool vqLiveDetailScene::bindWidgets() {
    CCNode* root = FindControl(nullptr);
    m_pSideList = dynamic_cast<CLCListView*>(FindControl("ListView_81"));
    // A window wider than high shows the side list's blocks where the layout puts them; a layout whose
    // side list holds no cover block is shown as in portrait.
    m_bLandscape = root && root->getContentSize().width > root->getContentSize().height && m_pSideList &&
                   m_pSideList->FindByName("Panel_kuang");
    if (m_bLandscape) {
        // The side list's blocks become its rows, one below the other.
        m_pVideoBlock = CLCBase::TakeOut(m_pSideList->FindByName("Panel_kuang"));
        // The landscape title lies inside the video block, so both members point to that block.
        // The extra retain matches the second release in the destructor.
        m_pTitleBlock = Kept(m_pVideoBlock);
        m_pInfoRow = CLCBase::TakeOut(m_pSideList->FindByName("Panel_n2"));
        m_pTabPanel = Kept(CLCBase::AsControl(FindControl("Panel_5_")));
        m_pSideList->listView->RemoveAllCells();
        for (CLCBase* row : {m_pVideoBlock, m_pInfoRow})
            if (row)
                m_pSideList->AddItem(row, -1);
    } else {
        // A null side list tells refresh and onVideoEvent that the main list holds the blocks,
        // even if the layout does contain a side list.
        m_pSideList = nullptr;
        m_pTitleBlock = CLCBase::TakeOut(m_pList->FindByName("Panel_17"));
        m_pVideoBlock = CLCBase::TakeOut(m_pList->FindByName("Panel_kuang"));
        m_pInfoRow = CLCBase::TakeOut(m_pList->FindByName("Panel_n2"));
        m_pTabPanel = CLCBase::TakeOut(m_pList->FindByName("Panel_5_"));
    }
    m_pAttachRowTemplate = CLCBase::TakeOut(m_pList->FindByName("Panel__download0"));
    m_pNotePanel = CLCBase::TakeOut(m_pList->FindByName("Panel_47"));
    m_pList->listView->RemoveAllCells();
    // The courseware row template may be absent: buildCoursewareRows then makes no rows and the
    // tab shows its note. The blocks tested here are used later without a null check, so init must
    // fail without them.
    return m_pTitleBlock && m_pVideoBlock && m_pInfoRow && m_pTabPanel && m_pNotePanel;
}

// Runs on each refresh and not once in init, because a lesson opened by id may turn out to be a
// meeting, which needs the other set of tabs.
void vqLiveDetailScene::bindTabs() {
    if (auto* first = Child<CLCText>(Child(m_pTabPanel, kTabNames[0]), "Label_43"))
        m_selectedTabColour = first->textColor;
    if (auto* second = Child<CLCText>(Child(m_pTabPanel, kTabNames[1]), "Label_43"))
        m_otherTabColour = second->textColor;
    float x = 0;
    for (int tab = 0; tab < kTabs; ++tab) {
        auto* button = Child<CLCCheckButton>(m_pTabPanel, kTabNames[tab]);
        if (!button)
            continue;
        m_tabs[tab] = button;
        button->manualCheck = true;
        // The tab number travels in the button's own user data and the button in the handler's;
        // onTabClicked unwraps them in that order.
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tab)));
        button->event.SetHandler(this, event_selector(vqLiveDetailScene::onTabClicked), button);
        // The tabs of the other kind are hidden and the shown ones stand side by side.
        const bool shown = ShownFor(tab, m_pItem->isMeeting());
        // Hidden tabs add nothing to x, so the first shown tab of either kind starts at 0. Three
        // shown tabs 120 wide stand at 0, 120 and 240.
        button->setVisible(shown);
        if (shown) {
            button->setPositionX(x);
            x += button->getContentSize().width;
        }
    }
}

void vqLiveDetailScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when a scene pushed over this one is popped. The flag keeps that from
    // asking the server again and from resetting the chosen tab's scroll position.
    if (!m_bFirstEntry)
        return;
    m_bFirstEntry = false;
    if (m_pItem->isDraft || isPreview()) {
        refresh();
        return;
    }
    load();
}

void vqLiveDetailScene::load() {
    // When the request was not queued no callback will come, so the failure is reported here.
    if (!m_pHub->requestLiveInfo(m_pItem, this, httpresponse_selector(vqLiveDetailScene::onLiveInfo),
                                 nullptr))
        Message("@msg_livevideo_idnotfound");
}

// A lesson known from its list stays shown as it was when it cannot be read again; one opened by id alone
// has nothing to show, and its screen closes after saying so.
void vqLiveDetailScene::onLiveInfo(int status, vqHttpResponse* response, void*) {
    // The parse must stand first: it has to run for every reply, and it may fill in the name that
    // the second test reads.
    if (m_pHub->parseLiveInfo(m_pItem, status, response) || !m_pItem->name.empty()) {
        refresh();
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_livevideo_idnotfound", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   this, msgbox_selector(vqLiveDetailScene::onNotFoundClosed));
}

void vqLiveDetailScene::onNotFoundClosed(int, int, void*, void*) {
    keyBackClicked();
}

void vqLiveDetailScene::refresh() {
    // The clock is replaced only by a known server time, and the fraction restarts with it. A
    // draft leaves it alone, so its row does not follow a server time obtained for other lessons.
    if (!m_pItem->isDraft && LegacyLiveServerTime() > 0) {
        m_nServerClock = LegacyLiveServerTime();
        m_fClockFraction = 0;
    }
    if (auto* title = Child<CLCButton>(CLCBase::AsControl(FindControl("top_menu")), "Button_top_z"))
        title->SetText(GetRscString(
            m_pItem->isMeeting() ? "@livevideo_detail_title_meeting" : "@livevideo_detail_title_course", ""));
    vqLiveVideoV2::SetGrowingText(m_pTitleBlock, "Label_title", m_pItem->name);
    Show(CLCBase::AsControl(FindControl("top_menu")), "Button_delete",
         m_pItem->isHost() || m_pHub->supervising);
    // A lesson opened by id learns its kind only now.
    if (!ShownFor(m_nTab, m_pItem->isMeeting()))
        m_nTab = m_pItem->isMeeting() ? kMeetingIntroduction : kCourseIntroduction;
    // The order matters from here: showTabContent needs the tab buttons bound here and the
    // courseware rows built just before it, and the recording has to look for the cover's area
    // after the cover was set.
    bindTabs();
    showCover();
    showRecording();
    showInfoRow();
    showBottomBar();
    buildCoursewareRows();
    showTabContent();
    m_pList->listView->ScrollToBeginning(false);
    if (m_pSideList) {
        m_pSideList->Relayout(0);
        m_pSideList->listView->ScrollToBeginning(false);
    }
}

void vqLiveDetailScene::showCover() {
    if (CLCBase* video = Child(m_pVideoBlock, "video")) {
        // Tag 1 marks the image laid over the video control, so a second refresh finds and reuses
        // it instead of stacking another one.
        auto* cover = dynamic_cast<CLCImage*>(video->getChildByTag(1));
        if (!cover) {
            cover = CLCImage::create();
            cover->setContentSize(video->getContentSize());
            video->addChild(cover, 0, 1);
        }
        if (!m_pItem->img.empty()) {
            cover->SetImageURL(m_pItem->img.c_str());
        } else {
            cover->SetImageFile(m_defaultCover.c_str());
        }
    }
    CLCBase* bottom = Child(m_pVideoBlock, "Panel_video_di");
    showPrice(bottom);
    CLCBase* cost = Child(bottom, "Panel_cost");
    // A meeting has neither a head count nor a subject here, so its whole panel goes. A later
    // refresh finds no panel and passes by.
    if (cost && m_pItem->isMeeting())
        cost->removeFromParent();
    else if (cost)
        showCount(cost);
}

// An ended lesson with its recording plays it in its video block, for those who may watch it: a meeting,
// a free lesson or a bought one. The cover and its bar give way to the player.
void vqLiveDetailScene::showRecording() {
    const bool mayWatch = m_pItem->isMeeting() || m_pItem->livePrice == 0 || m_pItem->isBuy;
    // refresh runs again after a purchase: the player check keeps a running recording from being
    // opened twice, while a lesson that has just been bought gets its player on that pass.
    if (m_pPlayer || isPreview() || m_pItem->liveState != kEnded || !m_pItem->isReview || !mayWatch)
        return;
    // The player takes the cover's place; in landscape the title stands above it in the same block.
    CLCBase* cover = Child(m_pVideoBlock, "video");
    const CCSize area = (cover ? cover : m_pVideoBlock)->getContentSize();
    CLCVideo* video = vqLiveVideoV2::MakeLiveRecordingPlayer(
        m_pItem->reviewUrl, area.width, area.height, this, event_selector(vqLiveDetailScene::onVideoEvent));
    // The cover is removed only after the recording has opened. A failure leaves the cover in
    // place and m_pPlayer null, so the next refresh tries once more.
    if (!video || !video->OpenVideo(m_pItem->reviewUrl.c_str(), true, false, 30, 400)) {
        GetDialogServices().ShowMsgBox("@video_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    for (const char* name : {"video", "Panel_video_di"})
        Remove(m_pVideoBlock, name);
    video->setPosition(CCPointZero);
    m_pVideoBlock->addChild(video);
    // The pointer is not retained: the player lives as a child of the video block, which this
    // screen holds until its destructor.
    m_pPlayer = video;
}

bool vqLiveDetailScene::onVideoEvent(int id, void*, void*, void*) {
    // The video block sits in the side list in landscape and in the main list in portrait, so that
    // list is the one laid out again once the first frame is there.
    if (id == CLCVideo::kEventFirstFrame && m_pPlayer) {
        CCLog("%s:progress:%f", "vqLiveDetailScene::onVideoEvent", m_pPlayer->getContentSize().height);
        (m_pSideList ? m_pSideList : m_pList)->Relayout(0);
    }
    return false;
}

// A price of 5 keeps fare_rmb and removes fare_rmb_1, a price of 0 does the reverse, and a meeting
// loses both.
void vqLiveDetailScene::showPrice(CLCBase* bottom) {
    if (m_pItem->isMeeting() || m_pItem->livePrice < 1) {
        Remove(bottom, "fare_rmb");
    } else {
        std::string price;
        vqLiveVideoV2::FormatLivePrice(&price, m_pItem->livePrice);
        SetText(Child(bottom, "fare_rmb"), "Label_108", price + GetRscString("@common_yuan", ""));
    }
    if (m_pItem->isMeeting() || m_pItem->livePrice > 0)
        Remove(bottom, "fare_rmb_1");
}

void vqLiveDetailScene::showCount(CLCBase* cost) {
    std::string count;
    const bool free = m_pItem->livePrice <= 0;
    // Before the start the number is of those who joined, worded by whether the lesson is free; on
    // air and afterwards it is onlineNum under two different texts. Another state leaves the label
    // empty.
    switch (m_pItem->liveState) {
        case 1:
            FormatRscString(&count, free ? "@livevideo_wantcount" : "@livevideo_purchasedcount",
                            FormatLargeCount(m_pItem->joinNum).c_str());
            break;
        case 2:
            FormatRscString(&count, "@livevideo_watchingcount", FormatLargeCount(m_pItem->onlineNum).c_str());
            break;
        case 3:
            FormatRscString(&count, "@livevideo_watchedcount", FormatLargeCount(m_pItem->onlineNum).c_str());
            break;
        default:
            break;
    }
    SetText(cost, "Label_84", count);
    auto* subject = Child<CLCText>(cost, "Label_subjects");
    // Group 2 of the hub's filter texts maps the lesson's subject number to its name. When the
    // texts were not loaded or the number is unknown, the label keeps what it had.
    auto group = m_pHub->filterTexts.find(2);
    if (!subject || group == m_pHub->filterTexts.end())
        return;
    auto name = group->second.find(m_pItem->subject);
    if (name != group->second.end())
        subject->SetText((std::string(GetRscString("@livevideo_subject_title", "")) + name->second).c_str());
}

void vqLiveDetailScene::update(float delta) {
    // A clock of 0 means that no server time is known yet, so there is nothing to count from. The
    // preview names a fixed start and needs no ticks.
    if (m_nServerClock == 0 || isPreview())
        return;
    m_fClockFraction += delta;
    bool ticked = false;
    // A loop, because one slow frame may cover several seconds: a fraction of 0.2 and a delta of
    // 2.5 advance the clock by 2 and leave 0.7. Widgets are redrawn only when a whole second has
    // passed, not at every frame.
    while (m_fClockFraction > 1) {
        m_fClockFraction -= 1;
        ++m_nServerClock;
        ticked = true;
    }
    if (ticked) {
        showInfoRow();
        showBottomBar();
    }
}

void vqLiveDetailScene::showInfoRow() {
    const vqLiveDetailInfoRow row = isPreview() ? DescribeLiveDetailStartRow(*m_pItem)
                                                : DescribeLiveDetailInfoRow(*m_pItem, m_nServerClock);
    auto* text = Child<CLCText>(m_pInfoRow, "Label_zi");
    auto* time = Child<CLCText>(m_pInfoRow, "Label_214");
    if (!text || !time)
        return;
    // The text is set before the time is placed, since the time's position uses the measured
    // width: a text at 20 that is 100 wide puts the time at 130.
    text->SetText(row.text.c_str());
    time->setVisible(!row.time.empty());
    time->SetText(row.time.c_str());
    // The text's own trailing space is not measured: the time keeps a gap of its own.
    time->setPositionX(text->getPositionX() + text->getContentSize().width + kInfoTimeGap);
}

// Other phases on either block are ignored. In landscape the title block is the video block, so a
// long press there copies the link.
void vqLiveDetailScene::onRowTouched(CCNode* node, int phase) {
    if (node == m_pInfoRow && phase == kTouchNodeTapped)
        onInfoRowTapped();
    else if (node == m_pTitleBlock && phase == kTouchNodeLongPress)
        onTitleLongPress();
}

// Those who hand lessons out copy the published lesson's link.
void vqLiveDetailScene::onTitleLongPress() {
    // A draft has no published lesson for a link to point to. The right to create meetings alone
    // does not open this shortcut.
    if (m_pItem->isDraft || (!m_pHub->supervising && !m_pHub->canCreateLive))
        return;
    std::string link;
    AppendFormat(&link, kLessonLink, m_pItem->id.c_str());
    GetPlatformInterface().CopyTextToClipboard(link);
    std::string text;
    FormatMsgString(&text, "@msg_news_shell_url", link.c_str());
    Message(text.c_str());
}

void vqLiveDetailScene::onInfoRowTapped() {
    // The row is worked out again from the same clock that drew it, so a tap enters only while the
    // row says on air. That starts at the entry time, which may lie before the lesson's start.
    if (isPreview() || !DescribeLiveDetailInfoRow(*m_pItem, m_nServerClock).entersRoom)
        return;
    if (m_pItem->livePrice <= 0 || m_pItem->isBuy)
        enterRoom();
    else
        Message("@msg_livevideo_purchase_first");
}

void vqLiveDetailScene::enterRoom() {
    // The room replaces this screen instead of being pushed on it, so leaving the room leads to
    // the screen below. If no room could be made, this screen stays and the list is not marked as
    // changed.
    if (CCScene* room = CreateLegacyLiveScreen(vqLegacyLiveScreen::Room, m_pHub, m_pItem, 0)) {
        m_pHub->listDirty = true;
        CCDirector::sharedDirector()->replaceScene(room);
    }
}

void vqLiveDetailScene::showBottomBar() {
    if (isPreview()) {
        // The preview's bar never hides again, so the list is fitted once, on the change from
        // hidden to shown.
        if (!m_pBottomBar->isVisible()) {
            m_pBottomBar->setVisible(true);
            fitList(m_pBottomBar->getContentSize().height);
        }
        return;
    }
    const vqLiveDetailBottomBar bar =
        DescribeLiveDetailBottomBar(*m_pItem, m_pHub->supervising, m_nServerClock);
    // The earlier visibility is compared at the end so that the list is laid out again only when
    // the bar appears or goes, not at each second's tick. With a comment view open, showTabContent
    // sets the list's lower edge instead.
    const bool wasShown = m_pBottomBar->isVisible();
    // The bar gives way to the comment view, which a landscape screen does not show.
    m_pBottomBar->setVisible(bar.shown && (m_nTab != kComments || m_bLandscape));
    // At most one of the four buttons shows. A free lesson already signed up for has
    // Button_attention until it begins, then Button_look with the enter text; a priced one goes
    // from Button_purchased to Button_buy_ticket in the same way.
    Show(m_pBottomBar, "Button_attention", bar.free && bar.markShown);
    Show(m_pBottomBar, "Button_look", bar.free && bar.actionShown);
    Show(m_pBottomBar, "Button_purchased", !bar.free && bar.markShown);
    Show(m_pBottomBar, "Button_buy_ticket", !bar.free && bar.actionShown);
    if (bar.actionEnters)
        if (auto* action = Child<CLCButton>(m_pBottomBar, bar.free ? "Button_look" : "Button_buy_ticket"))
            action->SetText(GetRscString("@livevideo_enter", ""));
    if (wasShown != m_pBottomBar->isVisible() && !m_pCommentView)
        fitList(m_pBottomBar->isVisible() ? m_pBottomBar->getContentSize().height : 0);
}

bool vqLiveDetailScene::onActionClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    const vqLiveDetailBottomBar bar =
        DescribeLiveDetailBottomBar(*m_pItem, m_pHub->supervising, m_nServerClock);
    // A press on the signed-up or bought mark ends here, since a mark and an action are never
    // shown together.
    if (!bar.actionShown)
        return true;
    if (bar.actionEnters)
        enterRoom();
    else
        vqLiveTicketPurchase::Buy(m_pHub, m_pItem, this,
                                  httpresponse_selector(vqLiveDetailScene::onBuyReply));
    return true;
}

void vqLiveDetailScene::onBuyReply(int status, vqHttpResponse* response, void*) {
    if (vqLiveTicketPurchase::TakeBuyReply(m_pHub, m_pItem, status, response)) {
        m_pHub->listDirty = true;
        // The bar shows the purchase at once. The reload then leads to refresh, which rebuilds
        // what also depends on it: the download buttons and the recording.
        showBottomBar();
        load();
    }
}

bool vqLiveDetailScene::onDeleteClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqLiveLessonDeletion::Ask(*m_pItem, this, msgbox_selector(vqLiveDetailScene::onDeleteAnswered));
    return true;
}

void vqLiveDetailScene::onDeleteAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    const auto outcome = vqLiveLessonDeletion::Delete(
        m_pHub, m_pItem, this, httpresponse_selector(vqLiveDetailScene::onDeleteReply));
    // A draft is gone as soon as Delete returns, so the screen closes directly. For a published
    // lesson the screen waits for onDeleteReply.
    if (outcome == vqLiveLessonDeletion::Outcome::DraftRemoved) {
        m_pHub->listDirty = true;
        keyBackClicked();
    }
}

void vqLiveDetailScene::onDeleteReply(int status, vqHttpResponse* response, void*) {
    if (!vqLiveLessonDeletion::TakeReply(status, response))
        return;
    m_pHub->listDirty = true;
    // The screen closes from the box's callback, so the user sees the confirmation before the
    // lesson disappears.
    GetDialogServices().ShowMsgBox("@msg_livevideo_delete_success", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqLiveDetailScene::onDeletedClosed));
}

void vqLiveDetailScene::onDeletedClosed(int, int, void*, void*) {
    keyBackClicked();
}

bool vqLiveDetailScene::onTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    auto* button = static_cast<CLCCheckButton*>(userData);
    selectTab(static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData())));
    return true;
}

void vqLiveDetailScene::selectTab(int tab) {
    // Choosing the current tab again does nothing, which keeps an open comment view from being
    // torn down and rebuilt.
    if (tab == m_nTab || tab < 0 || tab >= kTabs || !ShownFor(tab, m_pItem->isMeeting()))
        return;
    m_nTab = tab;
    showTabContent();
    m_pList->listView->ScrollToBeginning(false);
}

// Rebuilds the main list for m_nTab. The comment view goes first, because it was created on the
// same list view that is emptied below.
void vqLiveDetailScene::showTabContent() {
    removeComments();
    for (int tab = 0; tab < kTabs; ++tab) {
        if (!m_tabs[tab])
            continue;
        m_tabs[tab]->SetChecked(tab == m_nTab);
        if (auto* label = Child<CLCText>(m_tabs[tab], "Label_43"))
            label->SetTextColor(tab == m_nTab ? m_selectedTabColour : m_otherTabColour);
    }
    // Emptying the list does not destroy the blocks, rows or note, since this screen holds its own
    // reference to each. In landscape the headers live outside this list and are not added back.
    m_pList->listView->RemoveAllCells();
    if (!m_bLandscape)
        for (CLCBase* header : {m_pTitleBlock, m_pVideoBlock, m_pInfoRow, m_pTabPanel})
            m_pList->AddItem(header, -1);
    switch (m_nTab) {
        case kTeacherIntroduction:
            showIntroduction(m_pItem->teacherDetail);
            break;
        case kCourseCourseware:
        case kMeetingCourseware:
            for (CLCBase* row : m_attachRows)
                m_pList->AddItem(row, -1);
            if (m_attachRows.empty())
                addNote(m_pItem->isMeeting() ? "@livevideo_detail_noattach_meeting"
                                             : "@livevideo_detail_noattach_course");
            break;
        case kComments:
            // The comment view needs the whole width of a portrait screen.
            if (isPreview() || m_bLandscape)
                addNote("@livevideo_detail_nocomment");
            else
                showComments();
            break;
        default:
            showIntroduction(m_pItem->detail);
            break;
    }
    // The bar's visibility depends on the tab, so it is settled before the list is fitted. The fit
    // is repeated here because showBottomBar skips it when the visibility did not change, while
    // the content did.
    showBottomBar();
    if (m_pCommentView)
        fitList(GetCommentServices().GetCommentBarHeight(m_pCommentView));
    else
        fitList(m_pBottomBar->isVisible() ? m_pBottomBar->getContentSize().height : 0);
}

void vqLiveDetailScene::showIntroduction(const std::string& content) {
    vqJson json;
    // Empty text, text that does not parse and a document that yields no rows all end in the same
    // note. The fill is tried only after a successful parse.
    const bool parsed = !content.empty() && json.parse(content.c_str());
    if (!parsed || vqLiveVideoV2::FillContentList(m_pList, &json, m_pNotePanel->getContentSize().width) == 0)
        addNote("@livevideo_detail_nodetail");
}

void vqLiveDetailScene::showComments() {
    vqCommentBlockSettings settings;
    settings.appId = vqLiveData::kAppId;
    settings.contentId = m_pItem->id;
    settings.featureMask = 4;
    settings.layoutType = 2;
    settings.width = m_pList->getContentSize().width;
    settings.authorId = m_pItem->owner;
    // A configuration without a "comment" entry counts as 1 and allows comments; without a
    // configuration the setting keeps its own default.
    if (vqJson* conf = m_pHub->appConf)
        settings.commentAllowed = conf->getInt("comment", 1) == 1;
    m_pCommentView = GetCommentServices().CreateCommentBlock(settings, m_pList->listView, this, nullptr);
    if (!m_pCommentView) {
        addNote("@livevideo_detail_nocomment");
        return;
    }
    // This reference is separate from the one addChild takes, and removeComments gives it back.
    m_pCommentView->retain();
    addChild(m_pCommentView, 10);
}

void vqLiveDetailScene::removeComments() {
    if (!m_pCommentView)
        return;
    // The view leaves the scene before the service detaches it; the reference taken in
    // showComments keeps it alive for that call. Clearing the pointer makes a second call harmless
    // and lets showBottomBar fit the list again.
    m_pCommentView->removeFromParent();
    GetCommentServices().DetachCommentBlock(m_pCommentView);
    m_pCommentView->release();
    m_pCommentView = nullptr;
}

// One panel serves every note, with its text replaced each time, so a tab's content may add at
// most one note after the list was emptied.
void vqLiveDetailScene::addNote(const char* key) {
    SetText(m_pNotePanel, "Label_23", GetRscString(key, ""));
    m_pList->AddItem(m_pNotePanel, -1);
}

// The list ends where the bottom bar or the comment view begins.
void vqLiveDetailScene::fitList(float bottom) {
    if (m_bLandscape) {
        m_pList->Relayout(0);
        return;
    }
    // The top edge comes from the layout's stored values, so repeated calls do not drift. With an
    // origin of 100 and a height of 800 the top is 900; a bar 120 high then leaves a view of 780.
    const float top = m_listOrigin.y + m_listSize.height;
    m_pList->setPosition(m_listOrigin.x, bottom);
    m_pList->SetViewSize(CCSize(m_listSize.width, top - bottom));
    m_pList->Relayout(0);
}

void vqLiveDetailScene::buildCoursewareRows() {
    // The old rows were made with the earlier download right, so a refresh after a purchase has to
    // build them anew.
    for (CLCBase* row : m_attachRows)
        row->release();
    m_attachRows.clear();
    if (!m_pAttachRowTemplate)
        return;
    const bool downloadable = m_pItem->isMeeting() || m_pItem->livePrice <= 0 || m_pItem->isBuy ||
                              m_pHub->supervising || m_pItem->isHost();
    const size_t count = std::min(m_pItem->attach.size(), kMaxCoursewareRows);
    for (size_t i = 0; i < count; ++i) {
        CLCBase* row = vqLiveVideoV2::MakeCoursewareRow(
            m_pAttachRowTemplate, AsRowFile(m_pItem->attach[i]), static_cast<int>(i), i + 1 == count,
            downloadable, this, event_selector(vqLiveDetailScene::onDownloadClicked));
        if (row) {
            // Rows are held here because they leave the list whenever another tab is chosen and
            // come back with the courseware tab.
            row->retain();
            m_attachRows.push_back(row);
        }
    }
}

bool vqLiveDetailScene::onDownloadClicked(int id, void*, void*, void* userData) {
    const intptr_t index = reinterpret_cast<intptr_t>(userData);
    // The index was fixed when the row was built, while the shared item's attachments may have
    // been read again since, so it is checked against the present list.
    if (id != vqEvents::kClicked || index < 0 || index >= static_cast<intptr_t>(m_pItem->attach.size()))
        return true;
    const vqLegacyAttachment& file = m_pItem->attach[static_cast<size_t>(index)];
    vqDocItem doc;
    doc.path = file.unique;
    doc.name = CDownloadDocs::SafeName(file.name);
    CDownloadDocs::Get()->DownloadOne(doc, true);
    return true;
}

bool vqLiveDetailScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

// The common way out for the back button, the not-found box and both kinds of deletion.
void vqLiveDetailScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}
