#include "features/login/teacher/vqTeacherRoad.h"

#include "app/public/vqAppDispatch.h"
#include "app/public/vqLoginRoad.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/login/teacher/CTeacherInviteInfo.h"
#include "features/login/signin/vqSessionLoading.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

void vqTeacherRoad::ShowBox(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

void vqTeacherRoad::ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqTeacherRoad::Push(CEasyScene* screen) {
    if (screen)
        CCDirector::sharedDirector()->pushScene(vqSideScene::Wrap(screen));
}

void vqTeacherRoad::Finish(const CTeacherInviteInfo* invite) {
    if (!invite || !invite->replacedSession) {
        CCDirector::sharedDirector()->popToRootScene();
        return;
    }
    ShowWaiting();
    const bool started = vqSessionLoading::Start([](bool loaded) {
        GetDialogServices().HideWaitingBox();
        if (!loaded) {
            ShowBox("@error_loginfail");
            return;
        }
        vqApp::OnLoginSucceeded();
        vqApp::ShowMainScene();
    });
    if (!started) {
        GetDialogServices().HideWaitingBox();
        CCDirector::sharedDirector()->popToRootScene();
    }
}

bool vqTeacherRoad::BindButtons(CEasyScene* screen, const char* layout, const std::vector<Button>& buttons,
                                SEL_EventHandler handler) {
    for (const Button& wanted : buttons) {
        CLCBase* button = CLCBase::AsControl(screen->FindControl(wanted.name));
        if (!button) {
            CCLog("teacher registration: %s lacks %s", layout, wanted.name);
            return false;
        }
        button->event.SetHandler(screen, handler,
                                 reinterpret_cast<void*>(static_cast<intptr_t>(wanted.kind)));
    }
    return true;
}
