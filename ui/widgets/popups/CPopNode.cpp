/*
 * Stacks a button row, a content node and a title into a box, shows it over a shaded parent and
 * runs its fading, its buttons and its closing. Callers set the content, title and buttons first;
 * Show then builds the controls anew. Button taps go through OnButtonEvent to PressButton, while
 * outside taps and the end of the timed fade lead to CloseWithEvent. One global pointer tracks the
 * current pop-up, and closing or destroying that pop-up resets it.
 */
#include "ui/widgets/popups/CPopNode.h"

#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/controls/CLCFlatButton.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <cmath>

using namespace cocos2d;

namespace {

// Holds no reference, so the destructor and CloseWithEvent must reset it or it would dangle.
CPopNode* g_currentPopNode = nullptr;

std::string LookUpRsc(const char* text) {
    if (!text)
        return std::string();
    const char* shown = GetRscString(text, "");
    return shown ? shown : std::string();
}

GLubyte Scaled(GLubyte opacity, float factor) {
    // Rounds to the nearest step: 255 at 0.5 gives 128. The factor has to stay within 0 to 1, or
    // the result does not fit the byte.
    return static_cast<GLubyte>(std::lround(opacity * factor));
}

bool IsSelfOrAncestor(const CCObject* object, CCNode* node) {
    for (; node; node = node->getParent())
        if (node == object)
            return true;
    return false;
}

}  // namespace

CPopNode* GetCurrentPopNode() {
    return g_currentPopNode;
}

void SetCurrentPopNode(CPopNode* popup) {
    g_currentPopNode = popup;
}

void CloseCurrentPopNode() {
    if (CPopNode* current = g_currentPopNode) {
        // Reset before Close, so no pop-up counts as current while this one is being taken down.
        g_currentPopNode = nullptr;
        current->Close();
    }
}

CPopNode::CPopNode()
    : designScale(GetScreenStateServices().GetDesignScale()),
      titleFontSize(static_cast<float>(StdFontSize(45))),
      buttonFontSize(static_cast<float>(StdFontSize(35))) {}

CPopNode::~CPopNode() {
    if (g_currentPopNode == this)
        g_currentPopNode = nullptr;
    for (CPopNodeButtonInfo* button : buttons)
        button->release();
    CC_SAFE_RELEASE(content);
    CC_SAFE_RELEASE(heldTarget);
}

bool CPopNode::AddButton(const char* text, int id) {
    // The text is looked up now, not at Show. The list owns the new object until the destructor
    // releases it.
    buttons.push_back(new CPopNodeButtonInfo(LookUpRsc(text), id));
    return true;
}

// Changes the stored text alone, so it takes effect at the next Show; SetButtonText also updates a
// row that is already built.
void CPopNode::SetOkButtonText(const char* text) {
    for (CPopNodeButtonInfo* button : buttons)
        if (button->id == kButtonOk)
            button->text = LookUpRsc(text);
}

bool CPopNode::SetButtonText(int id, const char* text) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->id != id)
            continue;
        buttons[i]->text = LookUpRsc(text);
        // The button's index is also its cell number, because BuildButtonRow adds the titles in
        // the order of this list.
        if (buttonRow)
            buttonRow->SetCellTitle(static_cast<int>(i), buttons[i]->text);
        return true;
    }
    return false;
}

bool CPopNode::IsAboveParent(const CCObject* object) {
    return IsSelfOrAncestor(object, getParent());
}

void CPopNode::SetContent(CCNode* node) {
    // Retaining first keeps the node alive when it is the one already held.
    CC_SAFE_RETAIN(node);
    CC_SAFE_RELEASE(content);
    content = node;
}

CCNode* CPopNode::ShowParent() const {
    return parent ? parent : CCDirector::sharedDirector()->getRunningScene();
}

CCSize CPopNode::ParentSize(CCNode* showParent) const {
    CCSize size = showParent->getContentSize();
    // A rotated pop-up is laid out with the sides exchanged: a parent of 1280 by 720 counts as 720
    // by 1280.
    if (rotated)
        std::swap(size.width, size.height);
    return size;
}

bool CPopNode::Show() {
    CCNode* showParent = ShowParent();
    if (!content || !showParent)
        return false;
    const CCSize screen = ParentSize(showParent);
    // Drops the controls of an earlier Show. The pointers to them are reset at once, as they hold
    // no references; the content survives through its own.
    removeAllChildrenWithCleanup(true);
    box = nullptr;
    clip = nullptr;
    buttonRow = nullptr;
    titleControl = nullptr;
    setContentSize(screen);

    // The box follows the content's scaled size: 400 wide at scale 0.5 makes a box 200 wide.
    const CCSize contentSize(content->getContentSize().width * content->getScaleX(),
                             content->getContentSize().height * content->getScaleY());
    box = CCLayerRound::create();
    box->m_bFilled = true;
    box->setColor(boxColor);
    box->setOpacity(boxOpacity);
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(CCPointZero);
    if (!title.empty())
        BuildTitle(contentSize.width);
    if (!buttons.empty())
        BuildButtonRow(contentSize.width);

    // The box is stacked from the bottom up. With a row of 80, a title gap of 10, content of 300
    // and a title of 60, the content sits at 90, the title at 390 and the box is 450 high.
    float y = buttonRow ? buttonRow->getContentSize().height : 0;
    if (titleControl)
        y += titleControl->gap;
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint(CCPointZero);
    content->setPosition(ccp(0, y));
    // Detaches the content from an earlier box without stopping its actions.
    content->removeFromParentAndCleanup(false);
    box->addChild(content);
    y += contentSize.height;
    if (titleControl) {
        titleControl->setPosition(ccp(0, y));
        y += titleControl->getContentSize().height;
    }
    box->setContentSize(CCSize(contentSize.width, y));
    PlaceBox(screen);

    removeFromParentAndCleanup(false);
    showParent->addChild(this, kZOrder);
    if (!noTouchCapture)
        EnsureTouchPriority(kShadePriority);
    setColor(shadeColor);
    setOpacity(shadeOpacity);
    // Restarts the timeline that StepFade advances.
    elapsed = 0;
    fadeState = kFadingIn;
    HoldEventTarget(showParent);
    return true;
}

void CPopNode::BuildTitle(float width) {
    titleControl = CLCTitle::create();
    titleControl->SetTitle(title.c_str(), width);
    titleControl->fontSize = titleFontSize;
    titleControl->SetTextColor(titleColor);
    titleControl->layerColor = boxColor;
    titleControl->Build();
    titleControl->ignoreAnchorPointForPosition(false);
    titleControl->setAnchorPoint(CCPointZero);
    box->addChild(titleControl);
}

void CPopNode::BuildButtonRow(float width) {
    buttonRow = CLCFlatButton::create();
    buttonRow->textColor = buttonTextColor;
    buttonRow->separatorColor = buttonLineColor;
    buttonRow->separatorWidth = 1;
    buttonRow->layerColor = boxColor;
    // A box that is not fully opaque must not get an opaque button layer on top.
    buttonRow->transparent = boxOpacity != 255;
    buttonRow->direction = buttonLayout == 1 ? 1 : 2;
    buttonRow->InitFlatButton(buttonFontSize, width);
    // The order of the titles must match the buttons list, since OnButtonEvent uses the tapped
    // cell number as an index into it.
    for (CPopNodeButtonInfo* button : buttons)
        buttonRow->titles.push_back(button->text);
    buttonRow->event.SetHandler(this, event_selector(CPopNode::OnButtonEvent), nullptr);
    buttonRow->Build();
    buttonRow->ignoreAnchorPointForPosition(false);
    buttonRow->setAnchorPoint(CCPointZero);
    buttonRow->setPosition(CCPointZero);
    box->addChild(buttonRow);
    buttonRow->EnsureTouchPriority(kContentPriority);
}

void CPopNode::PlaceBox(const CCSize& screen) {
    const CCSize size = box->getContentSize();
    // Whole coordinates keep the box off half positions: a space of 219 gives 109, not 109.5.
    const CCPoint at(std::trunc((screen.width - size.width) * 0.5f),
                     std::trunc((screen.height - size.height) * 0.5f));
    // A see-through box is added directly; an opaque one is clipped to the shape of the stencil
    // picture.
    if (boxOpacity != 255) {
        box->setPosition(at);
        addChild(box);
        return;
    }
    auto* stencil = extension::CCScale9Sprite::create(kStencilPicture, CCRectZero, CCRect(10, 10, 44, 44));
    if (stencil) {
        stencil->setPreferredSize(size);
        stencil->setContentSize(size);
        stencil->ignoreAnchorPointForPosition(false);
        stencil->setAnchorPoint(CCPointZero);
    }
    clip = CCClippingNode::create(stencil);
    clip->setInverted(false);
    clip->setAlphaThreshold(0);
    clip->setContentSize(size);
    clip->ignoreAnchorPointForPosition(false);
    clip->setAnchorPoint(CCPointZero);
    clip->setPosition(at);
    clip->addChild(box);
    addChild(clip);
}

void CPopNode::HoldEventTarget(CCNode* showParent) {
    CCObject* target = event.GetTarget();
    // The pop-up must not retain itself, or it could not be freed. An ancestor of the pop-up needs
    // no extra hold, and retaining one would tie parent and child together in a cycle.
    if (!target || target == this || target == heldTarget || IsSelfOrAncestor(target, showParent))
        return;
    target->retain();
    CC_SAFE_RELEASE(heldTarget);
    heldTarget = target;
}

void CPopNode::ApplyFade() {
    // The values are worked out from the configured opacities, not the current ones, so repeated
    // steps do not add up.
    if (box)
        box->setOpacity(Scaled(boxOpacity, fade));
    if (titleControl)
        titleControl->setOpacity(Scaled(255, fade));
    if (buttonRow)
        buttonRow->setOpacity(Scaled(255, fade));
    setOpacity(Scaled(shadeOpacity, fade));
}

void CPopNode::Close() {
    CloseWithEvent(0);
}

// Takes the pop-up down once; later calls return at once. An id of 0 closes without an event.
void CPopNode::CloseWithEvent(int id) {
    if (closed)
        return;
    // Stops visit from stepping the fade any further.
    autoCloseSeconds = 0;
    closed = true;
    // Done before the event, so a handler that makes a new pop-up current does not have it reset
    // here.
    if (g_currentPopNode == this)
        g_currentPopNode = nullptr;
    retain();
    RemoveAllTouchNodes();
    removeFromParentAndCleanup(true);
    if (id != 0)
        event.Fire(id, this, nullptr);
    // The scheduler holds the pop-up until the timer has run: the handler that closed it may go on using it.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CPopNode::OnReleaseTimer), this, 0, 0, kReleaseDelay, false);
    release();
}

// Empty because the timer matters for its hold on the pop-up, not for what it runs.
void CPopNode::OnReleaseTimer(float) {}

bool CPopNode::KeepUnhandledTouch(CCTouch*) {
    if (closeOnOutsideTap)
        CloseWithEvent(kButtonCancel);
    // The touch is taken whether or not the pop-up closes, so it does not reach what lies below.
    return true;
}

void CPopNode::visit() {
    // The fade advances once per drawn frame, and only for pop-ups with a closing time; the others
    // keep the opacities set by Show. The step may close this pop-up, and the release timer keeps
    // it alive for the drawing that follows.
    if (autoCloseSeconds > 0)
        StepFade(CCDirector::sharedDirector()->getDeltaTime());
    CTouchLayerColor::visit();
}

void CPopNode::StepFade(float dt) {
    elapsed += dt;
    switch (fadeState) {
    case kFadingIn:
        // A fade-in time of zero or less goes straight to full opacity and avoids the division
        // below.
        if (elapsed >= fadeInSeconds || fadeInSeconds <= 0) {
            fadeState = kShown;
            fade = 1;
            elapsed = 0;
        } else {
            fade = elapsed / fadeInSeconds;
        }
        ApplyFade();
        break;
    case kShown:
        // The stay is counted from the end of the fade-in. A time of kStayForever or more keeps
        // the pop-up in this state.
        if (elapsed > autoCloseSeconds && autoCloseSeconds < kStayForever) {
            fadeState = kFadingOut;
            elapsed = 0;
        }
        break;
    case kFadingOut:
        if (elapsed >= fadeOutSeconds) {
            fadeState = kClosedByTime;
            elapsed = 0;
            fade = 0;
            ApplyFade();
            Close();
        } else {
            // With a fade-out of 1.5 s, 0.75 s gives a factor of 0.5.
            fade = 1 - elapsed / fadeOutSeconds;
            ApplyFade();
        }
        break;
    default:
        break;
    }
}

bool CPopNode::OnButtonEvent(int id, void*, void* p2, void*) {
    if (id != CLCFlatButton::kEventCellTapped)
        return false;
    // The cell number travels inside the pointer argument. A number outside the list counts as
    // handled but presses nothing.
    const intptr_t index = reinterpret_cast<intptr_t>(p2);
    if (index < 0 || index >= static_cast<intptr_t>(buttons.size()))
        return true;
    PressButton(buttons[static_cast<size_t>(index)]->id);
    return true;
}

void CPopNode::PressButton(int buttonId) {
    // The network button opens its own scene on top; it neither reaches the handler nor closes the
    // pop-up.
    if (buttonId == kButtonNet) {
        if (CCScene* scene = GetMySetupServices().CreateNetCheckScene())
            CCDirector::sharedDirector()->pushScene(scene);
        return;
    }
    // The handler may close and drop the pop-up; it lives on until the release timer has run.
    retain();
    // The button id travels as the first argument of a common button event, whereas CloseWithEvent
    // sends its id as the event itself. The Close that may follow fires nothing, so the handler
    // gets one event per press.
    event.Fire(kButtonEvent, reinterpret_cast<void*>(static_cast<intptr_t>(buttonId)), this);
    if (closeOnButton)
        Close();
    release();
}
