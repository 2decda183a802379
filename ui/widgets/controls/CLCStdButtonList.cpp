/*
 * Holds stock buttons in order, lays them out in wrapping rows and reports taps by index. Buttons
 * are added first and kept by reference; BuildContent then puts them into a new container,
 * measures them, picks the gaps, breaks the rows and writes each button's index into its user
 * data. A tap comes back through OnTouch to OnButtonTouch, which reads that index, so the index in
 * the event is the one the last build gave.
 */
#include "ui/widgets/controls/CLCStdButtonList.h"

#include "engine/core/CCLayer.h"

#include <algorithm>

using namespace cocos2d;

CLCStdButtonList::CLCStdButtonList() {
    typeCode = kTypeCode;
    rowGap = columnGap = gap;
}

CLCStdButtonList::~CLCStdButtonList() {
    for (CStdButtonNode* button : m_buttons)
        button->release();
}

void CLCStdButtonList::Init(int width, int style1, int style2, int style3, int style4, bool spreadRow,
                            float layout) {
    buttonWidth = width;
    styles = CStdButtonStateStyle{{style1, style2, style3, style4}};
    spread = spreadRow;
    setOpacity(255);
    if (layout != 0)
        layoutWidth = layout;
}

void CLCStdButtonList::InitSimple(int width, int style, bool spreadRow, float layout) {
    Init(width, style, 1, 1, 1, spreadRow, layout);
}

bool CLCStdButtonList::AddButton(const char* title, int kind, int state, void* value) {
    CStdButtonNode* button = CStdButtonNode::create();
    button->SetTextColors(textColors);
    // A button that fails here has not been retained or stored, so the list owes it no release and
    // the indices stay unbroken.
    if (!button->Init(kind, buttonWidth, state, title, &styles, value))
        return false;
    // The button is not in the vector yet, so the count is its coming index: with two buttons
    // present it is 2. When several are added selected, the last one wins.
    if (state == CStdButtonNode::kSelected)
        selectedIndex = GetButtonCount();
    button->retain();
    m_buttons.push_back(button);
    return true;
}

CStdButtonNode* CLCStdButtonList::GetButton(int index) const {
    return index >= 0 && index < GetButtonCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

void* CLCStdButtonList::GetSelectedValue() const {
    CStdButtonNode* button = GetButton(selectedIndex);
    return button ? button->value : nullptr;
}

bool CLCStdButtonList::SetSelected(int index, int state) {
    CStdButtonNode* button = GetButton(index);
    if (!button)
        return false;
    button->state = button->shownState = state;
    selectedIndex = index;
    return true;
}

bool CLCStdButtonList::HasSelected() const {
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](const CStdButtonNode* button) {
        return button->state == CStdButtonNode::kSelected;
    });
}

void CLCStdButtonList::OnTouch(CCNode* node, int phase) {
    if (auto* button = dynamic_cast<CStdButtonNode*>(node))
        OnButtonTouch(button, phase);
}

void CLCStdButtonList::OnButtonTouch(CStdButtonNode* button, int phase) {
    // The button handles the touch first, so the checks below see its state after the tap.
    button->OnTouch(phase);
    if (phase != kTouchNodeTapped)
        return;
    // Only radios exclude each other; toggles and push buttons in the same list keep their state.
    if (button->kind == CStdButtonNode::kRadio && button->state == CStdButtonNode::kSelected) {
        for (CStdButtonNode* other : m_buttons) {
            if (other != button && other->kind == CStdButtonNode::kRadio &&
                other->state == CStdButtonNode::kSelected) {
                other->state = other->shownState = CStdButtonNode::kUnselected;
                other->Refresh();
            }
        }
    }
    selectedIndex = static_cast<int>(reinterpret_cast<intptr_t>(button->getUserData()));
    event.Fire(kEventTapped, this, reinterpret_cast<void*>(static_cast<intptr_t>(selectedIndex)));
}

bool CLCStdButtonList::BuildContent() {
    CCLayer* container = CCLayer::create();
    addChild(container);
    contentNode = container;
    const float width = std::max(0.0f, contentWidth);
    const int count = GetButtonCount();
    float total = 0;
    for (int i = 0; i < count; ++i) {
        CStdButtonNode* button = m_buttons[static_cast<size_t>(i)];
        button->removeFromParentAndCleanup(false);
        button->allowDeselect = allowDeselect;
        button->scale = designScale;
        button->Refresh();
        button->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        container->addChild(button);
        total += button->getContentSize().width;
    }
    float spacing = columnGap;
    if (count > 1) {
        // Buttons that would just miss one row move closer, but not to a third of the gap or less.
        // Width 300, three buttons of 95 and a gap of 12: 15 left over two gaps is 7.5, between 4
        // and 12, so the row fits.
        const float even = (width - total) / static_cast<float>(count - 1);
        if (even > columnGap / 3 && even < columnGap)
            spacing = even;
        total += static_cast<float>(count - 1) * spacing;
    }
    float startX = 0;
    if (spread && width > total - 0.1f) {
        // Equal space before, between and after the buttons: two of 80 in a width of 300 leave
        // 140, split into three margins of about 46.7.
        const float margin =
            (width - (total - static_cast<float>(count - 1) * spacing)) / static_cast<float>(count + 1);
        startX = spacing = margin;
    }
    float rowStart = startX;
    float x = startX;
    float y = 0;
    bool firstRow = true;
    for (int i = 0; i < count; ++i) {
        CStdButtonNode* button = m_buttons[static_cast<size_t>(i)];
        const CCSize size = button->getContentSize();
        if (i == 0) {
            y = -size.height;
        } else if (size.width + x > width + 1) {
            x = rowStart;
            y -= size.height + rowGap;
            firstRow = false;
        }
        // Checked after the wrap, so a button that has just moved down cannot set the indent.
        if (!spread && firstRow && i == hangingIndex)
            rowStart = x;
        button->ignoreAnchorPointForPosition(false);
        button->setAnchorPoint(CCPointZero);
        button->setPosition(ccp(x, y));
        x += size.width + spacing;
        if (touchEnabled && button->state != CStdButtonNode::kDisabled)
            AddTouchNode(button, this, touchnode_selector(CLCStdButtonList::OnTouch), false);
    }
    // Rows were placed downwards from 0, and y is now the last row's bottom. With two rows of 40
    // and a gap of 10, y is -90, and the shift by 90 puts them at 50 and 0.
    const float height = -y;
    container->setContentSize(CCSize(width, height));
    for (CStdButtonNode* button : m_buttons)
        button->setPosition(button->getPosition() + ccp(0, height));
    return true;
}

void CLCStdButtonList::RemoveButtons() {
    for (CStdButtonNode* button : m_buttons) {
        // The list's reference is released last, so the button is still alive while it leaves its
        // parent.
        button->removeFromParentAndCleanup(true);
        button->release();
    }
    m_buttons.clear();
}

void CLCStdButtonList::ResetBeforeInit() {
    RemoveButtons();
    removeAllChildrenWithCleanup(true);
    RemoveAllTouchNodes();
    selectedIndex = 0;
}
