#include "ui/widgets/content/CLCGapMenu.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kOpenBackground = {243, 243, 243};
constexpr ccColor3B kClosedBackground = {255, 255, 255};
constexpr ccColor3B kBandColour = {240, 240, 240};
constexpr float kStandardFontSize = 35;

}  // namespace

CLCGapMenu::CLCGapMenu() {
    typeCode = kTypeCode;
    lrBorderGap = 0;
    setOpacity(255);
}

void CLCGapMenu::ApplyBackground() {
    layerColor = open ? kOpenBackground : kClosedBackground;
    setColor(layerColor);
}

bool CLCGapMenu::SetState(bool isOpen, float width) {
    open = isOpen;
    ApplyBackground();
    highlightColor = {64, 64, 255};
    normalColor = captionColor;
    const float size = kStandardFontSize * GetScreenStateServices().GetFontScale();
    if (size > 0)
        fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    ResetBeforeInit();
    return true;
}

void CLCGapMenu::SetOpen(bool isOpen) {
    if (isOpen == open)
        return;
    open = isOpen;
    ApplyBackground();
    Build();
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
    event.Fire(kEventOpenChanged, this, nullptr);
}

void CLCGapMenu::OnAddTouch(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    if (!event.Fire(kEventAddTapped, this, nullptr))
        SetOpen(true);
}

void CLCGapMenu::onEnter() {
    CLCClickList::onEnter();
    scheduleOnce(schedule_selector(CLCGapMenu::FireEntered), 0);
}

void CLCGapMenu::FireEntered(float) {
    if (!SuppressEnterEvent())
        event.Fire(kEventEntered, this, nullptr);
}

bool CLCGapMenu::BuildContent() {
    return open ? CLCClickList::BuildContent() : BuildClosed();
}

bool CLCGapMenu::BuildClosed() {
    CCSprite* add = CCSprite::create(addImage.c_str());
    if (!add)
        return false;
    add->setScale(designScale);
    const float w = add->getContentSize().width * designScale;
    const float h = add->getContentSize().height * designScale;
    const float width = std::max(0.0f, contentWidth);
    CCLayer* container = CCLayer::create();
    container->setContentSize(CCSize(width, h));
    const float bandHeight = h * 40 / 80;
    CCLayerColor* band = CCLayerColor::create(ccc4(kBandColour.r, kBandColour.g, kBandColour.b, 255), width, bandHeight);
    band->setPosition(ccp(0, (h - bandHeight) / 2));
    container->addChild(band);
    add->setPosition(ccp(width - w - w / 2, h / 2));
    container->addChild(add);
    AddTouchNode(add, this, touchnode_selector(CLCGapMenu::OnAddTouch), true);
    addChild(container);
    contentNode = container;
    return true;
}
