/*
 * Builds one row of an editable list: a text editor followed by small icons whose taps go to the
 * owning manager. InitWithText is to run before the build, since BuildContent takes the editor's
 * first text from there. The editor is made once and outlives rebuilds, so from then on the typed
 * text lives in it and GetReason reads it there. A tap goes from OnIconTouched to
 * CReasonMng::OnReasonCommand with the command number stored on the icon.
 */
#include "features/classtools/CLCReasonEditCell.h"

#include "engine/core/CCSprite.h"
#include "features/classtools/CReasonMng.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCEdit.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kReasonGroup = 2;
constexpr ccColor3B kIconColour = {80, 80, 80};
constexpr ccColor3B kTextColour = {33, 33, 33};

}  // namespace

CLCReasonEditCell::CLCReasonEditCell() : fontSize(static_cast<float>(StdFontSize(35))) {}

CLCReasonEditCell::~CLCReasonEditCell() {
    CC_SAFE_RELEASE(reasonEdit);
}

bool CLCReasonEditCell::InitWithText(CReasonMng* owner, const char* text, int, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    manager = owner;
    reasonText = text ? text : "";
    layoutOrder = kReasonGroup;
    return true;
}

std::string CLCReasonEditCell::GetReason() {
    return reasonEdit ? std::string(reasonEdit->GetText() ? reasonEdit->GetText() : "") : reasonText;
}

bool CLCReasonEditCell::BuildContent() {
    const float g = gap / 2;
    CCNode* content = CCNode::create();
    std::vector<CCSprite*> icons;
    float iconsWidth = 0;
    for (auto [path, command] : {std::pair{"images/multicontent/delete.png", kDelete},
                                 std::pair{"images/multicontent/moveup.png", kMoveUp},
                                 std::pair{"images/multicontent/movedown.png", kMoveDown}}) {
        CCSprite* icon = CCSprite::create(path);
        if (!icon)
            continue;
        icon->setColor(kIconColour);
        const float own = icon->getContentSize().height;
        // An image without height would divide by zero, so it keeps scale 1.
        icon->setScale(own > 0 ? 1.6f * fontSize / own : 1);
        icon->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(command)));
        iconsWidth += icon->getContentSize().width * icon->getScale();
        icons.push_back(icon);
    }
    // Made on the first build alone: a second editor would start from reasonText again and lose
    // what was typed.
    if (!reasonEdit) {
        reasonEdit = CLCEdit::create();
        reasonEdit->retain();
        reasonEdit->editable = true;
        reasonEdit->fontSize = reasonEdit->baseFontSize = fontSize;
        reasonEdit->textColor = kTextColour;
        reasonEdit->height = 1.4f * fontSize;
        reasonEdit->maxLines = 1;
        reasonEdit->SetMaxTextCount(kMaxReasonChars);
        // The editor gets what the icons and three half gaps leave, which is why the icons are
        // measured first: with contentWidth 600, a half gap of 5 and three icons 56 wide it is 600
        // - 168 - 15 = 417. The floor of 1 keeps the width positive in a narrow row.
        reasonEdit->InitWithContent(nullptr, std::max(1.0f, contentWidth - iconsWidth - 3 * g));
        reasonEdit->SetPlainText(reasonText);
        reasonEdit->Build();
    }
    const float editHeight = reasonEdit->getContentSize().height;
    const float iconHeight = icons.empty() ? 0 : icons[0]->getContentSize().height * icons[0]->getScale();
    const float height = std::max(editHeight, iconHeight);
    // On a rebuild the editor still hangs in the earlier content, and a node can have only one
    // parent.
    reasonEdit->removeFromParent();
    reasonEdit->setPosition(CCPoint(0, (height - editHeight) / 2));
    content->addChild(reasonEdit);
    float x = reasonEdit->getContentSize().width;
    for (CCSprite* icon : icons) {
        const float width = icon->getContentSize().width * icon->getScale();
        x += g;
        icon->setPosition(CCPoint(x + width / 2, height / 2));
        content->addChild(icon);
        AddTouchNode(icon, this, touchnode_selector(CLCReasonEditCell::OnIconTouched), true);
        x += width;
    }
    content->setContentSize(CCSize(x, height));
    addChild(content);
    contentNode = content;
    return true;
}

void CLCReasonEditCell::OnIconTouched(CCNode* node, int phase) {
    if (phase != kTouchEnded || !node || !manager)
        return;
    // The manager may delete this row during the call, so no member is used after it.
    manager->OnReasonCommand(this, static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())));
}
