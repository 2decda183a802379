/*
 * Edits one sub-lesson on a private copy, m_sub, taken from the target when the screen is built.
 * init pulls the rows it needs out of a shared layout into m_rows, and refreshList puts them back
 * in that order, leaving out the address row while recording is off. On completion the fields are
 * checked, gathered into m_sub and copied to the target in one step. The series list is then told
 * through a scheduled call to sort and redraw. Leaving any other way drops the copy.
 */
#include "features/live/vqLiveEditSerieScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveEditSeriesListScene.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveSceneHolding.h"
#include "features/live/vqLiveSeriesRules.h"
#include "features/live/vqLiveTimeRows.h"
#include "ui/common/FlashNodeFrame.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kNameLength = 30;
// The rows of the shared layout a sub-lesson has no use for.
constexpr const char* kUnusedRows[] = {"Panel_70",         "Panel_cover",      "Panel_live_fare",
                                       "Panel_price",      "Panel_entirety",   "Panel_teacher_name",
                                       "Panel_teacher_tx", "Panel_71",         "Panel_live_scope",
                                       "Panel_age",        "Panel_subject",    "Panel_back",
                                       "Panel_back_fare",  "Panel_back_price", "Panel_whole",
                                       "Panel_target",     "Panel_other_host", "Panel_host_assistant",
                                       "Panel_read"};
// Limits in seconds, 300 and 28800; a duration equal to either one is accepted.
constexpr int64_t kMinDuration = 5 * 60;
constexpr int64_t kMaxDuration = 8 * 3600;

void SetCaption(CLCBase* row, const char* key) {
    if (auto* caption = dynamic_cast<CLCText*>(row ? row->FindByName("Label_11") : nullptr))
        caption->SetText(GetRscString(key));
}

CLCCheckButton* BoxOf(CLCBase* row) {
    return dynamic_cast<CLCCheckButton*>(row ? row->FindByName("CheckBox_36") : nullptr);
}

void ShowMessage(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

// Reads *target straight away, so target must not be null; scene() checks this before building the
// screen.
vqLiveEditSerieScene::vqLiveEditSerieScene(vqLiveEditSeriesListScene* list, SubLiveInfo* target)
    : m_pSeries(list), m_pTarget(target), m_sub(*target) {}

// Gives back one reference per row, so whatever is pushed to m_rows has to bring its own.
vqLiveEditSerieScene::~vqLiveEditSerieScene() {
    for (CLCBase* row : m_rows)
        row->release();
}

CCScene* vqLiveEditSerieScene::scene(vqLiveEditSeriesListScene* list, SubLiveInfo* target) {
    return (!list || !target) ? nullptr : HoldLiveScreen<vqLiveEditSerieScene>(list, target);
}

// Times and title change only before the series and this sub-lesson started.
bool vqLiveEditSerieScene::canChangeTimes() const {
    const vqLiveItemInfo& item = m_pSeries->item();
    return (item.liveState < 2 || item.isDraft) && m_sub.liveState <= 1;
}

bool vqLiveEditSerieScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_71"));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditSerieScene::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditSerieScene::onCompleteClicked), nullptr);
    // Both clones have to be made before initTitle and initCharges, which take the original rows
    // out of the list; afterwards FindByName would no longer find them there.
    CLCBase* addressRow = CLCBase::Clone(m_pList->FindByName("Panel_course"));
    CLCBase* checkRow = CLCBase::Clone(m_pList->FindByName("Panel_live_free"));
    initTitle(m_pList);
    initTime(m_pList);
    initCharges(m_pList);
    initRecord(checkRow, addressRow);
    for (const char* name : kUnusedRows)
        if (CLCBase* row = CLCBase::TakeOut(m_pList->FindByName(name)))
            row->release();
    refreshList();
    // onCompleteClicked uses these two without a null check, so a layout lacking either must fail
    // here. The other controls are optional and tested where they are used.
    return m_pTitleEdit && m_pTimeRange;
}

// Moves a row from the layout into m_rows, together with the reference that TakeOut hands over.
// The order of the calls becomes the order on screen. A name the layout lacks gives null, which
// callers have to accept.
CLCBase* vqLiveEditSerieScene::take(CLCListView* list, const char* name) {
    CLCBase* row = CLCBase::TakeOut(list->FindByName(name));
    if (row)
        m_rows.push_back(row);
    return row;
}

void vqLiveEditSerieScene::initTitle(CLCListView* list) {
    CLCBase* row = take(list, "Panel_course");
    SetCaption(row, "@livevideo_new_nametitle_course");
    m_pTitleEdit = dynamic_cast<CLCEdit*>(row ? row->FindByName("TextField_13") : nullptr);
    // The row is typed into here and opens no further screen, so its arrow image goes.
    if (CLCBase* arrow = row ? row->FindByName("Image_14") : nullptr)
        arrow->removeFromParent();
    if (!m_pTitleEdit)
        return;
    m_pTitleEdit->SetHint(GetRscString("@livevideo_new_name_course"));
    m_pTitleEdit->SetMaxLength(kNameLength);
    m_pTitleEdit->SetPlainText(m_sub.name);
    m_pTitleEdit->inputEnabled = canChangeTimes();
}

void vqLiveEditSerieScene::initTime(CLCListView* list) {
    // The start row does not pass through take, so it is added by hand, between the title and the
    // duration.
    m_pTimeRange = vqLiveTimeRows::makeStart(list, "Panel_live_time", m_sub.beginT, canChangeTimes());
    if (m_pTimeRange)
        m_rows.push_back(m_pTimeRange);
    vqLiveTimeRows::makeDuration(take(list, "Panel_live_end_tame"), m_sub.beginT, m_sub.endT, &m_pHoursEdit,
                                 &m_pMinutesEdit);
    // The duration is locked along with the start, since the end is computed from both when the
    // screen is completed.
    for (CLCEdit* edit : {m_pHoursEdit, m_pMinutesEdit})
        if (edit)
            edit->inputEnabled = canChangeTimes();
}

void vqLiveEditSerieScene::initCharges(CLCListView* list) {
    CLCBase* live = take(list, "Panel_live_free");
    SetCaption(live, "@livevideo_editsub_free_live");
    m_pFreeLive = BoxOf(live);
    CLCBase* replay = take(list, "Panel_live_back");
    SetCaption(replay, "@livevideo_editsub_free_replay");
    m_pFreeReplay = BoxOf(replay);
    // A price of 0 means free and ticks the box. Saving writes back just 0 or 1: the field serves
    // as a charge flag, and the amount comes from the series.
    if (m_pFreeLive)
        m_pFreeLive->SetChecked(m_sub.livePrice == 0);
    if (m_pFreeReplay)
        m_pFreeReplay->SetChecked(m_sub.reviewPrice == 0);
    const vqLiveItemInfo& item = m_pSeries->item();
    // While a started series is still running the live charge is frozen; it opens again once the
    // series has ended. The replay box is not restricted here.
    if (m_pFreeLive && !(item.liveState < 2 || item.isDraft) && !item.isEnded())
        m_pFreeLive->setTouchEnabled(false);
}

// Takes the two clones made in init. They are retained by hand because, unlike the rows from take,
// they bring no reference for the destructor to release.
void vqLiveEditSerieScene::initRecord(CLCBase* checkRow, CLCBase* addressRow) {
    if (checkRow) {
        checkRow->retain();
        m_rows.push_back(checkRow);
        SetCaption(checkRow, "@livevideo_newitem_record");
        m_pRecordBox = BoxOf(checkRow);
    }
    if (m_pRecordBox) {
        // onRecordToggled flips the box itself, so that the address row can be shown or hidden in
        // the same step.
        m_pRecordBox->manualCheck = true;
        m_pRecordBox->SetChecked(m_sub.isRec);
        // With the times locked no handler is attached, and a click no longer reaches
        // onRecordToggled.
        if (canChangeTimes())
            m_pRecordBox->event.SetHandler(this, event_selector(vqLiveEditSerieScene::onRecordToggled),
                                           nullptr);
    }
    if (!addressRow)
        return;
    addressRow->retain();
    m_rows.push_back(addressRow);
    m_pAddressRow = addressRow;
    SetCaption(addressRow, "@livevideo_newitem_record_addr");
    if (CLCBase* arrow = addressRow->FindByName("Image_14"))
        arrow->removeFromParent();
    m_pAddressEdit = dynamic_cast<CLCEdit*>(addressRow->FindByName("TextField_13"));
    if (m_pAddressEdit) {
        m_pAddressEdit->SetHint(GetRscString("@livevideo_newitem_record_addr_holder"));
        m_pAddressEdit->SetPlainText(m_sub.isRec ? m_sub.recUrl : "");
    }
}

// Rebuilds the visible list from m_rows. The rows outlive RemoveAllCells because m_rows holds
// references to them. Order numbers are given only to rows that are shown: with all seven rows
// present they run from 0 to 6, and without the address from 0 to 5.
void vqLiveEditSerieScene::refreshList() {
    m_pList->listView->RemoveAllCells();
    int order = 0;
    const bool recorded = m_pRecordBox && m_pRecordBox->checked;
    for (CLCBase* row : m_rows) {
        if (row == m_pAddressRow && !recorded)
            continue;
        row->SetLayoutOrder(order++, 0, 0);
        m_pList->AddItem(row, -1);
    }
    m_pList->Relayout(0);
}

bool vqLiveEditSerieScene::onRecordToggled(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pRecordBox)
        return false;
    m_pRecordBox->SetChecked(!m_pRecordBox->checked);
    // Ticking starts with an empty address. Unticking leaves the text in the hidden field, where
    // saving ignores it.
    if (m_pRecordBox->checked && m_pAddressEdit)
        m_pAddressEdit->SetPlainText("");
    refreshList();
    return true;
}

// Checks the title, start, length and overlap in that order and stops at the first failure, with
// the screen still open and the target untouched. A refusal still returns true, as the click has
// been dealt with.
bool vqLiveEditSerieScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const char* title = m_pTitleEdit->GetText();
    const std::string name = TrimmedLiveText(title ? title : "");
    if (name.empty()) {
        FlashNodeFrame(m_pTitleEdit);
        return true;
    }
    const int64_t begin = m_pTimeRange->begin;
    // Hours and minutes are added to the start in seconds: 1 and 30 give begin + 5400. A missing
    // field counts as 0.
    const int64_t end = begin + std::atoll(m_pHoursEdit ? m_pHoursEdit->GetText() : "0") * 3600 +
                        std::atoll(m_pMinutesEdit ? m_pMinutesEdit->GetText() : "0") * 60;
    if (begin <= 0) {
        FlashNodeFrame(m_pTimeRange);
        return true;
    }
    // 8 hours 1 minute is 28860 seconds and is refused, as are 4 minutes, or 240 seconds. Both
    // cases show the same message.
    if (end > begin + kMaxDuration || end < begin + kMinDuration) {
        ShowMessage(GetMsgString("@msg_livevideo_too_long_time"));
        return true;
    }
    // Once the series has ended, overlapping times no longer block saving.
    if (!m_pSeries->item().isEnded())
        if (const SubLiveInfo* other = FindOverlappingSubLesson(m_pSeries->subs(), m_pTarget, begin, end)) {
            std::string text;
            ShowMessage(
                FormatMsgString(&text, GetMsgString("@msg_livevideo_confilct_with"), other->name.c_str()));
            return true;
        }
    // From here on nothing can refuse. m_sub began as a copy of the target, so fields this screen
    // does not edit go back with the values they had.
    m_sub.name = name;
    m_sub.beginT = begin;
    m_sub.endT = end;
    const std::string address = m_pAddressEdit && m_pAddressEdit->GetText() ? m_pAddressEdit->GetText() : "";
    // A ticked box without an address is saved as not recorded, so isRec is never stored here with
    // an empty recUrl.
    m_sub.isRec = m_pRecordBox && m_pRecordBox->checked && !address.empty();
    m_sub.recUrl = m_sub.isRec ? address : std::string();
    m_sub.livePrice = m_pFreeLive && m_pFreeLive->checked ? 0 : 1;
    m_sub.reviewPrice = m_pFreeReplay && m_pFreeReplay->checked ? 0 : 1;
    *m_pTarget = m_sub;
    // The list screen is paused while this one covers it, so the call runs after popScene has
    // brought it back. The target has to be written before that, because the list then sorts or
    // inserts it.
    m_pSeries->scheduleOnce(schedule_selector(vqLiveEditSeriesListScene::onSubLessonSaved), 0);
    CCDirector::sharedDirector()->popScene();
    return true;
}

void vqLiveEditSerieScene::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

// Pops without writing, so the edits in m_sub are lost with the screen.
bool vqLiveEditSerieScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
