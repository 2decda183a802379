/*
 * Runs a full-screen layer that dims the scene, takes touches and closes on a tap outside its
 * content or on the back key. Show resets the layer, lets BuildContent fill it and then attaches
 * it; both ways of closing end in Close.
 */
#include "ui/widgets/popups/CPopLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqStdFontSize.h"

using namespace cocos2d;

bool CPopLayer::init() {
    if (!CTouchLayerColor::init())
        return false;
    designScale = GetScreenStateServices().GetDesignScale();
    fontSize = static_cast<float>(StdFontSize(35));
    return true;
}

bool CPopLayer::Show() {
    vqDetachActiveEditor();
    setColor(ccc3(0, 0, 0));
    setOpacity(0);
    // Leftovers of an earlier Show go first, so the layer can be shown again.
    removeAllChildren();
    RemoveAllTouchNodes();
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    setContentSize(scene->getContentSize());
    setPosition(CCPointZero);
    // Runs after the size is set, so the content can be laid out against the full scene, and
    // before the layer is attached, so a failure leaves the scene unchanged.
    if (!BuildContent())
        return false;
    // The former parent may hold the last reference.
    retain();
    removeFromParent();
    scene->addChild(this, kZOrder);
    release();
    EnsureTouchPriority(kTouchPriority);
    setKeypadEnabled(true);
    runAction(CCFadeTo::create(kFadeSeconds, kDimOpacity));
    return true;
}

bool CPopLayer::KeepUnhandledTouch(CCTouch* touch) {
    if (!getParent())
        return false;
    if (getChildren()) {
        for (unsigned i = 0; i < getChildren()->count(); ++i) {
            auto* child = static_cast<CCNode*>(getChildren()->objectAtIndex(i));
            // Testing in the child's own space takes its position, scale and rotation into
            // account.
            const CCPoint at = child->convertTouchToNodeSpace(touch);
            const CCSize size = child->getContentSize();
            if (at.x >= 0 && at.x <= size.width && at.y >= 0 && at.y < size.height)
                return true;
        }
    }
    if (!closeOnOutsideTap)
        return true;
    // A handler that returns true keeps the layer open.
    if (!Fire(kOutsideTap, this, nullptr))
        Close();
    return true;
}

void CPopLayer::keyBackClicked() {
    CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    Close();
}

void CPopLayer::Close() {
    // The caller is still inside our touch or key handling.
    retain();
    autorelease();
    Fire(kClosed, this, nullptr);
    removeFromParent();
}
