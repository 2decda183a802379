/*
 * Builds message boxes from a text and a set of flag bits, and keeps track of those that were
 * shown. The Show functions get a box from NewBox, set its options and call CMsgBox::Show, which
 * measures and places the content, turns it with the screen and hands it to CPopNode. Options that
 * affect the layout must therefore be set before Show. A box without a complete handler becomes
 * the current pop-up, which the next of these functions closes before it makes its own box.
 */
#include "ui/widgets/popups/CMsgBox.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/text/TextLayout.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqScreenTurn.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CProgressNode.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// Plain pointers that own nothing: a box enters on its first successful Show and leaves in its
// destructor. A closed box can still be in here, so GetOpenBoxes filters the list.
std::vector<CMsgBox*> g_openBoxes;

struct ButtonBit {
    int flag;
    const char* key;
    int id;
};

// Buttons are added in the order of this table, whatever the numeric order of the flags.
constexpr ButtonBit kButtonBits[] = {
    {MsgBoxFlag::Ok, "@btntxt_ok", CPopNode::kButtonOk},
    {MsgBoxFlag::Finish, "@btntxt_finish", CPopNode::kButtonFinish},
    {MsgBoxFlag::Continue, "@btntxt_continue", CPopNode::kButtonContinue},
    {MsgBoxFlag::Back, "@btntxt_back", CPopNode::kButtonBack},
    {MsgBoxFlag::Cancel, "@btntxt_cancel", CPopNode::kButtonCancel},
    {MsgBoxFlag::Next, "@btntxt_nextdo", CPopNode::kButtonNext},
    {MsgBoxFlag::Quit, "@btntxt_quit", CPopNode::kButtonQuit},
    {MsgBoxFlag::Net, "@btntxt_net", CPopNode::kButtonNet},
};

struct IconBit {
    int flag;
    const char* path;
};

// The first match wins: a box with both the fail and the question bit shows the fail icon.
constexpr IconBit kIconBits[] = {
    {MsgBoxFlag::FailIcon, "images/msgbox/fail.png"},
    {MsgBoxFlag::StopIcon, "images/msgbox/stop.png"},
    {MsgBoxFlag::SuccessIcon, "images/msgbox/success.png"},
    {MsgBoxFlag::QuestionIcon, "images/msgbox/question.png"},
    {MsgBoxFlag::ExclamationIcon, "images/msgbox/exclamation.png"},
};

// A null text skips the lookup and gives an empty string, as does a lookup that answers null.
// Titles and messages pass different lookup functions, so the same key may read differently in
// each.
std::string Shown(const char* text, const char* (*lookUp)(const char*, const char*)) {
    if (!text)
        return std::string();
    const char* shown = lookUp(text, "");
    return shown ? shown : std::string();
}

// The width of the text on one line per '\n', measured without drawing it.
float NaturalWidth(const std::string& text, float fontSize) {
    // The font, size and weight must match those of the label in BuildContentLayer, or the box is
    // sized for a text of another width.
    const text::FontSpec font{CLCBase::kControlFont, fontSize, false, false, CLCBase::kControlFontWeight};
    return text::layoutText(text, font, text::fontProvider(), text::TextBox{}).width;
}

// Walks up the parents, so a node on a scene that isn't running, or on none, gives false.
bool IsOnRunningScene(CCNode* node) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    for (; node; node = node->getParent())
        if (node == scene)
            return true;
    return false;
}

}  // namespace

// What BuildContentLayer measures and PlaceContent uses, so that the layer's size and the
// positions in it come from the same numbers.
struct CMsgBox::Metrics {
    float gap = 0;
    float margin = 0;
    CCSize iconSize;
    bool iconLeft = false;
    float textWidth = 0;
    float naturalWidth = 0;
    bool centred = false;
    float height = 0;  // of the stacked column
};

CMsgBox* CMsgBox::create() {
    auto* box = new CMsgBox();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

CMsgBox::CMsgBox() : textFontSize(static_cast<float>(StdFontSize(35))) {
    titleColor = kTextColor;
    titleFontSize = textFontSize;
    buttonFontSize = textFontSize;
    buttonTextColor = {36, 186, 157};
    buttonLineColor = {219, 219, 219};
}

CMsgBox::~CMsgBox() {
    g_openBoxes.erase(std::remove(g_openBoxes.begin(), g_openBoxes.end(), this), g_openBoxes.end());
}

// Only the texts, icon, buttons and layout bits are taken from the flags here. The closing bits
// (ClosingButtons, AutoClose) are left to the Show functions, which turn them into options of the
// box.
bool CMsgBox::InitMessage(const char* titleText, const char* messageText, int flagBits) {
    flags = flagBits;
    title = Shown(titleText, GetRscString);
    message = Shown(messageText, GetMsgString);
    iconPath.clear();
    for (const IconBit& bit : kIconBits) {
        if (flagBits & bit.flag) {
            iconPath = bit.path;
            break;
        }
    }
    for (const ButtonBit& bit : kButtonBits)
        if (flagBits & bit.flag)
            AddButton(bit.key, bit.id);
    centerText = flagBits & MsgBoxFlag::CenterText;
    iconAbove = flagBits & MsgBoxFlag::IconAbove;
    showProgress = flagBits & MsgBoxFlag::Progress;
    return true;
}

// The text is taken as it stands, without the message table. With no label yet, only the stored
// message changes and the next layout uses it; an existing label is updated in place, without a
// new layout.
void CMsgBox::SetMessageText(const char* text) {
    message = text ? text : "";
    if (label)
        label->setString(message.c_str());
}

// The value is clamped (130 becomes 100) and stored, so a percentage set before Show reaches the
// bar once it is built.
void CMsgBox::SetProgress(int percent) {
    progressPercent = std::clamp(percent, 0, 100);
    if (progress)
        progress->SetPercent(progressPercent);
}

// A title or a message alone is enough; with neither, or with no parent to show on, nothing is
// built and the answer is false.
bool CMsgBox::Show() {
    if (title.empty() && message.empty())
        return false;
    CCNode* showParent = ShowParent();
    if (!showParent)
        return false;
    CCSize screen = showParent->getContentSize();
    // On a quarter turn the content is laid out for the turned screen: a parent of 1080 x 1920
    // counts as 1920 x 1080.
    rotated = screenTurnCode == 1 || screenTurnCode == 3;
    if (rotated)
        std::swap(screen.width, screen.height);
    SetContent(BuildContentLayer(screen));
    TurnWithScreen(screen);
    if (!CPopNode::Show())
        return false;
    setKeypadEnabled(true);
    // A box shown again must not be listed twice, or it would be counted twice.
    if (std::find(g_openBoxes.begin(), g_openBoxes.end(), this) == g_openBoxes.end())
        g_openBoxes.push_back(this);
    return true;
}

// Cancel goes before Back wherever they stand among the buttons, and a single button answers
// whatever it is. So Ok with Back gives Back, Ok alone gives Ok, and Ok with Next gives -1: no
// button is pressed on the user's behalf.
int CMsgBox::BackKeyButton(const std::vector<int>& buttonIds) {
    for (int id : {kButtonCancel, kButtonBack})
        if (std::find(buttonIds.begin(), buttonIds.end(), id) != buttonIds.end())
            return id;
    return buttonIds.size() == 1 ? buttonIds[0] : -1;
}

void CMsgBox::keyBackClicked() {
    // A closed box waiting to be let go leaves the key to the screen.
    if (IsClosed())
        return;
    // The screen below ignores the key while a box is open; the box answers it.
    CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    std::vector<int> ids;
    for (CPopNodeButtonInfo* button : GetButtons())
        ids.push_back(button->id);
    // With several buttons and no clear answer the key is used up but the box stays. A box without
    // buttons closes as if cancelled, provided a tap outside may close it too.
    const int id = BackKeyButton(ids);
    if (id >= 0)
        PressButton(id);
    else if (ids.empty() && closeOnOutsideTap)
        CloseWithEvent(kButtonCancel);
}

CCNode* CMsgBox::BuildContentLayer(const CCSize& screen) {
    Metrics m;
    const float s = designScale;
    m.gap = 20 * s;
    m.margin = 60 * s;
    CCLayer* layer = CCLayer::create();
    icon = iconPath.empty() ? nullptr : CCSprite::create(iconPath.c_str());
    if (icon) {
        const float height = icon->getContentSize().height;
        // Every icon gets the same height and keeps its proportions; an image of no height is
        // scaled to 0 instead of dividing by it.
        icon->setScale(height > 0 ? 96 * s / height : 0);
        m.iconSize = CCSize(icon->getContentSize().width * icon->getScaleX(), 96 * s);
        m.iconLeft = !iconAbove;
        icon->setAnchorPoint(CCPointZero);
        layer->addChild(icon);
    }
    // The text column takes between 50% and 80% of the screen's width, less what an icon on the
    // left needs. On a screen 1000 wide at scale 1, a text of 300 gets 500 and one of 900 wraps at
    // 800; beside a square icon (96 + 60) the limits are 344 and 644.
    float maxWidth = 0.8f * screen.width;
    float minWidth = 0.5f * screen.width;
    if (m.iconLeft) {
        maxWidth -= m.iconSize.width + m.margin;
        minWidth -= m.iconSize.width + m.margin;
    }
    m.naturalWidth = message.empty() ? 0 : NaturalWidth(message, textFontSize);
    m.textWidth = std::max(std::min(m.naturalWidth, maxWidth), minWidth);
    // Text is centred only when it is narrower than its column; text that fills the column or
    // wraps stays left-aligned.
    m.centred = centerText && m.textWidth > m.naturalWidth;

    label = nullptr;
    if (!message.empty()) {
        label = CCLabelTTF::create(message.c_str(), CLCBase::kControlFont, textFontSize, CCSize(m.textWidth, 0),
                                   m.centred ? kCCTextAlignmentCenter : kCCTextAlignmentLeft,
                                   kCCVerticalTextAlignmentTop, false, false, CLCBase::kControlFontWeight);
    }
    if (label) {
        label->setAnchorPoint(CCPointZero);
        label->setColor(textColor);
        layer->addChild(label);
        m.height += label->getContentSize().height + m.gap;
    }
    progress = nullptr;
    if (showProgress) {
        progress = CProgressNode::create();
        progress->InitProgress({33, 33, 33}, {211, 211, 211}, {128, 128, 128},
                               CCSize(m.textWidth, std::max(10 * s, 0.05f * m.textWidth)));
        progress->SetPercent(progressPercent);
        progress->ignoreAnchorPointForPosition(false);
        progress->setAnchorPoint(CCPointZero);
        layer->addChild(progress);
        m.height += progress->getContentSize().height + m.gap;
    }
    // Each stacked part added a gap after itself, and the last one is taken back: a label of 80
    // and a bar of 25 with gaps of 20 give 125.
    m.height -= m.gap;
    if (icon && iconAbove)
        m.height += m.iconSize.height + m.margin;
    // An icon on the left stands beside the column, so the taller of the two counts; an icon above
    // has added its own height and a margin.
    if (m.iconLeft)
        m.height = std::max(m.height, m.iconSize.height);
    // At the minimum width the icon doesn't widen the box: 344 + 156 + 120 is 620, the same as 500
    // + 120 without it.
    const float width = m.textWidth + (m.iconLeft ? m.iconSize.width + m.margin : 0) + 2 * m.margin;
    layer->setContentSize(CCSize(width, m.height + 2 * m.margin));
    PlaceContent(layer, m);
    return layer;
}

// The parts have their anchor at the lower left corner and y grows upwards, so each part's height
// is subtracted before it is placed. With a column of 125 and margins of 60 the layer is 245 high
// and top is 185: a label of 80 goes to 105, and after the gap a bar of 25 goes to 60, just on the
// bottom margin.
void CMsgBox::PlaceContent(CCNode* layer, const Metrics& m) {
    const CCSize size = layer->getContentSize();
    const float labelWidth = label ? label->getContentSize().width : 0;
    float x = m.margin;
    float top = size.height - (size.height - m.height) / 2;
    if (m.iconLeft) {
        // The icon and the text are centred together as one group, not the text alone.
        if (m.centred)
            x = (size.width - m.iconSize.width - m.margin - labelWidth) / 2;
        icon->setPosition(ccp(x, (size.height - m.iconSize.height) / 2));
        x += m.iconSize.width + m.margin;
    } else if (m.centred) {
        x = (size.width - labelWidth) / 2;
    }
    if (icon && iconAbove) {
        // The icon heads the column, centred, and the text follows below it.
        icon->setPosition(ccp((size.width - m.iconSize.width) / 2, top - m.iconSize.height));
        top -= m.iconSize.height + m.margin;
    }
    float y = top;
    if (label) {
        y -= label->getContentSize().height;
        label->setPosition(ccp(x, y));
        y -= m.gap;
    }
    if (progress) {
        y -= progress->getContentSize().height;
        // The bar follows the text: centred with centred text, otherwise starting at the same left
        // edge.
        const float barX = m.centred ? (size.width - progress->getContentSize().width) / 2 : x;
        progress->setPosition(ccp(barX, y));
    }
}

// Takes the size already swapped for a quarter turn. For 1920 x 1080 on a parent of 1080 x 1920, d
// is 420, and a node of that size at (-420, 420) has its middle at (540, 960), the middle of the
// parent. A half turn needs no shift. Rotation and position are reset first, so showing again
// doesn't build on an earlier turn.
void CMsgBox::TurnWithScreen(const CCSize& screen) {
    setRotation(0);
    setPosition(CCPointZero);
    if (screenTurnCode == 1 || screenTurnCode == 3) {
        const float d = (screen.width - screen.height) / 2;
        setPosition(ccp(-d, d));
        setRotation(screenTurnCode == 1 ? 90 : 270);
    } else if (screenTurnCode == 2) {
        setRotation(180);
    }
}

void CMsgBox::ApplyFade() {
    // The fade must lie between 0 and 1 to fit the byte: 0.5 gives 128. The content parts get the
    // opacity one by one here, and the base class then does its own share.
    const GLubyte opacity = static_cast<GLubyte>(std::lround(255 * fade));
    if (icon)
        icon->setOpacity(opacity);
    if (label)
        label->setOpacity(opacity);
    if (progress)
        progress->setOpacity(opacity);
    CPopNode::ApplyFade();
}

// Boxes come in the order they were first shown. Closed ones, and those on a scene that isn't
// running, are left out though they are still registered.
std::vector<CMsgBox*> CMsgBox::GetOpenBoxes() {
    std::vector<CMsgBox*> open;
    for (CMsgBox* box : g_openBoxes)
        if (!box->IsClosed() && IsOnRunningScene(box))
            open.push_back(box);
    return open;
}

int GetOpenMsgBoxCount() {
    return static_cast<int>(CMsgBox::GetOpenBoxes().size());
}

namespace {

// The common start of the Show functions: the current pop-up closes and a new box takes its texts.
CMsgBox* NewBox(const char* title, const char* message, int flags, CCObject* target, SEL_EventHandler handler) {
    // This comes first, so the current pop-up is closed even if the new box is then refused, for
    // example for lack of any text.
    CloseCurrentPopNode();
    CMsgBox* box = CMsgBox::create();
    if (!box)
        return nullptr;
    if (target)
        box->event.SetHandler(target, handler, nullptr);
    box->InitMessage(title, message, flags);
    return box;
}

}  // namespace

CMsgBox* ShowMsgBox(const char* message, const char* title, int flags, CCObject* target, SEL_EventHandler handler,
                    CCNode* parent, ccColor3B textColor) {
    CMsgBox* box = NewBox(title, message, flags, target, handler);
    if (!box)
        return nullptr;
    box->parent = parent;
    // Exactly one of the two ways of closing is on: the buttons with ClosingButtons, a tap outside
    // without it.
    box->closeOnButton = flags & MsgBoxFlag::ClosingButtons;
    box->closeOnOutsideTap = !box->closeOnButton;
    if (flags & MsgBoxFlag::AutoClose)
        box->autoCloseSeconds = 2;
    box->textColor = textColor;
    box->titleColor = textColor;
    if (!box->Show())
        return nullptr;
    // A box with both target and handler is not made the current pop-up, so a later message
    // doesn't close it before it is answered.
    if (!(target && handler))
        SetCurrentPopNode(box);
    return box;
}

// The null title becomes an empty one, so an empty message here shows nothing and gives null.
CMsgBox* ShowMsgBoxNoTitle(const char* message, int flags, CCObject* target, SEL_EventHandler handler,
                           CCNode* parent, ccColor3B textColor) {
    return ShowMsgBox(message, nullptr, flags, target, handler, parent, textColor);
}

// With a target and handler neither a button nor a tap outside closes the box by itself: closing
// is up to whoever answers it.
CMsgBox* ShowMsg(const char* message, int flags, CCObject* target, SEL_EventHandler handler) {
    CMsgBox* box = NewBox(nullptr, message, flags, target, handler);
    if (!box)
        return nullptr;
    const bool answered = target && handler;
    // Nobody else could ever close a box that no handler answers; without buttons a tap outside does.
    box->closeOnButton = !answered;
    box->closeOnOutsideTap = !answered && !(flags & MsgBoxFlag::ClosingButtons);
    if (!box->Show())
        return nullptr;
    if (!answered)
        SetCurrentPopNode(box);
    return box;
}

// A short notice that nobody answers: it appears without a fade-in or shade, starts to go after
// one second instead of ShowMsgBox's two, and has no handler. One text colour serves the title,
// the message and the buttons.
CMsgBox* ShowAutoClearPopNode(const char* message, int flags, ccColor3B boxColor, ccColor3B lineColor,
                              ccColor3B textColor, GLubyte boxOpacity) {
    CMsgBox* box = NewBox(nullptr, message, flags | MsgBoxFlag::AutoClose, nullptr, nullptr);
    if (!box)
        return nullptr;
    box->closeOnButton = flags & MsgBoxFlag::ClosingButtons;
    if (!box->closeOnButton) {
        box->closeOnOutsideTap = true;
        box->noTouchCapture = true;
    }
    box->autoCloseSeconds = 1;
    box->fadeOutSeconds = 1.5f;
    box->fadeInSeconds = 0;
    box->shadeOpacity = 0;
    box->boxColor = boxColor;
    box->buttonLineColor = lineColor;
    box->textColor = textColor;
    box->titleColor = textColor;
    box->buttonTextColor = textColor;
    box->boxOpacity = boxOpacity;
    if (!box->Show())
        return nullptr;
    SetCurrentPopNode(box);
    return box;
}
