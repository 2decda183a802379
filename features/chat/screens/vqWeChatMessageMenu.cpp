/*
 * Turns the facts about a message into a set of action bits and shows the matching buttons in a
 * bar beside its bubble. The bits tie everything together: they choose the actions, key the button
 * map and reach the handler as its user data. Binding looks the buttons up once and must succeed
 * before opening shows anything. Opening spreads the buttons over the pages, and placing then
 * sizes and positions the bar for the page on show, again after each page change or new bubble.
 */
#include "features/chat/screens/vqWeChatMessageMenu.h"

#include "features/chat/core/vqWeChatContentBaseInfor.h"
#include "engine/core/ccMacros.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {

// The order here does not affect the layout, since the buttons end up in a map sorted by flag. A
// name the layout lacks is skipped when binding, and that action is then never shown.
constexpr std::pair<int, const char*> kButtons[] = {
    {vqWeChatMessageMenu::kRight, "Button_right"},
    {vqWeChatMessageMenu::kDeleteOther, "Button_delete_1"},
    {vqWeChatMessageMenu::kAddExpression, "Button_add_expression"},
    {vqWeChatMessageMenu::kCopy, "Button_copy"},
    {vqWeChatMessageMenu::kShare, "Button_share"},
    {vqWeChatMessageMenu::kForward, "Button_forward"},
    {vqWeChatMessageMenu::kDelete, "Button_delete"},
    {vqWeChatMessageMenu::kWithdraw, "Button_withdraw"},
    {vqWeChatMessageMenu::kSave, "Button_save"},
    {vqWeChatMessageMenu::kStick, "Button_stick"},
    {vqWeChatMessageMenu::kBanned, "Button_banned"},
    {vqWeChatMessageMenu::kTeacherDelete, "Button_teacher_delete"},
    {vqWeChatMessageMenu::kMore, "Button_more"},
    {vqWeChatMessageMenu::kLeft, "Button_left"},
};
constexpr int kOverlayPriority = -110;
// Lower numbers get touches first in cocos2d, so the buttons come before the overlay that covers
// the screen.
constexpr int kButtonPriority = -200;
constexpr float kGap = 1;
constexpr float kAvailableShare = 0.7f;

// A hidden button's visible parts would still take touches: hidden, it takes none.
void showButton(CLCBase* button, bool shown) {
    button->setVisible(shown);
    if (shown)
        button->EnsureTouchPriority(kButtonPriority);
    else
        button->setTouchEnabled(false);
}

// The base set for a kind. 0 means no menu at all, even for someone who can manage the zone.
int kindFlags(int kind) {
    switch (kind) {
        case vqWeChatContentBaseInfor::kText:
        case vqWeChatContentBaseInfor::kShare:
        case vqWeChatContentBaseInfor::kPicture:
            return vqWeChatMessageMenu::kCopy | vqWeChatMessageMenu::kForward | vqWeChatMessageMenu::kDelete |
                   vqWeChatMessageMenu::kMore;
        case vqWeChatContentBaseInfor::kVideo:
            return vqWeChatMessageMenu::kDeleteOther | vqWeChatMessageMenu::kForward |
                   vqWeChatMessageMenu::kMore;
        case vqWeChatContentBaseInfor::kVoice:
            return vqWeChatMessageMenu::kDeleteOther | vqWeChatMessageMenu::kMore;
        default:
            return 0;
    }
}

}  // namespace

// An own numbered text sent 30 seconds ago starts with 0x1068 (copy, forward, delete, more) and
// gains 0x80 for withdraw, giving 0x10E8. At exactly 120 seconds the withdraw bit is no longer
// added.
int vqWeChatMessageMenu::FlagsFor(const Facts& facts) {
    int flags = kindFlags(facts.kind);
    if (flags == 0)
        return 0;
    // A time in the future counts as recent too.
    if (facts.own && facts.numbered && facts.nowSeconds - facts.sentSeconds < kWithdrawSeconds)
        flags |= kWithdraw;
    if (facts.canManage) {
        if (facts.kind == vqWeChatContentBaseInfor::kText)
            flags |= kStick;
        // Withdrawing for everybody needs the server's number as much as the sender's own withdraw.
        if (facts.numbered)
            flags |= kTeacherDelete;
        if (!facts.own && facts.senderMutable)
            flags |= kBanned;
    }
    return flags;
}

bool vqWeChatMessageMenu::bind(CCNode* overlay, CCObject* target, SEL_EventHandler handler) {
    auto* overlayControl = CLCBase::AsControl(overlay);
    CLCBase* bar = overlayControl ? overlayControl->FindByName("chat_copy") : nullptr;
    if (bar == nullptr || m_pOverlay)
        return false;
    m_pOverlay = overlay;
    m_pBar = bar;
    m_pArrow = bar->FindByName("Image_24");
    // Parent and z order are read before the close below detaches the overlay, because opening
    // needs them to put it back.
    m_pOverlayParent = overlay->getParent();
    m_nOverlayZ = overlay->getZOrder();
    // Closing removes the overlay from its parent, so this reference keeps it and the buttons
    // under it alive; the destructor gives it back.
    overlay->retain();
    overlay->setVisible(false);
    for (const auto& [flag, name] : kButtons) {
        CLCBase* button = bar->FindByName(name);
        if (button == nullptr)
            continue;
        showButton(button, false);
        button->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(flag)));
        m_buttons[flag] = button;
    }
    // The overlay's own two buttons belong to no action here.
    for (const char* name : {"button_cancel", "button_determine"}) {
        if (CLCBase* unused = overlayControl->FindByName(name))
            showButton(unused, false);
    }
    close();
    return true;
}

vqWeChatMessageMenu::~vqWeChatMessageMenu() {
    CC_SAFE_RELEASE(m_pOverlay);
}

bool vqWeChatMessageMenu::isOpen() const {
    return m_pOverlay && m_pOverlay->isVisible();
}

void vqWeChatMessageMenu::open(int flags, const std::string& key, CCNode* bubble, bool own,
                               const CCRect& view, float screenWidth) {
    // Comes before the new state is stored because closing also clears the bubble. With no flags
    // the call therefore just closes a menu that was open.
    close();
    if (m_pBar == nullptr || flags == 0)
        return;
    m_strKey = key;
    m_pBubble = bubble;
    m_bOwn = own;
    m_view = view;
    m_nPage = 1;
    m_first.clear();
    m_second.clear();
    const float available = static_cast<float>(static_cast<int>(screenWidth * kAvailableShare));
    const float y = m_pArrow ? m_pArrow->getContentSize().height : 0;
    float x = 0;
    std::vector<CLCBase*>* page = &m_first;
    // The map runs in ascending flag order, which fixes the order of the buttons. The two paging
    // buttons are skipped here and placed by hand at the page break.
    for (const auto& [flag, button] : m_buttons) {
        if ((flags & flag) == 0 || flag == kLeft || flag == kRight)
            continue;
        const float width = button->getContentSize().width;
        // A screen 512 wide leaves 358. Four buttons of 80 with gaps of 1 bring x to 324; a fifth
        // would reach 405, so the left button goes to 325 and the fifth starts page two after the
        // right button. Without both paging buttons everything stays on page one.
        if (page == &m_first && x + width + kGap > available && m_buttons.count(kLeft) &&
            m_buttons.count(kRight)) {
            CLCBase* left = m_buttons[kLeft];
            left->setPosition(ccp(x + kGap, y));
            m_first.push_back(left);
            page = &m_second;
            CLCBase* right = m_buttons[kRight];
            right->setPosition(ccp(0, y));
            m_second.push_back(right);
            x = right->getContentSize().width + kGap;
        }
        button->setPosition(ccp(x, y));
        x += width + kGap;
        page->push_back(button);
    }
    for (CLCBase* button : m_first)
        showButton(button, true);
    if (m_pOverlay->getParent() == nullptr && m_pOverlayParent)
        m_pOverlayParent->addChild(m_pOverlay, m_nOverlayZ);
    m_pOverlay->setVisible(true);
    if (auto* layer = dynamic_cast<CTouchLayerColor*>(m_pOverlay))
        layer->EnsureTouchPriority(kOverlayPriority);
    // Last, because converting to the overlay's space goes through its parents, so it must be
    // attached again, and the bar's size comes from the finished page.
    place();
}

void vqWeChatMessageMenu::showPage(int page) {
    if (!isOpen() || page == m_nPage || (page == 2 && m_second.empty()))
        return;
    // Both pages start at x 0 and overlap, so the old one is hidden before the new one shows.
    for (CLCBase* button : this->page(m_nPage))
        showButton(button, false);
    m_nPage = page;
    for (CLCBase* button : this->page(m_nPage))
        showButton(button, true);
    place();
}

// Works before binding too, when there are no buttons and no overlay. The key and the page lists
// stay as they were until the next opening.
void vqWeChatMessageMenu::close() {
    for (const auto& [flag, button] : m_buttons)
        showButton(button, false);
    // Closed, the full-screen overlay leaves the screen: hidden, its parts would still take touches.
    if (m_pOverlay) {
        m_pOverlay->setVisible(false);
        if (m_pOverlay->getParent())
            m_pOverlay->removeFromParent();
    }
    m_pBubble = nullptr;
}

// A null bubble leaves the bar where it stands, since placing then returns early.
void vqWeChatMessageMenu::follow(CCNode* bubble) {
    if (!isOpen())
        return;
    m_pBubble = bubble;
    place();
}

void vqWeChatMessageMenu::place() {
    const std::vector<CLCBase*>& shown = page(m_nPage);
    if (shown.empty() || m_pBubble == nullptr)
        return;
    CLCBase* last = shown.back();
    const float arrowHeight = m_pArrow ? m_pArrow->getContentSize().height : 0;
    // Buttons run from left to right, so the right edge of the last one is the bar's width; the
    // arrow's height is added below them.
    const CCSize size(last->getPositionX() + last->getContentSize().width,
                      last->getContentSize().height + arrowHeight);
    m_pBar->setContentSize(size);
    const CCSize bubbleSize = m_pBubble->getContentSize();
    const CCPoint lower = m_pOverlay->convertToNodeSpace(m_pBubble->convertToWorldSpace(CCPoint(0, 0)));
    const CCPoint upper = m_pOverlay->convertToNodeSpace(
        m_pBubble->convertToWorldSpace(CCPoint(bubbleSize.width, bubbleSize.height)));
    const float viewTop = m_pOverlay->convertToNodeSpace(CCPoint(0, m_view.getMaxY())).y;
    // The bar stands on the bubble's top edge unless it would pass the top of the view. With the
    // view's top at 900, a bar 70 high and a bubble ending at 860, it drops to 830 and overlaps
    // the bubble.
    float y = upper.y;
    if (y + size.height > viewTop)
        y = viewTop - size.height;
    const float x = m_bOwn ? upper.x - size.width : lower.x;
    const float middle = (lower.x + upper.x) / 2 - x;
    // The arrow aims at the bubble's middle, measured from the bar's left edge. For another's
    // bubble from 20 to 120 that is 50; from 20 to 720 it would be 350, which a bar 365 wide
    // limits to 315.
    const float arrowX = m_bOwn ? std::max(middle, kArrowInset) : std::min(middle, size.width - kArrowInset);
    m_pBar->setPosition(ccp(x, y));
    if (m_pArrow) {
        const CCSize arrow = m_pArrow->getContentSize();
        const CCPoint anchor = m_pArrow->getAnchorPoint();
        // A position sets the anchor point, so the anchor's share of the size is added to centre
        // the arrow on arrowX whatever its anchor is.
        m_pArrow->setPosition(
            ccp(arrowX - arrow.width / 2 + anchor.x * arrow.width, anchor.y * arrow.height));
    }
}
