/*
 * Gives phone screens their backdrop and their window handling. Making the screen reads the
 * desktop and brings a minimised window forward; entering sets the phone screen flag and lays
 * picture and dimming; leaving undoes the window changes and clears the flag.
 */
#include "features/classroom/phone/CPCPhoneScreen.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/phone/vqDesktopPicture.h"
#include "features/classroom/relay/vqPhoneScreenFlag.h"
#include "runtime/CPlatformInterface.h"

using namespace cocos2d;

namespace {

CPCPhoneScreen::Desktop ProgramDesktop() {
    CPCPhoneScreen::Desktop desktop;
    desktop.picture = [] {
        const CCSize area = GetPlatformInterface().GetWorkAreaSize();
        const CCRect rect(0, 0, area.width, area.height);
        // The inner function refers to locals, which is sound because it is called before
        // CaptureBehindProgramWindow returns.
        return CaptureBehindProgramWindow(
            [&] { return CaptureDesktop(area.width > 0 ? &rect : nullptr, true); });
    };
    desktop.bringToFront = [] { GetPlatformInterface().BringMainWindowToFront(); };
    return desktop;
}

}  // namespace

CPCPhoneScreen::Desktop& CPCPhoneScreen::GetDesktop() {
    static Desktop desktop = ProgramDesktop();
    return desktop;
}

void CPCPhoneScreen::SetDesktop(Desktop desktop) {
    // A desktop without a picture function puts the program's own one back.
    GetDesktop() = desktop.picture ? std::move(desktop) : ProgramDesktop();
}

CPCPhoneScreen::~CPCPhoneScreen() {
    if (m_pDesktop)
        m_pDesktop->release();
}

bool CPCPhoneScreen::init() {
    Desktop& desktop = GetDesktop();
    // Read before the window is brought forward below, or the window would be in the picture. The
    // retain keeps the sprite until the first entry adds it as a child.
    m_pDesktop = desktop.picture ? desktop.picture() : nullptr;
    if (m_pDesktop)
        m_pDesktop->retain();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    m_bWasMinimised = view && view->isWindowMinimized();
    if (m_bWasMinimised && desktop.bringToFront)
        desktop.bringToFront();
    windowPolicy = kWorkArea;
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    return true;
}

void CPCPhoneScreen::onEnter() {
    vqPhoneScreenFlag::Set(true);
    CCommonScene::onEnter();
    const CCSize size = getContentSize();
    // A second entry finds both nodes in place and adds neither again. The dimming follows the
    // picture so that it draws above it.
    if (m_pDesktop && !m_pDesktop->getParent()) {
        m_pDesktop->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(m_pDesktop);
    }
    if (!m_pDimming) {
        m_pDimming = CCLayerColor::create(ccc4(0, 0, 0, m_nDimming), size.width, size.height);
        addChild(m_pDimming);
    }
}

void CPCPhoneScreen::onExit() {
    RestoreWindowSize();
    vqPhoneScreenFlag::Set(false);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    if (m_bWasMinimised && view)
        view->minimizeWindow();
    CCommonScene::onExit();
}
