/*
 * Fills a vertical list with one record per friend label and opens a label's page from its row.
 * initWithScene must run before reload, because it works out the spacer height from the owner's
 * top menu. reload then numbers the records through Append, tells the owner whether there are
 * labels and has the base class lay out the cells. A tap arrives with the row node, whose label id
 * is looked up again in the session's data.
 */
#include "features/contacts/labels/vqFriendLabelListView.h"

#include "app/public/CFriendLabelInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/labels/vqFriendLabelInfoScene.h"
#include "features/contacts/labels/vqFriendLabelListScene.h"
#include "features/contacts/labels/vqFriendLabelPanelItem.h"
#include "features/contacts/labels/vqLabelObject.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>

using namespace cocos2d;

vqFriendLabelListView* vqFriendLabelListView::create() {
    auto* list = new vqFriendLabelListView();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool vqFriendLabelListView::initWithScene(CCPoint position, CCSize size, vqFriendLabelListScene* scene) {
    m_pScene = scene;
    SetGlobalParam("curlistview", this);
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setAnchorPoint(CCPointZero);
    setPosition(position);
    // A missing owner or top menu is no failure: the spacer height stays 0 and reload adds no
    // spacer.
    if (!scene || !scene->TopMenu())
        return true;
    CCPoint menuOrigin;
    CCSize menuSize;
    GetNodeScreenRect(scene->TopMenu(), &menuOrigin, &menuSize);
    // Half a unit is taken off and the fraction dropped, so the spacer is never taller than the
    // menu: a height of 96 gives 95, and 96.7 gives 96.
    m_nSpacerHeight = static_cast<int>(menuSize.height - 0.5f);
    // Taps on the top menu are the menu's, not the rows' that scroll under it.
    setTouchViewRect(CCRect(0, 0, size.width, std::max(0.0f, menuOrigin.y)), true);
    return true;
}

void vqFriendLabelListView::Append(vqLabelObject* record) {
    // Each record needs its number before it goes into a cell, since the owner's CompareCellData
    // sorts by it.
    record->order = m_nNextOrder++;
    AddCell(vqListViewCellNodeData::createWithObject(record), -1);
}

void vqFriendLabelListView::reload() {
    RemoveAllCells();
    m_nNextOrder = 0;
    // The spacer has label id 0 and takes number 0, so the first label is number 1. Without a
    // spacer the first label is number 0.
    if (m_nSpacerHeight != 0)
        Append(vqLabelObject::create(0, "", static_cast<float>(m_nSpacerHeight), 0, vqLabelObject::kSpacer));
    const std::vector<CFriendLabelInfo*> labels = GetSessionDataServices().GetFriendLabels();
    if (m_pScene)
        m_pScene->ShowEmptyState(labels.empty());
    for (CFriendLabelInfo* label : labels)
        Append(vqLabelObject::create(label->m_nLabelId, label->m_strLabelName.c_str(), 0,
                                     static_cast<int>(label->m_members.size()), vqLabelObject::kLabel));
    EnableShowNext(false);
    // The base class's Reload lays out the cells added above. Callers use the lower-case reload,
    // which fills the list first.
    CListView::Reload();
    ScrollToBeginning(false);
}

vqLabelObject* vqFriendLabelListView::RecordAt(int index) const {
    CListViewCellInfo* cell = GetCellAt(index);
    vqListViewCellNodeData* data = cell ? cell->GetData() : nullptr;
    return data ? dynamic_cast<vqLabelObject*>(data->GetObject()) : nullptr;
}

bool vqFriendLabelListView::NotifyOwnerTap(CCNode* node) {
    return onCellClicked(node);
}

bool vqFriendLabelListView::onCellClicked(CCNode* row) {
    auto* item = dynamic_cast<vqFriendLabelPanelItem*>(row);
    // Id 0 belongs to the spacer, so only positive ids lead to a page.
    if (!item || item->GetLabelId() <= 0)
        return false;
    CFriendLabelInfo* label = GetSessionDataServices().FindFriendLabel(item->GetLabelId());
    CCScene* page = label ? vqFriendLabelInfoScene::SceneFor(label) : nullptr;
    if (!page)
        return false;
    // The page is pushed on top, so the list screen stays below it and rebuilds its list when it
    // is entered again.
    CCDirector::sharedDirector()->pushScene(page);
    return true;
}
