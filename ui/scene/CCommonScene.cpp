/*
 * Runs a screen made of a top bar, a main area and optional bands pinned above and below it. init
 * settles the window size first, then loads the layout, records the base main area, connects the
 * bar buttons and places them. Headers and footers are later subtracted from that base area, so
 * mainSize and mainPosition describe what is left for content. The first window size and mode are
 * shared by all instances through two file-level variables. Derived screens must set windowPolicy,
 * keepTopMost and buttonOrder before init, because init already uses them.
 */
#include "ui/scene/CCommonScene.h"

#include "base/vqEdition.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Label.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/scene/CNewCommonTitle.h"
#include "runtime/CPlatformInterface.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

const char* const kLayout = "ui/CommonScene/CommonScene.json";
// The order must match the codes kOk to kShare, as a button's index is its code minus one:
// "delete" is at index 4 and kDelete is 5.
const char* const kBarButtons[9] = {"ok",   "setup", "send", "search", "delete",
                                    "prev", "next",  "more", "share"};
// A step of 1.1 button widths leaves a gap of a tenth of a width between neighbours.
constexpr float kButtonStep = 1.1f;
constexpr float kTitleWidthShare = 0.95f;
constexpr float kTitleShrink = 0.95f;
// One above the drawn title bar, so pinned headers and footers are drawn over it where they meet.
constexpr int kFooterZOrder = 101;
constexpr int kTouchEnded = 2;
constexpr int kTitleBarZOrder = 100;

// The first window mode and size any common screen of the run found (mode -1: none yet).
int g_firstWindowMode = -1;
// Meaningful only once g_firstWindowMode is no longer -1.
CCSize g_firstFrameSize;

// Gives a default-constructed size while there is no GL view.
CCSize FrameSize() {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    return view ? view->getFrameSize() : CCSize();
}

// A panel's height in screen units; rounding up keeps a one-pixel seam from opening under the bar.
float ScaledHeight(float height, float scaleY) {
    // Whole results gain a unit as well: 100 becomes 101, and 100.5 becomes 102.
    return std::trunc(scaleY * height + 1.9999f);
}

}  // namespace

CCommonScene::~CCommonScene() {
    if (m_pTopPanel)
        m_pTopPanel->release();
}

// The current mode and size are noted before anything is resized, since RestoreWindowSize returns
// to them. The first screen of the run also stores them for every later kFirstWindow screen,
// whatever its own policy is.
void CCommonScene::ApplyWindowPolicy() {
    m_nWindowModeAtInit = GetScreenStateServices().GetScreenType();
    m_frameSizeAtInit = FrameSize();
    if (g_firstWindowMode == -1) {
        g_firstWindowMode = m_nWindowModeAtInit;
        g_firstFrameSize = m_frameSizeAtInit;
    }
    if (windowPolicy == kFirstWindow) {
        m_nWantedMode = g_firstWindowMode;
        m_wantedSize = g_firstFrameSize;
    } else if (windowPolicy == kWorkArea) {
        m_nWantedMode = 1;
        m_wantedSize = GetPlatformInterface().GetWorkAreaSize();
    } else {
        m_nWantedMode = m_nWindowModeAtInit;
        m_wantedSize = m_frameSizeAtInit;
    }
    // The size alone decides whether the window is touched; a wanted mode that differs at an equal
    // size does not trigger a call.
    if (!m_wantedSize.equals(m_frameSizeAtInit))
        ResizeMainWindow(m_wantedSize, m_nWantedMode, keepTopMost);
}

void CCommonScene::ResizeMainWindow(CCSize size, int mode, bool topMost) {
    CPlatformInterface& platform = GetPlatformInterface();
    const bool maximised = size.equals(platform.GetWorkAreaSize());
    // The event's pointer argument carries the number 1 or 0 for maximised, not an address.
    // Listeners must convert it back to an integer and never dereference it.
    CGlobalEvent::Fire(vqEvents::kWindowSizeChanged,
                       reinterpret_cast<void*>(static_cast<intptr_t>(maximised)), nullptr);
    platform.ResizeGLView(maximised, static_cast<int>(size.width), static_cast<int>(size.height));
    platform.SetMainWindowTopMost(topMost);
    GetScreenStateServices().SetScreenType(mode);
}

// On false, size and mode are left untouched, so callers must test the return value before reading
// them.
bool CCommonScene::GetFirstWindow(CCSize* size, int* mode) {
    if (g_firstWindowMode == -1)
        return false;
    *size = g_firstFrameSize;
    *mode = g_firstWindowMode;
    return true;
}

// Compares the two remembered sizes, not the present window, so it does nothing for a screen whose
// policy asked for no change.
void CCommonScene::RestoreWindowSize() {
    if (!m_wantedSize.equals(m_frameSizeAtInit))
        ResizeMainWindow(m_frameSizeAtInit, m_nWindowModeAtInit, keepTopMost);
}

// The window policy comes first so that the base scene and the layout are set up in the window at
// its final size.
bool CCommonScene::init() {
    ApplyWindowPolicy();
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !BindBarButtons())
        return false;
    m_pMainPanel = GetWidget(nullptr, "main");
    if (!m_pMainPanel)
        return false;
    const CCSize& size = m_pMainPanel->getSize();
    // The base values stay as the reference for pinning, while mainSize and mainPosition change
    // with each header or footer. Only the height is rounded up.
    mainSize = baseMainSize = CCSize(size.width * layoutScaleX, ScaledHeight(size.height, layoutScaleY));
    const CCPoint& position = m_pMainPanel->getPosition();
    mainPosition = baseMainPosition = CCPoint(position.x * layoutScaleX, position.y * layoutScaleY);

    // These selectors point to virtual methods, so an override in a derived screen is called
    // without being registered again.
    SetTouchHandler("top", "back", toucheventselector(CCommonScene::OnBackButton));
    SetTouchHandler("top", "ok", toucheventselector(CCommonScene::OnOkButton));
    SetTouchHandler("top", "setup", toucheventselector(CCommonScene::OnSetupButton));
    SetTouchHandler("top", "send", toucheventselector(CCommonScene::OnSendButton));
    SetTouchHandler("top", "search", toucheventselector(CCommonScene::OnSearchButton));
    SetTouchHandler("top", "delete", toucheventselector(CCommonScene::OnDeleteButton));
    SetTouchHandler("top", "prev", toucheventselector(CCommonScene::OnPrevButton));
    SetTouchHandler("top", "next", toucheventselector(CCommonScene::OnNextButton));
    SetTouchHandler("top", "more", toucheventselector(CCommonScene::OnMoreButton));
    SetTouchHandler("top", "share", toucheventselector(CCommonScene::OnShareButton));
    SetTouchHandler("top", "title", toucheventselector(CCommonScene::OnTitleClicked));
    PlaceBarButtons();

    m_pTopPanel = GetWidget(nullptr, "top");
    // RemoveTopBar detaches this panel and later calls still ask it for its parent, so the scene
    // needs a reference of its own. The destructor gives it back.
    if (m_pTopPanel)
        m_pTopPanel->retain();
    return true;
}

bool CCommonScene::BindBarButtons() {
    for (int i = 0; i < 9; ++i) {
        if (!BindHideNode("top", kBarButtons[i], &m_hideTools[i]))
            return false;
    }
    return true;
}

// The first listed button takes the place of "ok" at the right; the others follow to the left.
void CCommonScene::PlaceBarButtons() {
    ui::Widget* ok = GetWidget("top", "ok");
    // A copy, so the starting place holds even when "ok" itself is moved. With "ok" 60 wide at x
    // 900 and the order send, ok, "send" lands at 900 and "ok" at 834.
    CCPoint place = ok->getPosition();
    const float step = ok->getSize().width * kButtonStep;
    for (CHideNodeTool& tool : m_hideTools)
        tool.Hide();
    for (int code : buttonOrder) {
        // An unknown code is skipped without leaving a gap. A code listed twice ends at its later
        // place and leaves the earlier one empty.
        if (code < kOk || code > kShare)
            continue;
        CHideNodeTool& tool = m_hideTools[code - 1];
        tool.Show();
        tool.GetNode()->setPosition(place);
        place.x -= step;
    }
}

void CCommonScene::onEnter() {
    if (IsFirstEnter()) {
        if (const char* title = static_cast<const char*>(GetGlobalParam("common_title"))) {
            // The text is copied before the parameter is removed, as the pointer may not outlive
            // it. Removing it keeps the next screen from taking over this title.
            const std::string text = title;
            RemoveGlobalParam("common_title");
            SetTitle(text.c_str());
        }
    } else if (!FrameSize().equals(m_wantedSize)) {
        // On a return to this screen, another one may have changed the window, so the size chosen
        // in init is applied again.
        ResizeMainWindow(m_wantedSize, m_nWantedMode, keepTopMost);
    }
    CEasyScene::onEnter();
}

// Takes the same virtual path as a released back button, but with a null sender, so overrides must
// not rely on the sender.
void CCommonScene::keyBackClicked() {
    OnBackButton(nullptr, kTouchEnded);
}

void CCommonScene::OnBackButton(CCObject*, int event) {
    if (event == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}

void CCommonScene::OnTitleClicked(CCObject*, int event) {
    if (event != kTouchEnded)
        return;
    auto* list = static_cast<CListView*>(GetGlobalParam("curlistview"));
    if (!list || !list->getParent())
        return;
    // The content's start is at the lowest offset, view height minus content height. For a view of
    // 600 and content of 2000 that is -1400: at or below it the list jumps to its end, above it
    // back to the start.
    if (list->getContentOffset().y <= list->getViewSize().height - list->getContentSize().height)
        list->ScrollToEnd(false);
    else
        list->ScrollToBeginning(false);
}

// Sends the drawn bar's events through the same virtual handlers as the layout's buttons. An
// override should pass on ids it does not know, or back and title stop working.
bool CCommonScene::OnCommand(int id, void*, void*, void*) {
    if (id == CNewCommonTitle::kIconId) {
        OnBackButton(nullptr, kTouchEnded);
        return true;
    }
    if (id == CNewCommonTitle::kTitleId) {
        OnTitleClicked(nullptr, kTouchEnded);
        return true;
    }
    return false;
}

// Call this before pinning headers or footers: it sets a new base area and does not fit those
// already pinned to it.
void CCommonScene::UseNewTitleBar(ccColor3B barColor, const char* title, bool arrow, ccColor3B textColor) {
    RemoveTopBar();
    CNewCommonTitle* bar = CNewCommonTitle::create();
    if (!bar)
        return;
    bar->Init(nullptr, title, arrow, FrameSize().width);
    bar->setColor(barColor);
    bar->SetTextColor(textColor);
    if (gradientTitle)
        bar->SetGradient(true, gradientTitleColor);
    // The layout has to be updated after the title and colours are set, since the height read next
    // is taken off the main area.
    bar->UpdateLayout();
    const float height = bar->getContentSize().height;
    mainSize.height -= height;
    // Placed before the overlap is added: with a main height of 801 and a bar of 80, the bar sits
    // at 721 and the main area becomes 722.99 high.
    bar->setPosition(CCPoint(0, mainSize.height));
    // Overlap the seam between the bar and the main area.
    mainSize.height += 1.99f;
    baseMainSize = mainSize;
    if (m_pNewTitle)
        m_pNewTitle->removeFromParent();
    m_pNewTitle = bar;
    addChild(bar, kTitleBarZOrder);
    bar->SetHandler(this, event_selector(CCommonScene::OnCommand), nullptr);
}

bool CCommonScene::OnCloseCallback(int, CCObject*, CCObject*, CCObject*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

// Ignores which button was pressed and goes through the virtual OnCloseCallback, so a derived
// screen can replace what closing does.
void CCommonScene::OnMsgBoxClosed(int, int, void*, void*) {
    OnCloseCallback(0, nullptr, nullptr, nullptr);
}

void CCommonScene::ShowMessageAndClose(const char* text, int flags) {
    GetDialogServices().ShowMsgBox(text, nullptr, flags, this, msgbox_selector(CCommonScene::OnMsgBoxClosed));
}

void CCommonScene::SetTitle(const char* text) {
    if (m_pNewTitle) {
        m_pNewTitle->SetTitle(text);
        m_pNewTitle->UpdateLayout();
        return;
    }
    auto* label = dynamic_cast<ui::Label*>(GetWidget("top", "title"));
    if (!label)
        return;
    // Remembered once, so that each new title starts fitting from the original size and not from
    // the size a longer title was shrunk to.
    if (m_fInitialTitleFontSize < 0.001f)
        m_fInitialTitleFontSize = label->getFontSize();
    const char* shown = GetRscString(text);
    // Each pass sets size and text, then measures. From 30 the sizes go 28, 26, 24 and so on; a
    // title that never fits stops at 14, the first size below half.
    float fontSize = m_fInitialTitleFontSize;
    for (;;) {
        label->setFontSize(fontSize);
        label->setText(shown);
        // The parent program's title keeps its font size whatever its width.
        if (vqEdition::IsParent() || label->getContentSize().width <= kTitleWidthShare * mainSize.width ||
            label->getFontSize() < m_fInitialTitleFontSize / 2)
            break;
        // Sizes are whole points; a step that would not shrink ends the fitting on a tiny window.
        const float next = std::trunc(label->getFontSize() * kTitleShrink);
        if (next >= label->getFontSize() || next < 1)
            break;
        fontSize = next;
    }
    if (CDynaTextMng* texts = CDynaTextMng::Registered())
        texts->BindGuiLabel(label);
}

void CCommonScene::GetTitleText(std::string* out) {
    auto* label = dynamic_cast<ui::Label*>(GetWidget("top", "title"));
    *out = label ? label->getStringValue() : "";
}

// A second call finds the panel without a parent and changes nothing.
void CCommonScene::RemoveTopBar() {
    if (!m_pTopPanel || !m_pTopPanel->getParent())
        return;
    m_pTopPanel->removeFromParentAndCleanup(false);
    if (!m_pMainPanel || !m_pMainPanel->getWidgetParent())
        return;
    const CCSize parentSize = m_pMainPanel->getWidgetParent()->getSize();
    m_pMainPanel->setSize(parentSize);
    // Both sizes restart from the full parent, so space taken by a pinned header or footer is
    // counted again only at the next FitMainArea.
    mainSize = baseMainSize =
        CCSize(parentSize.width * layoutScaleX, ScaledHeight(parentSize.height, layoutScaleY));
}

void CCommonScene::SetFooterNode(float separatorHeight, CCNode* node, ccColor3B separatorColor,
                                 extension::CCScrollView* view) {
    if (!node)
        return;
    PinFooter(separatorHeight, node, node->getContentSize().height * node->getScaleY(), separatorColor, view);
}

// Unlike SetFooterNode, a null list is not ignored: it pins an empty footer of height 0. Without a
// separator, that gives the footer's space back to the main area.
void CCommonScene::SetFooterNodes(float separatorHeight, CCArray* nodes, ccColor3B separatorColor,
                                  extension::CCScrollView* view) {
    CCNode* footer = StackNodes(nodes);
    PinFooter(separatorHeight, footer, footer->getContentSize().height * footer->getScaleY(), separatorColor,
              view);
}

// The stack is pinned as a header and does not scroll; view is only fitted to the space that
// remains.
void CCommonScene::SetScrollContent(float heightValue, CCArray* nodes, ccColor3B background,
                                    extension::CCScrollView* view) {
    SetHeaderNode(heightValue, StackNodes(nodes), background, view);
}

// Positions count upwards from the bottom, so the total height is needed before the first node can
// be placed. Heights of 30 and 50 make 80, with the first node at 50 and the second at 0. A node's
// scale is not counted, and the nodes must not have a parent yet.
CCNode* CCommonScene::StackNodes(CCArray* nodes) const {
    CCLayer* stack = CCLayer::create();
    float height = 0;
    if (nodes) {
        for (CCObject* object : *nodes)
            height += static_cast<CCNode*>(object)->getContentSize().height;
    }
    stack->setContentSize(CCSize(baseMainSize.width, height));
    float top = height;
    if (nodes) {
        for (CCObject* object : *nodes) {
            auto* node = static_cast<CCNode*>(object);
            top -= node->getContentSize().height;
            node->setPosition(CCPoint(0, top));
            stack->addChild(node);
        }
    }
    return stack;
}

// Replaces the footer pinned before. Passing that same node again requires a reference held
// elsewhere, because removing it drops the scene's.
void CCommonScene::PinFooter(float separatorHeight, CCNode* footer, float height, ccColor3B separatorColor,
                             extension::CCScrollView* view) {
    if (m_pFooterNode)
        m_pFooterNode->removeFromParent();
    if (m_pSeparator) {
        m_pSeparator->removeFromParent();
        // Cleared because the new footer may come without a separator, and the next call would
        // otherwise use a removed node.
        m_pSeparator = nullptr;
    }
    m_pFooterNode = footer;
    footer->setAnchorPoint(CCPoint(0, 0));
    footer->ignoreAnchorPointForPosition(false);
    // Uses the base position, as mainPosition was already raised by any earlier footer.
    footer->setPosition(baseMainPosition);
    m_fFooterHeight = height;
    if (separatorHeight > 0.01f) {
        CCLayerColor* separator =
            CCLayerColor::create(ccc4(separatorColor.r, separatorColor.g, separatorColor.b, 255),
                                 baseMainSize.width, separatorHeight);
        separator->setPosition(CCPoint(baseMainPosition.x, baseMainPosition.y + height));
        addChild(separator, kFooterZOrder);
        m_pSeparator = separator;
        // A footer of 60 with a separator of 2 has its line at 60 above the base and takes 62 from
        // the main area.
        m_fFooterHeight += separatorHeight;
    }
    addChild(footer, kFooterZOrder);
    FitMainArea(view);
}

void CCommonScene::SetHeaderNode(float heightValue, CCNode* node, ccColor3B background,
                                 extension::CCScrollView* view) {
    if (!node)
        return;
    if (m_pHeaderBand)
        m_pHeaderBand->removeFromParent();
    const float nodeHeight = node->getContentSize().height * node->getScaleY();
    // A negative heightValue counts as 0, so the band is never lower than its node.
    const float bandHeight = nodeHeight + std::max(0.0f, heightValue);
    CCLayerColor* band = CCLayerColor::create(ccc4(background.r, background.g, background.b, 255),
                                              baseMainSize.width, bandHeight);
    band->setPosition(CCPoint(baseMainPosition.x, baseMainPosition.y + baseMainSize.height - bandHeight));
    node->setAnchorPoint(CCPoint(0, 0));
    node->ignoreAnchorPointForPosition(false);
    // The node sits at the top of its band and the extra height shows beneath it: a node of 40
    // with 10 extra gives a band of 50 and the node at y 10.
    node->setPosition(CCPoint(0, bandHeight - nodeHeight));
    band->addChild(node);
    addChild(band, kFooterZOrder);
    m_pHeaderBand = band;
    FitMainArea(view);
}

// Always counts from the base area, so repeated pinning does not add up. A base height of 700 with
// a header of 50 and a footer of 62 leaves 588, starting 62 higher.
void CCommonScene::FitMainArea(extension::CCScrollView* view) {
    const float header = m_pHeaderBand ? m_pHeaderBand->getContentSize().height : 0;
    mainSize = CCSize(baseMainSize.width, baseMainSize.height - header - m_fFooterHeight);
    mainPosition = CCPoint(baseMainPosition.x, baseMainPosition.y + m_fFooterHeight);
    // Without a view only the members change, and the caller has to lay out its content from them.
    if (view) {
        view->setViewSize(mainSize);
        view->setPosition(mainPosition);
    }
}
