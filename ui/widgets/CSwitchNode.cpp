#include "ui/widgets/CSwitchNode.h"

#include "engine/core/CCTouch.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const char* const kLeftNormal = "images/checkbox/lnormal.png";
const char* const kLeftTicked = "images/checkbox/lpress.png";
const char* const kRightNormal = "images/checkbox/rnormal.png";
const char* const kRightTicked = "images/checkbox/rpress.png";
// The box pictures are drawn for a 96-point font.
constexpr float kPictureFontSize = 96;
constexpr int kSwitchedEvent = 0;

CCSize ScaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(),
                  node->getContentSize().height * node->getScaleY());
}

}  // namespace

bool CSwitchNode::InitWithText(const char* text, int fontSize, ccColor3B textColor, bool rightSide,
                               float width) {
    m_bRightSide = rightSide;
    m_pCheckBox = ui::CheckBox::create();
    m_pLabel = ui::Label::create();
    if (!m_pCheckBox || !m_pLabel)
        return false;
    // Made in code, the box takes its picture's size (a layout would give it one).
    m_pCheckBox->ignoreContentAdaptWithSize(true);
    m_pCheckBox->loadTextures(rightSide ? kRightNormal : kLeftNormal, nullptr,
                              rightSide ? kRightTicked : kLeftTicked, nullptr, nullptr);
    m_pCheckBox->setAnchorPoint(CCPoint(0, 0));
    m_pCheckBox->setScale(fontSize / kPictureFontSize);
    // The node takes the taps itself.
    m_pCheckBox->setTouchEnabled(false);

    const float gap = static_cast<float>(fontSize / 5);
    m_pLabel->setFontSize(static_cast<float>(fontSize));
    m_pLabel->setColor(textColor);
    m_pLabel->setText(text ? text : "");
    m_pLabel->setAnchorPoint(CCPoint(0, 0));

    const CCSize box = ScaledSize(m_pCheckBox);
    const CCSize label = m_pLabel->getContentSize();
    const float height = std::max(box.height, label.height);
    if (width != 0) {
        m_pLabel->setPosition(CCPoint(0, (height - label.height) / 2));
        m_pCheckBox->setPosition(CCPoint(width - gap - box.width, (height - box.height) / 2));
    } else {
        width = 3 * gap + box.width + label.width;
        m_pCheckBox->setPosition(CCPoint(0, (height - box.height) / 2));
        m_pLabel->setPosition(CCPoint(box.width + gap, (height - label.height) / 2));
    }
    setContentSize(CCSize(width, height));
    addChild(m_pCheckBox);
    addChild(m_pLabel);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

bool CSwitchNode::IsChecked() const {
    return m_pCheckBox && m_pCheckBox->getSelectedState();
}

void CSwitchNode::SetChecked(bool checked) {
    if (m_pCheckBox)
        m_pCheckBox->setSelectedState(checked);
}

bool CSwitchNode::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isTouchEnabled() || !m_pCheckBox)
        return false;
    const CCPoint p = convertToNodeSpace(touch->getLocation());
    const CCSize& size = getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height)
        return false;
    m_pCheckBox->setSelectedState(!m_pCheckBox->getSelectedState());
    Fire(kSwitchedEvent, nullptr, this);
    return true;
}

CCLayerColor* CreateColorLayer(float width, float height, ccColor3B color) {
    return CCLayerColor::create(ccc4(color.r, color.g, color.b, 255), width, height);
}
