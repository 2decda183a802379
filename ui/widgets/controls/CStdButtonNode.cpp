/*
 * Draws stock button faces by two routes that share MakeFace: a free function returning a plain
 * node, and a button class that redraws itself as its state changes. The class keeps the settled
 * state apart from the shown one; touches alter the shown state first and a tap settles it. Init
 * draws nothing, so Refresh has to follow it before a face appears.
 */
#include "ui/widgets/controls/CStdButtonNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr float kHeight = 90;
constexpr float kTitleInset = 20;
constexpr int kImageTag = 100;
constexpr int kTitleTag = 101;

// Styles are padded to two digits: width 200 with style 3 gives "images/btn/200_03.png".
std::string StockPicture(int width, int style) {
    char path[64];
    std::snprintf(path, sizeof(path), "images/btn/%d_%02d.png", width, style);
    return path;
}

// The face: the stock picture (when it loads) and the title, both centred in a plain layer.
CCLayer* MakeFace(CCLayer* face, int width, int style, CCLabelTTF* label, float scale) {
    // The size comes from the width asked for, not from the picture, so a missing picture still
    // leaves a face of the right size with its title.
    const CCSize size(static_cast<float>(width) * scale, kHeight * scale);
    face->setContentSize(size);
    if (CCSprite* picture = CCSprite::create(StockPicture(width, style).c_str())) {
        picture->setScale(scale);
        picture->setPosition(ccp(size.width / 2, size.height / 2));
        face->addChild(picture, 0, kImageTag);
    }
    if (label) {
        label->setPosition(ccp(size.width / 2, size.height / 2));
        face->addChild(label, 1, kTitleTag);
    }
    return face;
}

// The box leaves half of kTitleInset free at each side: a 200 wide button at scale 1 wraps its
// title within 180 by 90.
CCLabelTTF* WrappedTitle(const char* title, int width, float scale, CCVerticalTextAlignment vertical) {
    return CCLabelTTF::create(title, CLCBase::kControlFont, kStdButtonTitleSize * scale,
                              CCSize((static_cast<float>(width) - kTitleInset) * scale, kHeight * scale),
                              kCCTextAlignmentCenter, vertical, false, false, CLCBase::kControlFontWeight);
}

// Nickname codes in a title show as names, now or when they arrive.
void BindNames(CCLabelTTF* label) {
    if (CDynaTextMng* texts = CDynaTextMng::Registered())
        texts->BindLabelTTF(label);
}

}  // namespace

CCNode* MakeStdButtonNode(int width, const char* title, const ccColor3B& textColour, int style, float scale) {
    if (scale <= 0)
        scale = GetScreenStateServices().GetDesignScale();
    const char* text = GetRscString(title);
    CCLabelTTF* label = CCLabelTTF::create(text, CLCBase::kControlFont, kStdButtonTitleSize * scale, false,
                                           false, CLCBase::kControlFontWeight);
    // The title is first made unwrapped to measure it. On a 200 wide button at scale 1, a title
    // 170 wide stays as it is and one 190 wide is made again in the wrapping box. Names are bound
    // only afterwards, to the label that is kept.
    if (label && label->getContentSize().width > (static_cast<float>(width) - kTitleInset) * scale)
        label = WrappedTitle(text, width, scale, kCCVerticalTextAlignmentTop);
    if (label) {
        label->setColor(textColour);
        BindNames(label);
    }
    return MakeFace(CCLayer::create(), width, style, label, scale);
}

bool CStdButtonNode::Init(int buttonKind, int buttonWidth, int buttonState, const char* buttonTitle,
                          const CStdButtonStateStyle* styles, void* buttonValue) {
    // Checked before any field is written, so a refused call leaves the button as it was. The
    // style table is kept by pointer and must outlive the button's use of it.
    if (buttonKind < kPush || buttonKind > kFixed || buttonState < kNormal || buttonState > kDisabled ||
        !styles)
        return false;
    kind = buttonKind;
    width = buttonWidth;
    state = shownState = buttonState;
    title = GetRscString(buttonTitle);
    styleTable = styles;
    value = buttonValue;
    scale = GetScreenStateServices().GetDesignScale();
    return true;
}

bool CStdButtonNode::Refresh() {
    // The old face goes first, otherwise faces would pile up in this layer. It is gone even when
    // the style is 0 and the call answers false.
    removeAllChildrenWithCleanup(true);
    const int style = styleTable ? styleTable->ForState(shownState) : 0;
    if (style == 0)
        return false;
    CCLabelTTF* label = WrappedTitle(title.c_str(), width, scale, kCCVerticalTextAlignmentCenter);
    if (label) {
        label->setColor(GetTextColor(style));
        BindNames(label);
    }
    MakeFace(this, width, style, label, scale);
    return true;
}

// Copies the colours without redrawing; they show from the next Refresh.
void CStdButtonNode::SetTextColors(const ccColor3B colours[kStyles]) {
    for (int i = 0; i < kStyles; ++i)
        textColors[i] = colours[i];
}

ccColor3B CStdButtonNode::GetTextColor(int style) const {
    return style >= 1 && style <= kStyles ? textColors[style - 1] : ccColor3B{0, 0, 0};
}

void CStdButtonNode::OnTouch(int phase) {
    // Push and fixed buttons ignore touches here, and so does a selected radio choice unless
    // deselecting is allowed.
    const bool flips = kind == kToggle || (kind == kRadio && !(state == kSelected && !allowDeselect));
    if (!flips)
        return;
    switch (phase) {
        case kTouchNodeBegan:
        case kTouchNodeMovedInside:
            // Only the first event of a press flips the face; later moves inside find the two
            // states different and change nothing.
            if (shownState == state) {
                shownState = state == kUnselected ? kSelected : kUnselected;
                Refresh();
            }
            break;
        case kTouchNodeTapped:
            // The pressed face is already on screen, so no redraw is needed. An unselected radio
            // choice (3) shows 2 when pressed, and the tap makes 2 its state.
            state = shownState;
            break;
        case kTouchNodeReleased:
        case kTouchNodeMovedOutside:
            // An abandoned press returns to the settled face; moving back inside flips it again.
            // After a tap both states are equal, so a release changes nothing.
            if (shownState != state) {
                shownState = state;
                Refresh();
            }
            break;
        default:
            Refresh();
            break;
    }
}
