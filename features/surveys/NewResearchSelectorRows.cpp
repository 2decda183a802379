// How the audience selector shows itself: the tree's rows cut from the templates, the loading row, and
// the strip of chosen items.
#include "features/surveys/NewResearchSelectorOpt.h"

#include "app/public/AreaName.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "features/surveys/NewResearchSelectorTemplates.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace cocos2d;
using cocos2d::extension::CCTableViewCell;
using Node = NewResearchSelectorOpt::CCellData;
using Opt = NewResearchSelectorOpt;

namespace {

constexpr const char* kCut = "..";
// Taken off all four sides of a chip's box to place its name: a box of 200 by 80 leaves a label of
// 168 by 48 at (16, 16).
constexpr float kChipMargin = 16;

const NewResearchSelectorTemplates& Templates() {
    return NewResearchSelectorTemplates::Get();
}

void PaintName(CLCText* text, bool checked) {
    if (text)
        text->SetTextColor(checked ? Templates().checkedColour : Templates().uncheckedColour);
}

// The node goes into the user data as a bare pointer, so it must stay alive for as long as the row
// can be used. The button must not be null: callers test it first. UpdateState comes after the
// flags it has to show.
void SetupToggle(CLCCheckButton* button, bool on, Node* node) {
    button->manualCheck = true;
    button->SetEnabled(true);
    button->setUserData(node);
    button->checked = on;
    button->UpdateState();
}

}  // namespace

// ---- Tree rows ----

CLCLayout* Node::CloneRowTemplate(CLCLayout* tpl) {
    // A missing template and a copy that is not a CLCLayout both end in null, and the callers then
    // leave the cell without a row.
    auto* row = tpl ? dynamic_cast<CLCLayout*>(CLCBase::Clone(tpl)) : nullptr;
    if (!row)
        return nullptr;
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPointZero);
    row->setVisible(true);
    row->setUserData(this);
    return row;
}

void Node::CreateRowView(CCTableViewCell*) {}

// Whether the node has children is read once, when the row is made. A node that gains or loses
// them needs a new row before its button appears or goes, which is why Poll ends with a reload.
void Node::SetupExpandButton(CLCCheckButton* button) {
    if (!button)
        return;
    if (children.empty()) {
        button->setVisible(false);
        button->event.ClearHandler();
        return;
    }
    button->setVisible(true);
    button->event.SetHandler(owner, event_selector(NewResearchSelectorOpt::OnExpandButton), this);
}

// Copies the template, builds it, fills in the parts it finds and hands the row to the cell. A
// template may lack the name or either button; that part is then skipped. The returned row is for
// further changes by the caller, and is null when nothing was added to the cell.
CLCLayout* Node::MakeTreeRow(CCTableViewCell* cell, CLCLayout* tpl) {
    CLCLayout* row = CloneRowTemplate(tpl);
    if (!row)
        return nullptr;
    // Built before the name is set, so that a name shown by id lands in the label the row keeps.
    row->Build();
    if (auto* name = FindChildAs<CLCText>(row, "_groupName")) {
        name->SetOverflowEllipsis(true, kCut);
        PaintName(name, checked);
        SetNameText(name);
    }
    if (auto* mark = FindChildAs<CLCCheckButton>(row, "xuan1")) {
        SetupToggle(mark, checked, this);
        mark->event.SetHandler(owner, event_selector(NewResearchSelectorOpt::OnCheckButton), this);
    }
    if (auto* expand = FindChildAs<CLCCheckButton>(row, "zhan")) {
        SetupToggle(expand, expanded, this);
        SetupExpandButton(expand);
    }
    cell->addChild(row);
    return row;
}

// Repaints a row that already exists instead of making a new one. It covers the same mark and name
// that MakeTreeRow sets, so another sign of the checked state has to be added in both places.
void Node::ApplyCheckVisual(CLCLayout* row) {
    if (auto* mark = FindChildAs<CLCCheckButton>(row, "xuan1")) {
        mark->checked = checked;
        mark->UpdateState();
    }
    PaintName(FindChildAs<CLCText>(row, "_groupName"), checked);
}

void Opt::CCellTitle::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = CloneRowTemplate(Templates().headerRow);
    if (!row)
        return;
    row->Build();
    if (auto* text = FindChildAs<CLCText>(row, "w1")) {
        text->SetOverflowEllipsis(true, kCut);
        SetNameText(text);
    }
    // Unlike in SetupExpandButton, the button stays visible and keeps its handler even when the
    // title has no children.
    if (auto* expand = FindChildAs<CLCCheckButton>(row, "zhan")) {
        SetupToggle(expand, expanded, this);
        expand->setVisible(true);
        expand->event.SetHandler(owner, event_selector(NewResearchSelectorOpt::OnExpandButton), this);
    }
    cell->addChild(row);
}

void Opt::CLoadingCell::CreateRowView(CCTableViewCell* cell) {
    CLoadingLayout* view = CLoadingLayout::create();
    if (!view)
        return;
    view->setAnchorPoint(CCPointZero);
    view->setPosition(CCPointZero);
    view->setVisible(true);
    view->setUserData(this);
    cell->addChild(view);
    // The node passed on is the one whose children are awaited. The loading cell itself is only
    // the row's user data.
    view->StartLoading(target);
}

void Opt::CZoneCell::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = MakeTreeRow(cell, Templates().LevelRow(1));
    if (auto* count = row ? FindChildAs<CLCText>(row, "shu") : nullptr)
        count->SetText("");
}

void Opt::CSchoolCell::CreateRowView(CCTableViewCell* cell) {
    CLCLayout* row = MakeTreeRow(cell, Templates().LevelRow(1));
    if (auto* count = row ? FindChildAs<CLCText>(row, "shu") : nullptr)
        count->SetText("");
}

void Opt::CGradeCell::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().LevelRow(2));
}

void Opt::CClassCell::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().LevelRow(3));
}

void Opt::CAreaCell::CreateRowView(CCTableViewCell* cell) {
    // Depth 0 takes "di2", since "di1" serves the level 1 rows of zones, schools and the roots;
    // depth 2 takes "di4".
    MakeTreeRow(cell, Templates().DepthRow(depth));
}

namespace {

// Takes the count label out of the row altogether, where zones and schools only blank its text.
// Accepts the null that MakeTreeRow returns when it made no row.
void RemoveCount(CLCLayout* row) {
    if (CLCBase* count = row ? FindChildAs<CLCBase>(row, "shu") : nullptr)
        count->removeFromParent();
}

}  // namespace

void Opt::CAreaRootCell::CreateRowView(CCTableViewCell* cell) {
    RemoveCount(MakeTreeRow(cell, Templates().LevelRow(1)));
}

void Opt::CAreaSchool::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().DepthRow(depth));
}

void Opt::CEduCell::CreateRowView(CCTableViewCell* cell) {
    MakeTreeRow(cell, Templates().DepthRow(depth));
}

void Opt::CEduRootCell::CreateRowView(CCTableViewCell* cell) {
    RemoveCount(MakeTreeRow(cell, Templates().LevelRow(1)));
}

// ---- The loading row ----

Opt::CLoadingLayout* Opt::CLoadingLayout::create() {
    if (!Templates().IsLoaded() || !Templates().loadingRow)
        return nullptr;
    // The pointer owns the view until it is fully set up, so both failure returns delete it. After
    // autorelease the pool holds the first reference, and release() keeps the pointer from
    // deleting the view as well.
    std::unique_ptr<CLoadingLayout> view(new CLoadingLayout());
    if (!view->init() || !view->CopyFrom(Templates().loadingRow))
        return nullptr;
    view->autorelease();
    return view.release();
}

void Opt::CLoadingLayout::StartLoading(CCellData* node) {
    if (!node)
        return;
    // The spinner is only decoration: if its image cannot be read, loading and polling still go
    // on.
    if (CCSprite* spinner = CCSprite::create("images/waiting.png")) {
        spinner->setScale(GetScreenStateServices().GetDesignScale());
        spinner->setPosition(Templates().spinnerPosition);
        spinner->runAction(CCRepeatForever::create(CCRotateBy::create(kTurnSeconds, 360)));
        addChild(spinner);
    }
    target = node;
    target->StartLoading();
    // The delay comes first in the sequence, so the first check happens kPollSeconds after the
    // start and not at once. The tag is how onExit and Poll find this action again to stop it.
    CCAction* poll = CCRepeatForever::create(CCSequence::createWithTwoActions(
        CCDelayTime::create(kPollSeconds), CCCallFunc::create(this, callfunc_selector(CLoadingLayout::Poll))));
    poll->setTag(kPollTag);
    runAction(poll);
}

// A row that leaves the view stops asking; the row made when it comes back starts again.
void Opt::CLoadingLayout::onExit() {
    stopActionByTag(kPollTag);
    target = nullptr;
    CLCLayout::onExit();
}

void Opt::CLoadingLayout::Poll() {
    if (!target || !target->LoadChildren())
        return;
    // The member is cleared before anything else, so another call of Poll returns at its first
    // test and the children are not handled twice. The local copy carries the node through the
    // remaining steps.
    CCellData* loaded = target;
    target = nullptr;
    stopActionByTag(kPollTag);
    // Preselection runs before the parent's check is handed down, so that a checked parent has the
    // last word over what its children matched for themselves.
    for (const auto& child : loaded->Children())
        child->ApplyPreselection();
    // Only a checked node hands its check down: an unchecked one would take back what its children matched.
    if (loaded->IsChecked())
        loaded->PropagateCheck();
    // The reload discards this row with its cell: it lives to the end of the frame.
    retain();
    autorelease();
    loaded->Owner()->ReloadKeepingOffset();
}

// ---- Chips ----

void NewResearchSelectorOpt::SetupChip(CLCBase* chip, int id, int chipKind) {
    if (auto* text = FindChildAs<CLCText>(chip, "wen")) {
        CLCBase* mark = FindChildAs<CLCBase>(chip, "x1");
        const CCSize& size = (mark ? mark : chip)->getContentSize();
        text->fixedSize = true;
        text->setAnchorPoint(CCPointZero);
        text->setContentSize(CCSize(size.width - 2 * kChipMargin, size.height - 2 * kChipMargin));
        text->setPosition(CCPoint(kChipMargin, kChipMargin));
        text->SetOverflowEllipsis(true, kCut);
        text->SetTextColor(Templates().uncheckedColour);
        switch (chipKind) {
            case kUserChip:
                text->SetNickName(id, false, "%s");
                break;
            case kZoneChip:
                text->SetNickName(id, true, "%s");
                break;
            case kAreaChip:
                text->SetText(GetAreaName(id).c_str());
                break;
            // A code has no name lookup of its own here: it is put alone into a range, in list 4,
            // and DescribeSelection words that range as it would a whole selection.
            default: {
                std::string name;
                SelectorRange one;
                one.lists[4].push_back(id);
                DescribeSelection(&name, one, "", false);
                text->SetText(name.c_str());
                break;
            }
        }
    }
    if (CLCBase* remove = FindChildAs<CLCBase>(chip, "x1")) {
        remove->setTag(chipKind);
        // The id itself is stored in the pointer's bits, not the address of one, so it must be
        // cast back and never dereferenced. An id of 0 looks the same as no user data. The tag
        // beside it tells which list the id belongs to.
        remove->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(id)));
        remove->event.SetHandler(this, event_selector(NewResearchSelectorOpt::OnChipRemove), nullptr);
    }
}

// The count must be from 1 to kChipsPerRow, because the chips array has that size and the first
// chip is filled without a test; AddChipRows keeps to this. The template's own chip serves as the
// first and is the pattern for the others.
CLCBase* NewResearchSelectorOpt::AddChipRow(const int* ids, int count, int chipKind) {
    CLCBase* row = CLCBase::Clone(Templates().chipRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    CLCBase* first = FindChildAs<CLCBase>(row, "xuanz");
    if (!first)
        return nullptr;
    CLCBase* chips[kChipsPerRow] = {first};
    for (int k = 1; k < count; ++k) {
        if ((chips[k] = CLCBase::Clone(first))) {
            first->getParent()->addChild(chips[k]);
            // Chips stand edge to edge: with the first at x = 10 and 100 wide, the third (k = 2)
            // goes to 210. A copy that fails stays null and leaves its place empty.
            chips[k]->setPositionX(first->getPositionX() + static_cast<float>(k) * first->getContentSize().width);
        }
    }
    // Built before the names are set, so that names shown by id land in the labels the chips keep.
    row->Build();
    for (int k = 0; k < count; ++k) {
        if (chips[k])
            SetupChip(chips[k], ids[k], chipKind);
    }
    chipStrip->listView->AddNode(row);
    return row;
}

// Cuts the ids into rows: with three chips to a row, seven ids give rows of 3, 3 and 1. With no
// ids, *lastRow is left as it was, so the null set by RefreshChips still means that this kind has
// no row.
void NewResearchSelectorOpt::AddChipRows(const std::vector<int>& ids, int chipKind, CLCBase** lastRow) {
    for (size_t i = 0; i < ids.size(); i += kChipsPerRow) {
        const int count = static_cast<int>(std::min(ids.size() - i, static_cast<size_t>(kChipsPerRow)));
        if (CLCBase* row = AddChipRow(ids.data() + i, count, chipKind))
            *lastRow = row;
    }
}

void NewResearchSelectorOpt::RefreshChips(bool noScroll) {
    if (!chipStrip || !chipStrip->listView || !Templates().chipRow) {
        changedKinds = 0;
        return;
    }
    chipStrip->listView->RemoveAllCells();
    // The indexes follow the order in which the kinds are added below, and ScrollChips relies on
    // them: 1 is zones, 2 is users.
    CLCBase* lastRows[4] = {};
    AddChipRows(areaList, kAreaChip, &lastRows[0]);
    AddChipRows(zoneList, kZoneChip, &lastRows[1]);
    AddChipRows(userList, kUserChip, &lastRows[2]);
    AddChipRows(codeList, kCodeChip, &lastRows[3]);
    chipStrip->Relayout(0);
    // Scrolling comes after the relayout because it reads the container's height, and before
    // changedKinds is cleared because it reads those flags. With noScroll the flags are dropped
    // too, so a later refresh does not scroll for this change.
    if (!noScroll)
        ScrollChips(lastRows);
    changedKinds = 0;
}

// Users go to the end of the strip; zones and areas bring their rows to about the middle when rows of
// later kinds follow, else the strip goes to its start. Bureaus alone do not scroll it.
void NewResearchSelectorOpt::ScrollChips(CLCBase* const lastRows[4]) {
    CListView* list = chipStrip->listView;
    const auto rowsOf = [](const std::vector<int>& ids) {
        // Division rounded up: with three chips to a row, 7 ids need (7 + 2) / 3 = 3 rows, and
        // none need 0.
        return static_cast<float>((ids.size() + kChipsPerRow - 1) / kChipsPerRow);
    };
    float rowsBefore = -1;
    // When several kinds changed at once, users win over zones and zones over areas.
    if (changedKinds & kUsers) {
        list->ScrollToEnd(false);
        return;
    }
    if (changedKinds & kZones)
        rowsBefore = lastRows[2] ? rowsOf(userList) : -1;
    else if (changedKinds & kAreas)
        rowsBefore = (lastRows[1] || lastRows[2]) ? rowsOf(zoneList) + rowsOf(userList) : -1;
    else
        return;
    if (rowsBefore < 0 || !list->getContainer()) {
        list->ScrollToBeginning(false);
        return;
    }
    const float rowHeight = Templates().chipRowSize.height;
    const float content = list->getContainer()->getContentSize().height;
    const float view = list->getViewSize().height;
    // Offset 0 shows the end of the strip, and more negative values move towards its start. With
    // rows 40 high, a view of 120, content of 400 and 4 rows counted, 160 - 60 + 40 gives -140.
    // The minimum stops at the start of the strip, here -280.
    list->setContentOffset(CCPoint(0, -std::min(content - view, rowsBefore * rowHeight - view * 0.5f + rowHeight)),
                           false);
}
