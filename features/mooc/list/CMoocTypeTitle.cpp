/*
 * Draws the heading of a course section: its name at the left and a label for showing all at the
 * right. SetType must come before the build, since BuildContent takes name, colour and width from
 * what it stored. A finished touch on the right label fires kAll with the title itself, from which
 * the receiver reads the type.
 */
#include "features/mooc/list/CMoocTypeTitle.h"

#include "engine/core/CCLayer.h"
#include "features/mooc/public/CMoocType.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kRecommended = {196, 65, 29};
constexpr ccColor3B kAllColour = {23, 140, 207};
constexpr int kTouchEnded = 2;

CVQLabelTTF* Label(const char* text, float size, bool bold, const ccColor3B& colour) {
    CVQLabelTTF* label = CVQLabelTTF::create(text, CLCBase::kControlFont, size, CCSizeZero,
                                             kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, bold,
                                             false, bold ? CLCBase::kControlFontWeight : 0);
    if (label)
        label->setColor(colour);
    return label;
}

}  // namespace

CMoocTypeTitle* CMoocTypeTitle::create() {
    auto* title = new CMoocTypeTitle();
    if (!title->init()) {
        delete title;
        return nullptr;
    }
    title->autorelease();
    return title;
}

// Null is a valid type and stands for the recommended section. A width of 0 or less keeps the
// earlier layout width.
void CMoocTypeTitle::SetType(CMoocType* type, float width) {
    m_type.reset(type);
    if (width > 0)
        SetLayoutWidth(width);
}

bool CMoocTypeTitle::BuildContent() {
    const float s = GetScreenStateServices().GetDesignScale();
    const std::string text = m_type ? m_type->name : GetRscString("@common_recommand");
    CVQLabelTTF* name = Label(text.c_str(), 45 * s, true, m_type ? m_type->color : kRecommended);
    CVQLabelTTF* all = Label(GetRscString("@labeltxt_common_all"), 35 * s, false, kAllColour);
    if (!name || !all)
        return false;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const float height = name->getContentSize().height;
    CCLayer* row = CCLayer::create();
    row->setContentSize(CCSize(width, height));
    name->setAnchorPoint(ccp(0, 0.5f));
    name->setPosition(ccp(0, height / 2));
    all->setAnchorPoint(ccp(1, 0.5f));
    // With its anchor at the right edge, the label ends at the row's width however long its text
    // is.
    all->setPosition(ccp(width, height / 2));
    row->addChild(name);
    row->addChild(all);
    addChild(row);
    contentNode = row;
    // Only this label takes touches; the name does not react.
    AddTouchNode(all, this, touchnode_selector(CMoocTypeTitle::OnAllTouch), false);
    return true;
}

void CMoocTypeTitle::OnAllTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kAll, this, nullptr);
}
