/*
 * Drives the side panel that edits a homework's notice and reward options. Open builds the panel
 * once, then reloads the widgets from the record and the editor's start date on each opening, so
 * ticks that were not saved are lost. A click reaches OnOptionClicked with the option id as user
 * data, and Tap updates the widgets. The check buttons themselves hold the pending choices until
 * Save, run by reset and confirm, copies them into the record and the user settings. ApplyDefaults
 * reads those settings into a homework, while the SMS counts arrive separately through OnSmsReply.
 */
#include "features/homework/editor/vqHWEditorOptions.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "features/homework/editor/vqHWEditorDates.h"
#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kChosen = {0x00, 0xA7, 0x90};
constexpr ccColor3B kNotChosen = {0xA6, 0xA6, 0xA6};
constexpr const char* kRedFlowerKey = "hwnotice.redflower";
constexpr const char* kCommentKey = "hwnotice.comment";
constexpr const char* kCommentRangeKey = "hwnotice.comment.range";
constexpr int kCommentAllValue = 8;
constexpr int kCommentOwnValue = 4;
constexpr int kStatusOk = 200;
constexpr int kByteMax = 255;
constexpr float kListGap = 6;

struct OptionWidget {
    int id;
    const char* row;
    const char* name;
    const char* stat;
};
// The ids match the Option enum and index m_buttons, so each must stay below kOptionCount. Widget
// names repeat between rows (CheckBox_50 is both option 0 and option 4), which is why a button is
// looked up inside its own row. A null stat means that a tap on the option is not recorded.
constexpr OptionWidget kOptions[] = {
    {0, "Panel_86_1_0_0", "CheckBox_50", "hwstat_edit_more_sms_notify"},
    {1, "Panel_86_1_0_0", "CheckBox_50_0", "hwstat_edit_more_sms_ignore"},
    {2, "Panel_86_1_0_0", "CheckBox_50_1", "hwstat_edit_more_sms_urgent"},
    {3, "Panel_14_0_1_0", "CheckBox_76", "hwstat_edit_more_comment"},
    {4, "Panel_86_1_0_1", "CheckBox_50", nullptr},
    {5, "Panel_86_1_0_1", "CheckBox_50_0", nullptr},
    {6, "Panel_14_0_1_0_0", "CheckBox_76", "hwstat_edit_more_redflower"},
    {7, "Panel_19", "CheckBox_50_1", "hwstat_edit_more_redflower_1hour"},
    {8, "Panel_19", "CheckBox_50_1_2", "hwstat_edit_more_redflower_2hour"},
    {9, "Panel_19", "CheckBox_50_1_2_3", "hwstat_edit_more_redflower_30"},
    {10, "Panel_19", "CheckBox_50_1_2_3_4", "hwstat_edit_more_redflower_50"},
};

void* AsData(int value) {
    // Widening through intptr_t lets a small id travel as pointer-sized user data. OnOptionClicked
    // casts it back the same way, so 13 arrives as 13; the pointer must never be dereferenced.
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int Clamp(int64_t value) {
    // Limits a count from the server to one byte: -1 becomes 0 and 300 becomes 255.
    return static_cast<int>(std::clamp<int64_t>(value, 0, kByteMax));
}

// A whole number of the object, else the fallback (odd types read as missing).
int64_t IntOf(vqJson* object, const char* key, int64_t fallback) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
               ? node->getNumberAsInt64()
               : fallback;
}

// The panel's rows, top to bottom. "Panel_19" also names the touch area inside the start-time row, so
// rows are taken as the list's own, never by a search through them.
constexpr const char* kRowNames[] = {"Panel_30_0_0_0_1_1", "Panel_86_1_0",   "Panel_86_1_0_0",   "Panel_72",
                                     "Panel_14_0_1_0",     "Panel_86_1_0_1", "Panel_14_0_1_0_0", "Panel_19"};

// The layout's rows become the list's cells in their order; false (nothing moved) when one is missing.
bool TakeRows(CLCListView* list, std::map<std::string, CLCBase*>* rows) {
    for (const char* name : kRowNames) {
        CLCBase* row = list->FindRow(name);
        if (!row)
            return false;
        (*rows)[name] = row;
    }
    // Only sized the rows where the layout was drawn.
    if (CLCBase* widthGuide = list->FindRow("Panel_67"))
        widthGuide->removeFromParent();
    for (const char* name : kRowNames) {
        CLCBase* row = rows->at(name);
        // Leaving its parent could drop the row's last reference, so it is retained until the list
        // has it.
        row->retain();
        row->removeFromParent();
        list->AddItem(row, -1);
        row->release();
    }
    return true;
}

}  // namespace

vqHWEditorOptions::vqHWEditorOptions(vqHWEditorScene* editor, CLCLayout* panel, vqHomework* homework)
    : m_pEditor(editor), m_pPanel(panel), m_pHomework(homework) {
    m_pPanel->retain();
}

vqHWEditorOptions::~vqHWEditorOptions() {
    m_pPanel->release();
}

vqHWEditorOptions* vqHWEditorOptions::create(vqHWEditorScene* editor, CLCLayout* panel,
                                             vqHomework* homework) {
    if (!panel || !homework)
        return nullptr;
    auto* options = new vqHWEditorOptions(editor, panel, homework);
    options->autorelease();
    return options;
}

void vqHWEditorOptions::ApplyDefaults(vqHomework* homework) {
    vqJson* settings = vqApp::GetUserSettings();
    // A stored value outside 0 to 4 is pulled into the range, so 7 gives 4. Without settings the
    // fallback applies and the homework gets 0.
    homework->redflowerTag = static_cast<int>(std::clamp<int64_t>(IntOf(settings, kRedFlowerKey, 0), 0, 4));
    // Comments are switched on only by a positive saved value; otherwise tagBehf and tagComment
    // keep what the homework already has. A saved range other than 8 counts as 4.
    if (IntOf(settings, kCommentKey, 0) > 0) {
        homework->tagBehf |= kBehaviourComments;
        const int64_t range = IntOf(settings, kCommentRangeKey, kCommentOwnValue);
        homework->tagComment = range == kCommentAllValue ? kCommentAllValue : kCommentOwnValue;
    }
}

bool vqHWEditorOptions::RequestSmsAllowance() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    return client &&
           client->Request(kSmsPath, this, httpresponse_selector(vqHWEditorOptions::OnSmsReply), nullptr);
}

void vqHWEditorOptions::OnSmsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = status == kStatusOk ? ParseHttpJson(status, response, 0, 0, 0, false) : nullptr;
    if (!reply || NormalizeReplyResult(reply) != 0)
        return;
    vqJson* data = reply->getObject("data", false);
    if (!data)
        return;
    // A missing or non-numeric field falls back to the count already held, so a partial reply
    // still updates the other one. The urgent text shows smsTimes, while Tap tests smsRemaining
    // for zero.
    m_pHomework->smsTimes = Clamp(IntOf(data, "Times", m_pHomework->smsTimes));
    m_pHomework->smsRemaining = Clamp(IntOf(data, "Current", m_pHomework->smsRemaining));
}

bool vqHWEditorOptions::BindButton(CLCBase* row, const char* name, int id) {
    auto* button = row ? dynamic_cast<CLCCheckButton*>(row->FindByName(name)) : nullptr;
    if (!button)
        return false;
    // Tap works out the new tick from the current one and sets it itself, so the button is put in
    // manual mode.
    button->manualCheck = true;
    button->event.SetHandler(this, event_selector(vqHWEditorOptions::OnOptionClicked), AsData(id));
    m_buttons[static_cast<size_t>(id)] = button;
    return true;
}

bool vqHWEditorOptions::Build() {
    m_pList = dynamic_cast<CLCListView*>(m_pPanel->FindByName("ListView_223"));
    std::map<std::string, CLCBase*> rows;
    if (!m_pList || !TakeRows(m_pList, &rows))
        return false;
    CLCBase* startRow = rows.at("Panel_86_1_0");
    auto* startTouch = dynamic_cast<CLCLayout*>(startRow->FindByName("Panel_19"));
    m_pStartLabel = dynamic_cast<CLCText*>(startRow->FindByName("Label_68"));
    m_pSmsLabel = dynamic_cast<CLCText*>(rows.at("Panel_72")->FindByName("Label_73"));
    CLCBase* bottom = m_pPanel->FindByName("Panel_162_0");
    CLCBase* reset = bottom ? CLCBase::AsControl(bottom->FindByName("Button_163")) : nullptr;
    CLCBase* confirm = bottom ? CLCBase::AsControl(bottom->FindByName("Button_163_0")) : nullptr;
    // ShowSmsText and the code below use these widgets without a null check, so a missing one has
    // to end Build here.
    if (!startTouch || !m_pStartLabel || !m_pSmsLabel || !reset || !confirm)
        return false;
    // The gap follows the editor's vertical scale: a scale of 1.5 sets the spacing to 9.
    m_pList->listView->spacing = kListGap * m_pEditor->designScaleY;
    for (const OptionWidget& option : kOptions) {
        if (!BindButton(rows.at(option.row), option.name, option.id))
            return false;
    }
    m_pCommentRangeRow = rows.at("Panel_86_1_0_1");
    m_pRedFlowerRow = rows.at("Panel_19");
    startTouch->AddTouchNode(startTouch, this, touchnode_selector(vqHWEditorOptions::OnStartTimeTouched),
                             false);
    reset->event.SetHandler(this, event_selector(vqHWEditorOptions::OnOptionClicked), AsData(kReset));
    confirm->event.SetHandler(this, event_selector(vqHWEditorOptions::OnOptionClicked), AsData(kConfirm));
    m_pStartLabel->setUserData(AsData(11));
    // Reset comes after the bindings because it writes to the SMS label and the buttons. m_bBuilt
    // is set last, so a Build that stops early is not taken as done.
    Reset();
    m_bBuilt = true;
    return true;
}

bool vqHWEditorOptions::Open() {
    RecordHomeworkStat("hwstat_edit_more");
    if (!m_bBuilt && !Build())
        return false;
    LoadFromRecord();
    m_pPanel->retain();
    m_pPanel->removeFromParent();
    // Puts the panel against the right edge: an editor 1280 wide and a panel 400 wide give 880.
    const float left = m_pEditor->getContentSize().width - m_pPanel->getContentSize().width;
    m_pMenu = vqSideMenu::create(CCPoint(left, 0), m_pPanel, vqSideMenu::kFromRight);
    m_pPanel->release();
    if (!m_pMenu)
        return false;
    m_pMenu->show();
    return true;
}

void vqHWEditorOptions::ShowStartTime() {
    // The date is the editor's, not the record's; the record receives it in Save. Before Build
    // there is no label and the call does nothing.
    if (m_pStartLabel)
        m_pStartLabel->SetText(vqHWEditorDates::DateText(*m_pEditor->GetStartDate()).c_str());
}

void vqHWEditorOptions::OnStartTimeTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        m_pEditor->OpenDatePicker(11);
}

void vqHWEditorOptions::Check(int id, bool on) {
    CLCCheckButton* button = GetButton(id);
    if (!button)
        return;
    button->SetChecked(on);
    if (auto* label = dynamic_cast<CLCText*>(button->FindByName("Label_51")))
        label->SetTextColor(on ? kChosen : kNotChosen);
}

void vqHWEditorOptions::CheckOneOf(int first, int last, int id) {
    // The range is inclusive, and an id outside it would leave all its buttons unticked.
    for (int i = first; i <= last; ++i)
        Check(i, i == id);
}

void vqHWEditorOptions::ShowSmsText(int id) {
    std::string text;
    if (id == kSmsUrgent)
        FormatRscString(&text, "@hw_txt_sms_2", m_pHomework->smsTimes);
    else
        text = GetRscString(id == kSmsOn ? "@hw_txt_sms_0" : "@hw_txt_sms_1", "");
    m_pSmsLabel->SetText(text.c_str());
}

void vqHWEditorOptions::ShowRedFlowerRow(bool shown) {
    if (m_pRedFlowerRow)
        m_pRedFlowerRow->setVisible(shown);
    Relayout();
}

void vqHWEditorOptions::Relayout() {
    if (m_pList)
        m_pList->Relayout(0);
}

void vqHWEditorOptions::LoadFromRecord() {
    ShowStartTime();
    const int behaviour = m_pHomework->tagBehf;
    // The normal SMS bit wins when both are set, so 0x60 selects kSmsOn. With neither bit the
    // choice is kSmsOff.
    const int sms = behaviour & kBehaviourSms         ? kSmsOn
                    : behaviour & kBehaviourUrgentSms ? kSmsUrgent
                                                      : kSmsOff;
    CheckOneOf(kSmsOn, kSmsUrgent, sms);
    ShowSmsText(sms);
    Check(kComments, behaviour & kBehaviourComments);
    // A tagComment that is neither 8 nor 4 leaves both buttons unticked, and Save then keeps that
    // value unless one of them gets ticked.
    Check(kCommentAll, m_pHomework->tagComment == kCommentAllValue);
    Check(kCommentOwn, m_pHomework->tagComment == kCommentOwnValue);
    // Values 1 to 4 map onto button ids 7 to 10, so 3 gives 7 + 3 - 1 = 9. A value above 4, say 6,
    // ticks the flower switch but selects button 8, which Save would store as 2.
    const int flowers = m_pHomework->redflowerTag;
    Check(kRedFlowers, flowers > 0);
    // No flowers yet shows the second choice, ready for when they are switched on.
    CheckOneOf(kRedFlower1, kRedFlower4,
               flowers >= 1 && flowers <= 4 ? kRedFlower1 + flowers - 1 : kRedFlower1 + 1);
    ShowRedFlowerRow(flowers > 0);
}

void vqHWEditorOptions::Reset() {
    // The start date is shown again but not changed, since it belongs to the editor. Among the
    // buttons kRedFlower1 is ticked while kRedFlowers is not, so a Save right after this stores a
    // redflowerTag of 0.
    ShowStartTime();
    ShowSmsText(kSmsOn);
    for (int id = 0; id < kOptionCount; ++id)
        Check(id, id == kSmsOn || id == kCommentAll || id == kRedFlower1);
    if (m_pCommentRangeRow)
        m_pCommentRangeRow->setVisible(false);
    ShowRedFlowerRow(false);
}

void vqHWEditorOptions::Save() {
    m_pHomework->startDate->copyFrom(*m_pEditor->GetStartDate());
    // This is a reference into the record, so the assignments below change tagBehf directly.
    // Setting one SMS bit clears the other and leaves the remaining bits alone: 0x42 with kSmsOn
    // ticked becomes 0x22, with the comment bit kept.
    int& behaviour = m_pHomework->tagBehf;
    if (m_buttons[kSmsOn]->checked)
        behaviour = (behaviour | kBehaviourSms) & ~kBehaviourUrgentSms;
    else if (m_buttons[kSmsOff]->checked)
        behaviour &= ~(kBehaviourSms | kBehaviourUrgentSms);
    else if (m_buttons[kSmsUrgent]->checked)
        behaviour = (behaviour | kBehaviourUrgentSms) & ~kBehaviourSms;
    behaviour =
        m_buttons[kComments]->checked ? behaviour | kBehaviourComments : behaviour & ~kBehaviourComments;
    if (m_buttons[kCommentAll]->checked)
        m_pHomework->tagComment = kCommentAllValue;
    else if (m_buttons[kCommentOwn]->checked)
        m_pHomework->tagComment = kCommentOwnValue;
    if (!m_buttons[kRedFlowers]->checked) {
        m_pHomework->redflowerTag = 0;
    } else {
        // Reverses the mapping in LoadFromRecord: a tick on id 9 stores 9 - 7 + 1 = 3. With no
        // tick in the range the old tag stays.
        for (int id = kRedFlower1; id <= kRedFlower4; ++id) {
            if (m_buttons[static_cast<size_t>(id)]->checked)
                m_pHomework->redflowerTag = id - kRedFlower1 + 1;
        }
    }
    if (vqJson* settings = vqApp::GetUserSettings()) {
        // The SMS choice and the start date are not remembered. The comment range is written even
        // when comments are off, but ApplyDefaults reads it only when the comment key is positive.
        settings->setInt(kRedFlowerKey, m_pHomework->redflowerTag);
        settings->setInt(kCommentKey, (behaviour & kBehaviourComments) ? 1 : 0);
        settings->setInt(kCommentRangeKey, m_pHomework->tagComment);
        vqApp::SaveUserSettings();
    }
}

bool vqHWEditorOptions::OnOptionClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    Tap(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqHWEditorOptions::Tap(int id) {
    // The tap is recorded before the checks below, so an urgent tap that is turned down for lack
    // of messages is recorded too.
    for (const OptionWidget& option : kOptions) {
        if (option.id == id && option.stat)
            RecordHomeworkStat(option.stat);
    }
    switch (id) {
        case kSmsOn:
        case kSmsOff:
        case kSmsUrgent:
            // With no urgent messages remaining the tap ends in a message box, and the earlier SMS
            // choice stays ticked.
            if (id == kSmsUrgent && m_pHomework->smsRemaining == 0) {
                GetDialogServices().ShowMsgBox(GetRscString("@hw_txt_sms_dead", ""), nullptr,
                                               kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
                return;
            }
            CheckOneOf(kSmsOn, kSmsUrgent, id);
            ShowSmsText(id);
            return;
        case kComments:
            Check(kComments, !m_buttons[kComments]->checked);
            return;
        case kCommentAll:
        case kCommentOwn:
            CheckOneOf(kCommentAll, kCommentOwn, id);
            return;
        case kRedFlowers:
            Check(kRedFlowers, !m_buttons[kRedFlowers]->checked);
            ShowRedFlowerRow(m_buttons[kRedFlowers]->checked);
            return;
        case kReset:
            RecordHomeworkStat("hwstat_edit_more_reset");
            // Reset only changes the widgets, so Save has to follow it for the record and settings
            // to match. The menu stays open, unlike after kConfirm.
            Reset();
            Save();
            return;
        case kConfirm:
            RecordHomeworkStat("hwstat_edit_more_confirm");
            Save();
            if (m_pMenu)
                m_pMenu->close(true);
            return;
        default:
            // The flower buttons 7 to 10 are handled as one group, because ids 8 and 9 have no
            // enum name of their own. Any other id, such as 11, does nothing.
            if (id >= kRedFlower1 && id <= kRedFlower4)
                CheckOneOf(kRedFlower1, kRedFlower4, id);
            return;
    }
}
