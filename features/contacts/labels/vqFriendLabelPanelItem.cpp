/*
 * Builds the node of one row in the label list. The caller sets spacerHeight and calls setLabel
 * before Build, because BuildContent chooses by the label id: 0 gives a plain white block, and
 * another id gives a copy of the screen's row template with its text filled in.
 */
#include "features/contacts/labels/vqFriendLabelPanelItem.h"

#include "engine/core/CCDirector.h"
#include "features/contacts/labels/vqFriendLabelListScene.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

vqFriendLabelPanelItem* vqFriendLabelPanelItem::create() {
    auto* item = new vqFriendLabelPanelItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool vqFriendLabelPanelItem::setLabel(vqFriendLabelListScene* scene, int labelId, const char* name,
                                      int memberCount) {
    m_pScene = scene;
    m_nLabelId = labelId;
    m_strName = name ? name : "";
    m_nMemberCount = memberCount;
    return true;
}

bool vqFriendLabelPanelItem::BuildContent() {
    if (m_nLabelId == 0) {
        const float width = CCDirector::sharedDirector()->getVisibleSize().width;
        CLCLayout* spacer = CLCLayout::CreateClear(CCSize(width, spacerHeight));
        if (!spacer)
            return false;
        spacer->setColor(ccc3(255, 255, 255));
        spacer->setOpacity(255);
        addChild(spacer);
        setContentSize(spacer->getContentSize());
        return true;
    }
    ui::Widget* widget = m_pScene ? m_pScene->RowTemplate() : nullptr;
    CLCBase* content = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    // With no screen, template or copy, the row stays empty and still reports success.
    if (!content)
        return true;
    content->setVisible(true);
    if (auto* text = dynamic_cast<CLCText*>(content->FindByName("_Tag name"))) {
        // The name reaches the row's right edge and ends a cut text with "..".
        const CCSize size = text->getContentSize();
        text->setContentSize(CCSize(content->getContentSize().width - text->getPositionX(), size.height));
        text->SetOverflowEllipsis(true, "..");
        // Only the count goes through the fixed buffer, which has room for any int, and the name
        // may have any length. "Family" with 3 members reads "Family(3)". The count is at the end
        // of the same text, so it is the first part to go when the text is cut.
        char line[64];
        std::snprintf(line, sizeof line, "(%d)", m_nMemberCount);
        text->SetText((m_strName + line).c_str());
    }
    addChild(content);
    content->Build();
    // The row takes the size of its content. The list screen sets the final size afterwards.
    setContentSize(content->getContentSize());
    return true;
}
