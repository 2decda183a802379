/*
 * Offers the two ways of booking a lesson, by time or by teacher, as two buttons.
 * OpenForeignTeacherBooking puts the opener's context and the course into the screen before
 * pushing it, and each button hands that context on to the screen it opens. By time leads straight
 * to the slot grid; by teacher leads first to the teacher list.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBookScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookByTeacherScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherBookSelectTimeScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

vqForeignTeacherBookScene* vqForeignTeacherBookScene::create() {
    return Initialised(new vqForeignTeacherBookScene());
}

CCScene* vqForeignTeacherBookScene::scene() {
    return CEasyScene::SceneHolding(create());
}

bool vqForeignTeacherBookScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    bindClick(root(), "Button_29", event_selector(vqForeignTeacherBookScene::onByTimeClicked));
    bindClick(root(), "Button_29_0", event_selector(vqForeignTeacherBookScene::onByTeacherClicked));
    return true;
}

bool vqForeignTeacherBookScene::onByTimeClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // No teacher is passed, as the grid's Open reads that argument only in kByTeacher mode.
    vqForeignTeacherBookSelectTimeScene::Open(this, nullptr, vqForeignTeacherBookSelectTimeScene::kByTime);
    return true;
}

bool vqForeignTeacherBookScene::onByTeacherClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (vqForeignTeacherBookByTeacherScene* next = vqForeignTeacherBookByTeacherScene::create()) {
        next->shareContext(this);
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(next));
    }
    return true;
}

void OpenForeignTeacherBooking(vqForeignTeacherBaseScene* opener, CForeignTeacherCourseInfo* course) {
    CCScene* scene = vqForeignTeacherBookScene::scene();
    vqForeignTeacherBaseScene* screen = vqForeignTeacherBaseScene::ScreenOf(scene);
    if (screen == nullptr)
        return;
    // setCourse has to follow shareContext, so that the course given here stands rather than the
    // opener's own. Both come before pushScene, so the screen is complete when it enters.
    screen->shareContext(opener);
    screen->setCourse(course);
    CCDirector::sharedDirector()->pushScene(scene);
}
