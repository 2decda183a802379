/*
 * Fills a vertical list with an optional spacer and one cell per zone that fits the screen's mode.
 * initWithScene comes before reload: it stores the screen whose mode picks the zones and measures
 * the top menu that sets the spacer's height. A reload turns the zone list into numbered records,
 * and a tap leads from the row back to its group id and on to the chat service. Group id 0 stands
 * for the spacer throughout.
 */
#include "features/contacts/groups/vqFriendGroupListView.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "features/contacts/groups/vqFriendGroupListScene.h"
#include "features/contacts/groups/vqFriendGroupPanelItem.h"
#include "features/contacts/groups/vqGroupObject.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Group mode lists this form alone and class mode rejects it, so no zone shows in both modes.
constexpr int kChatGroupForm = 301;

// Zones the class mode never lists: chat groups, spaces and two forms of no list at all.
bool IsClassModeZone(int form) {
    return form != 210 && form != kChatGroupForm && form != 310 && form != 330;
}

}  // namespace

vqFriendGroupListView* vqFriendGroupListView::create() {
    auto* list = new vqFriendGroupListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool vqFriendGroupListView::initWithScene(CCPoint position, CCSize size, vqFriendGroupListScene* scene) {
    m_pScene = scene;
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setTag(1);
    setAnchorPoint(CCPointZero);
    setPosition(position);
    SetGlobalParam("curlistview", this);
    if (!scene || !scene->TopMenu())
        return true;
    CCPoint menuOrigin;
    CCSize menuSize;
    GetNodeScreenRect(scene->TopMenu(), &menuOrigin, &menuSize);
    // The cast drops the fraction after taking off half a unit: a height of 88 gives 87, 88.6
    // gives 88. A height of 1 or less gives 0, and reload then adds no spacer.
    m_nSpacerHeight = static_cast<int>(menuSize.height - 0.5f);
    // Touches count only from 0 up to the menu's origin; the max keeps the rectangle's height from
    // going negative.
    setTouchViewRect(CCRect(0, 0, size.width, std::max(0.0f, menuOrigin.y)), true);
    return true;
}

void vqFriendGroupListView::Append(int groupId, const std::string& name, bool isLast) {
    vqGroupObject* record = vqGroupObject::create(groupId, name.c_str(), isLast);
    // Numbers follow the order of appending: with a spacer it takes 0 and the first zone 1.
    record->order = m_nNextOrder++;
    AddCell(vqListViewCellNodeData::createWithObject(record), -1);
}

void vqFriendGroupListView::reload(bool reset) {
    m_nNextOrder = 0;
    if (reset) {
        RemoveAllCells();
        if (m_nSpacerHeight != 0)
            Append(0, "", false);
    }
    const bool classMode = m_pScene && m_pScene->Mode() == vqFriendGroupListScene::kClassMode;
    const std::vector<CGroupInfo*> zones = GetSessionDataServices().GetZoneList();
    bool found = false;
    for (size_t i = 0; i < zones.size(); ++i) {
        CGroupInfo* zone = zones[i];
        const bool shown =
            classMode ? IsClassModeZone(zone->m_nModeForm) : zone->m_nModeForm == kChatGroupForm;
        if (!shown)
            continue;
        found = true;
        // The final entry of the whole list, not of the rows shown.
        Append(zone->m_nZoneId, zone->GetDisplayName(), i + 1 == zones.size());
    }
    // Told on both outcomes, so a panel shown earlier goes away once a group is there.
    if (!classMode && m_pScene)
        m_pScene->ShowEmptyState(!found);
    EnableShowNext(false);
    CListView::Reload();
    if (reset)
        ScrollToBeginning(false);
}

// Null when the index has no cell, the cell no data, or its object is of another type.
vqGroupObject* vqFriendGroupListView::RecordAt(int index) const {
    CListViewCellInfo* cell = GetCellAt(index);
    vqListViewCellNodeData* data = cell ? cell->GetData() : nullptr;
    return data ? dynamic_cast<vqGroupObject*>(data->GetObject()) : nullptr;
}

bool vqFriendGroupListView::NotifyOwnerTap(CCNode* node) {
    return onGroupClicked(node);
}

bool vqFriendGroupListView::onGroupClicked(CCNode* row) {
    auto* item = dynamic_cast<vqFriendGroupPanelItem*>(row);
    if (!item || item->GetGroupId() == 0)
        return false;
    return GetChatServices().OpenChatBySessionId(item->GetGroupId(), false, 0);
}
