/*
 * Freezes the desktop into a picture and shows it under a clip editor while the scene is entered.
 * The capture happens in init, before the scene can be shown, and create gives null if it fails.
 * The first onEnter builds the editor over the picture; onEnter and onExit also hide and bring
 * back the teaching-tool bars.
 */
#include "features/teachtool/focus/CFocusScene.h"

#include "app/public/vqClassroomToolServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/focus/CRectClipEdit.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "runtime/CPlatformInterface.h"

CFocusScene* CFocusScene::create() {
    auto* scene = new CFocusScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CFocusScene::~CFocusScene() {
    if (m_pPicture)
        m_pPicture->release();
}

bool CFocusScene::init() {
    windowPolicy = kWorkArea;
    if (!CCommonScene::init())
        return false;
    RemoveTopBar();
    const cocos2d::CCSize work = GetPlatformInterface().GetWorkAreaSize();
    const cocos2d::CCRect area(0, 0, work.width, work.height);
    // Without a known work area null is passed in place of a rectangle.
    m_pPicture = GetClassroomToolServices().CaptureDesktop(work.width > 0 ? &area : nullptr, false);
    if (!m_pPicture)
        return false;
    // Keeps the picture alive until onEnter hands it to the editor, and for as long as the scene
    // lives.
    m_pPicture->retain();
    return true;
}

void CFocusScene::onEnter() {
    // The bars would lie over the frozen desktop.
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->HideBars();
    // Built once: onEnter runs again when a scene pushed on top is popped, and the editor then
    // still has its rectangle, zoom and collected cuts. On a 1920 x 1080 window the first
    // rectangle is 480 x 270 at (320, 270).
    if (!m_pEditor) {
        const cocos2d::CCSize size = cocos2d::CCDirector::sharedDirector()->getWinSize();
        m_pEditor = CRectClipEdit::create();
        m_pEditor->Setup(m_pPicture,
                         cocos2d::CCRect(size.width / 6, size.height / 4, size.width / 4, size.height / 4),
                         size);
        m_pEditor->setPosition(cocos2d::CCPoint(0, 0));
        addChild(m_pEditor);
        GetPlatformInterface().BringMainWindowToFront();
    }
    // Called last, so that the base passes the enter on to the newly added editor as well.
    CCommonScene::onEnter();
}

void CFocusScene::onExit() {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->ShowSideBars();
    CCommonScene::onExit();
}
