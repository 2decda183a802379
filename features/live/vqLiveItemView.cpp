/*
 * Builds a lesson card from cloned template widgets and turns its taps, edits and deletions into
 * screens and server requests. Creation retains the record and clones the panels, then layoutCard
 * fills and stacks them once, while onEnter rewrites only text that depends on time. A tap passes
 * through refreshAndOpen, which asks the hub for fresh data, and the reply handler lets openLesson
 * choose between the room, the detail screen and a question. The hub is reached through m_pList.
 * The record is the shared state that layout, open rule and deletion read.
 */
#include "features/live/vqLiveItemView.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "features/live/vqLiveBroadcastStart.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveItemListView.h"
#include "features/live/vqLiveOwnerZone.h"
#include "features/live/vqLiveScreens.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveWidgets.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// The series question reuses two stock answer codes for its own meanings; onSeriesAnswer compares
// against these names, so the button list and the handler must keep using the same pair.
constexpr int kAnswerRoom = vqAnswers::kOk;
constexpr int kAnswerDetail = vqAnswers::kContinue;

// The card widgets show the owner while the frame is cloned.
class OwnerParams {
public:
    explicit OwnerParams(int owner) {
        // The global parameters carry void*, so the id is widened through intptr_t and travels as
        // the pointer's value; nothing is allocated and nothing may dereference it.
        void* id = reinterpret_cast<void*>(static_cast<intptr_t>(owner));
        SetGlobalParam("_UserNickName_Widget_UserID", id);
        SetGlobalParam("_userImage_Widget_UserID", id);
    }
    // Removes both names instead of restoring earlier values, so two of these scopes must not be
    // nested: the inner one would clear the outer one's owner.
    ~OwnerParams() {
        RemoveGlobalParam("_UserNickName_Widget_UserID");
        RemoveGlobalParam("_userImage_Widget_UserID");
    }
};

// Passes a null parent through as null, which lets lookups be chained, as in Child(Child(m_pFrame,
// "Panel_59"), "Panel_xq"), with one check at the end.
CLCBase* Child(CLCBase* parent, const char* name) {
    return parent ? parent->FindByName(name) : nullptr;
}

void Show(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* widget = Child(parent, name))
        widget->setVisible(shown);
}

// A missing widget and one that is not a CLCText both end as a null cast, so a template without
// the label is simply left alone.
void SetText(CLCBase* parent, const char* name, const char* text) {
    if (auto* label = dynamic_cast<CLCText*>(Child(parent, name)))
        label->SetText(text);
}

void Grow(CLCBase* control, float grow) {
    CCSize size = control->getContentSize();
    size.height += grow;
    control->SetSize(size);
}

// States 2 and 4 count as on air whatever the entry rule says. Any other state needs an open room
// and a lesson that has not ended, so state 1 passes once canEnterRoom() holds.
bool OnAirOrOpen(const vqLiveItemInfo& record) {
    return record.liveState == 2 || record.liveState == 4 || (record.canEnterRoom() && !record.isEnded());
}

}  // namespace

// The record is still null when creation failed before initWithItem took its reference, hence the
// check.
vqLiveItemView::~vqLiveItemView() {
    if (m_pRecord)
        m_pRecord->release();
}

vqLiveItemView* vqLiveItemView::create(vqLiveItemListView* list, vqLiveItemInfo* record,
                                       CLCBase* itemTemplate, bool editBars) {
    auto* card = new vqLiveItemView();
    if (!card->init() || !card->initWithItem(list, record, itemTemplate, editBars)) {
        // The card has not joined the autorelease pool yet, so it is deleted directly; the
        // destructor gives back the record if it was already retained.
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool vqLiveItemView::initWithItem(vqLiveItemListView* list, vqLiveItemInfo* record, CLCBase* itemTemplate,
                                  bool editBars) {
    if (!record || !itemTemplate)
        return false;
    // The list is kept as a plain pointer without a reference, whereas the record is retained,
    // because the card reads it until its destructor runs.
    m_pList = list;
    m_pRecord = record;
    m_pRecord->retain();
    {
        // The braces limit the owner parameters to this one clone. They are gone before the series
        // panel and the edit bar are cloned below.
        OwnerParams owner(record->owner);
        m_pFrame = CLCBase::Clone(Child(itemTemplate, kFrame));
    }
    if (!m_pFrame)
        return false;
    setOpacity(0);
    // A series whose entry names no current part shows no part panel rather than an empty one.
    const bool namesCurrentPart = !record->subCurrent.name.empty() || record->subCurrent.beginT != 0;
    // An ended series gets no panel either. m_pSeries then stays null, which layoutCard skips and
    // which makes onEnter refresh the cover's time instead.
    if (record->liveType == vqLiveItemInfo::kSeries && !record->isEnded() && namesCurrentPart) {
        m_pSeries = CLCBase::Clone(Child(itemTemplate, kSeries));
        if (m_pSeries)
            AddTouchNodeWithScale(m_pSeries, this, touchnode_selector(vqLiveItemView::onSeriesTouched), 1.0f,
                                  0.99f);
    }
    if (editBars)
        m_pEditBar = CLCBase::Clone(Child(itemTemplate, kEditBar));
    AddTouchNodeWithScale(m_pFrame, this, touchnode_selector(vqLiveItemView::onFrameTouched), 1.0f, 0.995f);
    layoutCard();
    return true;
}

// Runs once, from initWithItem. It adds the title's growth to positions and heights and attaches
// the parts as children, so a second call on the same card would apply the growth and the addChild
// calls again.
void vqLiveItemView::layoutCard() {
    float grow = 0;
    if (auto* title = dynamic_cast<CLCText*>(Child(m_pFrame, "Label_48"))) {
        // The template's height has to be read before SetText changes it. A title going from 30 to
        // 60.4 gives a growth of 30, since the cast drops the fraction and keeps the later offsets
        // on whole units.
        const float before = title->getContentSize().height;
        title->SetText(m_pRecord->name.c_str());
        grow = static_cast<float>(static_cast<int>(title->getContentSize().height - before));
    }
    showOwner();
    m_pCover = Child(m_pFrame, "Panel_video");
    if (m_pCover) {
        if (CLCBase* video = Child(m_pCover, "video")) {
            // Empties the placeholder of the cloned frame and fills it with an image of the same
            // size. Without an image address the picture is still added, only with nothing loaded
            // into it.
            video->removeAllChildren();
            CLCImage* cover = CLCImage::create();
            cover->setContentSize(video->getContentSize());
            if (!m_pRecord->img.empty())
                cover->SetImageURL(m_pRecord->img.c_str());
            video->addChild(cover);
        }
        showStatePictures(m_pCover);
        HideFareWidgets(m_pCover);
        showTimeText();
        setupOpenLiveButton(m_pCover);
    }
    // The y axis points up, so a taller title needs the cover raised and both the body panel and
    // the frame made higher by the same amount. A title that became shorter changes nothing.
    if (grow > 0) {
        if (m_pCover)
            m_pCover->setPositionY(m_pCover->getPositionY() + grow);
        if (CLCBase* body = Child(m_pFrame, "Panel_59"))
            Grow(body, grow);
        Grow(m_pFrame, grow);
    }
    float y = 0;
    // Stacks from the bottom up: edit bar, series panel, frame. With heights 40, 60 and 200 they
    // sit at y 0, 40 and 100 and the card becomes 300 high; without an edit bar the series panel
    // starts at 0.
    for (CLCBase* part : {m_pEditBar, m_pSeries, m_pFrame}) {
        if (!part)
            continue;
        if (part == m_pEditBar) {
            if (auto* edit = dynamic_cast<CLCButton*>(Child(part, "Button_edit")))
                edit->event.SetHandler(this, event_selector(vqLiveItemView::onEditClicked), nullptr);
            if (auto* remove = dynamic_cast<CLCButton*>(Child(part, "Button_delete")))
                remove->event.SetHandler(this, event_selector(vqLiveItemView::onDeleteClicked), nullptr);
        }
        if (part == m_pSeries)
            fillSeriesPanel();
        // With the anchor at the bottom left corner, y is the part's lower edge, which is what the
        // running sum of heights relies on.
        part->setAnchorPoint(CCPointZero);
        part->setPosition(0, y);
        addChild(part);
        y += part->getContentSize().height;
    }
    setContentSize(CCSize(m_pFrame->getContentSize().width, y));
}

// The panel may be missing, and the nested lookups then give null for its children too. Without a
// teacher name the nickname widget keeps what it took from the owner id during cloning.
void vqLiveItemView::showOwner() {
    CLCBase* owner = Child(Child(m_pFrame, "Panel_59"), "Panel_xq");
    if (auto* picture = dynamic_cast<CLCImage*>(Child(owner, "_userImage"))) {
        if (!m_pRecord->headImg.empty()) {
            picture->SetImageURL(m_pRecord->headImg.c_str());
        } else {
            // With no picture address the logo is drawn from the owner id instead, and these two
            // images are taken out of this card's clone; the template keeps its own.
            for (const char* name : {"Image_117", "Image_118"})
                if (CLCBase* widget = Child(owner, name))
                    widget->removeFromParent();
            picture->SetUserLogo(m_pRecord->owner, false);
        }
    }
    if (!m_pRecord->teacherName.empty())
        SetText(owner, "_UserNickName", m_pRecord->teacherName.c_str());
    if (owner)
        m_pRecord->showCountText(owner, "Label_53");
    if (vqLiveVisitFlags::IsSupervising())
        requestOwnerZone();
}

// A supervisor sees where the owner teaches instead of the nickname.
void vqLiveItemView::requestOwnerZone() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string path = "/rest/user/" + std::to_string(m_pRecord->owner) + "/zone/school_class";
    // The waiting box appears only if the request was really started, because onOwnerZoneReply is
    // what hides it again. An owner id of 0 or less sends nothing.
    if (client && m_pRecord->owner > 0 &&
        client->Request(path.c_str(), this, httpresponse_selector(vqLiveItemView::onOwnerZoneReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void vqLiveItemView::onOwnerZoneReply(int status, vqHttpResponse* response, void*) {
    // Comes before any early return, so that a failed or unreadable reply also takes the waiting
    // box down.
    GetDialogServices().HideWaitingBox();
    vqLiveOwnerZone zone;
    if (!zone.read(CheckHttpResult(status, response, 0, nullptr, nullptr)))
        return;
    // Must be set before addOwnerInZone, which passes it on to the name widget. After a failed
    // read it stays 0 and the nickname remains.
    m_nOwnerZone = zone.zoneId;
    CLCBase* owner = Child(Child(m_pFrame, "Panel_59"), "Panel_xq");
    // Without an area the label keeps its present text, yet the owner's zone name is still added
    // above it. The area text goes in first, since addOwnerInZone measures the label.
    CAreaInfo* area = zone.firstHasArea
                          ? GetSessionDataServices().GetAreaByLevels(zone.province, zone.city, zone.county)
                          : nullptr;
    if (area)
        SetText(owner, "_UserNickName", area->GetFullName().c_str());
    if (auto* name = dynamic_cast<CLCText*>(Child(owner, "_UserNickName")))
        addOwnerInZone(name);
}

// The owner's name within the zone stands above the area's name, which moves down beside it.
void vqLiveItemView::addOwnerInZone(CLCText* name) {
    CLCUserInfo* names = CLCUserInfo::create();
    CCNode* parent = name->getParent();
    if (!names || !parent)
        return;
    const CCSize nameSize = name->getContentSize();
    // Turns the anchored position into the label's lower left corner: position (100, 50), size 80
    // by 24 and anchor 0.5, 0.5 give (60, 38).
    const CCPoint bottomLeft = name->getPosition() - ccp(name->getAnchorPoint().x * nameSize.width,
                                                         name->getAnchorPoint().y * nameSize.height);
    names->fontSize = name->fontSize;
    names->textColor = name->textColor;
    // A quarter of a character between the zone's and the owner's name, nothing above and below.
    names->lrBorderGap = name->fontSize / 4;
    names->tbBorderGap = 0;
    // Up to the count on the panel's right, and see-through: the card shows its own background.
    float right = parent->getContentSize().width;
    if (CCNode* count = Child(CLCBase::AsControl(parent), "Label_53"))
        right = std::min(right, count->boundingBox().getMinX());
    // The width runs from the label's left edge to the count or the panel's edge: with the count
    // starting at 240 and the label at 60 it is 180. The lower bound of 1 covers a count that
    // starts left of the label, which would give a negative width.
    names->InitUserInfo(0, m_nOwnerZone, 0, m_pRecord->owner, false, std::max(1.0f, right - bottomLeft.x));
    names->setOpacity(0);
    names->Build();
    names->ignoreAnchorPointForPosition(false);
    names->setAnchorPoint(CCPointZero);
    names->setPosition(bottomLeft + ccp(0, names->getContentSize().height / 1.5f));
    parent->addChild(names);
    // Uses the size measured at the top. The label goes down by its height over 1.5 while the new
    // names went up by theirs, so the two lines part around the old position; the shift right is
    // one font size.
    name->setPosition(name->getPositionX() + name->fontSize, name->getPositionY() - nameSize.height / 1.5f);
}

// Hides the whole set first and then shows at most one picture, so the template's own visibility
// does not matter. A draft, or a state outside 1 to 5, shows none.
void vqLiveItemView::showStatePictures(CLCBase* cover) {
    for (const char* name : {"Image_110_0", "Image_110", "Image_109", "Image_111", "Image_112"})
        Show(cover, name, false);
    SetText(Child(cover, "Image_110"), "Label_56", GetRscString("@livevideo_pre_title"));
    if (m_pRecord->isDraft)
        return;
    switch (m_pRecord->liveState) {
        case 1:
            Show(cover, "Image_110", true);
            break;
        case 2:
        case 4:
            Show(cover, "Image_109", true);
            break;
        // States 3 and 5 share a place on the cover, and isReview alone decides which of the two
        // pictures is shown.
        case 3:
        case 5:
            Show(cover, m_pRecord->isReview ? "Image_112" : "Image_111", true);
            break;
        default:
            break;
    }
}

void vqLiveItemView::showTimeText() {
    std::string text;
    FormatLiveTimeSpan(&text, m_pRecord->beginT, m_pRecord->endT);
    SetText(Child(m_pCover, "Panel_time"), "Label_25", text.c_str());
}

// Called by layoutCard and again by onEnter, so it must give the same layout when repeated; the
// state label's right edge is therefore worked out from its current place each time.
void vqLiveItemView::fillSeriesPanel() {
    const SubLiveInfo& sub = m_pRecord->subCurrent;
    SetText(m_pSeries, "Label_14", sub.name.c_str());
    if (auto* state = dynamic_cast<CLCText*>(Child(m_pSeries, "Label_19"))) {
        // Keeps the right edge fixed while the text changes width. At x 100, width 40 and anchor
        // 0.5 the edge is 120; a new width of 60 moves x to 90, and the edge is still 120.
        const float right =
            state->getPositionX() + state->getContentSize().width * (1 - state->getAnchorPoint().x);
        // Only states 1 and 2 have a text. For others the label is hidden with its old text and
        // position, which keeps the edge right for a later call.
        const char* key = sub.liveState == 1   ? "@livevideo_nostart"
                          : sub.liveState == 2 ? "@livevideo_enter"
                                               : nullptr;
        state->setVisible(key != nullptr);
        if (key) {
            state->SetText(GetRscString(key));
            state->setPositionX(right - state->getContentSize().width * (1 - state->getAnchorPoint().x));
        }
    }
    Show(m_pSeries, "Panel_distance", false);
    CLCBase* time = Child(m_pSeries, "Panel_courses_time");
    if (time)
        time->setVisible(true);
    std::string text;
    FormatLiveTime(&text, sub.beginT, sub.endT);
    SetText(time, "Label_18", text.c_str());
}

// Runs each time the card enters a running scene, unlike the layout. With a series panel only that
// panel is refreshed, not the time on the cover.
void vqLiveItemView::onEnter() {
    CTouchLayerColor::onEnter();
    if (m_pSeries)
        fillSeriesPanel();
    else if (m_pCover)
        showTimeText();
}

// Virtual and reached through initWithItem after construction, so a subclass's override takes
// effect.
void vqLiveItemView::setupOpenLiveButton(CLCBase* coverPanel) {
    CLCBase* button = Child(coverPanel, "Button_opnlive");
    if (!button)
        return;
    const vqLiveItemInfo& r = *m_pRecord;
    const bool supervising = vqLiveVisitFlags::IsSupervising();
    // A supervisor loses the button only when patrol permission is held as well; one without it is
    // judged like any other user. The click handler is connected even while the button is hidden.
    const bool shown = !r.isEnded() && r.canEnterRoom() && r.isHostSide() && !r.isDraft &&
                       !(supervising && vqLiveVisitFlags::HasPatrolPermission());
    button->setVisible(shown);
    if (auto* start = dynamic_cast<CLCButton*>(button))
        start->event.SetHandler(this, event_selector(vqLiveItemView::onOpenLiveClicked), nullptr);
}

bool vqLiveItemView::onOpenLiveClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqLiveBroadcastStart::Start(m_pList, m_pRecord);
    return true;
}

void vqLiveItemView::onFrameTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        refreshAndOpen(false);
}

void vqLiveItemView::onSeriesTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        refreshAndOpen(true);
}

// A draft, or a card without a hub, skips the request and opens from the data it has. Otherwise
// the flag travels as the request's user data, 1 or 0, and onLiveInfoReply reads it back as
// non-null or null.
void vqLiveItemView::refreshAndOpen(bool direct) {
    if (m_pRecord->isDraft || !m_pList || !m_pList->hub()) {
        openLesson(true);
        return;
    }
    m_pList->hub()->requestLiveInfo(m_pRecord, this, httpresponse_selector(vqLiveItemView::onLiveInfoReply),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(direct ? 1 : 0)));
}

// Opens only after the reply was parsed successfully; on failure the tap leads to no screen from
// here.
void vqLiveItemView::onLiveInfoReply(int status, vqHttpResponse* response, void* userData) {
    if (m_pList && m_pList->hub() && m_pList->hub()->parseLiveInfo(m_pRecord, status, response))
        openLesson(userData != nullptr);
}

// The tests run from general to special: draft, not open, single lesson, then series. Each one
// returns, so the series part may rely on a lesson that is no draft and is on air or open.
void vqLiveItemView::openLesson(bool direct) {
    vqLiveData* hub = m_pList ? m_pList->hub() : nullptr;
    vqLiveItemInfo& r = *m_pRecord;
    if (r.isDraft) {
        PushLiveScreen(vqLiveScreen::Detail, hub, m_pRecord, 1);
        return;
    }
    const bool supervising = vqLiveVisitFlags::IsSupervising();
    if (!OnAirOrOpen(r)) {
        PushLiveScreen(vqLiveScreen::Detail, hub, m_pRecord, 0);
        return;
    }
    if (r.liveType != vqLiveItemInfo::kSeries) {
        // Any one reason is enough for the room: a meeting, a price of 0, a purchase or
        // supervision. A lesson priced 20 and not bought goes to the detail screen for an ordinary
        // user.
        const bool room =
            r.liveType == vqLiveItemInfo::kMeeting || r.livePrice == 0 || r.isBuy || supervising;
        PushLiveScreen(room ? vqLiveScreen::Room : vqLiveScreen::Detail, hub, m_pRecord, 0);
        return;
    }
    SubLiveInfo* cur = r.findCurrentSub();
    // Buying either the whole series or just this part settles payment. With a part price of 20
    // and neither bought, only a supervisor gets past this test.
    const bool unpaid = cur && !r.isBuy && !cur->isBuy && cur->livePrice > 0 && !supervising;
    // The same rule as OnAirOrOpen, applied to the part: an open series is not enough if its
    // current part is neither enterable nor on air.
    const bool subOnAir =
        cur && ((r.canEnterSubRoom(*cur) && !cur->isEnded()) || cur->liveState == 2 || cur->liveState == 4);
    if (!cur || unpaid || !subOnAir) {
        PushLiveScreen(vqLiveScreen::Detail, hub, m_pRecord, 0);
        return;
    }
    if (direct) {
        PushLiveScreen(vqLiveScreen::Room, hub, m_pRecord, 0);
        return;
    }
    // Reached from a tap on the frame, where direct is false; a tap on the series panel has
    // already gone to the room. The answer arrives later in onSeriesAnswer.
    GetDialogServices().ShowMessageBoxFor("@living_need_confirm_enter",
                                          {{"@btntxt_ok", kAnswerRoom},
                                           {"@btntxt_DescBtn", kAnswerDetail},
                                           {"@btntxt_back", vqAnswers::kCancel}},
                                          this, msgbox_selector(vqLiveItemView::onSeriesAnswer));
}

// Looks the hub up again, since the answer comes after openLesson has returned. The back button
// matches neither code and leaves the list as it is.
void vqLiveItemView::onSeriesAnswer(int, int buttonId, void*, void*) {
    vqLiveData* hub = m_pList ? m_pList->hub() : nullptr;
    if (buttonId == kAnswerRoom)
        PushLiveScreen(vqLiveScreen::Room, hub, m_pRecord, 0);
    else if (buttonId == kAnswerDetail)
        PushLiveScreen(vqLiveScreen::Detail, hub, m_pRecord, 0);
}

// True means the change is refused and the user has been told, so callers just return. Drafts pass
// whatever their state number says.
bool vqLiveItemView::refusesChangeOnAir(const char* message) const {
    if (m_pRecord->isDraft || (m_pRecord->liveState != 2 && m_pRecord->liveState != 4))
        return false;
    GetDialogServices().ShowMsgBox(message, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    return true;
}

bool vqLiveItemView::onEditClicked(int id, void*, void*, void*) {
    // The event test must stay first: the short circuit keeps other button events from raising the
    // refusal message.
    if (id != vqEvents::kClicked || refusesChangeOnAir("@msg_livevideo_cantedit_v2"))
        return true;
    vqLiveData* hub = m_pList ? m_pList->hub() : nullptr;
    if (!hub)
        return true;
    // The editing screen receives the hub's copy, so the card's own record is not what it is
    // handed. There is one working record, and the next edit overwrites it.
    hub->workingRecord = *m_pRecord;
    PushLiveScreen(vqLiveScreen::NewLesson, hub, &hub->workingRecord, 0);
    return true;
}

bool vqLiveItemView::onDeleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || refusesChangeOnAir("@msg_livevideo_cantdelete"))
        return true;
    GetDialogServices().ShowMsgBox("@msg_livevideo_isdelete", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqLiveItemView::onDeleteConfirmed));
    return true;
}

// Deletion has two paths: a draft is removed through the hub at once, while a published lesson
// leaves the lists only after the server's reply.
void vqLiveItemView::onDeleteConfirmed(int, int buttonId, void*, void*) {
    vqLiveData* hub = m_pList ? m_pList->hub() : nullptr;
    if (buttonId != vqAnswers::kOk || !hub)
        return;
    if (!m_pRecord->isDraft) {
        hub->requestDeleteLive(m_pRecord, this, httpresponse_selector(vqLiveItemView::onDeleteReply));
        return;
    }
    // Copied because the removal may release this card and, with it, the record that holds the
    // original string.
    const std::string id = m_pRecord->id;
    if (!hub->removeDraft(id))
        GetDialogServices().ShowMsgBox("@msg_livevideo_draft_save_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    vqLiveItemListView::RemoveLessonEverywhere(id);
}

void vqLiveItemView::onDeleteReply(int status, vqHttpResponse* response, void*) {
    vqLiveData* hub = m_pList ? m_pList->hub() : nullptr;
    // A lost hub is reported like a refused deletion, and the lesson stays in the lists.
    if (!hub || !hub->parseResultFlag(status, response)) {
        GetDialogServices().ShowMsgBox("@msg_livevideo_delete_failed", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    GetDialogServices().ShowMsgBox("@msg_livevideo_delete_success", nullptr, kMsgBoxOk, nullptr, nullptr);
    retain();  // the removal below lets this card go
    // The id is passed straight from the record, which the card still holds; the extra reference
    // on the card therefore keeps the string alive during the call.
    vqLiveItemListView::RemoveLessonEverywhere(m_pRecord->id);
    // May destroy the card, so no member can be used after it.
    release();
}

}  // namespace vqLiveVideoV2
