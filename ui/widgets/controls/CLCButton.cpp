#include "ui/widgets/controls/CLCButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CCLayerRound.h"

#include <algorithm>

using namespace cocos2d;
using cocos2d::extension::CCScale9Sprite;

namespace {

GLubyte Scaled(GLubyte channel, float factor) {
    return static_cast<GLubyte>(std::min(255.0f, channel * factor));
}

ccColor3B Darkened(const ccColor3B& color) {
    return {Scaled(color.r, 0.92f), Scaled(color.g, 0.92f), Scaled(color.b, 0.92f)};
}

bool SameColor(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

void Centre(CCNode* node, const CCSize& box) {
    if (!node)
        return;
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(CCPointZero);
    node->setPosition(ccp((box.width - node->getContentSize().width) / 2,
                          (box.height - node->getContentSize().height) / 2));
}

// The picture stretched over the box.
void Fill(CCSprite* sprite, const CCSize& box) {
    CCSize image = sprite->getTexture() ? sprite->getTexture()->getContentSize() : sprite->getContentSize();
    if (image.width > 0 && image.height > 0)
        sprite->setScale(box.width / image.width, box.height / image.height);
    sprite->setContentSize(box);
}

CCScale9Sprite* MakeScale9(const char* file, const CCRect* capInsets) {
    if (!file || !*file)
        return nullptr;
    CCScale9Sprite* sprite = CCScale9Sprite::create(file);
    if (!sprite)
        return nullptr;
    if (capInsets)
        sprite->setCapInsets(*capInsets);
    CCPoint scales = GetScreenStateServices().GetLayoutScales();
    sprite->ignoreAnchorPointForPosition(false);
    sprite->setAnchorPoint(CCPointZero);
    sprite->setScale(scales.x, scales.y);
    return sprite;
}

}  // namespace

CLCButton::CLCButton() {
    typeCode = kTypeCode;
    fontSize = 45 * designScale;
}

CLCButton::~CLCButton() {
    ForgetDynamicText(&title);
}

void CLCButton::SetTitle(const char* text) {
    ForgetDynamicText(&title);
    title = GetRscString(text);
    BindDynamicText(&title);
}

bool CLCButton::InitButton(const char* text, float size, float width) {
    SetTitle(text);
    if (size != 0)
        fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCButton::InitColorButton(const CLCColorButtonStyle& style, float size) {
    lazyBuild = false;
    SetTitle(style.text);
    if (size != 0)
        fontSize = size;
    fillColor = style.fillColor;
    borderColor = style.borderColor;
    textColor = style.textColor;
    fixedSize = style.size.height != 0;
    buttonSize = fixedSize ? style.size : CCSizeZero;
    BuildContent();
    return true;
}

bool CLCButton::InitScale9Button(const char* text, const char* normalImage, const CCRect* capInsets,
                                 const char* pressedImage, float size, CCSize boxSize) {
    RemoveLook();
    lazyBuild = false;
    SetTitle(text);
    if (size != 0)
        fontSize = size;
    fixedSize = boxSize.height != 0;
    buttonSize = fixedSize ? boxSize : CCSizeZero;
    CCLayer* container = CCLayer::create();
    addChild(container);
    contentNode = container;
    normalScale9 = MakeScale9(normalImage, capInsets);
    pressedScale9 = MakeScale9(pressedImage, capInsets);
    if (normalScale9)
        container->addChild(normalScale9);
    if (pressedScale9) {
        pressedScale9->setVisible(false);
        container->addChild(pressedScale9);
    }
    titleLabel = MakeTitleLabel(m_fontName.c_str(), textColor);
    CCSize box = SizeAround(titleLabel);
    if (contentWidth < 0)
        contentWidth = box.width;
    SetButtonSize(box);
    if (titleLabel)
        container->addChild(titleLabel);
    CentreTitles();
    container->setContentSize(CCSize(contentWidth, box.height));
    if (!disabled)
        RegisterTouch();
    return true;
}

bool CLCButton::InitImageButton(const char* normalImage, const char* pressedImage, const char* disabledImage,
                                CCSize size) {
    RemoveLook();
    lazyBuild = false;
    fixedSize = true;
    buttonSize = size;
    SetTitle(nullptr);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(CCPointZero);
    setContentSize(size);
    setOpacity(0);
    normalImagePath = normalImage ? normalImage : "";
    pressedImagePath = pressedImage ? pressedImage : "";
    disabledImagePath = disabledImage ? disabledImage : "";
    AddStateSprites(255);
    if (!disabled)
        RegisterTouch();
    return true;
}

bool CLCButton::BuildContent() {
    RemoveLook();
    CCLayer* container = CCLayer::create();
    addChild(container);
    titleLabel = MakeTitleLabel(m_fontName.c_str(), textColor);
    CCSize box = SizeAround(titleLabel);
    if (contentWidth < 0)
        contentWidth = box.width;
    colorLayer = CCLayerRound::create();
    colorLayer->setOpacity(255);
    colorLayer->setColor(disabled ? disabledFillColor : fillColor);
    colorLayer->m_bFilled = true;
    colorLayer->m_bBordered = border;
    colorLayer->m_borderColor = borderColor;
    colorLayer->setContentSize(box);
    setContentSize(box);
    if (titleLabel)
        colorLayer->addChild(titleLabel);
    CentreTitles();
    container->setContentSize(CCSize(contentWidth, box.height));
    colorLayer->ignoreAnchorPointForPosition(false);
    colorLayer->setAnchorPoint(ccp(0.5f, 0.5f));
    colorLayer->setPosition(ccp(contentWidth / 2, box.height / 2));
    container->addChild(colorLayer);
    if (!disabled)
        RegisterTouch();
    contentNode = container;
    return true;
}

CCSize CLCButton::SizeAround(CCLabelTTF* label) {
    const CCSize text = label ? label->getContentSize() : CCSizeZero;
    if (fixedSize) {
        CCSize box = buttonSize;
        if (box.width == 0)
            box.width = text.width + 2 * box.height;
        return box;
    }
    return CCSize(std::max(text.width + gap, text.width * 1.5f), text.height + gap);
}

CCLabelTTF* CLCButton::MakeTitleLabel(const char* fontName, const ccColor3B& color) {
    CCLabelTTF* label =
        CCLabelTTF::create(title.c_str(), fontName, fontSize, false, false, kControlFontWeight);
    if (label)
        label->setColor(color);
    return label;
}

// A pressed or disabled title beside the normal one, in the same parent and font.
CCLabelTTF* CLCButton::SiblingTitle(const ccColor3B& color) {
    if (!titleLabel || !titleLabel->getParent())
        return nullptr;
    CCLabelTTF* label = MakeTitleLabel(titleLabel->getFontName(), color);
    if (!label)
        return nullptr;
    titleLabel->getParent()->addChild(label);
    Centre(label, getContentSize());
    return label;
}

void CLCButton::CentreTitles() {
    for (CCLabelTTF* label : {titleLabel, pressedTitleLabel, disabledTitleLabel})
        Centre(label, getContentSize());
}

void CLCButton::RemoveLook() {
    // Leaves first: the labels may sit in the colour layer, which sits in the container.
    CCNode* pieces[] = {titleLabel,     pressedTitleLabel, disabledTitleLabel, normalSprite, pressedSprite,
                        disabledSprite, normalScale9,      pressedScale9,      colorLayer,   contentNode};
    for (CCNode* piece : pieces) {
        if (piece)
            piece->removeFromParentAndCleanup(true);
    }
    RemoveAllTouchNodes();
    titleLabel = pressedTitleLabel = disabledTitleLabel = nullptr;
    normalSprite = pressedSprite = disabledSprite = nullptr;
    normalScale9 = pressedScale9 = nullptr;
    colorLayer = nullptr;
    contentNode = nullptr;
    EndPress();
}

void CLCButton::Clear() {
    CLCBase::Clear();
    titleLabel = pressedTitleLabel = disabledTitleLabel = nullptr;
    normalSprite = pressedSprite = disabledSprite = nullptr;
    normalScale9 = pressedScale9 = nullptr;
    colorLayer = nullptr;
    pressed = false;
    m_pressMs = kNever;
}

CCNode* CLCButton::TouchTarget() {
    return colorLayer ? static_cast<CCNode*>(colorLayer) : this;
}

void CLCButton::RegisterTouch() {
    AddTouchNode(TouchTarget(), this, touchnode_selector(CLCButton::OnButtonTouch), false);
}

void CLCButton::OnButtonTouch(CCNode*, int phase) {
    // A registration left from before the button was disabled must not click it.
    if (disabled)
        return;
    if (phase == kTouchNodeBegan || phase == kTouchNodeMovedInside) {
        if (!pressed) {
            pressed = true;
            m_pressMs = UiSteadyMs();
        }
        ShowPressedLook();
        return;
    }
    if (phase != kTouchNodeTapped && phase != kTouchNodeReleased && phase != kTouchNodeMovedOutside)
        return;
    EndPress();
    if (phase == kTouchNodeTapped && holdTimeMs == 0)
        FireClick();
}

void CLCButton::FireClick() {
    const int64_t now = UiSteadyMs();
    if (m_lastClickMs != kNever && now - m_lastClickMs <= kClickIntervalMs)
        return;
    m_lastClickMs = now;
    event.Fire(kEventClicked, this, nullptr);
}

void CLCButton::ShowPressedLook() {
    if (normalSprite && pressedSprite) {
        pressedSprite->setVisible(true);
        normalSprite->setVisible(false);
    }
    if (normalScale9 && pressedScale9) {
        pressedScale9->setVisible(true);
        normalScale9->setVisible(false);
    }
    if (colorLayer)
        colorLayer->setColor(pressedFillSet ? pressedFillColor : Darkened(fillColor));
    if (!SameColor(pressedTextColor, textColor) && titleLabel) {
        if (!pressedTitleLabel)
            pressedTitleLabel = SiblingTitle(pressedTextColor);
        if (pressedTitleLabel) {
            pressedTitleLabel->setVisible(true);
            titleLabel->setVisible(false);
        }
    }
}

void CLCButton::ShowNormalLook() {
    if (selected) {
        SetShown(pressedSprite, false);
        SetShown(pressedScale9, false);
        SetShown(pressedTitleLabel, false);
        ApplyLookOfSelection();
        return;
    }
    ShowNormalPieces();
}

void CLCButton::ShowNormalPieces() {
    if (normalSprite && pressedSprite) {
        normalSprite->setVisible(true);
        pressedSprite->setVisible(false);
    }
    if (normalScale9 && pressedScale9) {
        normalScale9->setVisible(true);
        pressedScale9->setVisible(false);
    }
    if (colorLayer)
        colorLayer->setColor(fillColor);
    SetShown(titleLabel, true);
    SetShown(pressedTitleLabel, false);
}

void CLCButton::EndPress() {
    const bool wasPressed = pressed;
    pressed = false;
    m_pressMs = kNever;
    unschedule(schedule_selector(CLCButton::OnHoldElapsed));
    if (wasPressed)
        ShowNormalLook();
}

void CLCButton::visit() {
    if (holdTimeMs != 0 && pressed && m_pressMs != kNever && UiSteadyMs() - m_pressMs > holdTimeMs) {
        m_pressMs = kNever;
        pressed = false;
        scheduleOnce(schedule_selector(CLCButton::OnHoldElapsed), 0);
    }
    CLCBase::visit();
}

void CLCButton::OnHoldElapsed(float) {
    if (!disabled)
        event.Fire(kEventClicked, this, nullptr);
}

void CLCButton::SetText(const char* text) {
    SetTitle(text);
    // A lazy button makes its title when it is built; one made from a layout is never built again.
    if (!titleLabel && !lazyBuild && !title.empty()) {
        titleLabel = MakeTitleLabel(m_fontName.c_str(), textColor);
        if (titleLabel)
            addChild(titleLabel);
    }
    for (CCLabelTTF* label : {titleLabel, pressedTitleLabel, disabledTitleLabel}) {
        if (label)
            label->setString(title.c_str());
    }
    CentreTitles();
}

void CLCButton::SetTextColor(const ccColor3B& color) {
    textColor = color;
    if (titleLabel)
        titleLabel->setColor(color);
}

void CLCButton::FitTitleInto(float width) {
    const float wide = titleLabel ? titleLabel->getContentSize().width : 0;
    if (wide <= width || width <= 0)
        return;
    fontSize *= width / wide;
    for (CCLabelTTF* label : {titleLabel, pressedTitleLabel, disabledTitleLabel}) {
        if (label)
            label->setFontSize(label->getFontSize() * width / wide);
    }
    CentreTitles();
}

void CLCButton::SetDisabled(bool disable) {
    if (disable == disabled)
        return;
    disabled = disable;
    if (disable)
        ApplyDisabledLook();
    else
        ApplyEnabledLook();
}

void CLCButton::ApplyDisabledLook() {
    // A press in progress ends here, with any click its hold would still fire.
    EndPress();
    RemoveTouchNode(TouchTarget());
    SetShown(normalSprite, false);
    ShowGreyLook();
}

void CLCButton::ApplyEnabledLook() {
    RegisterTouch();
    if (selected) {
        ShowGreyLook();
        return;
    }
    if (colorLayer)
        colorLayer->setColor(fillColor);
    SetShown(normalSprite, true);
    SetShown(normalScale9, true);
    SetShown(disabledSprite, false);
    SetShown(pressedScale9, false);
    SetShown(disabledTitleLabel, false);
    SetShown(titleLabel, true);
}

void CLCButton::SetSelected(bool on) {
    if (on == selected)
        return;
    selected = on;
    // A disabled button keeps its look; the selected one shows once it is enabled again.
    if (!disabled)
        ApplyLookOfSelection();
}

void CLCButton::ApplyLookOfSelection() {
    if (!selected) {
        SetShown(disabledSprite, false);
        SetShown(disabledTitleLabel, false);
        ShowNormalPieces();
        return;
    }
    // Without a picture of its own the greyed button keeps its normal picture.
    if (disabledSprite)
        SetShown(normalSprite, false);
    ShowGreyLook();
}

// The disabled picture, fill and title colour, shared by the disabled and the selected look.
void CLCButton::ShowGreyLook() {
    if (colorLayer)
        colorLayer->setColor(disabledFillColor);
    SetShown(disabledSprite, true);
    if (!SameColor(disabledTextColor, textColor) && titleLabel) {
        if (!disabledTitleLabel)
            disabledTitleLabel = SiblingTitle(disabledTextColor);
        if (disabledTitleLabel) {
            disabledTitleLabel->setVisible(true);
            titleLabel->setVisible(false);
        }
    }
}

void CLCButton::SetStateImage(int state, const char* path) {
    std::string* paths[] = {&normalImagePath, &pressedImagePath, &disabledImagePath};
    CCSprite* sprites[] = {normalSprite, pressedSprite, disabledSprite};
    if (state < 1 || state > 3)
        return;
    *paths[state - 1] = path ? path : "";
    CCSprite* sprite = sprites[state - 1];
    if (!sprite || !path)
        return;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path);
    if (!texture)
        return;
    const CCSize box = sprite->getContentSize();
    sprite->setTexture(texture);
    sprite->setTextureRect(CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    Fill(sprite, box);
    sprite->setColor(imageTint);
}

void CLCButton::SetSpriteColor(const ccColor3B& color) {
    imageTint = color;
    for (CCSprite* sprite : {normalSprite, pressedSprite, disabledSprite}) {
        if (sprite)
            sprite->setColor(color);
    }
}

void CLCButton::SetButtonSize(const CCSize& size) {
    setContentSize(size);
    if (colorLayer)
        colorLayer->setContentSize(size);
    for (CCSprite* sprite : {normalSprite, pressedSprite, disabledSprite}) {
        if (sprite)
            Fill(sprite, size);
    }
    for (CCScale9Sprite* sprite : {normalScale9, pressedScale9}) {
        if (sprite && sprite->getScaleX() > 0 && sprite->getScaleY() > 0)
            sprite->setPreferredSize(
                CCSize(size.width / sprite->getScaleX(), size.height / sprite->getScaleY()));
    }
    CentreTitles();
}

CCSprite* CLCButton::AddStateSprite(const std::string& path, GLubyte opacity, bool visible) {
    if (path.empty())
        return nullptr;
    CCSprite* sprite = CCSprite::create(path.c_str());
    if (!sprite)
        return nullptr;
    Fill(sprite, getContentSize());
    sprite->setOpacity(opacity);
    sprite->ignoreAnchorPointForPosition(false);
    sprite->setAnchorPoint(CCPointZero);
    sprite->setPosition(CCPointZero);
    sprite->setVisible(visible);
    sprite->setColor(imageTint);
    addChild(sprite);
    return sprite;
}

void CLCButton::AddStateSprites(GLubyte opacity) {
    normalSprite = AddStateSprite(normalImagePath, opacity, !disabled);
    pressedSprite = AddStateSprite(pressedImagePath, opacity, false);
    disabledSprite = AddStateSprite(disabledImagePath, opacity, disabled);
}

void CLCButton::MoveChildren(float dx, float dy) {
    const CCNode* own[] = {normalSprite, pressedSprite,     disabledSprite,    colorLayer,
                           titleLabel,   pressedTitleLabel, disabledTitleLabel};
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (std::find(std::begin(own), std::end(own), child) == std::end(own))
            child->setPosition(child->getPosition() + ccp(dx, dy));
    }
}
