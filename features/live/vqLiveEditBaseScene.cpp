#include "features/live/vqLiveEditBaseScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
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
#include "features/live/vqLiveWidgets.h"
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
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kMeeting = 2;
constexpr int kSeries = 4;
constexpr int kWholeLimit = 10000;
constexpr int kOneLimit = 500;
constexpr int kNameLength = 30;
constexpr int kTeacherNameLength = 8;
// The last teacher name, offered for the next lesson of the same user.
constexpr const char* kSettingsSection = "live_video";
constexpr const char* kTeacherNameKey = "teacher_name";
constexpr const char* kTeacherImageKey = "teacher_image";
// The role boxes' names, for roles 1, 2 and 3.
constexpr const char* kRoleBoxes[] = {"CheckBox_g_3", "CheckBox_g_2", "CheckBox_g_1"};
// Rows of the shared layout that other editors use, or that this editor does not offer yet.
constexpr const char* kOtherRows[] = {"Panel_live_free", "Panel_other_host", "Panel_host_assistant",
                                      "Panel_read", "Panel_live_back"};

void SetLabel(CLCBase* row, const char* name, const char* key) {
    if (auto* label = dynamic_cast<CLCText*>(row ? row->FindByName(name) : nullptr))
        label->SetText(GetRscString(key));
}

std::string PriceText(int32_t hundredths) {
    std::string text;
    if (hundredths >= 0)
        FormatLivePrice(&text, hundredths);
    return text;
}

std::string EditText(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

bool FilterPriceInput(CLCEdit* edit) {
    const std::string text = EditText(edit);
    const std::string kept = FilterPriceText(text);
    if (kept != text)
        edit->SetPlainText(kept);
    return true;
}

}  // namespace

vqLiveEditBaseScene::vqLiveEditBaseScene(vqLiveData* hub, vqLiveItemInfo* item) : m_pHub(hub), m_pItem(item) {
    m_pHub->retain();
}

vqLiveEditBaseScene::~vqLiveEditBaseScene() {
    RemoveGlobalParam("curlistview");
    for (Row& row : m_rows)
        row.control->release();
    m_pHub->release();
}

CCScene* vqLiveEditBaseScene::scene(vqLiveData* hub, vqLiveItemInfo* item) {
    return (!hub || !item) ? nullptr : HoldLiveScreen<vqLiveEditBaseScene>(hub, item);
}

bool vqLiveEditBaseScene::locked() const {
    return m_pItem->liveState > 1 && !m_pItem->isDraft;
}

bool vqLiveEditBaseScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_71"));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onCompleteClicked), nullptr);
    initHeader(m_pList);
    initPrices(m_pList);
    initTime(m_pList);
    initTeacher(m_pList);
    initChoices(m_pList);
    initReplay(m_pList);
    initRoles(m_pList);
    initRecording(m_pList);
    for (const char* name : kOtherRows)
        dropRow(m_pList, name);
    initRowTouches();
    refreshList();
    return m_pNameEdit != nullptr;
}

void vqLiveEditBaseScene::dropRow(CLCListView* list, const char* name) {
    if (CLCBase* row = CLCBase::TakeOut(list->FindByName(name)))
        row->release();
}

// Takes the row out of the layout's list; the editor keeps it and shows it in the order of adoption.
CLCBase* vqLiveEditBaseScene::adopt(CLCListView* list, const char* name, bool shown) {
    CLCBase* row = CLCBase::TakeOut(list->FindByName(name));
    if (row)
        m_rows.push_back({row, shown});
    return row;
}

CLCEdit* vqLiveEditBaseScene::editOf(CLCBase* row, bool lock) {
    auto* edit = row ? dynamic_cast<CLCEdit*>(row->FindByName("TextField_13")) : nullptr;
    if (row)
        if (CLCBase* arrow = row->FindByName("Image_14"))
            arrow->removeFromParent();
    if (edit && lock && locked())
        edit->inputEnabled = false;
    return edit;
}

CLCEdit* vqLiveEditBaseScene::adoptPrice(CLCListView* list, const char* name, int32_t value, int limit,
                                         bool lock) {
    CLCEdit* edit = editOf(adopt(list, name), lock);
    if (!edit)
        return nullptr;
    std::string hint;
    edit->SetHint(FormatMsgString(&hint, GetMsgString("@msg_livevideo_price_holder"), limit));
    edit->SetPlainText(PriceText(value));
    edit->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onPriceChanged), edit);
    return edit;
}

void vqLiveEditBaseScene::initHeader(CLCListView* list) {
    const bool meeting = m_pItem->liveType == kMeeting;
    CLCBase* titles = adopt(list, "Panel_70");
    SetLabel(titles, "Label_73",
             meeting ? "@livevideo_new_covertitle_meeting" : "@livevideo_new_covertitle_course");
    SetLabel(titles, "Label_74", "@livevideo_new_covertitle_course_tips");
    m_pCoverRow = adopt(list, "Panel_cover");
    m_pCoverImage = dynamic_cast<CLCImage*>(m_pCoverRow ? m_pCoverRow->FindByName("Image_64") : nullptr);
    showCover(m_pItem->img);
    CLCBase* name = adopt(list, "Panel_course");
    SetLabel(name, "Label_11",
             meeting ? "@livevideo_new_nametitle_meeting" : "@livevideo_new_nametitle_course");
    m_pNameEdit = editOf(name, true);
    if (m_pNameEdit) {
        m_pNameEdit->SetHint(
            GetRscString(meeting ? "@livevideo_new_name_meeting" : "@livevideo_new_name_course"));
        m_pNameEdit->SetMaxLength(kNameLength);
        m_pNameEdit->SetPlainText(m_pItem->name);
    }
}

void vqLiveEditBaseScene::initPrices(CLCListView* list) {
    const char* dropped[] = {"Panel_live_fare", "Panel_price", "Panel_entirety"};
    if (m_pItem->liveType == kSeries) {
        m_pPriceOneEdit = adoptPrice(list, "Panel_price", m_pItem->livePriceOne, kOneLimit, true);
        m_pPriceEdit = adoptPrice(list, "Panel_entirety", m_pItem->livePrice, kWholeLimit, true);
    } else if (m_pItem->liveType != kMeeting) {
        m_pPriceEdit = adoptPrice(list, "Panel_live_fare", m_pItem->livePrice, kWholeLimit, true);
    }
    for (const char* name : dropped)
        dropRow(list, name);
}

void vqLiveEditBaseScene::initTime(CLCListView* list) {
    if (m_pItem->liveType == kSeries) {
        dropRow(list, "Panel_live_time");
        dropRow(list, "Panel_live_end_tame");
        return;
    }
    // The start control is a row of its own in the caption's place.
    m_pTimeRange = vqLiveTimeRows::makeStart(list, "Panel_live_time", m_pItem->beginT, !locked());
    if (m_pTimeRange)
        m_rows.push_back({m_pTimeRange, true});
    vqLiveTimeRows::makeDuration(adopt(list, "Panel_live_end_tame"), m_pItem->beginT, m_pItem->endT,
                                 &m_pHoursEdit, &m_pMinutesEdit);
}

void vqLiveEditBaseScene::initTeacher(CLCListView* list) {
    if (m_pItem->liveType == kMeeting) {
        for (const char* name : {"Panel_teacher_name", "Panel_teacher_tx", "Panel_71"})
            dropRow(list, name);
        return;
    }
    m_pTeacherNameEdit = editOf(adopt(list, "Panel_teacher_name"), true);
    if (m_pTeacherNameEdit) {
        m_pTeacherNameEdit->SetMaxLength(kTeacherNameLength);
        std::string name = m_pItem->teacherName;
        vqJson* settings = vqApp::GetUserSettings();
        if (name.empty() && settings)
            name = settings->getChildString(kSettingsSection, kTeacherNameKey, "");
        m_pTeacherNameEdit->SetPlainText(name);
    }
    initTeacherPicture(list);
}

void vqLiveEditBaseScene::initReplay(CLCListView* list) {
    CLCBase* row = adopt(list, "Panel_back");
    m_pReplaySwitch = dynamic_cast<CLCCheckButton*>(row ? row->FindByName("CheckBox_36") : nullptr);
    // An offered replay stays offered when another field is changed; without a stored price the offer
    // starts off, except in the parent program, which opens the offer as the lesson holds it.
    const bool priced = m_pItem->reviewPrice >= 0 || m_pItem->reviewPriceOne >= 0;
    const bool offered = m_pItem->isReview && (priced || vqEdition::IsParent());
    if (m_pReplaySwitch) {
        m_pReplaySwitch->manualCheck = true;
        m_pReplaySwitch->SetChecked(offered);
        m_pReplaySwitch->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onReplaySwitchClicked),
                                          nullptr);
    }
    auto replayRow = [&](const char* name, int32_t value, int limit) {
        CLCEdit* edit = adoptPrice(list, name, value, limit, false);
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
        dropRow(list, name);
}

void vqLiveEditBaseScene::initRoles(CLCListView* list) {
    CLCBase* row = adopt(list, "Panel_target");
    if (!row)
        return;
    bool ticked[3] = {true, true, true};
    if (!m_pItem->recRole.empty()) {
        ticked[0] = ticked[1] = ticked[2] = false;
        for (int32_t role : m_pItem->recRole)
            if (role >= 1 && role <= 3)
                ticked[role - 1] = true;
    }
    for (int i = 0; i < 3; ++i) {
        m_roleBoxes[i] = dynamic_cast<CLCCheckButton*>(row->FindByName(kRoleBoxes[i]));
        if (!m_roleBoxes[i])
            continue;
        m_roleBoxes[i]->manualCheck = true;
        m_roleBoxes[i]->SetChecked(ticked[i]);
        m_roleBoxes[i]->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onRoleBoxClicked),
                                         nullptr);
    }
}

void vqLiveEditBaseScene::refreshList() {
    m_pList->listView->RemoveAllCells();
    int order = 0;
    for (Row& row : m_rows) {
        if (!row.shown)
            continue;
        row.control->SetLayoutOrder(order++, 0, 0);
        m_pList->AddItem(row.control, -1);
    }
    AddListSpacer(m_pList, {255, 255, 255}, order);
    m_pList->Relayout(0);
}

void vqLiveEditBaseScene::onEnter() {
    if (m_pList)
        SetGlobalParam("curlistview", m_pList->listView);
    CEasyScene::onEnter();
    if (m_pList)
        m_pList->Relayout(0);
}

void vqLiveEditBaseScene::readForm(vqLiveBaseForm* form) const {
    form->name = EditText(m_pNameEdit);
    form->hasPrice = m_pPriceEdit != nullptr;
    form->price = EditText(m_pPriceEdit);
    form->hasPriceOne = m_pPriceOneEdit != nullptr;
    form->priceOne = EditText(m_pPriceOneEdit);
    form->hasTeacher = m_pTeacherNameEdit != nullptr;
    form->teacherName = EditText(m_pTeacherNameEdit);
    // The record keeps the ticked roles as 3, 1, 2.
    for (int role : {3, 1, 2})
        if (m_roleBoxes[role - 1] && m_roleBoxes[role - 1]->checked)
            form->roles.push_back(role);
    form->review = m_pReplaySwitch && m_pReplaySwitch->checked;
    form->hasReviewPrice = m_pReplayPriceEdit != nullptr;
    form->reviewPrice = EditText(m_pReplayPriceEdit);
    form->hasReviewPriceOne = m_pReplayPriceOneEdit != nullptr;
    form->reviewPriceOne = EditText(m_pReplayPriceOneEdit);
    form->timed = m_pTimeRange != nullptr;
    form->begin = m_pTimeRange ? m_pTimeRange->begin : 0;
    form->hours = EditText(m_pHoursEdit);
    form->minutes = EditText(m_pMinutesEdit);
    form->hasCover = m_pCoverImage != nullptr;
    form->cover = m_coverAddress;
    form->teacherImage = m_teacherAddress;
    form->scope = WriteLiveScope(m_scope);
    form->grades = m_grades;
    form->subject = m_subjectKey;
    form->hasRecording = m_pRecordSwitch != nullptr;
    form->recorded = m_pRecordSwitch && m_pRecordSwitch->checked;
    form->recordingUrl = EditText(m_pRecordAddressEdit);
}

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
        rememberTeacher();
        CCDirector::sharedDirector()->popScene();
    }
    return true;
}

void vqLiveEditBaseScene::rememberTeacher() {
    vqJson* settings = vqApp::GetUserSettings();
    if (!m_pTeacherNameEdit || !settings)
        return;
    if (!m_pItem->teacherName.empty())
        settings->setChildString(kSettingsSection, kTeacherNameKey, m_pItem->teacherName.c_str());
    if (!m_pItem->headImg.empty())
        settings->setChildString(kSettingsSection, kTeacherImageKey, m_pItem->headImg.c_str());
    vqApp::SaveUserSettings();
}

void vqLiveEditBaseScene::flashStart() {
    FlashNodeFrame(m_pTimeRange);
}

bool vqLiveEditBaseScene::onPriceChanged(int id, void*, void*, void* userData) {
    if (id == CLCEdit::kEventChanged)
        FilterPriceInput(static_cast<CLCEdit*>(userData));
    return true;
}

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
void vqLiveEditBaseScene::initRecording(CLCListView* list) {
    if (!vqLiveVisitFlags::IsSupervising() || vqLiveVisitFlags::HasPatrolPermission() ||
        m_pItem->liveType == kSeries)
        return;
    CLCBase* switchRow = CLCBase::Clone(CLCBase::AsControl(list->FindByName("Panel_live_free")));
    if (!switchRow)
        return;
    switchRow->retain();
    m_rows.push_back({switchRow, true});
    SetLabel(switchRow, "Label_11", "@livevideo_newitem_record");
    m_pRecordSwitch = dynamic_cast<CLCCheckButton*>(switchRow->FindByName("CheckBox_36"));
    if (m_pRecordSwitch) {
        m_pRecordSwitch->manualCheck = true;
        m_pRecordSwitch->SetChecked(m_pItem->isRec);
        m_pRecordSwitch->event.SetHandler(this, event_selector(vqLiveEditBaseScene::onRecordSwitchClicked),
                                          nullptr);
    }
    m_pRecordAddressRow = CLCBase::Clone(CLCBase::AsControl(list->FindByName("Panel_other_host")));
    if (!m_pRecordAddressRow)
        return;
    m_pRecordAddressRow->retain();
    m_rows.push_back({m_pRecordAddressRow, m_pItem->isRec && !m_pItem->recUrl.empty()});
    SetLabel(m_pRecordAddressRow, "Label_11", "@livevideo_newitem_record_addr");
    m_pRecordAddressEdit = editOf(m_pRecordAddressRow, false);
    if (m_pRecordAddressEdit) {
        m_pRecordAddressEdit->SetHint(GetRscString("@livevideo_newitem_record_addr_holder"));
        m_pRecordAddressEdit->SetPlainText(m_pItem->isRec ? m_pItem->recUrl : "");
    }
}

bool vqLiveEditBaseScene::onRecordSwitchClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !m_pRecordSwitch)
        return false;
    m_pRecordSwitch->SetChecked(!m_pRecordSwitch->checked);
    if (m_pRecordSwitch->checked && m_pRecordAddressEdit)
        m_pRecordAddressEdit->SetPlainText("");
    showRow(m_pRecordAddressRow, m_pRecordSwitch->checked);
    refreshList();
    return true;
}

void vqLiveEditBaseScene::showRow(CLCBase* control, bool shown) {
    for (Row& row : m_rows)
        if (row.control == control)
            row.shown = shown;
}

bool vqLiveEditBaseScene::onRoleBoxClicked(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked || locked())
        return false;
    for (CLCCheckButton* box : m_roleBoxes)
        if (box && box == sender)
            box->SetChecked(!box->checked);
    return true;
}

bool vqLiveEditBaseScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
