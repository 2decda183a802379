// How the range selector's nodes show themselves as rows of the panel's table, cut from the shared
// templates.
#include "features/classtools/CGroupSelectorOpt.h"

#include "engine/core/extensions/CCTableViewCell.h"
#include "features/classtools/CLoadingLayout.h"
#include "features/classtools/GroupSelectorTemplates.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using cocos2d::extension::CCTableViewCell;
using Node = CGroupSelectorOpt::CCellData;

namespace {

constexpr const char* kCut = "..";

// A part of a row found under the control, else anywhere in its row.
template <class T>
T* FindNear(CLCBase* control, const char* name) {
    if (T* found = FindChildAs<T>(control, name))
        return found;
    return FindChildAs<T>(CLCBase::AsControl(control ? control->getParent() : nullptr), name);
}

const GroupSelectorTemplates& Templates() {
    return GroupSelectorTemplates::Get();
}

// Accepts a null text so that callers can hand over the result of a search unchecked. The
// unselected colour is common to the rows, while the selected one is passed in because zones and
// users use different ones.
void PaintName(CLCText* text, bool selected, const ccColor3B& selectedColour) {
    if (text)
        text->SetTextColor(selected ? selectedColour : Templates().unselectedColour);
}

}  // namespace

// Copies the shared template so that the changes made for one node never reach the next row cut
// from it. The result is null when the copy is not a CLCLayout, and otherwise has no parent yet:
// the caller still has to add it to the cell.
CLCLayout* CGroupSelectorOpt::CCellData::CloneTemplate(CLCLayout* tpl) {
    auto* row = dynamic_cast<CLCLayout*>(CLCBase::Clone(tpl));
    if (!row)
        return nullptr;
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPointZero);
    row->setVisible(true);
    // A raw pointer that retains nothing, so the node must outlive the row or the row must not be
    // asked for it afterwards.
    row->setUserData(this);
    return row;
}

// A node type that does not override this leaves its cell empty.
void CGroupSelectorOpt::CCellData::CreateRowView(CCTableViewCell*) {}

// The default takes the node's title text. Nodes whose label comes from an id or from a stored
// name override it, and MakeTreeRow calls whichever applies.
void CGroupSelectorOpt::CCellData::ShowName(CLCText* text) {
    SetTitleText(text);
}

// Leaves get a hidden button with no handler, so nothing is left to press. The choice rests on the
// children present at this moment, and UpdateRowView below does not repeat it: a node that gains
// its first child needs its row created again to show the button.
void CGroupSelectorOpt::CCellData::BindExpandButton(CLCCheckButton* button) {
    if (!button)
        return;
    if (children.empty()) {
        button->setVisible(false);
        button->event.ClearHandler();
        return;
    }
    button->setVisible(true);
    button->event.SetHandler(owner, event_selector(CGroupSelectorOpt::OnExpandButton), this);
}

// Common path of the zone, school, grade, class and area rows: copy, build, name, selection mark,
// expand button, then into the cell. A part the template lacks is skipped. The returned row
// already belongs to the cell, so callers may adjust it but must not add it again; null means that
// nothing was added.
CLCLayout* CGroupSelectorOpt::CCellData::MakeTreeRow(CCTableViewCell* cell, CLCLayout* tpl) {
    CLCLayout* row = CloneTemplate(tpl);
    if (!row)
        return nullptr;
    // Built before the name is shown, so that a name shown by id is fetched into the label the row keeps.
    row->Build();
    if (auto* name = FindChildAs<CLCText>(row, "_groupName")) {
        name->SetOverflowEllipsis(true, kCut);
        PaintName(name, selected, Templates().selectedZoneColour);
        ShowName(name);
    }
    if (auto* mark = FindChildAs<CLCCheckButton>(row, "xuan1")) {
        mark->manualCheck = true;
        mark->SetEnabled(true);
        mark->setUserData(this);
        // The field is written directly, so UpdateState has to follow each change of it.
        mark->checked = selected;
        mark->UpdateState();
        mark->event.SetHandler(owner, event_selector(CGroupSelectorOpt::OnRowButton), this);
    }
    if (auto* expand = FindChildAs<CLCCheckButton>(row, "zhan")) {
        expand->setUserData(this);
        expand->manualCheck = true;
        expand->SetEnabled(true);
        expand->checked = expanded;
        expand->UpdateState();
        // Comes after the general setup because it has the last word on whether the button is
        // visible and handled.
        BindExpandButton(expand);
    }
    cell->addChild(row);
    return row;
}

// Refreshes only the selection mark and the name's colour of a row that already exists; the text
// and the expand button stay as they were created. Without a mark the colour is left alone too.
void CGroupSelectorOpt::CCellData::UpdateRowView(CCTableViewCell*, CLCLayout* row) {
    auto* mark = FindChildAs<CLCCheckButton>(row, "xuan1");
    if (!mark)
        return;
    mark->checked = selected;
    mark->UpdateState();
    PaintName(FindNear<CLCText>(mark, "_groupName"), selected, Templates().selectedZoneColour);
}

// Section titles do not go through MakeTreeRow: their label is named "w1", and no selection mark
// is set up for them.
void CGroupSelectorOpt::CCellTitle::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = CloneTemplate(Templates().titleRow);
    if (!row)
        return;
    row->Build();
    if (auto* text = FindChildAs<CLCText>(row, "w1")) {
        text->SetOverflowEllipsis(true, kCut);
        SetTitleText(text);
    }
    // The mark shows even for an empty section.
    if (auto* expand = FindChildAs<CLCCheckButton>(row, "zhan")) {
        expand->manualCheck = true;
        expand->SetEnabled(true);
        expand->checked = expanded;
        expand->setUserData(this);
        expand->UpdateState();
        expand->setVisible(true);
        // Bound directly, since BindExpandButton would hide the button of a section without
        // children.
        expand->event.SetHandler(owner, event_selector(CGroupSelectorOpt::OnExpandButton), this);
    }
    cell->addChild(row);
}

// This row is a CLoadingLayout made from scratch instead of a copied template. It is put into the
// cell, which then retains it, before loading starts for the node's target.
void CGroupSelectorOpt::CLoadingCell::CreateRowView(CCTableViewCell* cell) {
    CLoadingLayout* view = CLoadingLayout::create();
    if (!view)
        return;
    view->setAnchorPoint(CCPointZero);
    view->setPosition(CCPointZero);
    view->setVisible(true);
    view->setUserData(this);
    cell->addChild(view);
    view->StartLoading(target);
}

// Shows several users side by side as chips in one table row. The entries must be filled from the
// front, because the first user id of 0 ends the row. The template supplies one chip, "p1", and
// the others are copies of it.
void CGroupSelectorOpt::CUsersCell::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = CloneTemplate(Templates().TreeRow(6));
    CLCBase* first = row ? FindChildAs<CLCBase>(row, "p1") : nullptr;
    // A template without a chip still gives the cell its bare row, so the place in the table is
    // not blank.
    if (!first) {
        if (row)
            cell->addChild(row);
        return;
    }
    const float width = first->getContentSize().width;
    // The slots after the first start out null, and stay so for entries that get no copy.
    CLCBase* chips[kUsersPerRow] = {first};
    // Starts at 1 because the template's own chip serves entry 0. Copies are taken before any chip
    // is filled, so none inherits another user's name or mark.
    for (int k = 1; k < kUsersPerRow && entries[k].userId != 0; ++k) {
        if ((chips[k] = CLCBase::Clone(first))) {
            first->getParent()->addChild(chips[k]);
            // With the first chip at x 10 and a width of 100, chip 2 lands at 10 + 2 * 100 = 210.
            chips[k]->setPositionX(first->getPositionX() + static_cast<float>(k) * width);
        }
    }
    // Built once, after the copies have joined the row, so that they are part of what is built.
    row->Build();
    for (int k = 0; k < kUsersPerRow && entries[k].userId != 0; ++k) {
        auto* mark = FindChildAs<CLCCheckButton>(chips[k], "ren1");
        if (!mark)
            continue;
        mark->manualCheck = true;
        mark->SetEnabled(true);
        mark->setUserData(this);
        // The user data gives the row's node and the tag says which of its entries the chip stands
        // for. UpdateRowView relies on the same tag.
        mark->setTag(k);
        mark->checked = entries[k].selected;
        mark->UpdateState();
        mark->event.SetHandler(owner, event_selector(CGroupSelectorOpt::OnUserChip), this);
        // The search starts from the mark because the chips carry labels of the same name, and one
        // from the row could return another chip's.
        if (auto* name = FindNear<CLCText>(mark, "_UserNickName")) {
            name->SetOverflowEllipsis(true, kCut);
            name->SetNickName(entries[k].userId, false, "%s");
            PaintName(name, entries[k].selected, Templates().selectedUserColour);
        }
    }
    cell->addChild(row);
}

// The chips are those of the row being updated, found again by their entry index.
void CGroupSelectorOpt::CUsersCell::UpdateRowView(CCTableViewCell*, CLCLayout* row) {
    CLCBase* parent = FindChildAs<CLCBase>(row, "p1");
    // Copies share the name "p1", so whichever is found will do: only the common parent is wanted,
    // as its children are the chips.
    parent = parent ? CLCBase::AsControl(parent->getParent()) : nullptr;
    if (!parent || !parent->getChildren())
        return;
    for (unsigned i = 0; i < parent->getChildrenCount(); ++i) {
        auto* mark = FindChildAs<CLCCheckButton>(CLCBase::AsControl(parent->getChildren()->objectAtIndex(i)), "ren1");
        const int k = mark ? mark->getTag() : -1;
        // The tag is used as an array index, so it is range checked first. A child without a mark
        // counts as -1 and is passed over.
        if (k < 0 || k >= kUsersPerRow || entries[k].userId == 0)
            continue;
        mark->checked = entries[k].selected;
        mark->UpdateState();
        PaintName(FindNear<CLCText>(mark, "_UserNickName"), entries[k].selected, Templates().selectedUserColour);
    }
}

// Passes true for a zone's id where the user chips pass false. The text is not checked, as
// MakeTreeRow calls this only with a label it has found.
void CGroupSelectorOpt::CZoneCell::ShowName(CLCText* text) {
    text->SetNickName(rowId, true, "%s");
}

void CGroupSelectorOpt::CZoneCell::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = MakeTreeRow(cell, Templates().TreeRow(1));
    if (auto* count = row ? FindChildAs<CLCText>(row, "shu") : nullptr) {
        count->hAlign = 2;
        count->SetText(CountText().c_str());
    }
}

void CGroupSelectorOpt::CZoneCell::UpdateRowView(CCTableViewCell* cell, CLCLayout* row) {
    CCellData::UpdateRowView(cell, row);
    // Runs before CountText, so the count shown follows whatever this brings up to date.
    UpdateFromChildren();
    if (auto* count = FindChildAs<CLCText>(row, "shu"))
        count->SetText(CountText().c_str());
}

void CGroupSelectorOpt::CSchoolCell::ShowName(CLCText* text) {
    text->SetNickName(rowId, true, "%s");
}

// Uses the same template as the zones, whose count label is blanked here because a school row
// shows no count.
void CGroupSelectorOpt::CSchoolCell::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = MakeTreeRow(cell, Templates().TreeRow(1));
    if (auto* count = row ? FindChildAs<CLCText>(row, "shu") : nullptr)
        count->SetText("");
}

void CGroupSelectorOpt::CGradeCell::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().TreeRow(2));
}

void CGroupSelectorOpt::CClassCell::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().TreeRow(3));
}

void CGroupSelectorOpt::CAreaCell::CreateRowView(CCTableViewCell* cell) {
    // Depth 0 takes template 2 and depth 1 takes template 3; deeper levels stop at the last
    // template instead of running past the end.
    MakeTreeRow(cell, Templates().TreeRow(std::min(depth + 2, GroupSelectorTemplates::kTreeRows - 1)));
}

void CGroupSelectorOpt::CAreaRootCell::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = MakeTreeRow(cell, Templates().TreeRow(1));
    // Taken out of the row altogether, unlike the school's blanked label, so a later search by
    // that name finds nothing.
    if (CLCBase* count = row ? FindChildAs<CLCBase>(row, "shu") : nullptr)
        count->removeFromParent();
}

// The name is held by the node itself, so no lookup by id is needed.
void CGroupSelectorOpt::CAreaSchool::ShowName(CLCText* text) {
    text->SetText(name.c_str());
}

void CGroupSelectorOpt::CAreaSchool::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().TreeRow(std::min(depth + 2, GroupSelectorTemplates::kTreeRows - 1)));
}
