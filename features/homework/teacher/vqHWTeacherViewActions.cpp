// What a teacher does with the rows of the lists: the kind filter, delete, edit, checking and sharing.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqHomeworkAuthoringScreens.h"
#include "features/homework/common/vqHomeworkCheckScreens.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkReplyName.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMarkedColor = {0, 167, 144};
constexpr ccColor3B kUnmarkedColor = {166, 166, 166};
constexpr int kConfirmFlags = kMsgBoxOk | kMsgBoxCancel;
// Value of menuTag while the type panel's menu is up. OnMenuEvent compares against it to tell this
// menu from another one that reports to the same handler.
constexpr int kTypeMenuTag = 3;
// Also the upper bound for type values: OnMenuEvent takes smaller numbers as types, and
// OnTypeChosen rejects numbers outside 0 to 6 before they index kTypeButtons.
constexpr int kTypeCount = 7;
// The type panel's check buttons for the types 0 (all) to 6.
constexpr const char* kTypeButtons[kTypeCount] = {"CheckBox_14_3",  "CheckBox_14",     "CheckBox_14_0",
                                                  "CheckBox_14_1",  "CheckBox_14_2",   "CheckBox_14_0_1",
                                                  "CheckBox_14_1_2"};

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    // A null parent, an unknown name and a widget of another class all give null, so callers test
    // just the result.
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

// The button's label, coloured; its text.
std::string Mark(CLCCheckButton* button, bool marked) {
    if (!button)
        return "";
    // The check state is set before the label is looked up, so a button without a label is still
    // marked and returns an empty text.
    button->SetChecked(marked);
    auto* label = Find<CLCText>(button, "Label_17");
    if (!label)
        return "";
    label->SetTextColor(marked ? kMarkedColor : kUnmarkedColor);
    return label->GetDisplayText();
}

}  // namespace

// Kind filter.

bool vqHWTeacherView::OnMenuEvent(int id, void*, void*, void* userData) {
    const intptr_t value = reinterpret_cast<intptr_t>(userData);
    if (id == vqSideMenu::kEventDismissed) {
        // The menu is gone already.
        const bool typeMenu = menuTag == kTypeMenuTag;
        // ForgetMenu resets menuTag to -1, so the tag has to be compared before this call.
        ForgetMenu();
        if (typeMenu)
            OnTypeMenuClosed();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    // Type buttons report 0 to 6, the filter's reset and confirm 1000 and 1001, its options their group
    // (from 1) above bit 20 and their index below.
    constexpr int kGroupShift = 20;
    // For group 2, index 3 the value is (3 << 20) | 3 = 3145731: shifting gives 3, minus 1 is
    // group 2, and the mask leaves index 3. The smallest option value is 1048576, so options can't
    // collide with the types or with 1000 and 1001.
    if (value < kTypeCount)
        OnTypeChosen(static_cast<int>(value));
    else if (value == 1000)
        OnFilterResetClicked();
    else if (value == 1001)
        OnFilterConfirmClicked();
    else
        SelectFilter(static_cast<int>(value >> kGroupShift) - 1, static_cast<int>(value & ((1 << kGroupShift) - 1)));
    return true;
}

// Sets the handler and the mark of each type button anew on every opening. With markCurrent false
// all of them end up unmarked.
void vqHWTeacherView::MarkTypes(bool markCurrent) {
    for (int type = 0; type < kTypeCount; ++type) {
        auto* button = Find<CLCCheckButton>(typePanel, kTypeButtons[type]);
        if (!button)
            continue;
        button->event.SetHandler(this, event_selector(vqHWTeacherView::OnMenuEvent),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(type)));
        Mark(button, markCurrent && type == typeFilter);
    }
}

// Does nothing while a menu is open, so a second tap can't replace the retained pointer in menu.
void vqHWTeacherView::OnTypeFilterClicked() {
    if (!typePanel || !listHeader || menu)
        return;
    RecordHomeworkStat("hwstat_main_publish_filter");
    if (auto* check = Find<CLCCheckButton>(listHeader, "CheckBox_25_0"))
        check->SetChecked(true);
    const int kind = GetCurrentKind();
    // typeFilter governs the published and the managed list only, so on other tabs no type is
    // shown as current.
    MarkTypes(kind == kPublishedTab || kind == kManagedTab);
    // The menu is placed one panel height below the header's origin: with the header at y 600 and
    // a panel 200 high, it goes to y 400.
    const CCPoint header = listHeader->convertToWorldSpace(CCPointZero);
    // A node can have just one parent, so the panel leaves its previous menu first. The view's own
    // retain keeps it alive, and without cleanup its actions and schedules survive.
    typePanel->removeFromParentAndCleanup(false);
    menu = vqSideMenu::create(CCPoint(0, header.y - typePanel->getContentSize().height), typePanel,
                              vqSideMenu::kFromTop);
    if (!menu)
        return;
    // Balanced by the autorelease in ForgetMenu.
    menu->retain();
    menuTag = kTypeMenuTag;
    menu->SetHandler(this, event_selector(vqHWTeacherView::OnMenuEvent), nullptr);
    menu->show();
}

// type must be 0 to 6, as it indexes kTypeButtons unchecked.
void vqHWTeacherView::ShowTypeFilter(int type) {
    if (!listHeader)
        return;
    if (auto* check = Find<CLCCheckButton>(listHeader, "CheckBox_25_0"))
        check->SetChecked(false);
    // Marks the new type without unmarking the former one; MarkTypes does that when the panel next
    // opens.
    const std::string text = Mark(Find<CLCCheckButton>(typePanel, kTypeButtons[type]), true);
    if (auto* label = Find<CLCText>(listHeader, "Label_17_0")) {
        label->SetText(text.c_str());
        label->SetTextColor(kMarkedColor);
    }
}

void vqHWTeacherView::OnTypeChosen(int type) {
    // Closing this way detaches the handler first, so no dismissal arrives to put the old filter's
    // text back over the new choice.
    CloseMenu();
    if (type < 0 || type >= kTypeCount)
        return;
    ShowTypeFilter(type);
    const int kind = GetCurrentKind();
    if (kind != kPublishedTab && kind != kManagedTab)
        return;
    // Choosing the current type again reloads the managed list only if it is empty; the published
    // list is reloaded each time.
    if (kind == kManagedTab && type == typeFilter && !ListOf(kind)->empty())
        return;
    typeFilter = type;
    ListOf(kind)->StartLoad();
    RequestList(kind, false);
}

void vqHWTeacherView::OnTypeMenuClosed() {
    // Dismissed without a choice: the header goes back to the filter still in force.
    ShowTypeFilter(typeFilter);
}

void vqHWTeacherView::CloseMenu() {
    vqSideMenu* open = menu;
    if (!open)
        return;
    // This clears the member, hence the local pointer. The menu outlives the call because its
    // release is deferred.
    ForgetMenu();
    open->close(true);
}

void vqHWTeacherView::ForgetMenu() {
    if (!menu)
        return;
    menu->SetHandler(nullptr, nullptr, nullptr);
    // It may be firing the event that got here.
    menu->autorelease();
    menu = nullptr;
    menuTag = -1;
}

// Delete.

void vqHWTeacherView::OnDeleteClicked(vqHWItem* row) {
    auto* homework = dynamic_cast<vqHWTeacherHomework*>(row->homework);
    const int kind = GetCurrentKind();
    if (!homework || (kind != kPublishedTab && kind != kClassTab && kind != kManagedTab))
        return;
    // List, id and owner are recorded at the tap, since another tab may be showing by the time the
    // box is answered.
    pendingDelete = {kind, homework->id(), homework->json()->getInt("owner_user", 0)};
    if (kind == kPublishedTab)
        RecordHomeworkStat("hwstat_main_publish_delete");
    else if (kind == kClassTab)
        RecordHomeworkStat("hwstat_main_class_delete");
    GetDialogServices().ShowMsgBox(GetRscString("@hw_delete_confirm", ""), nullptr, kConfirmFlags, this,
                                   msgbox_selector(vqHWTeacherView::OnDeleteConfirmed));
}

void vqHWTeacherView::OnDeleteConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk || pendingDelete.homeworkId.empty())
        return;
    // Each request has its own ticket, so several deletes can be under way and their replies may
    // come in any order.
    const intptr_t ticket = nextDeleteTicket++;
    sentDeletes[ticket] = pendingDelete;
    if (!vqHWTeacherRequests::RequestDelete(pendingDelete.homeworkId, pendingDelete.owner, this,
                                            httpresponse_selector(vqHWTeacherView::OnDeleteReply),
                                            reinterpret_cast<void*>(ticket)))
        sentDeletes.erase(ticket);
}

void vqHWTeacherView::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    auto sent = sentDeletes.find(reinterpret_cast<intptr_t>(userData));
    if (sent == sentDeletes.end())
        return;
    // Copied because erasing the entry invalidates the iterator.
    const Delete done = sent->second;
    sentDeletes.erase(sent);
    // After a failed delete the rows stay, while the ticket is already used up.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // If homework B was tapped while A's delete was running, A's reply leaves B's pending
    // confirmation alone.
    if (pendingDelete.homeworkId == done.homeworkId && pendingDelete.kind == done.kind)
        pendingDelete = {};
    // The reply acts on the list the homework was deleted from, whatever is shown or pending now.
    CLCListView* page = GetPage(done.kind);
    // Remove runs first, so the list drops its record even when there is no page to update.
    if (!ListOf(done.kind)->Remove(done.homeworkId) || !page)
        return;
    RemoveHomeworkRows(page, done.homeworkId);
    // Called once the rows are gone, so that the header reflects what remains in the open section.
    if (done.kind == kClassTab)
        ShowOpenHeaderState();
    page->listView->ReloadKeepPosition();
}

// Edit.

void vqHWTeacherView::RequestHomeworkInfo(vqHWTeacherHomework* homework) {
    const intptr_t ticket = nextEditReadTicket++;
    sentEditReads[ticket] = homework->id();
    if (!vqHWTeacherRequests::Get(vqHWTeacherRequests::HomeworkInfoPath(homework->id()), this,
                                  httpresponse_selector(vqHWTeacherView::OnHomeworkInfoReply),
                                  reinterpret_cast<void*>(ticket)))
        sentEditReads.erase(ticket);
}

void vqHWTeacherView::OnHomeworkInfoReply(int status, vqHttpResponse* response, void* userData) {
    // Null after a failure. The ticket is still looked up and dropped below before the result is
    // used.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    const auto sent = sentEditReads.find(reinterpret_cast<intptr_t>(userData));
    if (sent == sentEditReads.end())
        return;
    const std::string asked = sent->second;
    sentEditReads.erase(sent);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* main = data ? data->getObject("hwmain", false) : nullptr;
    if (!main)
        return;
    // Editing another homework than the one tapped would publish the edit over that one.
    if (!vqHomeworkReplyName::Fits(main, "hw_id", asked)) {
        GetDialogServices().ShowMsgBox("@hw_msg_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    const int type = main->getInt("hw_type", 0);
    // Flip class homework keeps its items under another key; a missing array just skips the loop.
    std::vector<vqJsonNode*>* items = data->getArray(type == vqHomework::kFlipClass ? "filp_array" : "hwitems");
    // Copies: a node never belongs to two trees.
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        if (item)
            main->appendObjectToArray("item_array", item->clone(), true);
    }
    // fromJson reads main, so the items have to be merged into it beforehand.
    vqHomework* homework = vqHomework::create(type);
    if (!homework || !homework->fromJson(main))
        return;
    // The id comes from the request, not from the reply.
    homework->id = asked;
    homework->editing = true;
    homework->editTag = 1;
    PushScene(GetHomeworkAuthoringScreens().CreateEditorScene(type, homework, this), "@hw_txt_edit");
}

// Checking and sharing.

void vqHWTeacherView::OnClassRowClicked(vqHWItem* row) {
    PushScene(GetHomeworkCheckScreens().CreateCheckScene(row, schoolId, teacherId, this), "@hw_txt_class");
}

void vqHWTeacherView::OnShareClicked() {
    // A tap on share is only counted and answered with a note; no request is sent from here.
    RecordHomeworkStat("hwstat_main_publish_share");
    ShowNote(RscText("@hw_txt_share_note_alt"));
}
