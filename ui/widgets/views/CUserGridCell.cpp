#include "ui/widgets/views/CUserGridCell.h"

#include "engine/core/CCDirector.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/widgets/content/CLCImage.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr float kFontSize = 35;
constexpr float kNameGap = 20;
constexpr float kNameWidthShare = 0.9f;
constexpr ccColor4B kGroupColour = {232, 232, 232, 255};
constexpr ccColor3B kGroupText = {32, 32, 32};
constexpr ccColor3B kNameColour = {33, 33, 33};
constexpr ccColor3B kAvatarGround = {255, 255, 255};

float DesignScale() {
    return CCDirector::sharedDirector()->getContentScaleFactor();
}

}  // namespace

CUserGroupCell* CUserGroupCell::create() {
    auto* cell = new (std::nothrow) CUserGroupCell();
    if (cell && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool CUserGroupCell::InitWithTitle(const std::string& title, const CCSize& size) {
    if (!initWithColor(kGroupColour, size.width, size.height))
        return false;
    const float scale = DesignScale();
    CCLabelTTF* label =
        CVQLabelTTF::create(title.c_str(), kFont, kFontSize * scale, CCSize(0, 0), kCCTextAlignmentLeft,
                            kCCVerticalTextAlignmentBottom, false, false, 0);
    label->setColor(kGroupText);
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(20 * scale, (size.height - label->getContentSize().height) / 2));
    addChild(label);
    return true;
}

CUserGridCell* CUserGridCell::create() {
    auto* cell = new (std::nothrow) CUserGridCell();
    if (cell && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

CUserGridCell::~CUserGridCell() {
    if (entry)
        entry->release();
}

void CUserGridCell::SetUser(int user, CCObject* shown) {
    if (shown)
        shown->retain();
    if (entry)
        entry->release();
    entry = shown;
    userId = user;
}

bool CUserGridCell::BuildContent() {
    ClearContent();
    if (userId == 0)
        return false;
    const CCSize size = getContentSize();
    const float scale = DesignScale();
    CLCImage* avatar = CLCImage::create();
    avatar->InitWithRect(CCSize(size.width, size.width), CCPoint(0, size.height - size.width), kAvatarGround);
    addChild(avatar);
    avatar->SetUserLogo(userId, false);
    OnAvatarMade(avatar);
    const CCSize nameBox(size.width * kNameWidthShare, 0);
    nameLabel = CNickNameLabel::create(userId, 0, "%s", kFont, kFontSize * scale, &nameBox, 1, 0, true, -1,
                                       "..", false, false, 0);
    if (!nameLabel)
        return false;
    nameLabel->setColor(kNameColour);
    nameLabel->setAnchorPoint(CCPoint(0.5f, 1));
    nameLabel->setPosition(CCPoint(size.width / 2, size.height - size.width - kNameGap * scale));
    addChild(nameLabel);
    return true;
}

void CUserGridCell::ClearContent() {
    removeAllChildrenWithCleanup(true);
    nameLabel = nullptr;
}
