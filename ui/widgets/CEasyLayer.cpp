/*
 * Builds a simple page in which items are first collected and then placed line by line. The Add
 * methods make a node, attach it as a child at once and note it as pending; it has no position
 * until NewLine measures the pending items, sets them side by side and moves the cursor down.
 * InitWithSize has to come first, because it sets the margins, the fonts, the start of the cursor
 * and the array that AddWidget fills. That same array is what a touch is offered to, and the
 * widget that accepts it gets the rest of the gesture.
 */
#include "ui/widgets/CEasyLayer.h"

#include "engine/core/ui/Widget.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Above the default order of the frames, which NewLine adds after the items of the line they
// belong behind.
constexpr int kItemZ = 10;

}  // namespace

CEasyLayer* CEasyLayer::create() {
    auto* layer = new CEasyLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CEasyLayer::~CEasyLayer() {
    if (m_pWidgets)
        m_pWidgets->release();
}

// Sets the cursor to the top left inside the margin: at scale 1 and a height of 800 it starts at
// (40, 760). A second call resets the style and the cursor but keeps the widgets already
// registered for touches.
bool CEasyLayer::InitWithSize(const CCSize& size) {
    setContentSize(size);
    const float s = GetScreenStateServices().GetDesignScale();
    margin = 40 * s;
    lineGap = 20 * s;
    itemGap = 20 * s;
    cursor = CCPoint(margin, size.height - margin);
    textColour = ccc3(0, 0, 0);
    fontName = "宋体";
    fontSize = StdFontSize(35);
    frameColour = ccc3(128, 128, 128);
    frameFillColour = ccc3(255, 255, 255);
    if (!m_pWidgets) {
        m_pWidgets = CCArray::create();
        m_pWidgets->retain();
    }
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    return true;
}

// NewLine computes lower left corners, hence the anchor at (0, 0). The pending entry holds no
// reference of its own; the parent keeps the node alive until the line is placed.
void CEasyLayer::AddPending(int kind, CCNode* node) {
    node->setAnchorPoint(CCPoint(0, 0));
    addChild(node, kItemZ);
    m_pending.push_back({kind, node});
}

bool CEasyLayer::AddText(const char* text, int alignment) {
    const CCTextAlignment h = alignment == kCentre ? kCCTextAlignmentCenter
                              : alignment == kRight ? kCCTextAlignmentRight
                                                    : kCCTextAlignmentLeft;
    const float inner = getContentSize().width - 2 * margin;
    CCLabelTTF* label = CCLabelTTF::create(text ? text : "", fontName.c_str(), static_cast<float>(fontSize), CCSize(0, 0),
                                           h, kCCVerticalTextAlignmentCenter);
    // The label is first made without a width to learn its natural one. Only a text wider than the
    // space between the margins is made again with that width, so that it wraps: a layer 640 wide
    // with margins of 40 leaves 560.
    if (label && label->getContentSize().width > inner)
        label = CCLabelTTF::create(text ? text : "", fontName.c_str(), static_cast<float>(fontSize), CCSize(inner, 0), h,
                                   kCCVerticalTextAlignmentCenter);
    if (!label)
        return false;
    label->setColor(textColour);
    AddPending(0, label);
    return true;
}

bool CEasyLayer::AddUserName(int id, int kind) {
    CNickNameLabel* label = CNickNameLabel::create(id, kind, "%s", fontName.c_str(), static_cast<float>(fontSize),
                                                   nullptr, kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, false,
                                                   -1, nullptr, false, false, 0);
    if (!label)
        return false;
    label->setColor(textColour);
    AddPending(0, label);
    return true;
}

bool CEasyLayer::AddImage(const char* path, const CCSize& size) {
    CDownloadImageNode* node = CDownloadImageNode::create();
    if (!node || !node->InitWithColour(size, path, 0, 0, ccc3(166, 166, 166)))
        return false;
    node->StartTask();
    AddPending(1, node);
    return true;
}

// Unlike AddPending, this leaves the anchor point of the widget as it is. Kind 1 keeps the node
// out of the label alignment in NewLine.
bool CEasyLayer::AddWidget(CCNode* widget) {
    if (!widget)
        return false;
    addChild(widget, kItemZ);
    m_pending.push_back({1, widget});
    m_pWidgets->addObject(widget);
    return true;
}

void CEasyLayer::NewLine(float gap, int frameMode, bool filled) {
    const float g = gap == 0 ? lineGap : gap;
    // With nothing pending the cursor just moves down by the gap, which makes an empty line.
    if (m_pending.empty()) {
        cursor = CCPoint(margin, cursor.y - g);
        return;
    }
    const float W = getContentSize().width;
    float H = 0;
    for (const Pending& item : m_pending)
        H = std::max(H, item.node->getContentSize().height * item.node->getScaleY());
    for (const Pending& item : m_pending) {
        CCNode* node = item.node;
        const float w = node->getContentSize().width * node->getScaleX();
        const float h = node->getContentSize().height * node->getScaleY();
        float x = cursor.x;
        // Centres the item in the height of the tallest one: with the cursor at 760, H 100 and h
        // 40, y is 760 - 100 + 30 = 690.
        float y = cursor.y - H + (H - h) / 2;
        if (auto* label = dynamic_cast<CCLabelTTF*>(node); label && item.kind == 0) {
            if (label->getVerticalAlignment() == kCCVerticalTextAlignmentTop)
                y = cursor.y - h;
            else if (label->getVerticalAlignment() == kCCVerticalTextAlignmentBottom)
                y = cursor.y - H;
            // Centred and right-aligned labels are placed against the whole width and leave the
            // cursor where it is; a left-aligned one moves it on for the next item.
            if (label->getHorizontalAlignment() == kCCTextAlignmentCenter)
                x = (W - 2 * margin - w) / 2 + margin;
            else if (label->getHorizontalAlignment() == kCCTextAlignmentRight)
                x = W - margin - w;
            else
                cursor.x += w + itemGap;
        } else {
            cursor.x += node->getContentSize().width + itemGap;
        }
        node->setPosition(CCPoint(x, y));
    }
    cursor.y -= H;
    if (frameMode == kLineFrame) {
        const float s = GetScreenStateServices().GetDesignScale();
        CCLayerRound* frame = CCLayerRound::create();
        frame->setTouchEnabled(false);
        frame->setColor(frameColour);
        frame->setOpacity(255);
        if (filled) {
            frame->m_borderColor = frameColour;
            frame->m_bBordered = true;
            frame->setColor(frameFillColour);
        }
        frame->m_bFilled = filled;
        // The frame reaches 16 scaled units beyond the line on all sides. At scale 1 with a margin
        // of 40 it starts at x 24, is W - 48 wide and H + 32 high; the cursor is already at the
        // bottom of the line here.
        frame->setContentSize(CCSize(W - 2 * (margin - 16 * s), H + 32 * s));
        frame->setPosition(CCPoint(margin - 16 * s, cursor.y - 16 * s));
        addChild(frame);
    }
    cursor = CCPoint(margin, cursor.y - g);
    m_pending.clear();
}

bool CEasyLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    m_pTouched = nullptr;
    // Widgets are asked in the order they were added, and the first to accept wins. AddWidget
    // takes any node, but one that is not a ui::Widget is passed over.
    for (unsigned i = 0; m_pWidgets && i < m_pWidgets->count(); ++i) {
        auto* widget = dynamic_cast<ui::Widget*>(m_pWidgets->objectAtIndex(i));
        if (widget && widget->onTouchBegan(touch, event)) {
            m_pTouched = widget;
            return true;
        }
    }
    return false;
}

void CEasyLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (auto* widget = dynamic_cast<ui::Widget*>(m_pTouched))
        widget->onTouchMoved(touch, event);
}

void CEasyLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (auto* widget = dynamic_cast<ui::Widget*>(m_pTouched))
        widget->onTouchEnded(touch, event);
    m_pTouched = nullptr;
}

void CEasyLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (auto* widget = dynamic_cast<ui::Widget*>(m_pTouched))
        widget->onTouchCancelled(touch, event);
    m_pTouched = nullptr;
}
