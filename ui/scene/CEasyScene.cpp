/*
 * Carries a screen through its life: loading a layout, entering, drawing, handling the back key,
 * leaving and being destroyed. init turns the director's touch dispatching off and the first
 * onEnter, or else the destructor, turns it on again. onEnter publishes the screen through
 * g_currentScene, the global parameters and the screen-state services, and onExit takes this back,
 * so what others read describes the screen on show. A layout is loaded either as widgets under
 * layoutRoot, found by GetWidget, or as controls under rootControl, found by FindControl; the
 * scales taken while loading serve the later placing of spinner, switches and advertisement.
 */
#include "ui/scene/CEasyScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/TouchGroup.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDebugConsole.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/scene/CHideNodeTool.h"
#include "ui/scene/CMultiPictureThread.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/scene/vqWebLinkCapture.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqPageAdPicture.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqWebViewServices.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/vqReportServices.h"

#include <cmath>

using namespace cocos2d;

namespace {

CEasyScene* g_currentScene = nullptr;

const char* const kCurScene = "curscene";
const char* const kCurListView = "curlistview";
constexpr int kStdFontPoints[6] = {45, 45, 40, 35, 30, 25};
constexpr int kBackEvent = 2;
constexpr float kBusyIconSecondsPerTurn = 3.0f;
constexpr int kPageAdZOrder = 10000;
constexpr int kRootControlZOrder = 1000;
constexpr int kDebugConsoleZOrder = 250;
constexpr float kPageAdDefaultSize = 100;

int64_t NowSeconds() {
    return UiNowMs() / 1000;
}

void SetTouchDispatching(bool on) {
    if (CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher())
        dispatcher->setDispatchEvents(on);
}

}  // namespace

CEasyScene::CEasyScene() {
    setNodeType(kNodeType);
    GetScreenStateServices().DropPrivateTouchDispatcher();
}

CEasyScene::~CEasyScene() {
    // Must come before the page fields are cleared below. Adding 1 before the cut to whole seconds
    // counts a begun second as full: 0.4 is reported as 1 and 12.7 as 13.
    if (pageAppId != 0 && !pageDesc.empty() && m_fVisibleSeconds > 0)
        GetReportServices().RecordPageStayTime(pageAppId, pageSubId, pageDesc.c_str(),
                                               static_cast<int>(m_fVisibleSeconds + 1.0f));
    GetAdServices().OnPageDestroyed(this);
    pageAppId = pageSubId = pageParam = 0;
    pageDesc.clear();
    // Still set when the screen was initialised but never entered; without this the whole
    // application would stay deaf to touches.
    if (m_bTouchSwitchedOff)
        SetTouchDispatching(true);
    if (!m_tempFileName.empty())
        GetAppFolderServices().ReturnTempName(m_tempFileName);
    GetApiServerServices().CancelRequestsOf(this);
    if (m_pWebLinkCapture) {
        m_pWebLinkCapture->Cancel();
        m_pWebLinkCapture->release();
    }
    DiscardRecording();
    if (m_pPictureWorker) {
        // Nothing more comes for a screen that went while its pictures were prepared.
        CMultiPictureThread::Discard(&m_pPictureWorker);
        GetDialogServices().HideWaitingBox();
    }
    SetImageResultReceiver(nullptr, nullptr, 0);
    CGlobalEvent::RemoveListenersOf(this);
    // Another screen may have entered already, and its entry must not be wiped by the late death
    // of this one.
    if (g_currentScene == this)
        g_currentScene = nullptr;
}

CCScene* CEasyScene::scene() {
    CCScene* scene = CCScene::create();
    if (!scene)
        return nullptr;
    if (CEasyScene* screen = CEasyScene::create())
        scene->addChild(screen);
    return scene;
}

CCScene* CEasyScene::SceneHolding(CEasyScene* screen) {
    if (!screen)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    scene->setUserData(screen);
    // Unlike the user data, a user object is retained by the node, so the scene holds the screen
    // twice and removing it as a child does not yet free it.
    scene->setUserObject(screen);
    return scene;
}

CCScene* CEasyScene::SceneOfNew(CEasyScene* screen) {
    // Expects the single reference that new gives. On failure releasing it deletes the screen,
    // whose destructor restores touches; on success autorelease hands it over and the new scene's
    // references keep it.
    if (!screen || !screen->init()) {
        CC_SAFE_RELEASE(screen);
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

CEasyScene* CEasyScene::GetCurrentScene() {
    return g_currentScene;
}

bool CEasyScene::init() {
    SetTouchDispatching(false);
    m_bTouchSwitchedOff = true;
    layoutRoot = nullptr;
    layoutScaleX = layoutScaleY = 1.0f;
    return CCLayerColor::init();
}

void CEasyScene::TakeLayoutScales(ui::Widget* tree) {
    vqScreenStateServices& app = GetScreenStateServices();
    // Has to run before the getters below, which then give the scales for this tree's size rather
    // than for a layout measured earlier.
    app.ComputeDesignScales(tree->getSize());
    const CCPoint layoutScales = app.GetLayoutScales();
    const CCPoint designScales = app.GetDesignScales();
    layoutScaleX = layoutScales.x;
    layoutScaleY = layoutScales.y;
    designScaleX = designScales.x;
    designScaleY = designScales.y;
}

bool CEasyScene::LoadLayout(const char* path) {
    // Drops textures that nothing but the cache holds, making room before the new layout brings
    // its own.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    ui::Widget* root = LoadLayoutWidget(path);
    if (!root)
        return false;
    layoutRoot = root;
    TakeLayoutScales(root);
    root->setScale(layoutScaleX, layoutScaleY);

    m_pTouchGroup = ui::TouchGroup::create();
    m_pTouchGroup->setAnchorPoint(CCPoint(0, 0));
    m_pTouchGroup->addWidget(root);
    // Transparent and above the layout, for the controls screens add.
    rootControl = vqWidgetControls::CreateRootLayout(m_pTouchGroup->getContentSize());
    // Added before the touch group but drawn above it, because its order is 1000 and the group's
    // is 0.
    if (rootControl)
        addChild(rootControl, kRootControlZOrder);
    addChild(m_pTouchGroup);
    setKeypadEnabled(true);
    m_bLayoutLoaded = true;
    return true;
}

bool CEasyScene::LoadLayoutAsControls(const char* path) {
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    vqScreenStateServices& app = GetScreenStateServices();
    // The switch belongs to the shared services, so it is set back right after loading, also when
    // the load gave null; otherwise later screens would lose their variants.
    app.SetLayoutVariantsOff(true);
    ui::Widget* tree = LoadLayoutWidget(path);
    app.SetLayoutVariantsOff(false);
    return LoadLayoutTreeAsControls(tree);
}

bool CEasyScene::LoadLayoutTreeAsControls(ui::Widget* tree) {
    if (!tree)
        return false;
    TakeLayoutScales(tree);
    CCNode* control = vqWidgetControls::CreateFromWidget(tree, CCPoint(0, 0));
    if (!control)
        return false;
    setKeypadEnabled(true);
    m_bLayoutLoaded = true;
    // layoutRoot is not set here and stays null after init, so GetWidget and the helpers built on
    // it find nothing on such a screen; its parts are reached through FindControl.
    rootControl = control;
    addChild(control);
    return true;
}

CCNode* CEasyScene::FindControl(const char* name) {
    if (!rootControl || !name)
        return rootControl;
    return vqWidgetControls::FindControl(rootControl, name);
}

void CEasyScene::onEnter() {
    if (m_bTouchSwitchedOff) {
        SetTouchDispatching(true);
        m_bTouchSwitchedOff = false;
    }
    CCDirector* director = CCDirector::sharedDirector();
    // The window may have changed its size since the scene was made, so the scene takes the
    // present frame size. Without a running scene or a view there is nothing to adjust.
    if (CCScene* running = director->getRunningScene(); running && director->getOpenGLView())
        running->setContentSize(director->getOpenGLView()->getFrameSize());
    g_currentScene = this;
    m_lastEnterTime = NowSeconds();
    if (m_firstEnterTime == 0)
        m_firstEnterTime = m_lastEnterTime;
    PublishEntry();
    ShowDebugConsoleHere();
    // Scales, current page and this parameter are set before the base onEnter because that call
    // enters the children, which may already read them.
    SetGlobalParam(kCurScene, this);
    m_bEntryCleared = false;
    CCLayerColor::onEnter();
    // Follows the base call so that the list used when the screen was left wins over one that a
    // child published while entering.
    if (m_pSavedListView)
        SetGlobalParam(kCurListView, m_pSavedListView);
    // IsFirstEnter turns false here, so an override that needs it must ask before calling this
    // onEnter.
    m_bFirstEnter = false;
    UpdateContentRect();
    UpdatePageAdImage();
    PublishStatusBarColor();
    GetAdServices().OnPageEntered(this, pageAppId, pageParam, pageSubId);
    DeliverPendingPicks();
}

// The start-up console follows the screen on show, above its content.
void CEasyScene::ShowDebugConsoleHere() {
    CCLayerColor* console = GetDebugConsole();
    if (!console || console->getParent() == this)
        return;
    // A cocos2d-x node can have one parent at a time and addChild asserts on a node that still has
    // one, so it leaves the previous screen first.
    console->removeFromParent();
    addChild(console, kDebugConsoleZOrder);
}

void CEasyScene::PublishEntry() {
    vqScreenStateServices& app = GetScreenStateServices();
    // A screen with a sub id does not announce itself as the current page; onExit tests the same
    // condition, so it does not clear another page's entry either.
    if (pageSubId == 0 && pageAppId != 0)
        app.SetCurrentPage(pageAppId, m_lastEnterTime, this);
    vqPublishedScales scales;
    scales.layoutScaleX = layoutScaleX;
    scales.layoutScaleY = layoutScaleY;
    scales.designScaleX = designScaleX;
    scales.designScaleY = designScaleY;
    // Fractions are cut, not rounded: at a design scale of 0.5 the first size is 22, from 22.5.
    for (int i = 0; i < 6; ++i)
        scales.fontSizes[i] = static_cast<int>(kStdFontPoints[i] * designScaleX);
    app.PublishScales(scales);
}

void CEasyScene::onExit() {
    if (pageSubId == 0 && pageAppId != 0)
        GetScreenStateServices().SetCurrentPage(0, NowSeconds(), nullptr);
    if (g_currentScene == this)
        g_currentScene = nullptr;
    // The next onEnter builds the picture again through UpdatePageAdImage, from the placement as
    // it is then.
    if (m_pPageAdImage && GetAdServices().HasPageAdView(this)) {
        m_pPageAdImage->removeFromParent();
        m_pPageAdImage = nullptr;
    }
    // Read before the parameter is removed below, for the next onEnter to restore. The pointer is
    // not retained, which is why a list that dies meanwhile has to be reported to
    // ForgetSavedListView.
    m_pSavedListView = GetGlobalParam(kCurListView);
    CCLayerColor::onExit();
    RemoveGlobalParam(kCurScene);
    RemoveGlobalParam(kCurListView);
    if (stopMediaOnExit)
        GetPlatformInterface().StopMedia();
    DiscardRecording();
}

// A screen taken off for good stops waiting for its replies: they hold it, and would keep it alive
// with everything on it until the last one came.
void CEasyScene::cleanup() {
    // Pushing another scene on top calls onExit but not cleanup, so a screen that is merely
    // covered still gets its replies.
    GetApiServerServices().CancelRequestsOf(this);
    CCLayerColor::cleanup();
}

void CEasyScene::visit() {
    // Runs once per drawn frame, so the sum grows while the screen is drawn and stands still while
    // another scene covers it. The destructor reports it as the stay time.
    m_fVisibleSeconds += CCDirector::sharedDirector()->getDeltaTime();
    if (m_bRecording)
        PollRecorder();
    // The title's size changes with its text, so it is compared with the size last used and the
    // spinner is moved before this frame is drawn.
    if (m_pBusyIcon) {
        ui::Widget* title = GetWidget("top", "title");
        if (title && !title->getContentSize().equals(m_titleSize))
            PlaceTitleBusyIcon();
    }
    CCLayerColor::visit();
}

// Counts on the screen that is current at the moment of the call; with no current screen the
// change is dropped.
void CEasyScene::ChangeCurrentBusyCount(int delta) {
    CEasyScene* screen = GetCurrentScene();
    if (!screen || (delta < 0 && screen->busyCount <= 0))
        return;
    screen->busyCount += delta;
    screen->UpdateTitleBusyIcon();
}

void CEasyScene::UpdateTitleBusyIcon() {
    ui::Widget* title = GetWidget("top", "title");
    if (!title)
        return;
    // Only the steps between idle and busy touch the node: 0 to 1 creates the spinner, 1 to 2
    // leaves it, 1 to 0 removes it. If it could not be created, the next update tries again.
    if (busyCount > 0 && !m_pBusyIcon) {
        m_pBusyIcon = CreateWaitingSpinner(kBusyIconSecondsPerTurn);
        if (!m_pBusyIcon)
            return;
        PlaceTitleBusyIcon();
        addChild(m_pBusyIcon);
    } else if (busyCount <= 0 && m_pBusyIcon) {
        m_pBusyIcon->removeFromParent();
        m_pBusyIcon = nullptr;
    }
}

// Right of the title's centre by half of both widths, 0.6 of the title's height.
void CEasyScene::PlaceTitleBusyIcon() {
    ui::Widget* title = GetWidget("top", "title");
    if (!title || !m_pBusyIcon)
        return;
    // Remembered for the comparison in visit; without it the spinner would be placed anew on each
    // frame.
    m_titleSize = title->getContentSize();
    const CCSize& icon = m_pBusyIcon->getContentSize();
    // Skips an empty icon, which would divide by zero. A title 50 high at a layout scale of 0.8
    // and an icon 48 high give 0.6 * 50 * 0.8 / 48 = 0.5.
    if (icon.height > 0)
        m_pBusyIcon->setScale(0.6f * m_titleSize.height * layoutScaleY / icon.height);
    const float iconWidth = icon.width * m_pBusyIcon->getScaleX();
    const CCPoint world = title->convertToWorldSpaceAR(CCPoint(iconWidth / 2 + m_titleSize.width / 2, 0));
    m_pBusyIcon->setPosition(convertToNodeSpace(world));
}

void CEasyScene::innerKeyBackClicked() {
    CCLog("innerKeyBackClicked return .......");
    // The scanner lies over every screen but takes no focus, so its back key arrives here.
    if (GetPlatformInterface().CloseQRScanner()) {
        CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
        return;
    }
    if (GetCurrentWaitingBox() || GetDialogServices().GetOpenMsgBoxCount() > 0 ||
        GetWebViewServices().WebViewTakesBackKey())
        return;
    // The parent itself must be the top scene, so a screen nested inside another node does not
    // react to the key.
    if (getParent() && getParent() == CCDirector::sharedDirector()->getSceneStackTopScene())
        keyBackClicked();
}

// The key takes the same way as the back button, but with a null sender, so overrides of
// OnBackClicked must not rely on one.
void CEasyScene::keyBackClicked() {
    OnBackClicked(nullptr, kBackEvent);
}

void CEasyScene::OnBackClicked(CCObject*, int) {}

void CEasyScene::UpdateContentRect() {
    g_touchAreaEnabled = false;
}

// False means the parent scene looks after the colour; the outputs are then untouched and
// PublishStatusBarColor sends nothing. The default is an opaque ARGB value, cast because its top
// bit does not fit a positive int.
bool CEasyScene::GetStatusBarColor(int* argb, bool* flag) {
    if (getParent() && getParent()->setsStatusBarColorItself())
        return false;
    *flag = false;
    *argb = static_cast<int>(0xFF009E96u);
    return true;
}

void CEasyScene::PublishStatusBarColor() {
    int argb = 0;
    bool flag = false;
    if (GetStatusBarColor(&argb, &flag))
        GetPlatformInterface().SetStatusBarColor(argb, -1, flag);
}

bool CEasyScene::OnGlobalEvent(int, CCObject*, CCObject*, CCObject*) {
    return false;
}

ui::Widget* CEasyScene::GetWidget(const char* panel, const char* name) {
    return GetWidgetIn(panel, nullptr, name);
}

ui::Widget* CEasyScene::GetWidgetIn(const char* panel, const char* subPanel, const char* name) {
    ui::Widget* parent = layoutRoot;
    // A null level is skipped, while a name that is not found makes parent null and ends the
    // search: (null, null, "x") looks right under the root, ("top", null, "x") under "top".
    for (const char* level : {panel, subPanel}) {
        if (parent && level)
            parent = parent->getChildByName(level);
    }
    return parent && name ? parent->getChildByName(name) : nullptr;
}

void CEasyScene::SetTouchHandler(const char* panel, const char* name, ui::SEL_TouchEvent handler) {
    if (ui::Widget* widget = GetWidget(panel, name)) {
        // A widget whose layout left touch off would never call its listener.
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(this, handler);
    }
}

bool CEasyScene::BindHideNode(const char* panel, const char* name, CHideNodeTool* tool) {
    ui::Widget* widget = GetWidget(panel, name);
    if (!widget || !tool)
        return false;
    tool->Bind(widget);
    return true;
}

bool CEasyScene::GetWidgetRect(void*, const char* name, CCPoint* pos, CCSize* size) {
    ui::Widget* widget = GetWidget(nullptr, name);
    if (!widget)
        return false;
    // Some widgets have no content size; the layout size then stands in. The position is that of
    // the widget's anchor point, not of a corner, and both results are scaled: 200 by 50 at 0.5
    // becomes 100 by 25.
    CCSize s = widget->getContentSize();
    if (s.width == 0 || s.height == 0)
        s = widget->getSize();
    *size = CCSize(s.width * layoutScaleX, s.height * layoutScaleY);
    *pos = CCPoint(widget->getPositionX() * layoutScaleX, widget->getPositionY() * layoutScaleY);
    return true;
}

bool CEasyScene::DisableBottomButton(void*, const char* name) {
    ui::Widget* widget = GetWidget("bottom", name);
    if (!widget)
        return false;
    // This changes the look alone, so touch is switched off separately.
    widget->setBright(false);
    widget->setTouchEnabled(false);
    return true;
}

CSwitchNode* CEasyScene::CreateSwitchFromWidget(ui::Widget* widget, bool rightSide) {
    auto* checkBox = dynamic_cast<ui::CheckBox*>(widget);
    if (!checkBox || !checkBox->getParent())
        return nullptr;
    CSwitchNode* node = CSwitchNode::create();
    const int fontSize = static_cast<int>(checkBox->getLabelFontSize() * layoutScaleY);
    if (!node || !node->InitWithText(checkBox->getLabelText(), fontSize, checkBox->getColor(), rightSide, 0))
        return nullptr;
    const CCSize& size = checkBox->getContentSize();
    const CCPoint& anchor = checkBox->getAnchorPoint();
    // Steps from the anchor to the lower left corner: position (100, 60), size 40 by 40 and anchor
    // 0.5 give (80, 40).
    const CCPoint corner = checkBox->getPosition() - CCPoint(anchor.x * size.width, anchor.y * size.height);
    node->setPosition(convertToNodeSpace(checkBox->getParent()->convertToWorldSpace(corner)));
    addChild(node);
    // Last, because the place is worked out through the check box's parent and size and anchor are
    // references into it. The failures above return earlier and leave the check box where it was.
    checkBox->removeFromParent();
    return node;
}

void CEasyScene::UpdatePageAdImage() {
    vqAdServices& ads = GetAdServices();
    if (!ads.HasPageAdView(this))
        return;
    // Drops the earlier picture first, so repeated calls do not stack pictures, and a placement
    // without a picture leaves none.
    if (m_pPageAdImage) {
        m_pPageAdImage->removeFromParent();
        m_pPageAdImage = nullptr;
    }
    vqPageAdItem item;
    if (!ads.GetPageAdItem(this, &item) || item.picture.empty())
        return;
    // A missing width or height counts as 100 design units, so at a design scale of 0.5 it becomes
    // 50.
    const CCSize size((item.width ? item.width : kPageAdDefaultSize) * designScaleX,
                      (item.height ? item.height : kPageAdDefaultSize) * designScaleY);
    vqPageAdPicture* picture = vqPageAdPicture::create(item.picture.c_str(), size, this);
    if (!picture)
        return;
    picture->setPosition(
        vqPageAdPicture::Centre(item.type, item.x * designScaleX, item.y * designScaleY, getContentSize()));
    addChild(picture, kPageAdZOrder);
    m_pPageAdImage = picture;
}
