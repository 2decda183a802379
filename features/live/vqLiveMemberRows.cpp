/*
 * Splits a meeting's members into those missing from the online list and those on it, and builds a
 * title and a names row for each group from two templates cut out of the layout. Each names
 * control reports its layout back here, which sets the row's height and lays the list out again.
 * The list pointer is kept without a reference, so the list has to outlive this object.
 */
#include "features/live/vqLiveMemberRows.h"

#include "features/live/vqLiveWidgets.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCShowIDList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr ccColor3B kMemberNameColour{101, 119, 158};
constexpr float kMemberRowMargin = 20;

}  // namespace

vqLiveMemberRows* vqLiveMemberRows::create(CLCListView* list) {
    // Without the panel nothing has been changed yet. Otherwise both templates are taken out
    // before the panel is removed, so they don't go with it; the destructor releases them. The
    // result is autoreleased, so a caller that keeps it must retain it.
    CLCBase* members = list ? list->FindByName("Panel_personnel") : nullptr;
    if (!members)
        return nullptr;
    auto* rows = new vqLiveMemberRows(list);
    rows->m_pTitleTemplate = CLCBase::TakeOut(members->FindByName("Panel_no_watch"));
    rows->m_pIdsTemplate = CLCBase::TakeOut(members->FindByName("Panel_watch_1"));
    members->removeFromParent();
    rows->autorelease();
    return rows;
}

vqLiveMemberRows::~vqLiveMemberRows() {
    CC_SAFE_RELEASE(m_pTitleTemplate);
    CC_SAFE_RELEASE(m_pIdsTemplate);
}

bool vqLiveMemberRows::add(const std::vector<int32_t>& members, const std::vector<int32_t>& online) {
    if (members.empty())
        return false;
    std::vector<int32_t> offline;
    // Members {1, 2, 3} with online {2, 9} give offline {1, 3}, while the online group stays {2,
    // 9} and counts 2, the non-member 9 included.
    for (int32_t id : members)
        if (std::find(online.begin(), online.end(), id) == online.end())
            offline.push_back(id);
    addGroup(false, offline);
    addGroup(true, online);
    AddListSpacer(m_pList, {255, 255, 255}, 0);
    return true;
}

void vqLiveMemberRows::addGroup(bool online, const std::vector<int32_t>& ids) {
    // An empty group gets no title either, so no count of zero is shown.
    if (ids.empty() || !m_pTitleTemplate || !m_pIdsTemplate)
        return;
    CLCBase* title = CLCBase::Clone(m_pTitleTemplate);
    CLCBase* row = CLCBase::Clone(m_pIdsTemplate);
    auto* label = row ? FindChildAs<CLCText>(row, "Label_52") : nullptr;
    auto* names = label ? CLCShowIDList::create() : nullptr;
    // All parts are checked before the first AddItem, so a failure never leaves a title without
    // its names.
    if (!title || !names || !names->CopyStyleFrom(label))
        return;
    std::string count;
    FormatRscString(&count, online ? "@livevideo_living_onlinecount" : "@livevideo_living_notonlinecount",
                    static_cast<int>(ids.size()));
    if (auto* countLabel = FindChildAs<CLCText>(title, "Label_51"))
        countLabel->SetText(count.c_str());
    m_pList->AddItem(title, -1);
    names->nameColor = kMemberNameColour;
    names->autoWidth = false;
    names->setAnchorPoint(CCPointZero);
    names->setPosition(ccp(label->getPositionX(), kMemberRowMargin / 2));
    names->setContentSize(CCSize(label->getContentSize().width, label->getContentSize().height));
    // Set before SetIDList, so that a layout made during that call already reaches the handler.
    // The row travels as user data because the handler serves both groups.
    names->event.SetHandler(this, event_selector(vqLiveMemberRows::onNamesResized), row);
    row->addChild(names);
    // The label lent its style, position and size to the names control, so it can go only now.
    label->removeFromParent();
    names->SetIDList(std::vector<int>(ids.begin(), ids.end()), false);
    m_pList->AddItem(row, -1);
}

// The names row grows with its names.
bool vqLiveMemberRows::onNamesResized(int id, void* sender, void*, void* userData) {
    auto* names = static_cast<CLCShowIDList*>(sender);
    auto* row = static_cast<CLCBase*>(userData);
    if (id != CLCShowIDList::kEventLaidOut || !names || !row)
        return false;
    // The names sit half the margin above the row's bottom, which leaves the other half on top:
    // names 60 high make a row of 80.
    row->SetSize(CCSize(row->getContentSize().width, names->getContentSize().height + kMemberRowMargin));
    m_pList->Relayout(0);
    return true;
}

}  // namespace vqLiveVideoV2
