/*
 * Turns the row items of the content list into nodes, on demand from the list. CreateCellNode
 * picks a maker by the item's kind, and most makers clone a template panel taken from the layout,
 * fill it from the item and wire its buttons to OnButtonEvent. Item fields are reused between
 * kinds, so each maker must read them in the sense that BuildContent gave them. A null node means
 * there is nothing to show for the item. MeasureCell afterwards refreshes the marks of student
 * rows and reports their height.
 */
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/checking/vqHWCheckTopicScene.h"
#include "features/homework/checking/vqHWContentControls.h"
#include "features/homework/checking/vqHWStudentSlots.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kSpacerHeight = 8;
constexpr float kAnswerFont = 40;

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

}  // namespace

// The template stays untouched and may be cloned any number of times. An unknown name gives null,
// which callers have to check before using the cell.
CCNode* vqHWCheckTopicScene::MakeClone(const char* templateName) const {
    const auto found = templates.find(templateName);
    CLCBase* clone = found == templates.end() ? nullptr : CLCBase::Clone(found->second);
    if (clone)
        clone->setPosition(CCPointZero);
    return clone;
}

CCNode* vqHWCheckTopicScene::MakeSpacer() const {
    return CLCLayout::CreateClear(CCSize(contentList->getContentSize().width,
                                         kSpacerHeight * GetScreenStateServices().GetDesignScale()));
}

CCNode* vqHWCheckTopicScene::CreateCellNode(vqListViewCellNodeData* data) {
    // A row hidden by folding its group gets no node, and neither does a cell whose object is not
    // a topic item.
    auto* item = data && data->IsVisible() ? dynamic_cast<vqHWTopicItem*>(data->GetObject()) : nullptr;
    if (!item)
        return nullptr;
    switch (item->kind) {
        case kDivider:
            return MakeClone("Panel_13");
        case kQuestion:
            return MakeQuestionCell(item);
        case kGroupHeader:
            return MakeHeaderCell(item);
        case kAnswerLine:
            return MakeAnswerLine(item);
        case kExplanationHeader:
            return MakeExplanationHeader(item);
        case kExplanationBody:
            return MakeExplanationBody(item);
        case kStudentRow:
            return MakeStudentRow(item);
        case kSpacer:
            return MakeSpacer();
        case kSubmission:
            return MakeSubmission(item);
        default:
            return nullptr;
    }
}

// Student rows alone report a height; the rest return -1. The marks are applied before the height
// is read, so the value belongs to the row as it is shown.
float vqHWCheckTopicScene::MeasureCell(vqListViewCellNodeData* data, CCNode* node) {
    auto* item = data ? dynamic_cast<vqHWTopicItem*>(data->GetObject()) : nullptr;
    if (!item || !node || item->kind != kStudentRow)
        return -1;
    vqHWStudentSlots::ApplyMarks(CLCBase::AsControl(node), vqHWStudentSlots::UsersOf(item));
    return node->getContentSize().height;
}

CCNode* vqHWCheckTopicScene::MakeQuestionCell(vqHWTopicItem* item) {
    // For a question row, value is an index into the set. Explanation rows keep an item id in the
    // same field and group headers a student count.
    if (item->value < 0 || item->value >= static_cast<int>(set.Questions().size()))
        return nullptr;
    return set.Questions()[item->value]->CreateView(contentList->getContentSize().width,
                                                    vqTopicObject::kModeStatistics);
}

// Builds the head of the correct or the wrong group. The two templates name their fold boxes
// differently, and OnHeaderTapped looks for the same two names, so a change here must be made
// there too.
CCNode* vqHWCheckTopicScene::MakeHeaderCell(vqHWTopicItem* item) {
    auto* cell = static_cast<CLCBase*>(MakeClone(item->wrongGroup ? "Panel_18_1_2_0" : "Panel_18_1_2"));
    if (!cell)
        return nullptr;
    std::string text;
    FormatRscString(&text, item->wrongGroup ? "@hw_txt_wrong_note" : "@hw_txt_correct_note", item->value);
    if (auto* label = FindChildAs<CLCText>(cell, "Label_19_0"))
        label->SetText(text.c_str());
    if (auto* fold = FindChildAs<CLCCheckButton>(cell, item->wrongGroup ? "CheckBox_25_0" : "CheckBox_25_0_0")) {
        // The fold state lives in the item, so a header whose node is made anew comes back as the
        // teacher left it.
        fold->SetChecked(item->expanded);
        fold->manualCheck = true;
    }
    // OnHeaderTouched receives just the node and gets the item back from this user object.
    cell->setUserObject(item);
    cell->AddTouchNode(cell, this, touchnode_selector(vqHWCheckTopicScene::OnHeaderTouched), false);
    if (item->wrongGroup)
        return cell;
    auto* reward = FindChildAs<CLCButton>(cell, "Button_119");
    // With nobody in the correct group there is no one to reward, so the button and its flower
    // picture are both hidden.
    const bool anyone = item->value > 0;
    if (reward) {
        reward->setVisible(anyone);
        reward->event.SetHandler(this, event_selector(vqHWCheckTopicScene::OnButtonEvent),
                                 AsData(kActionReward));
    }
    if (CLCBase* flower = FindChildAs<CLCBase>(cell, "Image_112_1"))
        flower->setVisible(anyone);
    return cell;
}

// A line that needs more height than its label had makes the cell and its background grow.
CCNode* vqHWCheckTopicScene::MakeAnswerLine(vqHWTopicItem* item) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_18_1_4_0_1_2_0"));
    auto* label = FindChildAs<CLCText>(cell, "Label_19_0");
    // Without its label the cell is returned as it is, or null if the template was missing.
    if (!label)
        return cell;
    label->SetText(item->text.c_str());
    const float had = label->getContentSize().height;
    const float needs = label->MeasureHeight(item->text.c_str());
    if (needs > had) {
        // If the label had a height of 40 and the text needs 100, grow is 60: the cell and its
        // background become 60 taller and the label moves up by 30. For a label anchored at its
        // middle, this keeps the distances to the top and bottom edges as they were.
        const float grow = needs - had;
        const CCSize size = cell->getContentSize();
        cell->setContentSize(CCSize(size.width, size.height + grow));
        if (CLCBase* background = FindChildAs<CLCBase>(cell, "Panel_17")) {
            const CCSize backgroundSize = background->getContentSize();
            background->setContentSize(CCSize(backgroundSize.width, backgroundSize.height + grow));
        }
        label->setContentSize(CCSize(label->getContentSize().width, needs));
        label->setPositionY(label->getPositionY() + grow / 2);
    }
    return cell;
}

// Offers the edit button here just when the explanation has no content list. With content the
// button is hidden, since MakeExplanationBody puts one below the content, and the teacher sees a
// single edit button either way.
CCNode* vqHWCheckTopicScene::MakeExplanationHeader(vqHWTopicItem* item) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_85"));
    if (!cell)
        return nullptr;
    if (CLCBase* show = FindChildAs<CLCBase>(cell, "Button_128"))
        show->setVisible(false);
    // Text alone does not count as content: an explanation with text but an empty or missing
    // "list" keeps its edit button in the header.
    const bool hasContent =
        item->json && item->json->getArray("list") && !item->json->getArray("list")->empty();
    auto* edit = FindChildAs<CLCButton>(cell, "Button_139");
    if (hasContent) {
        if (edit)
            edit->setVisible(false);
    } else {
        if (CLCBase* label = FindChildAs<CLCBase>(cell, "Label_96_0_1_0"))
            label->setVisible(false);
        if (edit)
            edit->event.SetHandler(this, event_selector(vqHWCheckTopicScene::OnButtonEvent),
                                   AsData(kActionResolve));
    }
    return cell;
}

// The explanation's text and content, and an edit button under content that exists.
CCNode* vqHWCheckTopicScene::MakeExplanationBody(vqHWTopicItem* item) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_11"));
    if (!cell)
        return nullptr;
    const float width = contentList->getContentSize().width;
    // The template's text field serves as the source of the font size and is not shown. TakeOut
    // leaves a reference to this method, so the size must be read before the release below.
    CLCBase* field = CLCBase::TakeOut(FindChildAs<CLCBase>(cell, "TextField_74"));
    auto* fieldText = dynamic_cast<CLCText*>(field);
    const float fontSize =
        fieldText ? fieldText->fontSize : kAnswerFont * GetScreenStateServices().GetDesignScale();
    CC_SAFE_RELEASE(field);
    std::vector<CCNode*> parts;
    // The plain text comes first, then the controls made from the content, and the edit bar last;
    // Column receives the parts in this order.
    if (!item->text.empty())
        parts.push_back(vqHWContentControls::ReadOnlyText(item->text, fontSize, width));
    for (CCNode* part : vqHWContentControls::Controls(item->json, width, fontSize))
        parts.push_back(part);
    const bool hasContent =
        item->json && item->json->getArray("list") && !item->json->getArray("list")->empty();
    if (hasContent) {
        // The same panel as the explanation header, stripped of its label and second button so
        // that just the edit button remains.
        auto* editBar = static_cast<CLCBase*>(MakeClone("Panel_85"));
        if (editBar) {
            for (const char* hidden : {"Label_96_0_1_0", "Button_128"}) {
                if (CLCBase* part = FindChildAs<CLCBase>(editBar, hidden))
                    part->setVisible(false);
            }
            if (auto* edit = FindChildAs<CLCButton>(editBar, "Button_139")) {
                edit->SetText(GetRscString("@hw_txt_modify_explain", ""));
                edit->event.SetHandler(this, event_selector(vqHWCheckTopicScene::OnButtonEvent),
                                       AsData(kActionResolve));
            }
            parts.push_back(editBar);
        }
    }
    return vqHWContentControls::Column(parts, width);
}

// The slots share one click value, so OnContentButton tells the students apart by the user id in
// the clicked node's user data. When Fill reports failure, the row gets no node.
CCNode* vqHWCheckTopicScene::MakeStudentRow(vqHWTopicItem* item) {
    auto* cell = static_cast<CLCBase*>(MakeClone("Panel_18_1_4_1_2_3_4_5"));
    const bool filled =
        vqHWStudentSlots::Fill(cell, vqHWStudentSlots::UsersOf(item), item, this,
                               event_selector(vqHWCheckTopicScene::OnButtonEvent), AsData(kActionStudent));
    return filled ? cell : nullptr;
}

// One student's submitted answer: logo, name and time over the answer's content (or its text as it is).
CCNode* vqHWCheckTopicScene::MakeSubmission(vqHWTopicItem* item) {
    // This points into the reply cached for the question, so the row is usable just as long as
    // that cache entry is kept.
    vqJson* answer = item->json;
    auto* head = static_cast<CLCBase*>(MakeClone("Panel_18_1_3_5_0_0"));
    if (!answer || !head)
        return nullptr;
    const int uid = answer->getInt("user_id", 0);
    if (auto* logo = FindChildAs<CLCImage>(head, "_userImage"))
        logo->SetUserLogo(uid, false);
    for (const char* removed : {"Image_122", "Image_121"}) {
        if (CLCBase* part = FindChildAs<CLCBase>(head, removed))
            part->removeFromParent();
    }
    if (auto* nick = FindChildAs<CLCText>(head, "_UserNickName"))
        nick->SetNickName(uid, false, "%s");
    if (auto* time = FindChildAs<CLCText>(head, "Label_209")) {
        vqDateObject date;
        date.setTime(vq_sub_local_offset(answer->getInt64("time_submit", 0)));
        time->SetText(date.format("yyyy-MM-dd hh:mm").c_str());
    }
    const float width = contentList->getContentSize().width;
    CLCBase* panel = FindChildAs<CLCBase>(head, "Panel_17");
    // The answer lines up with the left edge of the header's inner panel. With a list width of
    // 1000 and a panel at x = 30, the parts get x = 30 and a width of 940, which leaves the same
    // margin on the right.
    const float inset = panel ? panel->getPositionX() : 0;
    const float fontSize = kAnswerFont * GetScreenStateServices().GetDesignScale();
    std::vector<CCNode*> parts = {head};
    vqJson body;
    const std::string text = answer->getString("answer_body", "");
    // An answer body may be JSON content or plain text, and whatever does not parse is shown word
    // for word. The parsed object is local, so nothing that outlives this method may point into
    // it.
    if (body.parse(text.c_str())) {
        for (CCNode* part : vqHWContentControls::Controls(&body, width - 2 * inset, fontSize))
            parts.push_back(part);
    } else {
        parts.push_back(vqHWContentControls::ReadOnlyText(text, fontSize, width - 2 * inset));
    }
    // Starts at 1 because the header, part 0, keeps its place at the left edge while the answer
    // parts are inset.
    for (size_t i = 1; i < parts.size(); ++i)
        parts[i]->setPositionX(inset);
    return vqHWContentControls::Column(parts, width);
}
