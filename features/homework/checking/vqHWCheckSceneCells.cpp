/*
 * Turns the rows of the homework checking list into nodes and tells the list how large those nodes
 * are. CreateCellNode switches on the row's kind and hands over to a maker, which clones a named
 * template, finds the children by name and fills them from the row. Where a cell can be clicked,
 * the maker leaves the row, an id or an index on the control, so that the scene's shared handlers
 * can tell what was hit. MeasureCell works on a finished node: it puts the flower marks on student
 * cells and reports heights the template alone cannot give. The makers share the templates map,
 * listView, homework, hwType and topics, which have to be set before cells are made.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCNode.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/checking/vqHWContentControls.h"
#include "features/homework/checking/vqHWStudentSlots.h"
#include "features/homework/checking/vqHWCheckTexts.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Position in the array is position in the row: the first name shows user 0. The loops over these
// names stop at the first one the template lacks, so names after a gap are not reached.
constexpr const char* kReaderSlots[] = {"Panel_120", "Panel_120_0", "Panel_120_1", "Panel_120_2",
                                        "Panel_120_3"};
// The position here is the column used to work out a topic's index, so reordering the names would
// put topics in the wrong places.
constexpr const char* kTopicSlots[] = {"Panel_80",   "Panel_80_0", "Panel_80_1",
                                       "Panel_80_2", "Panel_80_3", "Panel_80_4"};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kNotReadColor = {254, 101, 83};
constexpr float kGap = 10;
constexpr float kAltGap = 4;
constexpr float kTopGapHeight = 20;
constexpr float kContentFont = 40;
// The content keeps the margin of the section titles above it.
constexpr float kContentInset = 20;
constexpr int kTextEntry = 10;

void SetShown(CLCBase* control, bool shown) {
    if (control)
        control->setVisible(shown);
}

// Packs an integer into the pointer itself, so nothing is allocated or owned and the handler casts
// it back. A value of 0, such as the first topic's index, arrives as a null pointer, so null
// cannot be read as "no data" there.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

// Gives null for a name that is not in the map as well as for a failed clone; find is used rather
// than operator[] so that an unknown name adds no empty entry. The position is zeroed because the
// clone is placed by its list or parent, not where its template stood.
CCNode* vqHWCheckScene::MakeClone(const char* templateName) {
    const auto found = templates.find(templateName);
    CLCBase* clone = found == templates.end() ? nullptr : CLCBase::Clone(found->second);
    if (clone)
        clone->setPosition(CCPointZero);
    return clone;
}

// Student rows take their size from the template without a node being made. Other rows, and data
// that holds no check item, give -1. The chosen template has to be in the map, since it is
// dereferenced at once.
float vqHWCheckScene::GetCellWidth(vqListViewCellNodeData* data) {
    auto* row = data ? dynamic_cast<vqHWCheckItem*>(data->GetObject()) : nullptr;
    if (!row || row->kind != kStudentRow)
        return -1;
    return templates[row->flag2 ? "Panel_18_1_4_1_2_3_4" : "Panel_18_1"]->getContentSize().width;
}

// Must pick its template by the same flag2 test as GetCellWidth and MakeStudentRow, or the
// reserved height would belong to a different layout than the cell shown in it.
float vqHWCheckScene::GetCellHeight(vqListViewCellNodeData* data) {
    auto* row = data ? dynamic_cast<vqHWCheckItem*>(data->GetObject()) : nullptr;
    if (!row || row->kind != kStudentRow)
        return -1;
    return templates[row->flag2 ? "Panel_18_1_4_1_2_3_4" : "Panel_18_1"]->getContentSize().height;
}

// Null comes back for data without a check item, for a kind not listed here, and from makers whose
// template or required children are absent. A new row kind needs a case here, and one in
// MeasureCell if its height depends on its content.
CCNode* vqHWCheckScene::CreateCellNode(vqListViewCellNodeData* data) {
    auto* row = data ? dynamic_cast<vqHWCheckItem*>(data->GetObject()) : nullptr;
    if (!row)
        return nullptr;
    const float scale = GetScreenStateServices().GetDesignScale();
    switch (row->kind) {
        // flag2 picks the narrow gap: at a design scale of 1.5 it is 4 * 1.5 = 6 high, the plain
        // one 10 * 1.5 = 15.
        case kSpacer:
            return CLCLayout::CreateClear(
                CCSize(listView->getContentSize().width, (row->flag2 ? kAltGap : kGap) * scale));
        case kSectionTitle:
            return MakeSectionTitle(row);
        case kRewardBar:
            return MakeRewardBar(row);
        case kReaders:
            return MakeReadersStrip(row);
        case kSmsRow:
            return MakeReminderRow(row);
        case kFlipTitle:
            return MakeClone("Panel_18_1_4_0_1_0");
        case kNoticeText:
            return MakeNoticeText();
        case kSectionSubtitle:
            return MakeSectionSubtitle(row);
        case kDetailBar:
            return MakeClone("Panel_117_0_0_0");
        case kGroupHeader:
            return MakeGroupHeader(row);
        case kStudentRow:
            return MakeStudentRow(row);
        case kTopicRow:
            return MakeQuestionRow(row);
        case kContent:
            return MakeContentCell(row);
        case kComments:
            // The comments fill the list below this row; the row holds only its place.
            return CLCLayout::CreateClear(CCSize(listView->getContentSize().width, 1));
        case kSection:
            return MakeSectionCell(row);
        case kBottom:
            return MakeClone("Panel_85_0");
        // The scene's own separator control is cloned when there is one; otherwise an empty strip
        // of the list's width keeps the place.
        case kSeparator:
            return separator ? CLCBase::Clone(separator)
                             : CLCLayout::CreateClear(CCSize(listView->getContentSize().width, kGap));
        default:
            return nullptr;
    }
}

// MakeStudentRow does not call ApplyStudentMarks, so a student cell gets its marks in this step,
// from the flags as they stand now. That is how a reply that came before the cell existed still
// shows. Kinds not handled here answer -1.
float vqHWCheckScene::MeasureCell(vqListViewCellNodeData* data, CCNode* node) {
    auto* row = data ? dynamic_cast<vqHWCheckItem*>(data->GetObject()) : nullptr;
    if (!row || !node)
        return -1;
    if (row->kind == kStudentRow || row->kind == kReaders)
        ApplyStudentMarks(row, node);
    if (row->kind == kStudentRow || row->kind == kReaders || row->kind == kContent)
        return node->getContentSize().height;
    return -1;
}

// flag2 chooses both the template and the name of the label inside it, so the two choices have to
// change together. A sub-kind with no title text for this homework type yields no cell.
CCNode* vqHWCheckScene::MakeSectionTitle(vqHWCheckItem* row) {
    const char* name = row->flag2 ? "Panel_18_1_4_0_1" : "Panel_85";
    // The gap above the first section is a title row without a title: it borrows the template's
    // width and is 20 units high before scaling, so 40 at a scale of 2.
    if (row->subKind == kTopGap) {
        const float scale = GetScreenStateServices().GetDesignScale();
        return CLCLayout::CreateClear(CCSize(templates[name]->getContentSize().width, kTopGapHeight * scale));
    }
    const char* key = vqHWCheckTexts::SectionTitleKey(row->subKind, hwType);
    auto* cell = key ? static_cast<CLCBase*>(MakeClone(name)) : nullptr;
    auto* label = FindChildAs<CLCText>(cell, row->flag2 ? "Label_19_0" : "Label_19_0_0_0");
    if (label)
        label->SetText(GetRscString(key, ""));
    return cell;
}

// The flag2 form must also contain its flower picture, or no bar is made. The row travels as the
// button's user object, while the handler data says which action was clicked; OnButtonEvent serves
// several buttons and needs both.
CCNode* vqHWCheckScene::MakeRewardBar(vqHWCheckItem* row) {
    auto* bar = static_cast<CLCBase*>(MakeClone("Panel_117"));
    auto* give = FindChildAs<CLCButton>(bar, "Button_119");
    if (!give || (row->flag2 && !FindChildAs<CLCBase>(bar, "Image_112_1")))
        return nullptr;
    give->setUserObject(row);
    give->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent), AsData(kActionReward));
    return bar;
}

// Shows the first readers of a row that holds every id at once. With five slot names, a sixth user
// would stay in the row without being drawn. A missing slot ends the loop quietly, but a slot
// without its flower, logo or nickname gives up the whole cell.
CCNode* vqHWCheckScene::MakeReadersStrip(vqHWCheckItem* row) {
    auto* strip = static_cast<CLCBase*>(MakeClone("Panel_125"));
    int shown = 0;
    for (const char* name : kReaderSlots) {
        CLCBase* slot = FindChildAs<CLCBase>(strip, name);
        if (!slot)
            break;
        auto* flower = FindChildAs<CLCBase>(slot, "Image_112_1");
        auto* logo = FindChildAs<CLCImage>(slot, "_userImage");
        auto* nick = FindChildAs<CLCText>(slot, "_UserNickName");
        if (!flower || !logo || !nick)
            return nullptr;
        // The counter moves on for unused slots too, so slot and user stay in step: with three
        // users, slots 0 to 2 are filled and slots 3 and 4 get null and are hidden.
        vqHWCheckItem::vqUserInfo* user = row->GetUserAt(shown++);
        SetShown(slot, user != nullptr);
        flower->setVisible(false);
        if (!user)
            continue;
        SetShown(FindChildAs<CLCBase>(slot, "Image_121"), false);
        SetShown(FindChildAs<CLCBase>(slot, "Image_122"), false);
        // The touch handler receives the slot, so the user's id is kept on it.
        slot->setUserData(AsData(user->uid));
        strip->AddTouchNode(slot, this, touchnode_selector(vqHWCheckScene::OnReaderTouched), false);
        logo->SetUserLogo(user->uid, false);
        nick->SetTextColor(kBlack);
        nick->SetOverflowEllipsis(true, "");
        nick->SetNickName(user->uid, false, "%s");
    }
    // Has to follow the loop, which hid the flowers; this shows them again for users flagged
    // kRewarded.
    ApplyStudentMarks(row, strip);
    return strip;
}

CCNode* vqHWCheckScene::MakeReminderRow(vqHWCheckItem* row) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_119"));
    auto* remind = FindChildAs<CLCButton>(cell, "Button_119");
    if (!remind)
        return nullptr;
    remind->setUserObject(row);
    remind->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent), AsData(kActionRemind));
    return cell;
}

// The meaning of count and percent depends on flag2. In a plain header count is the number of
// students and percent their share. In a statistics header count is the band's code and percent
// carries the number of students: a band with code 3 and 12 students has count 3 and percent 12,
// and the count label shows 12.
CCNode* vqHWCheckScene::MakeGroupHeader(vqHWCheckItem* row) {
    const std::string text = vqHWCheckTexts::GroupHeaderText(row->subKind, row->count);
    if (text.empty())
        return nullptr;
    auto* header = static_cast<CLCBase*>(MakeClone(row->flag2 ? "Panel_18_1_4_1_2_3" : "Panel_18_1_4"));
    if (!header)
        return nullptr;
    SetChildText(header, "Label_19_0", text);
    std::string count;
    FormatRscString(&count, "@hw_txt_check_count", row->flag2 ? static_cast<int>(row->percent) : row->count);
    SetChildText(header, "Label_19_0_0", count);
    if (row->subKind == kNotReadGroup) {
        if (auto* label = FindChildAs<CLCText>(header, "Label_19_0_0"))
            label->SetTextColor(kNotReadColor);
    }
    // A statistics header has no share to print, as its percent field holds a head count. Plain
    // values are clamped to 0..100 when the row is built, so the text is at most "100%". The
    // format rounds: 66.67 prints as 67%.
    if (!row->flag2) {
        char percent[32];
        snprintf(percent, sizeof percent, "%.0f%%", row->percent);
        SetChildText(header, "Label_19_0_1", percent);
    }
    // The picture is hidden, not left as the template has it, when the group has no band picture.
    if (auto* picture = FindChildAs<CLCImage>(header, "Image_107")) {
        const char* path = vqHWCheckTexts::BandPicture(row->subKind, row->count);
        picture->setVisible(path != nullptr);
        if (path)
            picture->SetImageFile(path);
    }
    // flag3 means expanded, so the box is checked while the group is folded. The whole header
    // takes the touch, and just when the template shows the box; a layout with a hidden box
    // therefore cannot be folded.
    if (auto* fold = FindChildAs<CLCCheckButton>(header, "CheckBox_25")) {
        fold->SetChecked(!row->flag3);
        fold->manualCheck = true;
        if (fold->isVisible()) {
            header->setUserObject(row);
            header->AddTouchNode(header, this, touchnode_selector(vqHWCheckScene::OnHeaderTouched), false);
        }
    }
    return header;
}

// The template must match the one GetCellWidth and GetCellHeight measure. When the slots cannot be
// filled the row gets no cell at all, rather than a half-filled one.
CCNode* vqHWCheckScene::MakeStudentRow(vqHWCheckItem* row) {
    auto* cell = static_cast<CLCBase*>(MakeClone(row->flag2 ? "Panel_18_1_4_1_2_3_4" : "Panel_18_1"));
    const bool filled =
        vqHWStudentSlots::Fill(cell, vqHWStudentSlots::UsersOf(row), row, this,
                               event_selector(vqHWCheckScene::OnButtonEvent), AsData(kActionStudent));
    return filled ? cell : nullptr;
}

// Runs more than once on the same cell: when it is built or measured, and again from RefreshRows
// after a reply. It therefore derives visibility from the row's flags and adds no nodes. The
// readers strip is handled here because its slots carry other names than those of the student
// rows.
void vqHWCheckScene::ApplyStudentMarks(vqHWCheckItem* row, CCNode* node) {
    auto* cell = CLCBase::AsControl(node);
    if (row->kind != kReaders) {
        vqHWStudentSlots::ApplyMarks(cell, vqHWStudentSlots::UsersOf(row));
        return;
    }
    int index = 0;
    for (const char* name : kReaderSlots) {
        CLCBase* slot = FindChildAs<CLCBase>(cell, name);
        if (!slot)
            break;
        vqHWCheckItem::vqUserInfo* user = row->GetUserAt(index++);
        slot->setVisible(user != nullptr);
        if (user)
            SetShown(FindChildAs<CLCBase>(slot, "Image_112_1"), (user->flags & kRewarded) != 0);
    }
}

// row->count is the row's number, not an amount. With six topics per row, slot 2 of row 1 shows
// topic 2 + 1 * 6 = 8. topicsPerRow must not exceed the number of slot names, or the topics in
// between would have no slot.
CCNode* vqHWCheckScene::MakeQuestionRow(vqHWCheckItem* row) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_154"));
    for (int i = 0; cell && i < static_cast<int>(std::size(kTopicSlots)); ++i) {
        CLCBase* slot = FindChildAs<CLCBase>(cell, kTopicSlots[i]);
        if (!slot)
            break;
        const int index = i + row->count * topicsPerRow;
        // The last row may be partly used: with 8 topics at six per row, row 1 shows topics 6 and
        // 7 and hides its other four slots.
        if (index >= static_cast<int>(topics.size())) {
            slot->setVisible(false);
            continue;
        }
        // The index into topics is stored rather than the topic, so topics must not be reordered
        // while these cells are in use.
        slot->setUserData(AsData(index));
        cell->AddTouchNode(slot, this, touchnode_selector(vqHWCheckScene::OnTopicTouched), false);
        if (!vqHWCheckTexts::FillTopicSlot(slot, topics[index], index))
            break;
    }
    return cell;
}

// The homework's first item as it reads, then the answer forms it takes and, for a homework with
// pictures, its explanation.
// The question's content, read-only, led by its text when the content does not begin with text.
std::vector<CCNode*> vqHWCheckScene::ContentParts(vqTopicObject* first, float width) {
    const float fontSize = kContentFont * GetScreenStateServices().GetDesignScale();
    vqJson* content = first->GetContentJson(vqTopicObject::kQuestion);
    const std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    // Stays null when there is no content, no "list", an empty list or a first entry that is not
    // an object. Each of these then counts as content that does not begin with text.
    vqJson* lead = list && !list->empty() && (*list)[0] ? (*list)[0]->getObject() : nullptr;
    std::vector<CCNode*> parts;
    // Prevents the question from appearing twice: content that opens with a text entry already
    // shows it. Content that opens with some other type gets the question text in front, unless
    // that text is empty.
    if ((!lead || lead->getInt("type", 0) != kTextEntry) && !first->GetQuestionText().empty())
        parts.push_back(vqHWContentControls::ReadOnlyText(first->GetQuestionText(), fontSize, width));
    for (CCNode* part : vqHWContentControls::Controls(content, width, fontSize))
        parts.push_back(part);
    return parts;
}

// Collects the parts from top to bottom and stacks them, so the push order is the order on the
// screen. Without a first item the question and the explanation are left out, and the cell may
// hold just the answer forms or nothing.
CCNode* vqHWCheckScene::MakeContentCell(vqHWCheckItem* row) {
    const float width = listView->getContentSize().width;
    std::vector<CCNode*> parts;
    vqTopicObject* first = homework ? homework->getFirstItem() : nullptr;
    if (first) {
        const float inset = kContentInset * GetScreenStateServices().GetDesignScale();
        // The inset is taken off both sides: a list 640 wide at scale 1 gives parts 600 wide,
        // placed at x = 20. Parts added further down are not moved, as this loop has already run.
        parts = ContentParts(first, width - 2 * inset);
        for (CCNode* part : parts)
            part->setPositionX(inset);
    }
    if (hwType == vqHomework::kRecord || hwType == vqHomework::kMultiMedia) {
        if (auto* forms = static_cast<CLCBase*>(MakeClone("Panel_14_0_0"))) {
            SetChildText(forms, "Label_260", vqHWCheckTexts::AnswerForms(homework->submitType));
            parts.push_back(forms);
        }
    }
    // Made for a multimedia homework with a first item, and at the full list width, unlike the
    // inset question parts.
    CLCLayout* explanation =
        hwType == vqHomework::kMultiMedia && first ? first->CreateExplanationView(width, 0, 0) : nullptr;
    // The explanation goes in together with its title and its buttons, so both templates are
    // checked before any of the three is added.
    if (explanation && templates.count("Panel_14_0_0_0") && templates.count("Panel_117_0_0_0_0")) {
        parts.push_back(MakeClone("Panel_14_0_0_0"));
        explanation->Build();
        parts.push_back(explanation);
        auto* buttons = static_cast<CLCBase*>(MakeClone("Panel_117_0_0_0_0"));
        // No row is attached to this button; the action code alone tells the handler what to do.
        if (auto* edit = FindChildAs<CLCButton>(buttons, "Button_119"))
            edit->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent),
                                   AsData(kActionResolve));
        parts.push_back(buttons);
    }
    CLCLayout* cell = Stacked(parts);
    cell->setUserObject(row);
    return cell;
}

// The notice is the question text of the homework's first item, so without such an item there is
// no cell.
CCNode* vqHWCheckScene::MakeNoticeText() {
    vqTopicObject* first = homework ? homework->getFirstItem() : nullptr;
    auto* cell = first ? static_cast<CLCBase*>(MakeClone("Panel_18_1_4_0_1_0_1")) : nullptr;
    SetChildText(cell, "Label_19_0", first ? first->GetQuestionText() : std::string());
    return cell;
}

// Uses the row's fields in its own way: value is the running number shown in front, count the flip
// class item's type, from which the name is taken. AddFlipClassSections and CloseContentRun set
// them so.
CCNode* vqHWCheckScene::MakeSectionSubtitle(vqHWCheckItem* row) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_18_1_4_0_1_0_2"));
    SetShown(FindChildAs<CLCBase>(cell, "Label_19_0_0"), false);
    SetShown(FindChildAs<CLCBase>(cell, "Label_19_0_0_1"), false);
    SetChildText(cell, "Label_30", std::to_string(row->value));
    SetChildText(cell, "Label_19_0", vqHWCheckTexts::SectionKindName(row->count));
    return cell;
}
