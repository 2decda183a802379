/*
 * Shows the layout with its tab bar on kMySettingTab and pushes one of two further screens when a
 * button is clicked. init binds the clicks; both handlers build the next screen, give it this
 * screen's context and only then push it, so the context is in place before the new screen is
 * entered.
 */
#include "features/foreignteacher/screens/vqForeignTeacherMySettingScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;
using Screen = vqForeignTeacherMySettingScene;

Screen* Screen::create() {
    return Initialised(new Screen());
}

CCScene* Screen::scene() {
    return CEasyScene::SceneHolding(create());
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    initTabBar(FindChildAs<CLCBase>(root(), "Panel_14_0"), kTabNames, kMySettingTab);
    bindClick(root(), "Button_66", event_selector(Screen::onMyCoursesClicked));
    bindClick(root(), "Button_66_0", event_selector(Screen::onMyAssessmentsClicked));
    return true;
}

bool Screen::onMyCoursesClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCScene* scene = vqForeignTeacherMyCourseScene::scene();
    // With no screen found in the scene nothing is pushed, but the click still counts as handled.
    if (vqForeignTeacherBaseScene* mine = ScreenOf(scene)) {
        mine->shareContext(this);
        CCDirector::sharedDirector()->pushScene(scene);
    }
    return true;
}

bool Screen::onMyAssessmentsClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // create() gives the bare screen, so it can take the context before SceneHolding wraps it.
    if (vqForeignTeacherAssessmentListScene* list = vqForeignTeacherAssessmentListScene::create()) {
        list->shareContext(this);
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(list));
    }
    return true;
}
