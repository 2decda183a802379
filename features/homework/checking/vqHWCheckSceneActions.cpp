/*
 * Handles what the teacher taps in the check scene. Button clicks arrive in one event handler,
 * which picks a method by the action number in its user data; header, reader and question touches
 * come through small handlers that react to a finished tap. Apart from folding a group, which
 * changes rows in place, these methods mostly open another page. They share the scene's homework,
 * class id and question list, and a set subItem takes precedence over the homework where students'
 * answers or a question are opened. Pages that need the class or the homework are given it before
 * they are pushed.
 */
#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/authoring/vqHWResolveScene.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/checking/vqHWCheckTopicScene.h"
#include "features/homework/checking/vqHWClassModeScene.h"
#include "features/homework/checking/vqHWQuestionSet.h"
#include "features/homework/common/vqHomeworkAuthoringScreens.h"
#include "features/homework/common/vqHomeworkWrongBookScreens.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/detail/vqHomeworkDetailScene.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// User data slots hold plain integers cast to pointers, not addresses. The step through intptr_t
// is needed because a 64-bit pointer can't be cast straight to int. An unset slot reads as 0: no
// action has that number and no reader is opened for it, but as a question index it means the
// first question.
int IntOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A null scene means the page could not be made; the user then gets a message naming it by the
// text behind missingLabel, so menu entries need no check of their own.
void Push(CCScene* scene, const char* missingLabel) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(missingLabel, ""));
}

template <typename T>
T* Find(CCNode* parent, const char* name) {
    // Gives null when the parent is no control, when the name isn't found or when the widget has
    // another type, so callers must test the result.
    CLCBase* control = CLCBase::AsControl(parent);
    return control ? dynamic_cast<T*>(control->FindByName(name)) : nullptr;
}

}  // namespace

// Two user data values meet here: the parameter carries the action, while the sender node carries
// what it acts on, a row, section or entry as its user object and a student's id as its own user
// data. Returns true once an action was run, false for other events and unknown actions.
bool vqHWCheckScene::OnButtonEvent(int id, void* sender, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* node = static_cast<CCNode*>(sender);
    CCObject* held = node ? node->getUserObject() : nullptr;
    switch (IntOf(userData)) {
        case kActionBack:
            CCDirector::sharedDirector()->popScene();
            break;
        case kActionMenu:
            OnMenuClicked();
            break;
        case kActionAnswersBar:
            // The bar stands for the whole homework, so it passes no section; on a flip class the
            // call therefore does nothing.
            OnAnswersClicked(nullptr);
            break;
        case kActionStudent:
            OnStudentClicked(IntOf(node->getUserData()), dynamic_cast<vqHWCheckItem*>(held));
            break;
        case kActionReward:
            OnRedFlowerClicked(dynamic_cast<vqHWCheckItem*>(held));
            break;
        case kActionRemind:
            OnSmsRemindClicked();
            break;
        case kActionSectionCheck:
            OnSectionCheckClicked(dynamic_cast<vqFlipClassItem*>(held));
            break;
        case kActionSectionAnswers:
            OnAnswersClicked(dynamic_cast<vqFlipClassItem*>(held));
            break;
        case kActionDetail:
            OnDetailClicked(dynamic_cast<vqHWDetailEntry*>(held));
            break;
        case kActionResolve:
            OnResolveClicked();
            break;
        default:
            return false;
    }
    return true;
}

void vqHWCheckScene::OpenMenuEntry(int index) {
    switch (index) {
        case 0: {
            // The round trip through JSON gives the editor its own object, so the flags set below
            // and later edits don't reach the homework this scene still shows.
            vqHomework* copy = homework ? vqHomework::createFromJson(homework->toJson()) : nullptr;
            if (!copy)
                return;
            copy->editing = true;
            copy->publishAsNew = true;
            Push(GetHomeworkAuthoringScreens().CreateEditorScene(copy->getType(), copy, editorNotifier),
                 "@hw_txt_publish_again");
            break;
        }
        case 1:
            // The short menu offers class mode for every kind: one without questions says so.
            if (!homework || topics.empty())
                GetDialogServices().ShowMsgBox("@hw_msg_class_mode_none", nullptr, kMsgBoxOk, nullptr,
                                               nullptr);
            else
                Push(vqHWClassModeScene::scene(homework, topics, 0), "@hw_txt_class_mode");
            break;
        case 2:
            GetPersonInfoServices().OpenPersonInfo(ownerUser);
            break;
        case 3:
            // This entry and the next open the same page and differ in the ids: here school 0 with
            // the owner's id, there the school's id with owner 0.
            Push(vqHomeworkScene::scene(nullptr, 0, ownerUser), "@hw_txt_author_homework");
            break;
        case 4:
            Push(vqHomeworkScene::scene(nullptr, schoolId, 0), "@hw_txt_school_homework");
            break;
        case 5:
            Push(GetHomeworkWrongBookScreens().CreateClassWrongBook(classId, editorNotifier),
                 "@hw_txt_class_wrongbook");
            break;
        default:
            break;
    }
}

void vqHWCheckScene::OnHeaderTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OnGroupFoldTapped(dynamic_cast<vqHWCheckItem*>(node->getUserObject()));
}

void vqHWCheckScene::OnReaderTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OnReaderTapped(IntOf(node->getUserData()));
}

void vqHWCheckScene::OnTopicTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        OnTopicTapped(IntOf(node->getUserData()));
}

// The header's rows (its order, groups above 0) fold with it, a red-flower bar among them.
void vqHWCheckScene::OnGroupFoldTapped(vqHWCheckItem* header) {
    if (!header)
        return;
    // flag3 is true while the group is open. Tapping an open header makes it false: its check box
    // becomes checked and the rows below it are hidden.
    header->flag3 = !header->flag3;
    CListView* list = listView->listView;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        CListViewCellInfo* cell = list->GetCellAt(i);
        vqListViewCellNodeData* data = cell->GetData();
        auto* row = dynamic_cast<vqHWCheckItem*>(data->GetObject());
        // The header shares its order with its rows, so it must be caught first. Of the others, a
        // row with the same order but group 0 is left alone.
        if (row == header) {
            if (auto* fold = Find<CLCCheckButton>(cell->GetNode(), "CheckBox_25"))
                fold->SetChecked(!header->flag3);
        } else if (row && row->order == header->order && row->group > 0) {
            data->SetVisible(header->flag3 ? 1 : 0);
            // Rows take over the header's state too, so a nested header is not left marked open
            // while it is hidden.
            row->flag3 = header->flag3;
        }
    }
    // One reload after the loop applies all visibility changes together and keeps the teacher's
    // scroll position.
    list->ReloadKeepPosition();
}

void vqHWCheckScene::OnReaderTapped(int uid) {
    if (uid > 0)
        GetPersonInfoServices().OpenPersonInfo(uid);
}

// Submitted students and those of a correctness band show their answer; others their person page.
void vqHWCheckScene::OnStudentClicked(int uid, vqHWCheckItem* row) {
    vqHomework* shown = subItem ? subItem : homework;
    // A missing row counts as not answered, and so does a progress band: both lead to the person
    // page.
    const bool answered = row && (row->subKind == kSubmittedGroup || row->subKind == kCorrectGroup);
    if (!answered || !shown || shown->getType() == vqHomework::kFlipClass) {
        GetPersonInfoServices().OpenPersonInfo(uid);
        return;
    }
    // An online homework opens the student's own answer, every other type that gets here the works
    // view.
    const int mode =
        shown->getType() == vqHomework::kOnline ? vqHWTopicScene::kModeOwnAnswer : vqHWTopicScene::kModeWorks;
    vqHWQuestionSet::OpenStudentAnswers(shown, uid, classId, mode, false);
}

void vqHWCheckScene::OnAnswersClicked(vqFlipClassItem* section) {
    // A flip class has answers per section, so it needs one; for other types the section is
    // ignored.
    if (!homework || (homework->getType() == vqHomework::kFlipClass && !section))
        return;
    vqHomework* copy = vqHomework::createFromJson(homework->toJson());
    if (!copy)
        return;
    // The answers page is pointed at the section by replacing the id on the copy. Doing this on
    // the shared homework would change the id for the whole scene.
    if (homework->getType() == vqHomework::kFlipClass)
        copy->id = section->getId();
    // This is a class-wide switch, not a setting of one page, and it is set before the page is
    // made.
    vqHWTopicScene::SetWorksTabsEnabled(true);
    vqHWTopicScene* page = nullptr;
    CCScene* holder = vqHWTopicScene::scene(vqHWTopicScene::kModeWorks, &page);
    if (!holder)
        return;
    vqStudentInfo* student = vqStudentInfo::create();
    student->classId = classId;
    page->SetStudentInfo(student);
    page->SetHomework(copy, nullptr);
    page->SetClassmates(true);
    CCDirector::sharedDirector()->pushScene(holder);
}

void vqHWCheckScene::OnSectionCheckClicked(vqFlipClassItem* section) {
    vqHWCheckScene* layer = createForSubItem(homework, section);
    if (!layer)
        return;
    // The factory takes no class id, so it has to be set here; the new scene hands it on when
    // answers or a question are opened from it.
    layer->SetClassId(classId);
    layer->SetEditorNotifier(editorNotifier);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(layer));
}

void vqHWCheckScene::OnTopicTapped(int index) {
    // Both the id and the homework shown must come from the same source: the section when there is
    // one, else the whole homework. With 5 questions, indexes 0 to 4 pass the check below.
    const std::string id = subItem ? subItem->getId() : hwId;
    vqHomework* shown = subItem ? subItem : homework;
    if (index < 0 || index >= static_cast<int>(topics.size()) || id.empty() || !shown)
        return;
    vqHWCheckTopicScene* layer = vqHWCheckTopicScene::create(shown, topics, index);
    if (!layer)
        return;
    layer->SetClassId(classId);
    layer->SetHomeworkId(id);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(layer));
}

void vqHWCheckScene::OnDetailClicked(vqHWDetailEntry* entry) {
    vqHomeworkDetailScene::Open(entry);
}

void vqHWCheckScene::OnResolveClicked() {
    // The first item is the one edited; a homework without items opens no editor.
    vqTopicObject* first = homework ? homework->getFirstItem() : nullptr;
    vqHWResolveScene* editor = nullptr;
    CCScene* holder = first ? vqHWResolveScene::scene(&editor) : nullptr;
    if (!holder)
        return;
    // The editor reports back to this scene through OnResolveChanged. The opener value set below
    // is 2001 + 1 = 2002.
    editor->SetNotifier(this);
    editor->SetHomeworkId(hwId);
    editor->SetItemId(first->itemId);
    editor->SetQuestion(first);
    editor->SetOpenerValue(kContentOrder + 1);
    CCDirector::sharedDirector()->pushScene(holder);
}
