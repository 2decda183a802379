/*
 * Takes named rows out of a loaded layout's list, fills and wires their fields, and puts the shown
 * ones back in the order they were taken. A derived editor calls initFrame first, since the row
 * methods use the list it finds without checking it. It then adopts its rows, and refreshList
 * builds the visible list from m_rows, the shared record of order and visibility. Field values
 * stay in the widgets until they are read through TextOf and tickedRoles.
 */
#include "features/live/vqLiveEditBaseShared.h"

#include "features/live/vqLiveWidgets.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/live/vqLivePriceInput.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kNameLength = 30;
// The role boxes' names, for roles 1, 2 and 3.
constexpr const char* kRoleBoxes[] = {"CheckBox_g_3", "CheckBox_g_2", "CheckBox_g_1"};

// Does nothing when the row is null, or when the named child is missing or is no CLCText, so
// callers can pass on what adopt returned unchecked.
void SetLabel(CLCBase* row, const char* name, const char* key) {
    if (auto* label = dynamic_cast<CLCText*>(row ? row->FindByName(name) : nullptr))
        label->SetText(GetRscString(key));
}

}  // namespace

// Gives back the one reference held for each adopted row, shown or hidden, and withdraws the
// global entry that onEnter set to this scene's list.
vqLiveEditBaseShared::~vqLiveEditBaseShared() {
    RemoveGlobalParam("curlistview");
    for (Row& row : m_rows)
        row.control->release();
}

// Fails when the layout does not load or has no such list; a missing button is merely left
// unwired. The completion handler is virtual, so the click reaches the derived editor's own
// version.
bool vqLiveEditBaseShared::initFrame(const char* layout, const char* listName) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl(listName));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditBaseShared::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditBaseShared::onCompleteClicked), nullptr);
    return true;
}

// cocos2d calls this each time the scene becomes the running one, so the global entry points to
// this list again after a scene pushed above it is popped.
void vqLiveEditBaseShared::onEnter() {
    if (m_pList)
        SetGlobalParam("curlistview", m_pList->listView);
    CEasyScene::onEnter();
    if (m_pList)
        m_pList->Relayout(0);
}

// The row is released without entering m_rows, so refreshList cannot bring it back.
void vqLiveEditBaseShared::dropRow(const char* name) {
    if (CLCBase* row = CLCBase::TakeOut(m_pList->FindByName(name)))
        row->release();
}

// Hidden rows are recorded too, which keeps their place for a later showRow. A name that is not
// found yields null and records nothing.
CLCBase* vqLiveEditBaseShared::adopt(const char* name, bool shown) {
    CLCBase* row = CLCBase::TakeOut(m_pList->FindByName(name));
    if (row)
        m_rows.push_back({row, shown});
    return row;
}

CLCEdit* vqLiveEditBaseShared::editOf(CLCBase* row, bool lock) {
    auto* edit = row ? dynamic_cast<CLCEdit*>(row->FindByName("TextField_13")) : nullptr;
    if (row)
        if (CLCBase* arrow = row->FindByName("Image_14"))
            arrow->removeFromParent();
    if (edit && lock && locked())
        edit->inputEnabled = false;
    return edit;
}

// Changes only the flag; the list on screen follows at the next refreshList.
void vqLiveEditBaseShared::showRow(CLCBase* control, bool shown) {
    for (Row& row : m_rows)
        if (row.control == control)
            row.shown = shown;
}

// Rebuilds the list from m_rows, whose references keep the rows alive while they are out of it.
// Hidden rows use up no order number: with three rows and the second hidden, the others get 0 and
// 1 and the spacer gets 2.
void vqLiveEditBaseShared::refreshList() {
    m_pList->listView->RemoveAllCells();
    int order = 0;
    for (Row& row : m_rows) {
        if (!row.shown)
            continue;
        row.control->SetLayoutOrder(order++, 0, 0);
        m_pList->AddItem(row.control, -1);
    }
    vqLiveVideoV2::AddListSpacer(m_pList, {255, 255, 255}, order);
    m_pList->Relayout(0);
}

std::string vqLiveEditBaseShared::TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    // A null text becomes empty as well, because a std::string must not be built from a null
    // pointer.
    return text ? text : "";
}

CLCEdit* vqLiveEditBaseShared::adoptCoverAndName(const std::string& cover, const char* captionRow,
                                                 const char* nameRow, const std::string& name, bool lock) {
    const bool meeting = isMeeting();
    CLCBase* titles = adopt("Panel_70");
    SetLabel(titles, "Label_73",
             meeting ? "@livevideo_new_covertitle_meeting" : "@livevideo_new_covertitle_course");
    SetLabel(titles, "Label_74", "@livevideo_new_covertitle_course_tips");
    adoptCover(cover);
    CLCBase* caption = adopt(captionRow);
    SetLabel(caption, "Label_11",
             meeting ? "@livevideo_new_nametitle_meeting" : "@livevideo_new_nametitle_course");
    // The test compares pointers, so a shared row is recognised when the caller passes the same
    // pointer for both names. That row has already left the list, so it is reused instead of being
    // looked up again.
    CLCEdit* edit = editOf(nameRow == captionRow ? caption : adopt(nameRow), lock);
    if (!edit)
        return nullptr;
    edit->SetHint(GetRscString(meeting ? "@livevideo_new_name_meeting" : "@livevideo_new_name_course"));
    edit->SetMaxLength(kNameLength);
    edit->SetPlainText(name);
    return edit;
}

CLCEdit* vqLiveEditBaseShared::adoptTeacherName(const char* name, const std::string& stored, int length,
                                                bool lock) {
    CLCEdit* edit = editOf(adopt(name), lock);
    if (!edit)
        return nullptr;
    edit->SetMaxLength(length);
    showTeacherName(edit, stored);
    return edit;
}

void vqLiveEditBaseShared::showTeacherName(CLCEdit* edit, const std::string& stored) {
    if (!edit)
        return;
    std::string text = stored;
    vqJson* settings = vqApp::GetUserSettings();
    // The remembered name is only a fallback: a stored name wins, and without settings the field
    // stays empty.
    if (text.empty() && settings)
        text = settings->getChildString(kSettingsSection, kTeacherNameKey, "");
    edit->SetPlainText(text);
}

void vqLiveEditBaseShared::filterPrices(CLCEdit* edit) {
    // The field travels as user data, which is what onPriceChanged casts back, so one handler
    // serves several price fields.
    if (edit)
        edit->event.SetHandler(this, event_selector(vqLiveEditBaseShared::onPriceChanged), edit);
}

bool vqLiveEditBaseShared::onPriceChanged(int id, void*, void*, void* userData) {
    if (id != CLCEdit::kEventChanged)
        return true;
    auto* edit = static_cast<CLCEdit*>(userData);
    const std::string text = TextOf(edit);
    const std::string kept = vqLiveVideoV2::FilterPriceText(text);
    // Writes back only when the filter altered something, leaving an accepted text untouched while
    // the user types.
    if (kept != text)
        edit->SetPlainText(kept);
    return true;
}

void vqLiveEditBaseShared::adoptRoles(const std::vector<int32_t>& stored) {
    adoptRoleBoxes();
    showRoles(stored);
}

void vqLiveEditBaseShared::adoptRoleBoxes() {
    CLCBase* row = adopt("Panel_target");
    if (!row)
        return;
    // Index i stands for role i + 1, while the box names count down: role 1 is "CheckBox_g_3".
    for (int i = 0; i < 3; ++i) {
        m_roleBoxes[i] = dynamic_cast<CLCCheckButton*>(row->FindByName(kRoleBoxes[i]));
        if (!m_roleBoxes[i])
            continue;
        m_roleBoxes[i]->manualCheck = true;
        m_roleBoxes[i]->SetChecked(true);
        m_roleBoxes[i]->event.SetHandler(this, event_selector(vqLiveEditBaseShared::onRoleBoxClicked),
                                         nullptr);
    }
}

// Stored {2, 5} ticks only role 2, and {5} alone ticks none, because the list is not empty. The
// range check also keeps the index inside the array.
void vqLiveEditBaseShared::showRoles(const std::vector<int32_t>& stored) {
    bool ticked[3] = {true, true, true};
    if (!stored.empty()) {
        ticked[0] = ticked[1] = ticked[2] = false;
        for (int32_t role : stored)
            if (role >= 1 && role <= 3)
                ticked[role - 1] = true;
    }
    for (int i = 0; i < 3; ++i)
        if (m_roleBoxes[i])
            m_roleBoxes[i]->SetChecked(ticked[i]);
}

// A missing box counts as unticked. Roles 1 and 3 ticked give {3, 1}; no ticks give an empty list,
// which showRoles displays as all three ticked.
std::vector<int32_t> vqLiveEditBaseShared::tickedRoles() const {
    std::vector<int32_t> roles;
    for (int role : {3, 1, 2})
        if (m_roleBoxes[role - 1] && m_roleBoxes[role - 1]->checked)
            roles.push_back(role);
    return roles;
}

// The tick is flipped here by code, so returning early for a locked lesson leaves the boxes as
// they were.
bool vqLiveEditBaseShared::onRoleBoxClicked(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked || locked())
        return false;
    for (CLCCheckButton* box : m_roleBoxes)
        if (box && box == sender)
            box->SetChecked(!box->checked);
    return true;
}

// An empty name or image keeps the value remembered earlier instead of erasing it.
void vqLiveEditBaseShared::RememberTeacher(const std::string& name, const std::string& image) {
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings)
        return;
    if (!name.empty())
        settings->setChildString(kSettingsSection, kTeacherNameKey, name.c_str());
    if (!image.empty())
        settings->setChildString(kSettingsSection, kTeacherImageKey, image.c_str());
    vqApp::SaveUserSettings();
}

bool vqLiveEditBaseShared::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

void vqLiveEditBaseShared::keyBackClicked() {
    // The click id has to be passed, since onBackClicked ignores other events.
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}
