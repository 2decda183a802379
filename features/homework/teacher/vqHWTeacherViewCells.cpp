// The rows of the teacher's lists, made from their vqHWItem records.
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqHomeworkPermissions.h"
#include "features/homework/student/vqHWStatisticsCell.h"
#include "features/homework/teacher/vqHWTeacherCells.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSeparatorColor = {227, 227, 237};
// Drawing order inside a class row: the cloned layout lies lowest and the count blocks are drawn
// above it.
constexpr int kRowOrder = 0;
constexpr int kReadOrder = 1;
constexpr int kSubmittedOrder = 2;

// A null parent and a control of another type both give null, so lookups can be chained and tested
// once at the end, as MakeStatisticsRow does.
template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

vqHWItem* ItemOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqHWItem*>(data->GetObject()) : nullptr;
}

// Packs an action number into the pointer that user data carries; OnRowTouched gets it back with
// the reverse casts.
void* Action(int action) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(action));
}

}  // namespace

// Builds the node of one cell by the kind of its item. Headers are shared nodes moved from cell to
// cell, other rows are cloned from templates, and a gap is made from scratch. A cell without an
// item, an unknown kind or a row whose layout lacks a needed part gives null.
CCNode* vqHWTeacherView::CreateCellNode(vqListViewCellNodeData* data) {
    vqHWItem* item = ItemOf(data);
    if (!item)
        return nullptr;
    switch (item->kind) {
        case kListHeader:
            return MakeListHeader();
        case kSectionHeader:
            return MakeSectionHeader(item);
        case kGap:
            return MakeGap(item);
        case kHomeworkRow:
            return MakeHomeworkRow(data, item);
        case kClassRow:
            return MakeClassRow(item);
        case kStatisticsRow:
            return MakeStatisticsRow(item);
        case kEmptyRow:
            return CLCBase::Clone(emptyTemplate);
        case kEndRow:
            return CLCBase::Clone(endTemplate);
        default:
            return nullptr;
    }
}

// Orders by index first and by subIndex within one index, so the rows of one homework stay
// together: (5, 2) comes before (5, 3), and both before (6, 0). AddRow searches by this order, so
// cells already in a list must agree with it. A cell without an item compares equal to anything.
int vqHWTeacherView::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqHWItem* first = ItemOf(a);
    vqHWItem* second = ItemOf(b);
    if (!first || !second)
        return 0;
    if (first->index != second->index)
        return first->index < second->index ? -1 : 1;
    return first->subIndex - second->subIndex;
}

// Updates a class row in place from its homework's json. Other kinds and unchanged rows are left
// alone. The result is -1 in each case, so it doesn't tell whether anything was redrawn.
float vqHWTeacherView::RefreshCellNode(vqListViewCellNodeData* data, CCNode* node) {
    vqHWItem* item = ItemOf(data);
    auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr;
    if (!homework || item->kind != kClassRow || !item->changed)
        return -1;
    // Cleared before the lookups, so a row whose class entry is gone isn't tried again until
    // something marks it changed.
    item->changed = false;
    auto* row = dynamic_cast<CLCBase*>(node);
    vqJson* entry = homework->FindClass(item->classId);
    if (row && entry)
        vqHWTeacherCells::RefreshClassRow(row, homework->json(), entry);
    return -1;
}

CCNode* vqHWTeacherView::MakeListHeader() {
    const int kind = GetCurrentKind();
    if (!listHeader || (kind != kPublishedTab && kind != kManagedTab))
        return nullptr;
    // One header node serves both tabs and may still hang in an earlier cell, but a cocos2d node
    // can have just one parent. Keep retained it, so leaving that parent doesn't destroy it.
    listHeader->removeFromParentAndCleanup(false);
    for (const char* name : {"Button_26", "CheckBox_25_0"}) {
        if (auto* control = Find<CLCBase>(listHeader, name))
            control->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), Action(kTypeButton));
    }
    return listHeader;
}

CCNode* vqHWTeacherView::MakeSectionHeader(vqHWItem* item) {
    CLCBase* header = item->flag ? openHeader : closedHeader;
    if (!header)
        return nullptr;
    if (item->flag) {
        if (!Find<CLCCheckButton>(header, "CheckBox_25") || !Find<CLCBase>(header, "Panel_59") ||
            !Find<CLCText>(header, "Label_63"))
            return nullptr;
        // The header outlives its cells, so its check mark, label and shade are set again from the
        // current state before it's shown.
        ShowOpenHeaderState();
    }
    header->removeFromParentAndCleanup(false);
    return header;
}

CCNode* vqHWTeacherView::MakeGap(vqHWItem* item) {
    auto* gap = CLCLayout::create();
    // With flag2 the gap is an opaque coloured bar; without it, opacity 0 leaves just empty space
    // of the same height.
    gap->InitWithSize(CCSize(getContentSize().width, static_cast<float>(item->height)), CCPointZero,
                      item->flag2 ? kSeparatorColor : ccColor3B{255, 255, 255});
    gap->setOpacity(item->flag2 ? 255 : 0);
    return gap;
}

CCNode* vqHWTeacherView::MakeHomeworkRow(vqListViewCellNodeData*, vqHWItem* item) {
    auto* homework = dynamic_cast<vqHWTeacherHomework*>(item->homework);
    CLCBase* row = homework ? CLCBase::Clone(homeworkTemplate) : nullptr;
    if (!row || !vqHWTeacherCells::FillHomeworkRow(row, homework->json(), vq_now()))
        return nullptr;
    const int owner = homework->json()->getInt("owner_user", 0);
    CLCBase* remove = Find<CLCBase>(row, "Panel_16");
    CLCBase* edit = Find<CLCBase>(row, "Panel_16_0");
    CLCBase* avatar = Find<CLCBase>(row, "Panel_120");
    auto* logo = Find<CLCImage>(row, "_userImage");
    auto* nickName = Find<CLCText>(row, "_UserNickName");
    if (!remove || !edit || !avatar || !logo || !nickName)
        return nullptr;
    // OnRowTouched gets just the touched part, so each part carries the item as user object and,
    // set below, its action as user data. The name shares the avatar's action.
    for (CLCBase* part : {remove, edit, avatar, static_cast<CLCBase*>(nickName)}) {
        part->setUserObject(item);
        row->AddTouchNode(part, this, touchnode_selector(vqHWTeacherView::OnRowTouched), false);
    }
    remove->setUserData(Action(kTouchDelete));
    edit->setUserData(Action(kTouchEdit));
    avatar->setUserData(Action(kTouchAvatar));
    nickName->setUserData(Action(kTouchAvatar));
    // What is offered; the homework service decides.
    remove->setVisible(GetCurrentKind() != kManagedTab || HasHomeworkPowerAll());
    edit->setVisible(vqApp::IsLoggedIn() && vqApp::GetLoginOptionFlag());
    // With delete hidden, edit moves into its place, so no hole is left in the row.
    if (edit->isVisible() && !remove->isVisible())
        edit->setPositionX(remove->getPositionX());
    for (const char* ring : {"Image_121", "Image_122"}) {
        if (CLCBase* part = Find<CLCBase>(row, ring))
            part->setVisible(false);
    }
    logo->SetUserLogo(owner, false);
    nickName->SetOverflowEllipsis(true, "..");
    nickName->SetNickName(owner, false, "%s");
    return row;
}

// The template's clone sits inside a new transparent layout, which carries the item and the touch
// node and takes the count blocks beside the clone.
CCNode* vqHWTeacherView::MakeClassRow(vqHWItem* item) {
    auto* homework = dynamic_cast<vqHWTeacherHomework*>(item->homework);
    CLCBase* look = homework ? CLCBase::Clone(classTemplate) : nullptr;
    auto* share = Find<CLCButton>(look, "Button_119");
    CLCBase* sharePanel = Find<CLCBase>(look, "Panel_125");
    auto* name = Find<CLCText>(look, "Label_19_0");
    if (!share || !sharePanel || !name)
        return nullptr;
    auto* row = CLCLayout::create();
    row->InitWithSize(classTemplate->getContentSize(), CCPointZero, {255, 255, 255});
    row->setOpacity(0);
    row->setUserObject(item);
    look->setPosition(CCPointZero);
    row->addChild(look, kRowOrder);
    // One of the two share controls shows: the panel while the homework is open, the button once
    // it's closed.
    share->setVisible(!item->flag);
    share->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), Action(kShareButton));
    sharePanel->setVisible(item->flag);
    sharePanel->setUserObject(item);
    sharePanel->setUserData(Action(kTouchShare));
    row->AddTouchNode(sharePanel, this, touchnode_selector(vqHWTeacherView::OnRowTouched), false);
    // The second argument is true for a class id and false for a user id, as for the owner in
    // MakeHomeworkRow.
    name->SetNickName(item->classId, true, "%s");
    vqJson* entry = homework->FindClass(item->classId);
    // Without an entry for the class the row still shows its name and share control, just no
    // counts.
    if (!entry)
        return row;
    const int size = entry->getInt("cnt_stu", 0);
    CLCBase* read = CLCBase::Clone(readTemplate);
    // Both blocks are filled against the same class size: cnt_read 30 with cnt_stu 40 passes 30
    // and 40.
    if (read && vqHWTeacherCells::FillCountBlock(read, entry->getInt("cnt_read", 0), size)) {
        read->setPosition(CCPointZero);
        row->addChild(read, kReadOrder, vqHWTeacherCells::kReadBlockTag);
    }
    if (vqHWTeacherCells::HasSubmittedBlock(homework->json())) {
        CLCBase* submitted = CLCBase::Clone(submittedTemplate);
        if (submitted && vqHWTeacherCells::FillCountBlock(submitted, entry->getInt("cnt_submit", 0), size)) {
            submitted->setPosition(CCPointZero);
            row->addChild(submitted, kSubmittedOrder, vqHWTeacherCells::kSubmittedBlockTag);
        }
    }
    return row;
}

// Shows one class from ShowClassStatistics, whose vqStudentObject holds the class id, the count
// and the chart rates.
CCNode* vqHWTeacherView::MakeStatisticsRow(vqHWItem* item) {
    auto* element = dynamic_cast<vqStudentObject*>(item->object);
    CLCBase* row = element && statisticsTemplate ? CLCBase::Clone(statisticsTemplate) : nullptr;
    CLCBase* title = Find<CLCBase>(row, "Panel_18_1");
    auto* name = Find<CLCText>(title, "Label_19_0");
    auto* count = Find<CLCText>(title, "Label_19_0_0");
    CLCBase* picture = Find<CLCBase>(Find<CLCBase>(Find<CLCBase>(row, "Panel_18_1_1_2"), "Panel_17"), "Image_20");
    if (!name || !count || !picture)
        return nullptr;
    row->setUserObject(item);
    name->SetNickName(element->id, true, "%s");
    std::string text;
    FormatRscString(&text, "@hw_txt_man_count_alt", element->count);
    count->SetText(text.c_str());
    if (!element->rates.empty())
        vqHWStatisticsCell::AddChart(picture, element->rates);
    return row;
}

// The share panel (a part of the row) or the share button holds the touch that ends on the row.
bool vqHWTeacherView::IsSharePressed(CCNode* node) {
    // OnListEvent asks this before it treats a tap as a click on the row. A null node gives false,
    // and a hidden share button is ignored, as on the rows of open homework.
    auto* row = dynamic_cast<CLCBase*>(node);
    auto* share = Find<CLCButton>(row, "Button_119");
    return row && (row->GetPressedNode() || (share && share->isVisible() && share->GetPressedNode()));
}

// Serves the section headers and the row parts alike; the number in user data picks the action.
// The header panels are given no item, so expand and filter run without one, while delete, edit
// and avatar do nothing when it's missing.
void vqHWTeacherView::OnRowTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    auto* item = dynamic_cast<vqHWItem*>(node->getUserObject());
    switch (static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()))) {
        case kTouchExpand:
            OnExpandClicked();
            break;
        case kTouchFilter:
            OnClassFilterClicked();
            break;
        case kTouchDelete:
            if (item)
                OnDeleteClicked(item);
            break;
        case kTouchEdit:
            if (auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr)
                RequestHomeworkInfo(homework);
            break;
        case kTouchAvatar:
            if (auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr)
                GetPersonInfoServices().OpenPersonInfo(homework->json()->getInt("owner_user", 0));
            break;
        case kTouchShare:
            OnShareClicked();
            break;
        default:
            break;
    }
}
