/*
 * Lets the user tick segments and writes the ticked ids back to the editor. BuildRows lays out the
 * identity row and one choice row for each segment of the home screen, ticking those the editor
 * already holds. m_segmentIds runs parallel to GetChoiceBoxes(), and onOkClicked relies on this
 * when it reads both by the same index. The editor's list stays untouched until OK is accepted.
 */
#include "features/news/vqNewsRangeScene.h"

#include "features/news/vqNewsScreens.h"
#include "features/news/vqNewsVqzoHomeScene.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Range = vqNewsVqzoEditScene::vqNewsRangeScene;

namespace {

constexpr const char* kHeadingLabel = "Label_34_1_0_0_1";
constexpr float kSelectAllScale = 0.9f;

}  // namespace

Range* Range::create(vqNewsVqzoEditScene* owner) {
    auto* picker = new vqNewsRangeScene(owner);
    if (!picker->init()) {
        picker->release();
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

CCScene* Range::scene(vqNewsVqzoEditScene* owner) {
    return vqNewsScreens::InScene(create(owner));
}

// A missing template or label leaves the heading without its text, and the rows after it are still
// built.
void Range::AddHeading(const char* key, int index) {
    CLCBase* row = AddRow("Panel_48", kRangeHeading, index);
    auto* label = row ? FindChildAs<CLCText>(row, kHeadingLabel) : nullptr;
    if (label)
        label->SetText(GetRscString(key, ""));
}

void Range::BuildRows() {
    AddHeading("@news_channel_range", 0);
    // Cloned from the same template as the choice rows but added with AddRow, so its check box
    // does not join GetChoiceBoxes() and the indices of the segments stay aligned. The box is
    // hidden because this row offers no choice.
    if (CLCBase* identity = AddRow("Panel_11_1", kIdentityRow, 0)) {
        if (auto* text = FindChildAs<CLCText>(identity, "Label_16")) {
            text->SetOverflowEllipsis(true, "..");
            text->SetText(m_pOwner->GetIdentityText().c_str());
        }
        if (CLCBase* box = FindChildAs<CLCBase>(identity, "CheckBox_15"))
            box->setVisible(false);
    }
    CLCBase* choose = AddRow("Panel_48", kChoiceHeading, 0);
    if (auto* heading = choose ? FindChildAs<CLCText>(choose, kHeadingLabel) : nullptr) {
        // The heading takes the width of its text, so the select-all word can follow it.
        heading->setContentSize(CCSize(0, heading->getContentSize().height));
        heading->SetText(GetRscString("@news_choose_range", ""));
        // Comes after SetText because AddSelectAll reads the heading's width to place the word
        // behind it.
        AddSelectAll(heading);
    }
    const std::vector<int>& chosen = m_pOwner->GetSegmentIds();
    for (const vqNewsSegment& segment : m_pOwner->GetHome()->GetSegments()) {
        const bool checked = std::find(chosen.begin(), chosen.end(), segment.id) != chosen.end();
        // The id is stored only when the row was added, which keeps ids and boxes in step. With
        // segments 3, 5, 9 and 3, 9 chosen, the boxes start ticked, unticked, ticked and
        // m_segmentIds is {3, 5, 9}.
        if (AddChoiceRow("Panel_11_1", segment.name, checked))
            m_segmentIds.push_back(segment.id);
    }
}

void Range::AddSelectAll(CLCText* heading) {
    m_pSelectAll = dynamic_cast<CLCText*>(CLCBase::Clone(heading));
    if (!m_pSelectAll)
        return;
    m_pSelectAll->name = "select_all";
    m_pSelectAll->SetTextColor(ccc3(85, 105, 148));
    m_pSelectAll->fontSize = heading->fontSize * kSelectAllScale;
    // The gap is one font size of the heading: at x 20 with width 120 and font size 24, the word
    // starts at 164.
    m_pSelectAll->setPositionX(heading->getPositionX() + heading->getContentSize().width + heading->fontSize);
    m_pSelectAll->SetText(GetRscString("@classspace_btn_notselect_all", ""));
    heading->getParent()->addChild(m_pSelectAll);
    if (CLCBase* row = CLCBase::AsControl(heading->getParent()))
        row->AddTouchNode(m_pSelectAll, this, touchnode_selector(Range::onSelectAllTouched), false);
}

// The displayed text is the only record of what the next tap does, so it must be set from the same
// two table entries it is compared with. Ticking single rows does not change it.
void Range::onSelectAllTouched(CCNode*, int phase) {
    // One touch can report several phases; acting on the tap alone makes it switch once.
    if (phase != kTouchNodeTapped)
        return;
    const bool selectAll = m_pSelectAll->text == GetRscString("@classspace_btn_select_all", "");
    for (CLCCheckButton* box : GetChoiceBoxes())
        box->SetChecked(selectAll);
    m_pSelectAll->SetText(
        GetRscString(selectAll ? "@classspace_btn_notselect_all" : "@classspace_btn_select_all", ""));
}

void Range::onRowTouched(size_t index) {
    // The index counts choice rows only and must be below the number of boxes, as it is not
    // checked here.
    CLCCheckButton* box = GetChoiceBoxes()[index];
    box->SetChecked(!box->checked);
}

void Range::onOkClicked() {
    std::vector<int> checked;
    // Walking the boxes gives the ids in list order, whatever order they were ticked in. With none
    // ticked the notice appears and the picker stays open.
    for (size_t i = 0; i < GetChoiceBoxes().size(); ++i)
        if (GetChoiceBoxes()[i]->checked)
            checked.push_back(m_segmentIds[i]);
    if (checked.empty()) {
        vqNewsScreens::ShowNotice("@msg_news_select_column_range_erro");
        return;
    }
    m_pOwner->SetSegmentIds(std::move(checked));
    Close();
}
