/*
 * Shows a message box on the running scene with optional title, text, progress bar and a row of
 * underlined captions as buttons. show fills in the parts, has Layout size the panel and compute
 * positions, underlines and dividers, and then centres the box. Touches are reduced to a hit index
 * kept in m_nPressed, which colours the captions and tells Close which id to report. Changing a
 * title, text or button needs another Layout, as the setters only create labels and do not place
 * them.
 */
#include "ui/layers/vqMsg.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CProgressNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Both values put the box ahead of vqDlgBox, which uses priority -100 and a mask at z-order 100:
// it is drawn above such a dialog and gets touches first.
constexpr int kPriority = -190;
constexpr int kZOrder = 200;
constexpr int kSegments = 20;
constexpr float kFitShare = 0.85f;
constexpr int kBoldWeight = 700;
// Results of HitTest that are not a button are negative, so hit >= 0 tests for a button and
// m_nPressed can store any result.
constexpr int kOutside = -2;
constexpr int kInside = -1;
const ccColor3B kProgressBorder{0, 160, 233};
const ccColor3B kProgressFrame{246, 246, 246};
const ccColor3B kProgressBar{0, 160, 233};

CCLabelTTF* MakeCentredLabel(const char* text, int fontSize, const CCSize& dimensions) {
    return CCLabelTTF::create(text, "宋体", static_cast<float>(fontSize), dimensions, kCCTextAlignmentCenter,
                              kCCVerticalTextAlignmentCenter, false, false, kBoldWeight);
}

CCSize SceneSize() {
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = director->getRunningScene();
    // Without a running scene the window size stands in, so labels can be fitted before the first
    // scene runs.
    return scene ? scene->getContentSize() : director->getWinSize();
}

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

}  // namespace

// Measures the text at its natural width and makes it again, wrapped, when it exceeds 85 percent
// of the scene: 850 in a scene 1000 wide. Null text is treated as empty; the result is
// autoreleased and may be null.
CCLabelTTF* CreateSceneFittedLabel(const char* text, int fontSize) {
    CCLabelTTF* label = MakeCentredLabel(text ? text : "", fontSize, CCSize(0, 0));
    if (!label)
        return nullptr;
    const float maxWidth = kFitShare * SceneSize().width;
    if (label->getContentSize().width > maxWidth)
        label = MakeCentredLabel(text ? text : "", fontSize, CCSize(maxWidth, 0));
    return label;
}

vqMsg::vqMsg() {
    SetCornerSegments(kSegments);
}

vqMsg* vqMsg::show(const char* title, const char* text, int flags, CCObject* target,
                   SEL_EventHandler callback, int progressPercent) {
    vqMsg* box = vqMsg::create();
    if (!box)
        return nullptr;
    if (target)
        box->SetHandler(target, callback, nullptr);
    box->SetTitle(title ? GetRscString(title) : nullptr);
    box->SetText(text ? GetMsgString(text) : nullptr);
    // Set before Layout, which reserves room for a bar when the value is 0 or more; a negative
    // percentage means no bar.
    box->progressPercent = progressPercent;
    box->UpdateProgressBar();
    // The order of these calls is the order in the row: OK, continue, cancel, back. The first
    // argument is the kind that AddButton uses to find duplicates and CloseAsCancel to find the
    // cancel button.
    if (flags & 0x1)
        box->AddButton(1, 1000, "btntxt_ok");
    if (flags & 0x8)
        box->AddButton(4, 1003, "btntxt_continue");
    if (flags & 0x2)
        box->AddButton(2, 1001, "btntxt_cancel");
    if (flags & 0x4)
        box->AddButton(3, 1002, "btntxt_back");
    // Has to come before the centring below, which reads the content size set here.
    box->Layout();

    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return nullptr;
    const CCSize& area = scene->getContentSize();
    const CCSize& size = box->getContentSize();
    box->setAnchorPoint(CCPoint(0, 0));
    box->setPosition(CCPoint((area.width - size.width) / 2, (area.height - size.height) / 2));
    scene->addChild(box, kZOrder);
    box->EnsureTouchPriority(kPriority);
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const CCSize frame = view ? view->getFrameSize() : area;
    // The box draws in its own coordinates, so the frame's corners are converted into them; this
    // needs the box placed in the scene already. For a box at (200, 300) in an unscaled scene and
    // a frame of 800 by 1000, the rectangle starts at (-200, -300). It fits the box's position at
    // this moment.
    const CCPoint origin = box->convertToNodeSpace(CCPoint(0, 0));
    const CCPoint corner = box->convertToNodeSpace(CCPoint(frame.width, frame.height));
    box->m_screenRect = CCRect(origin.x, origin.y, corner.x - origin.x, corner.y - origin.y);
    return box;
}

void vqMsg::SetTitle(const char* title) {
    if (m_pTitle) {
        m_pTitle->removeFromParent();
        m_pTitle = nullptr;
    }
    if (!title)
        return;
    m_pTitle = CreateSceneFittedLabel(title, static_cast<int>(m_nTitleFontSize * DesignScale()));
    if (m_pTitle) {
        m_pTitle->setColor(m_titleColor);
        addChild(m_pTitle);
    }
}

void vqMsg::SetText(const char* text) {
    if (m_pText) {
        m_pText->removeFromParent();
        m_pText = nullptr;
    }
    if (!text)
        return;
    m_pText = CreateSceneFittedLabel(text, static_cast<int>(m_nTextFontSize * DesignScale()));
    if (m_pText) {
        m_pText->setColor(m_textColor);
        addChild(m_pText);
    }
}

// Each kind appears once. Adding a kind again removes the old caption, closes the gap and appends
// the new one at the end, so kinds 1, 2, 3 become 2, 3, 1. As the count drops first, a replacement
// also works in a full box, while a new kind is then ignored.
void vqMsg::AddButton(int kind, int id, const char* captionKey) {
    for (int i = 0; i < m_nButtonCount; ++i) {
        if (m_buttons[i].kind == kind) {
            m_buttons[i].caption->removeFromParent();
            std::copy(m_buttons + i + 1, m_buttons + m_nButtonCount, m_buttons + i);
            --m_nButtonCount;
            break;
        }
    }
    if (m_nButtonCount >= kMaxButtons)
        return;
    const char* caption = GetJsonTableString(vqGetTextTables(), "RscStrings", captionKey, "");
    CCLabelTTF* label = CreateSceneFittedLabel(caption, static_cast<int>(m_nButtonFontSize * DesignScale()));
    if (!label)
        return;
    label->setColor(m_buttonColor);
    addChild(label);
    m_buttons[m_nButtonCount++] = Button{label, kind, id};
}

void vqMsg::UpdateProgressBar() {
    if (m_pProgressBar)
        m_pProgressBar->SetPercent(progressPercent);
}

// Runs twice over the same parts, first adding up the size and then placing from the top down, so
// a change to one pass needs the same change in the other. With v 10, a title of 30, a text of 50
// and captions of 20, the height is 40 + 60 + 40 + 10 = 150; the lower edges are 110, 50 and 10,
// and one gap is left at the bottom.
void vqMsg::Layout() {
    const float s = DesignScale();
    const float v = m_fVerticalGap * s;
    const float g = m_fHorizontalGap * s;
    const float b = m_nProgressHeight * s;
    float width = 0;
    float height = 0;
    for (CCLabelTTF* label : {m_pTitle, m_pText}) {
        if (!label)
            continue;
        label->setAnchorPoint(CCPoint(0, 0));
        width = std::max(width, label->getContentSize().width + 2 * g);
        height += label->getContentSize().height + v;
    }
    if (progressPercent >= 0)
        height += v + b;
    if (m_nButtonCount > 0) {
        height += 2 * v + m_buttons[m_nButtonCount - 1].caption->getContentSize().height;
        float row = m_bSpreadButtons ? (m_nButtonCount + 1) * m_fHorizontalGap
                                     : (m_nButtonCount - 1) * m_fButtonSlotWidth * s;
        for (int i = 0; i < m_nButtonCount; ++i)
            row += m_buttons[i].caption->getContentSize().width;
        width = std::max(width, row);
    }
    // The panel is at least half as wide as the scene, however short its text.
    width = std::max(width, SceneSize().width / 2);
    height += v;
    setContentSize(CCSize(width, height));
    setColor(m_panelColor);
    m_borderColor = m_panelColor;
    m_bFilled = true;
    m_bBordered = true;
    setOpacity(255);

    float y = height;
    for (CCLabelTTF* label : {m_pTitle, m_pText}) {
        if (!label)
            continue;
        y -= label->getContentSize().height + v;
        label->setPosition(CCPoint((width - label->getContentSize().width) / 2, y));
    }
    if (progressPercent >= 0) {
        y -= b + v;
        if (!m_pProgressBar) {
            m_pProgressBar = CProgressNode::create();
            m_pProgressBar->InitProgress(kProgressBorder, kProgressFrame, kProgressBar,
                                         CCSize(0.85f * width, b));
            addChild(m_pProgressBar);
        }
        UpdateProgressBar();
        m_pProgressBar->setAnchorPoint(CCPoint(0, 0));
        // Centres the bar: a panel 400 wide gives a bar of 340 that starts at 30.
        m_pProgressBar->setPosition(CCPoint((width - 0.85f * width) / 2, y));
    }
    // Starting again from 0 lets Layout run repeatedly without piling up old lines.
    m_nLineCount = 0;
    if (m_nButtonCount == 0)
        return;
    m_lines[m_nLineCount][0] = CCPoint(4, y - v);
    m_lines[m_nLineCount++][1] = CCPoint(width - 4, y - v);
    y -= 2 * v;
    // Spread buttons share the panel width equally. For two captions 60 wide in a panel of 400 the
    // slot is 200, the captions start at 70 and 270, and the divider stands at 200.
    const float slot = m_bSpreadButtons ? width / m_nButtonCount : m_fButtonSlotWidth * s;
    for (int i = 0; i < m_nButtonCount; ++i) {
        Button& button = m_buttons[i];
        const CCSize& size = button.caption->getContentSize();
        const float x = (slot - size.width) / 2 + i * slot;
        button.caption->setAnchorPoint(CCPoint(0, 0));
        button.caption->setPosition(CCPoint(x, y - size.height));
        button.underlineLeft = CCPoint(x - 2, y - size.height - 2);
        button.underlineRight = CCPoint(x + size.width + 2, y - size.height - 2);
        // The horizontal line and the dividers together take one entry per button, 1 + (n - 1), so
        // the limit on buttons also covers the lines.
        if (i + 1 < m_nButtonCount && m_nLineCount < kMaxButtons) {
            m_lines[m_nLineCount][0] = CCPoint((i + 1) * slot, y - size.height - v / 2);
            m_lines[m_nLineCount++][1] = CCPoint((i + 1) * slot, y + v / 2);
        }
    }
}

// Built from the underline that Layout stored, so it is valid only after Layout and for an index
// below m_nButtonCount. The area reaches 2 units beyond the caption on the left and right and
// starts 2 below it.
CCRect vqMsg::GetButtonRect(int index) const {
    const Button& button = m_buttons[index];
    const float height = button.caption->getContentSize().height;
    return CCRect(button.underlineLeft.x, button.underlineLeft.y,
                  button.underlineRight.x - button.underlineLeft.x, height);
}

int vqMsg::HitTest(CCTouch* touch) {
    const CCPoint p = convertToNodeSpace(touch->getLocation());
    // Buttons are tested before the panel, because a point on a button also lies inside the panel.
    for (int i = 0; i < m_nButtonCount; ++i) {
        const CCRect r = GetButtonRect(i);
        if (p.x > r.getMinX() && p.x < r.getMaxX() && p.y > r.getMinY() && p.y < r.getMaxY())
            return i;
    }
    const CCSize& size = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height ? kInside : kOutside;
}

// Takes any HitTest result; a negative one returns all captions to the normal colour.
void vqMsg::Press(int index) {
    m_nPressed = index;
    for (int i = 0; i < m_nButtonCount; ++i)
        m_buttons[i].caption->setColor(i == index ? m_pressedColor : m_buttonColor);
}

bool vqMsg::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const int hit = HitTest(touch);
    Press(hit);
    // cocos2d sends the later phases of a touch only when this returns true. With m_bSwallow the
    // box claims every touch, including those beside it; otherwise only touches that begin on a
    // button.
    return m_bSwallow || hit >= 0;
}

void vqMsg::ccTouchMoved(CCTouch* touch, CCEvent*) {
    Press(HitTest(touch));
}

void vqMsg::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // The point of release counts, not where the touch began: a finger may slide onto a button to
    // choose it, or off it to change its mind. A tap outside closes just a box without buttons.
    const int hit = HitTest(touch);
    Press(hit);
    if (hit >= 0 || (hit == kOutside && m_nButtonCount == 0))
        Close();
}

void vqMsg::ccTouchCancelled(CCTouch*, CCEvent*) {
    Press(-1);
}

void vqMsg::CloseAsCancel() {
    for (int i = 0; i < m_nButtonCount; ++i) {
        // Marks the cancel button as pressed so that Close reports its id as if it had been
        // tapped.
        if (m_buttons[i].kind == 2)
            Press(i);
    }
    Close();
}

void vqMsg::Close() {
    const int id = m_nPressed >= 0 && m_nPressed < m_nButtonCount ? m_buttons[m_nPressed].id : kNoButtonId;
    // The handler may show another box at once; this one stays alive until the event has gone out.
    retain();
    // The box leaves the scene before the event goes out, so the handler runs with it already gone
    // from the screen. The id was read beforehand, from the button still marked in m_nPressed.
    removeFromParentAndCleanup(true);
    Fire(id, nullptr, nullptr);
    release();
}

void vqMsg::BeforeDrawShape() {
    // The rectangle reaches beyond the panel's own bounds to darken the whole frame, and is drawn
    // before the panel so that it does not dim it.
    ccDrawSolidRect(m_screenRect.origin, CCPoint(m_screenRect.getMaxX(), m_screenRect.getMaxY()),
                    ccColor4F{0, 0, 0, 0.3f});
}

void vqMsg::AfterDrawShape() {
    ccLineWidth(2);
    ccDrawColor4B(m_lineColor.r, m_lineColor.g, m_lineColor.b, 255);
    for (int i = 0; i < m_nLineCount; ++i)
        ccDrawLine(m_lines[i][0], m_lines[i][1]);
    for (int i = 0; i < m_nButtonCount; ++i) {
        // Uses the same two colours as Press gives the captions, so an underline changes together
        // with its text.
        const ccColor3B& color = i == m_nPressed ? m_pressedColor : m_buttonColor;
        ccDrawColor4B(color.r, color.g, color.b, 255);
        ccDrawLine(m_buttons[i].underlineLeft, m_buttons[i].underlineRight);
    }
}
