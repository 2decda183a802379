/*
 * Runs the editor for a lesson's basic data: it fills the rows of a shared layout from the record
 * and writes them back on completion. init takes over the rows that fit the lesson type and drops
 * the others, so a control that is not offered stays null. readForm turns the controls into a
 * plain form and passes those nulls on as "has" flags. ApplyLiveBaseForm then checks the form
 * against the record, and the screen closes only if it is accepted. The replay and recording
 * switches show or hide their rows, and a picked video fills in address and duration.
 */
#include "features/live/vqLiveEditBaseScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCLayer.h"
#include "app/public/vqAppSettings.h"
#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "features/live/vqLiveBaseForm.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveVisitFlags.h"
#include "features/live/vqLiveSceneHolding.h"
#include "features/live/vqLivePriceInput.h"
#include "features/live/vqLiveScope.h"
#include "features/live/vqLiveTimeRows.h"
#include "ui/common/FlashNodeFrame.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <utility>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kMeeting = 2;
constexpr int kSeries = 4;
// The largest prices named in the hints, for a whole course or series and for one lesson of a
// series. In this editor they go into the hint text only.
constexpr int kWholeLimit = 10000;
constexpr int kOneLimit = 500;
constexpr int kTeacherNameLength = 8;
// Rows of the shared layout that other editors use, or that this editor does not offer yet.
constexpr const char* kOtherRows[] = {"Panel_live_free", "Panel_other_host", "Panel_host_assistant",
                                      "Panel_read", "Panel_live_back"};

// Does nothing if the row, the child or a text control of that name is missing.
void SetLabel(CLCBase* row, const char* name, const char* key) {
    if (auto* label = dynamic_cast<CLCText*>(row ? row->FindByName(name) : nullptr))
        label->SetText(GetRscString(key));
}

// A negative price means none is set and gives an empty text, so the field shows its hint; 0 is
// shown as a price.
std::string PriceText(int32_t hundredths) {
    std::string text;
    if (hundredths >= 0)
        FormatLivePrice(&text, hundredths);
    return text;
}

}  // namespace

vqLiveEditBaseScene::vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item)
    : vqLiveEditBaseOver(hub, item) {}

// Gives null without a hub or a record, since the screen works on both throughout.
CCScene* vqLiveEditBaseScene::scene(vqLiveData* hub, vqLiveItemInfo* item) {
    return (!hub || !item) ? nullptr : HoldLiveScreen<vqLiveEditBaseScene>(hub, item);
}

// A draft is not locked, whatever its state says. For other lessons the start can no longer be
// changed once the state is above 1.
bool vqLiveEditBaseScene::locked() const {
    return m_pItem->liveState > 1 && !m_pItem->isDraft;
}

bool vqLiveEditBaseScene::isMeeting() const {
    return m_pItem->liveType == kMeeting;
}

// Each step takes its rows out of the layout and adds them to m_rows. Without a name field the
// screen counts as not made.
bool vqLiveEditBaseScene::init() {
    if (!initFrame(kLayout, "ListView_71"))
        return false;
    m_pNameEdit = adoptCoverAndName(m_pItem->img, "Panel_course", "Panel_course", m_pItem->name, true);
    initPrices();
    initTime();
    initTeacher();
    adoptChoices(m_pItem->scope, m_pItem->grade, m_pItem->subject);
    initReplay();
    adoptRoles(m_pItem->recRole);
    // Has to come before the loop below, because it clones Panel_live_free and Panel_other_host,
    // which the loop drops.
    initRecording();
    for (const char* name : kOtherRows)
        dropRow(name);
    initRowTouches();
    addRowTouch(m_pRecordPick);
    refreshList();
    return m_pNameEdit != nullptr;
}

// Takes over a price row and fills its field; null when the row has no field. The limit appears in
// the hint, and the lock flag goes on to editOf.
CLCEdit* vqLiveEditBaseScene::adoptPrice(const char* name, int32_t value, int limit, bool lock) {
    CLCEdit* edit = editOf(adopt(name), lock);
    if (!edit)
        return nullptr;
    std::string hint;
    edit->SetHint(FormatMsgString(&hint, GetMsgString("@msg_livevideo_price_holder"), limit));
    edit->SetPlainText(PriceText(value));
    filterPrices(edit);
    return edit;
}

// A series has a price per lesson and one for the whole, a course has a single price and a meeting
// has none.
void vqLiveEditBaseScene::initPrices() {
    const char* dropped[] = {"Panel_live_fare", "Panel_price", "Panel_entirety"};
    if (m_pItem->liveType == kSeries) {
        m_pPriceOneEdit = adoptPrice("Panel_price", m_pItem->livePriceOne, kOneLimit, true);
        m_pPriceEdit = adoptPrice("Panel_entirety", m_pItem->livePrice, kWholeLimit, true);
    } else if (m_pItem->liveType != kMeeting) {
        m_pPriceEdit = adoptPrice("Panel_live_fare", m_pItem->livePrice, kWholeLimit, true);
    }
    // The list also names the rows just adopted, so this counts on adopt having taken them out of
    // dropRow's reach.
    for (const char* name : dropped)
        dropRow(name);
}

void vqLiveEditBaseScene::initTime() {
    // A series has no time of its own. m_pTimeRange stays null, and readForm then reports the form
    // as not timed.
    if (m_pItem->liveType == kSeries) {
        dropRow("Panel_live_time");
        dropRow("Panel_live_end_tame");
        return;
    }
    // The start control is a row of its own in the caption's place.
    m_pTimeRange = vqLiveTimeRows::makeStart(list(), "Panel_live_time", m_pItem->beginT, !locked());
    if (m_pTimeRange)
        m_rows.push_back({m_pTimeRange, true});
    vqLiveTimeRows::makeDuration(adopt("Panel_live_end_tame"), m_pItem->beginT, m_pItem->endT, &m_pHoursEdit,
                                 &m_pMinutesEdit);
}

void vqLiveEditBaseScene::initTeacher() {
    // Without the name field a meeting's form has no teacher, and onCompleteClicked remembers
    // none.
    if (isMeeting()) {
        for (const char* name : {"Panel_teacher_name", "Panel_teacher_tx", "Panel_71"})
            dropRow(name);
        return;
    }
    m_pTeacherNameEdit =
        adoptTeacherName("Panel_teacher_name", m_pItem->teacherName, kTeacherNameLength, true);
    adoptTeacherPicture("Panel_teacher_tx", m_pItem->headImg);
}

void vqLiveEditBaseScene::initReplay() {
    CLCBase* row = adopt("Panel_back");
    m_pReplaySwitch = dynamic_cast<CLCCheckButton*>(row ? row->FindByName("CheckBox_36") : nullptr);
    // An offered replay stays offered when another field is changed; without a stored price the offer
    // starts off, except in the parent program, which opens the offer as the lesson holds it.
    const bool priced = m_pItem->reviewPrice >= 0 || m_pItem->reviewPriceOne >= 0;
    // A price of 0 counts as stored. With both prices at -1 the switch starts off even though the
    // record offers a replay, unless this is the parent program.
    const bool offered = m_pItem->isReview && (priced || vqEdition::IsParent());
    if (m_pReplaySwitch) {
        // onReplaySwitchClicked changes the tick itself, so the control must not do it as well.
        m_pReplaySwitch->manualCheck = true;
        m_pReplaySwitch->SetChecked(offered);
        m_pReplaySwitch->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onReplaySwitchClicked),
                                          nullptr);
    }
    // m_rows.back() has to be the row that adoptPrice has just added, so nothing else may be
    // appended in between. The row is also noted in m_replayRows, which the switch goes through
    // later.
    auto replayRow = [&](const char* name, int32_t value, int limit) {
        CLCEdit* edit = adoptPrice(name, value, limit, false);
        m_rows.back().shown = offered;
        m_replayRows.push_back(m_rows.back().control);
        return edit;
    };
    const char* dropped[] = {"Panel_back_fare", "Panel_back_price", "Panel_whole"};
    if (m_pItem->liveType == kSeries) {
        m_pReplayPriceOneEdit = replayRow("Panel_back_price", m_pItem->reviewPriceOne, kOneLimit);
        m_pReplayPriceEdit = replayRow("Panel_whole", m_pItem->reviewPrice, kWholeLimit);
    } else if (m_pItem->liveType != kMeeting) {
        m_pReplayPriceEdit = replayRow("Panel_back_fare", m_pItem->reviewPrice, kWholeLimit);
    }
    for (const char* name : dropped)
        dropRow(name);
}

// Copies the controls into the form without judging them. The "has" flags follow from whether a
// control exists, which lets the check tell a field that is not offered from one left empty.
void vqLiveEditBaseScene::readForm(vqLiveBaseForm* form) const {
    form->name = TextOf(m_pNameEdit);
    form->hasPrice = m_pPriceEdit != nullptr;
    form->price = TextOf(m_pPriceEdit);
    form->hasPriceOne = m_pPriceOneEdit != nullptr;
    form->priceOne = TextOf(m_pPriceOneEdit);
    form->hasTeacher = m_pTeacherNameEdit != nullptr;
    form->teacherName = TextOf(m_pTeacherNameEdit);
    form->roles = tickedRoles();
    form->review = m_pReplaySwitch && m_pReplaySwitch->checked;
    form->hasReviewPrice = m_pReplayPriceEdit != nullptr;
    form->reviewPrice = TextOf(m_pReplayPriceEdit);
    form->hasReviewPriceOne = m_pReplayPriceOneEdit != nullptr;
    form->reviewPriceOne = TextOf(m_pReplayPriceOneEdit);
    form->timed = m_pTimeRange != nullptr;
    // 0 stands for no start control; `timed` tells the two cases apart.
    form->begin = m_pTimeRange ? m_pTimeRange->begin : 0;
    form->hours = TextOf(m_pHoursEdit);
    form->minutes = TextOf(m_pMinutesEdit);
    form->hasCover = coverImage() != nullptr;
    form->cover = coverAddress();
    form->teacherImage = teacherAddress();
    form->scope = WriteLiveScope(scope());
    form->grades = grades();
    form->subject = subjectKey();
    form->hasRecording = m_pRecordSwitch != nullptr;
    form->recorded = m_pRecordSwitch && m_pRecordSwitch->checked;
    form->recordingUrl = TextOf(m_pRecordAddressEdit);
    // A typed address replaces a picked video.
    if (!m_pickedVideo.empty() && form->recordingUrl == m_pickedVideo)
        form->recordingFile = m_pickedVideoFile;
}

// Reads the form and lets ApplyLiveBaseForm decide. On a wrong start the time row flashes, on
// another error a message appears, and in both cases the screen stays open with what was typed.
bool vqLiveEditBaseScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    vqLiveBaseForm form;
    readForm(&form);
    const vqLiveBaseCheck check = ApplyLiveBaseForm(form, m_pItem);
    if (check.result == vqLiveBaseCheck::kFlashStart)
        flashStart();
    else if (check.result == vqLiveBaseCheck::kMessage)
        GetDialogServices().ShowMsgBox(check.message.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
    else {
        // Taken from the record after the form was applied, so the accepted values are remembered,
        // not the raw text.
        if (m_pTeacherNameEdit)
            RememberTeacher(m_pItem->teacherName, m_pItem->headImg);
        CCDirector::sharedDirector()->popScene();
    }
    return true;
}

void vqLiveEditBaseScene::flashStart() {
    FlashNodeFrame(m_pTimeRange);
}

// Turns the offer on or off and shows or hides the price rows with it. The prices typed are not
// cleared here, and readForm still reads them while their rows are hidden.
bool vqLiveEditBaseScene::onReplaySwitchClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pReplaySwitch)
        return false;
    m_pReplaySwitch->SetChecked(!m_pReplaySwitch->checked);
    for (CLCBase* replay : m_replayRows)
        showRow(replay, m_pReplaySwitch->checked);
    refreshList();
    return true;
}

// A supervisor may have a course or meeting play a recording instead of a live stream: a switch made from
// the free-replay row and an address row made from the other-host row.
void vqLiveEditBaseScene::initRecording() {
    // When this returns early, m_pRecordSwitch stays null and the form says that it has no
    // recording part, which is different from a switch that is off.
    if (!vqLiveVisitFlags::IsSupervising() || vqLiveVisitFlags::HasPatrolPermission() ||
        m_pItem->liveType == kSeries)
        return;
    CLCBase* switchRow = CLCBase::Clone(CLCBase::AsControl(list()->FindByName("Panel_live_free")));
    if (!switchRow)
        return;
    // The scene holds the clone itself, because nothing in this method puts it into the list.
    switchRow->retain();
    m_rows.push_back({switchRow, true});
    SetLabel(switchRow, "Label_11", "@livevideo_newitem_record");
    m_pRecordSwitch = dynamic_cast<CLCCheckButton*>(switchRow->FindByName("CheckBox_36"));
    if (m_pRecordSwitch) {
        // As with the replay switch, the click handler sets the tick.
        m_pRecordSwitch->manualCheck = true;
        m_pRecordSwitch->SetChecked(m_pItem->isRec);
        m_pRecordSwitch->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onRecordSwitchClicked),
                                          nullptr);
    }
    m_pRecordAddressRow = CLCBase::Clone(CLCBase::AsControl(list()->FindByName("Panel_other_host")));
    if (!m_pRecordAddressRow)
        return;
    m_pRecordAddressRow->retain();
    m_rows.push_back({m_pRecordAddressRow, m_pItem->isRec && !m_pItem->recUrl.empty()});
    SetLabel(m_pRecordAddressRow, "Label_11", "@livevideo_newitem_record_addr");
    m_pRecordAddressEdit = dynamic_cast<CLCEdit*>(m_pRecordAddressRow->FindByName("TextField_13"));
    if (m_pRecordAddressEdit) {
        m_pRecordAddressEdit->SetHint(GetRscString("@livevideo_newitem_record_addr_holder"));
        // An address stored in a lesson that is not marked as recorded is not shown.
        m_pRecordAddressEdit->SetPlainText(m_pItem->isRec ? m_pItem->recUrl : "");
    }
    // The row's arrow picks a video of this computer instead of a typed address.
    m_pRecordPick = m_pRecordAddressRow->FindByName("Image_14");
    if (m_pRecordPick)
        m_pRecordPick->setVisible(true);
    // Restores the pair that readForm compares. Without it, completing the form untouched would
    // lose the link between the address and the local file.
    if (m_pItem->isRec && !m_pItem->recLocal.empty()) {
        m_pickedVideo = m_pItem->recUrl;
        m_pickedVideoFile = m_pItem->recLocal;
    }
}

void vqLiveEditBaseScene::onOwnRowTapped(CLCBase* row) {
    // m_pRecordPick is null when there is no recording row, so the check on row keeps a null tap
    // from matching it and opening the picker.
    if (row && row == m_pRecordPick)
        OnPickLocalVideoClicked(nullptr, ui::TOUCH_EVENT_ENDED);
}

// Shows the picked video in a row of its own. An empty path, or a screen without the address row,
// changes nothing.
void vqLiveEditBaseScene::OnReturnVideoFile(const char* path) {
    if (!path || !*path || !m_pRecordAddressRow)
        return;
    // The player and its row are made at the first pick and used again for later ones, so m_rows
    // gets the row once.
    if (!m_pVideo) {
        const float width = getContentSize().width;
        m_pVideo = CLCVideo::create();
        m_pVideo->retain();
        m_pVideo->contentOrigin = vqContentOrigin::Own;
        m_pVideo->layoutWidth = width;
        // A screen 750 wide allows a height of up to 600.
        m_pVideo->maxHeight = width * 0.8f;
        m_pVideo->editable = false;
        m_pVideo->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onVideoEvent), nullptr);
        m_rows.push_back({m_pVideo, true});
    }
    m_pVideo->InsertVideo(path);
    m_pVideo->BuildContent();
    refreshList();
}

// Once the picked video opens, its length is the lesson's and its resource name the address; the file
// goes up when the lesson is published, so no path of this computer is ever sent.
bool vqLiveEditBaseScene::onVideoEvent(int id, void*, void*, void*) {
    // Until the video has a resource name there is nothing to put into the address field.
    if (id != CLCVideo::kEventFirstFrame || !m_pVideo || m_pVideo->rsc.empty())
        return false;
    // The same text goes into the member and into the field, which is what makes the comparison in
    // readForm succeed.
    m_pickedVideo = m_pVideo->rsc;
    m_pickedVideoFile = m_pVideo->url;
    if (m_pRecordAddressEdit)
        m_pRecordAddressEdit->SetPlainText(m_pickedVideo);
    const int seconds = static_cast<int>(m_pVideo->duration);
    for (auto [edit, value] :
         {std::pair{m_pHoursEdit, seconds / 3600}, std::pair{m_pMinutesEdit, seconds % 3600 / 60 + 1}}) {
        if (!edit)
            continue;
        edit->SetPlainText(std::to_string(value));
        // The length now comes from the video, so it can no longer be typed.
        edit->inputEnabled = false;
    }
    return false;
}

bool vqLiveEditBaseScene::onRecordSwitchClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pRecordSwitch)
        return false;
    m_pRecordSwitch->SetChecked(!m_pRecordSwitch->checked);
    // Switching on starts with an empty address. A video picked earlier then no longer matches the
    // field, and readForm does not pass its file on.
    if (m_pRecordSwitch->checked && m_pRecordAddressEdit)
        m_pRecordAddressEdit->SetPlainText("");
    // Address row and video row follow the switch together, and refreshList then brings the list
    // up to date.
    showRow(m_pRecordAddressRow, m_pRecordSwitch->checked);
    showRow(m_pVideo, m_pRecordSwitch->checked);
    refreshList();
    return true;
}

}  // namespace vqLiveVideoV2
