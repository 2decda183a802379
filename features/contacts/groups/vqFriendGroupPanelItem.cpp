/*
 * Builds one row in two steps: setGroup only stores the values, and BuildContent later makes
 * either a blank spacer or a copy of the screen's template from them. Group id 0 selects the
 * spacer, whose spacerHeight must also be set before the build. ShowName then updates a built row
 * in place.
 */
#include "features/contacts/groups/vqFriendGroupPanelItem.h"

#include "engine/core/CCDirector.h"
#include "features/contacts/groups/vqFriendGroupListScene.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kGroupImageParam = "_groupImage_Widget_GroupID";

}  // namespace

vqFriendGroupPanelItem* vqFriendGroupPanelItem::create() {
    auto* item = new vqFriendGroupPanelItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    // The row is its content: a gap would draw it off the height the list gives the row.
    item->gap = item->borderGap = item->lrBorderGap = item->tbBorderGap = 0;
    item->autorelease();
    return item;
}

bool vqFriendGroupPanelItem::setGroup(vqFriendGroupListScene* scene, int groupId, const char* name,
                                      int isLast) {
    m_pScene = scene;
    m_nGroupId = groupId;
    m_strName = name ? name : "";
    m_nIsLast = isLast;
    return true;
}

bool vqFriendGroupPanelItem::BuildContent() {
    if (m_nGroupId == 0) {
        const float width = CCDirector::sharedDirector()->getVisibleSize().width;
        CLCLayout* spacer = CLCLayout::CreateClear(CCSize(width, spacerHeight));
        if (!spacer)
            return false;
        spacer->setColor(ccc3(255, 255, 255));
        spacer->setOpacity(255);
        addChild(spacer);
        m_pContent = spacer;
        setContentSize(spacer->getContentSize());
        return true;
    }
    // Only the value 1 picks the last-row template. A missing template leaves the row without
    // content and still counts as success.
    ui::Widget* widget = m_pScene ? m_pScene->RowTemplate(m_nIsLast == 1) : nullptr;
    if (!widget)
        return true;
    // The id is published only while the copy is made. It is removed before the null check, so a
    // failed copy leaves no id behind for the next widget built.
    SetGlobalParam(kGroupImageParam, GlobalParamInt(m_nGroupId));
    m_pContent = CLCBase::CreateFromWidget(CCPointZero, widget);
    RemoveGlobalParam(kGroupImageParam);
    if (!m_pContent)
        return true;
    // Set on the copy, so a hidden template still gives a visible row.
    m_pContent->setVisible(true);
    if (auto* text = dynamic_cast<CLCText*>(m_pContent->FindByName("_groupName"))) {
        text->SetOverflowEllipsis(true, "..");
        text->SetText(m_strName.c_str());
    }
    addChild(m_pContent);
    // The size is read after Build, once the name is in place, so the row takes the size of its
    // finished content.
    m_pContent->Build();
    setContentSize(m_pContent->getContentSize());
    return true;
}

void vqFriendGroupPanelItem::ShowName(const std::string& name) {
    // Stored before the content check, so a name given ahead of BuildContent is the one the row is
    // built with.
    m_strName = name;
    if (!m_pContent || m_nGroupId == 0)
        return;
    if (auto* text = dynamic_cast<CLCText*>(m_pContent->FindByName("_groupName")))
        text->SetText(m_strName.c_str());
    if (auto* logo = dynamic_cast<CLCImage*>(m_pContent->FindByName("_groupImage")))
        logo->Reload();
}
