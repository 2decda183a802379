/*
 * Builds a set of titled buttons and reports which one was tapped. AddButton collects titles,
 * BuildContent turns them into button nodes and places them in a row or a grid, and OnButtonTouch
 * recolours the touched button and fires the event. Titles outlive a Clear, while the button
 * pointers are dropped; ResetBeforeInit drops both.
 */
#include "ui/widgets/controls/CLCMultiButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CCLayerRound.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// The pressed shade where no pressed colour is set: (215, 245, 215) becomes (197, 225, 197),
// fractions cut off.
ccColor3B Darkened(const ccColor3B& color) {
    auto dim = [](GLubyte c) { return static_cast<GLubyte>(std::min(255.0f, c * 0.92f)); };
    return {dim(color.r), dim(color.g), dim(color.b)};
}

}  // namespace

CLCMultiButton::CLCMultiButton() {
    typeCode = kTypeCode;
    rowGap = gap;
    fontSize = 45 * designScale;
}

CLCMultiButton::~CLCMultiButton() {
    ForgetTitles();
}

// Each string is unbound before it is destroyed, as the binding goes by its address.
void CLCMultiButton::ForgetTitles() {
    for (const auto& title : m_titles)
        ForgetDynamicText(title.get());
    m_titles.clear();
}

void CLCMultiButton::InitMultiButton(float size, float width) {
    if (size != 0)
        fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
}

bool CLCMultiButton::AddButton(const char* title) {
    // A string on the heap keeps its address when the vector grows, which the binding made next
    // relies on.
    m_titles.push_back(std::make_unique<std::string>(GetRscString(title)));
    BindDynamicText(m_titles.back().get());
    return true;
}

CCLayerRound* CLCMultiButton::MakeButton(const std::string& title) {
    CCLabelTTF* label =
        CCLabelTTF::create(title.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
    if (!label)
        return nullptr;
    label->setColor(textColor);
    const CCSize text = label->getContentSize();
    const CCSize size = fixedSize ? buttonSize : CCSize(text.width + gap, text.height + gap);
    CCLayerRound* button = CCLayerRound::create();
    button->setOpacity(255);
    button->setColor(disabled ? disabledFillColor : fillColor);
    button->m_bFilled = true;
    button->m_bBordered = border;
    button->m_borderColor = borderColor;
    button->setContentSize(size);
    label->setPosition(ccp(size.width / 2, size.height / 2));
    button->addChild(label);
    return button;
}

bool CLCMultiButton::BuildContent() {
    CCLayer* container = CCLayer::create();
    addChild(container);
    contentNode = container;
    m_buttons.clear();
    float maxW = 0, maxH = 0, total = 0;
    for (const auto& title : m_titles) {
        CCLayerRound* button = MakeButton(*title);
        if (!button)
            continue;
        container->addChild(button);
        m_buttons.push_back(button);
        const CCSize size = button->getContentSize();
        maxW = std::max(maxW, size.width);
        maxH = std::max(maxH, size.height);
        total += size.width;
    }
    const float width = std::max(0.0f, contentWidth);
    const int count = static_cast<int>(m_buttons.size());
    float spacing = (width - total) / static_cast<float>(count + 1);
    int rows = 1;
    // Four buttons 100 wide in a width of 300 with gap 20 give a spacing of (300 - 400) / 5 = -20,
    // below gap, so a grid: (300 - 20) / 120 makes 2 columns, the spacing becomes (300 - 200) / 3
    // = 33.3 and the rows (4 + 1) / 2 = 2.
    const bool grid = gap > spacing;
    if (grid) {
        const int columns = std::max(1, gap + maxW > 0 ? static_cast<int>((width - gap) / (gap + maxW)) : 1);
        spacing = (width - static_cast<float>(columns) * maxW) / static_cast<float>(columns + 1);
        rows = (count + columns - 1) / columns;
    }
    // With no buttons a grid has zero rows, which would give -rowGap; the max turns that into 0.
    const float height = std::max(0.0f, (rowGap + maxH) * static_cast<float>(rows) - rowGap);
    container->setContentSize(CCSize(width, height));
    float x = spacing;
    // y grows upwards, so the first row starts at the top and later rows step down.
    float y = height - maxH;
    for (int i = 0; i < count; ++i) {
        CCLayerRound* button = m_buttons[static_cast<size_t>(i)];
        const float buttonWidth = button->getContentSize().width;
        const float cell = grid ? maxW : buttonWidth;
        // The last button of a full row plus its spacing ends right at the width, so the 0.1
        // absorbs float rounding that would otherwise wrap it.
        if (i > 0 && x + cell + spacing > width + 0.1f) {
            x = spacing;
            y -= maxH + rowGap;
        }
        button->ignoreAnchorPointForPosition(false);
        button->setAnchorPoint(ccp(0.5f, 0.5f));
        button->setPosition(ccp(x + buttonWidth / 2, y + maxH / 2));
        x += spacing + cell;
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        if (!disabled)
            AddTouchNode(button, this, touchnode_selector(CLCMultiButton::OnButtonTouch), false);
    }
    return true;
}

void CLCMultiButton::OnButtonTouch(CCNode* node, int phase) {
    auto* button = dynamic_cast<CCLayerRound*>(node);
    // Tested again here because disabled may be set after the touch nodes were added.
    if (!button || disabled)
        return;
    if (phase == kTouchNodeBegan || phase == kTouchNodeMovedInside) {
        button->setColor(pressedFillSet ? pressedFillColor : Darkened(fillColor));
        return;
    }
    if (phase != kTouchNodeTapped && phase != kTouchNodeReleased && phase != kTouchNodeMovedOutside)
        return;
    button->setColor(fillColor);
    if (phase != kTouchNodeTapped)
        return;
    // Stored before the event fires, so a listener can already read it.
    lastTapped = static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData()));
    event.Fire(kEventTapped, this, reinterpret_cast<void*>(static_cast<intptr_t>(lastTapped)));
}

void CLCMultiButton::Clear() {
    CLCBase::Clear();
    m_buttons.clear();
}

void CLCMultiButton::ResetBeforeInit() {
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    m_buttons.clear();
    ForgetTitles();
}
