#include "features/bureaumanage/older/vqOlderMngCells.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>

using namespace cocos2d;

namespace vqOlderMngCells {

namespace {

constexpr float kFontSize = 35;
constexpr float kLabelGap = 20;
constexpr const char* kFont = "宋体";
constexpr ccColor3B kLogoGround = {211, 211, 211};

}  // namespace

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

float RowGap() {
    return std::max(1.0f, static_cast<float>(static_cast<int>(kRowGap * Scale())));
}

void AddLogo(CCLayerColor* row, int id, bool isGroup, float left) {
    const float h = row->getContentSize().height;
    CLCImage* logo = CLCImage::create();
    if (!logo)
        return;
    logo->InitWithRect(CCSize(0.8f * h, 0.8f * h), CCPoint(left * Scale(), 0.1f * h), kLogoGround);
    logo->SetUserLogo(id, isGroup);
    row->addChild(logo);
}

CCLabelTTF* MakeLabel(const std::string& text, const CCSize& box) {
    std::string shown;
    AppendUtf8Prefix(&shown, text.c_str(), kMaxLabelCharacters);
    CCLabelTTF* label = CCLabelTTF::create(shown.c_str(), kFont, kFontSize * Scale(), box, kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentCenter);
    if (label)
        label->setColor(kTextColour);
    return label;
}

void PlaceLabel(CCLayerColor* row, CCLabelTTF* label, float left) {
    const float h = row->getContentSize().height;
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint((left + kLabelGap) * Scale() + 0.8f * h, (h - label->getContentSize().height) / 2));
    row->addChild(label);
}

}  // namespace vqOlderMngCells
