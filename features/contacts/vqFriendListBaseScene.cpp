/*
 * Serves the list as its cell delegate: a vqFriendObject record names a kind, the kind picks a
 * layout template, and a row is built from it with a height fixed by the kind. KeepTemplates must
 * succeed on a loaded layout before templates or row heights are asked for, and SetList must
 * follow before rows are made. The index bar's jumps search the same records for heading rows.
 */
#include "features/contacts/vqFriendListBaseScene.h"

#include "engine/core/ui/Widget.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "runtime/CPlatformInterface.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstring>

using namespace cocos2d;

namespace {

struct TemplateName {
    int kind;
    const char* name;
};
constexpr TemplateName kTemplates[] = {
    {vqFriendObject::kSearch, "panel_search"},
    {vqFriendObject::kNewFriends, "button_new_friends"},
    {vqFriendObject::kOrganisation, "button_group"},
    {vqFriendObject::kGroups, "button_group"},
    {vqFriendObject::kClasses, "button_class"},
    {vqFriendObject::kLabels, "button_label"},
    {vqFriendObject::kAides, "button_aides"},
    {vqFriendObject::kServiceHeading, "panel_classify"},
    {vqFriendObject::kStarHeading, "panel_stars"},
    {vqFriendObject::kLetterHeading, "panel_a"},
    {vqFriendObject::kFriend, "button_friend"},
    {vqFriendObject::kNewFriendsOne, "button_new_friends1"},
    {vqFriendObject::kNewFriendsMany, "button_new_friends2"},
    {vqFriendObject::kFriendLastOfLetter, "button_friend_1"},
    {vqFriendObject::kFriendLast, "button_friend_1_0"},
};
constexpr const char* kIndexImages[] = {"A", "stars", "enlarge"};
constexpr int kStarIndex = 27;
constexpr int kTopIndex = 28;
constexpr int kHashIndex = 26;

}  // namespace

// The root itself is tested first, then its children in order, so with duplicate names the first
// one met wins. A child that is no widget turns into null in the cast and ends that branch.
ui::Widget* vqFindWidget(ui::Widget* root, const char* name) {
    if (!root || !name)
        return nullptr;
    if (std::strcmp(root->getName(), name) == 0)
        return root;
    for (CCObject* child : *root->getChildren()) {
        if (ui::Widget* found = vqFindWidget(dynamic_cast<ui::Widget*>(child), name))
            return found;
    }
    return nullptr;
}

vqFriendListBaseScene::~vqFriendListBaseScene() {
    // The platform must not keep a pointer to the list once this screen is gone.
    if (m_pList)
        GetPlatformInterface().UnregisterWheelScrollView(m_pList);
}

bool vqFriendListBaseScene::KeepTemplates() {
    m_pTopMenu = vqFindWidget(layoutRoot, "top_menu");
    for (const TemplateName& entry : kTemplates) {
        ui::Widget* widget = vqFindWidget(layoutRoot, entry.name);
        if (!widget)
            return false;
        widget->setVisible(false);
        // Held without a retain: the templates are only hidden and stay in the layout, which keeps
        // them alive.
        m_templates.emplace_back(entry.kind, widget);
    }
    if (ui::Widget* space = vqFindWidget(layoutRoot, "panel_space"))
        space->setVisible(false);
    for (const char* name : kIndexImages) {
        ui::Widget* image = vqFindWidget(layoutRoot, name);
        if (image)
            image->setVisible(false);
        // A missing image is kept as null and does not fail the set-up, unlike a missing template.
        m_indexImages.emplace_back(name, image);
    }
    // Rows are made from the templates at the layout's scale, so they are measured at it too.
    m_fHeadingHeight = CLCBase::SizeOverWidget(TemplateOf(vqFriendObject::kServiceHeading)).height;
    // Measured only after the loop, since TemplateOf reads the m_templates filled there.
    m_fFriendRowHeight = CLCBase::SizeOverWidget(TemplateOf(vqFriendObject::kFriend)).height;
    return m_pTopMenu != nullptr;
}

ui::Widget* vqFriendListBaseScene::TemplateOf(int kind) const {
    // Remembered on the way through, so that a kind without an entry can fall back to it after a
    // single pass.
    ui::Widget* friendRow = nullptr;
    for (const auto& [templateKind, widget] : m_templates) {
        if (templateKind == kind)
            return widget;
        if (templateKind == vqFriendObject::kFriend)
            friendRow = widget;
    }
    // Any kind not listed is a friend row.
    return kind == vqFriendObject::kSpacer ? nullptr : friendRow;
}

ui::Widget* vqFriendListBaseScene::IndexImage(const char* name) const {
    for (const auto& [imageName, widget] : m_indexImages) {
        if (imageName == name)
            return widget;
    }
    return nullptr;
}

bool vqFriendListBaseScene::TakeIgnoreNextTap() {
    // Reading also clears the flag, so one use of the index bar swallows at most one tap.
    const bool ignore = m_bIgnoreNextTap;
    m_bIgnoreNextTap = false;
    return ignore;
}

int vqFriendListBaseScene::NewFriendsKind() const {
    return vqFriendObject::kNewFriends;
}

void vqFriendListBaseScene::OnFriendClicked(vqFriendObject*) {}

void vqFriendListBaseScene::SetList(vqFriendListView* list) {
    m_pList = list;
}

void vqFriendListBaseScene::SetTabBar(CLCBase* bar, bool horizontal) {
    m_pTabBar = bar;
    m_bTabBarHorizontal = horizontal;
}

void vqFriendListBaseScene::SaveScrollOffset() {
    // Without a list the earlier value stays, which is (-1, -1) if none was ever saved.
    if (m_pList)
        m_savedOffset = m_pList->getContentOffset();
}

void vqFriendListBaseScene::JumpToIndex(int index) {
    if (!m_pList)
        return;
    // The top has no heading row to look for, so it is handled before the search.
    if (index == kTopIndex) {
        m_bIgnoreNextTap = true;
        m_pList->ScrollToBeginning(false);
        return;
    }
    // Only heading rows count: a friend's id or a spacer's height may equal a letter's code.
    const int kind = index == kStarIndex ? vqFriendObject::kStarHeading : vqFriendObject::kLetterHeading;
    // Index 2 gives 'A' + 2, which is 'C', and 26 gives '#'. For the star heading the value is not
    // used, as the test below then skips the id.
    const int letter = index == kHashIndex ? '#' : 'A' + index;
    // An index whose heading is not in the list leaves the scroll position as it was.
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        vqFriendObject* row = m_pList->RecordAt(i);
        if (row && row->kind == kind && (kind == vqFriendObject::kStarHeading || row->id == letter))
            m_pList->ScrollCellToTop(m_pList->GetCellAt(i)->GetData());
    }
}

vqFriendObject* vqFriendListBaseScene::RecordOf(vqListViewCellNodeData* data) {
    // Data of another type gives null just as missing data does, so callers need a single test.
    return data ? dynamic_cast<vqFriendObject*>(data) : nullptr;
}

bool vqFriendListBaseScene::CanReleaseCell(vqListViewCellNodeData* data, cocos2d::CCNode*) {
    const vqFriendObject* record = RecordOf(data);
    // Other rows keep their nodes, and so does a cell whose data is no friend record.
    return record && record->rebuilding;
}

float vqFriendListBaseScene::GetCellHeight(vqListViewCellNodeData* data) {
    vqFriendObject* record = RecordOf(data);
    // -1 stands for no height: the data is no record, or SetList has not been called yet.
    if (!record || !List())
        return -1;
    // A spacer carries its height in the id, so a spacer with id 20 is 20 high.
    return record->kind == vqFriendObject::kSpacer ? static_cast<float>(record->id)
                                                   : List()->RowHeight(record->kind);
}

CCNode* vqFriendListBaseScene::CreateCellNode(vqListViewCellNodeData* data) {
    vqFriendObject* record = RecordOf(data);
    vqFriendPanelItem* row = record ? vqFriendPanelItem::create() : nullptr;
    if (!row)
        return nullptr;
    // Build takes no arguments, so the owner, kind and id must be set before it is called.
    row->owner = this;
    row->kind = record->kind;
    row->id = record->id;
    row->Build();
    // Every row is as tall as its kind says, whatever its template measures.
    row->setContentSize(cocos2d::CCSize(List()->getViewSize().width, GetCellHeight(data)));
    return row;
}

int vqFriendListBaseScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqFriendObject* first = RecordOf(a);
    vqFriendObject* second = RecordOf(b);
    // Data that is no record counts as equal, which gives it no place of its own in the order.
    if (!first || !second)
        return 0;
    return first->order < second->order ? -1 : (first->order > second->order ? 1 : 0);
}

float vqFriendListBaseScene::MeasureCell(vqListViewCellNodeData* data, CCNode*) {
    // The node is ignored, so measuring a built row gives the same height as asking before it
    // exists.
    return GetCellHeight(data);
}
