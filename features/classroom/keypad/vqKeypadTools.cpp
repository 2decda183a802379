#include "features/classroom/keypad/vqKeypadTools.h"
#include "features/classroom/newbook/CNewBookScene.h"

#include "base/vqJson.h"
#include "features/classroom/classtest/CClassTestHomes.h"
#include "features/classroom/classtest/CLocalAppData.h"
#include "features/classroom/countdown/CCountDownScene.h"
#include "features/classroom/countdown/CCountDownThread.h"
#include "features/classroom/dictation/CDictationScene.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/phone/CPCFullScreenAnimate.h"
#include "features/classroom/phone/CPCRushScene.h"
#include "features/classroom/projector/CCTImageView.h"
#include "features/classroom/phone/CSyncMsgHelper.h"
#include "features/classroom/phone/vqDesktopPicture.h"
#include "features/classroom/shake/CShakeScene.h"

bool vqKeypadTools::KeypadCommand(int code, vqJson& message, int classId) {
    // Only a connect makes a controller; the other codes steer one that runs.
    CCTControllerThread* controller = CCTControllerThread::GetKeypadController(code == 13);
    if (!controller)
        return false;
    if (code == 13 && classId != 0 && !controller->SetCurrentClass(classId) &&
        controller->GetState() / 100 == 1) {
        // Presses are never looked up in a missing mapping: the phone's class is read first.
        controller->LoadClassMapping(new CCTClassLoadRequest{classId, nullptr});
    }
    message.setInt("cmd", code);
    const bool handled = controller->HandlePhoneCommand(message);
    controller->release();
    return handled;
}

bool vqKeypadTools::OpenClassTest(int mode, bool fromResourceCentre) {
    return CClassTestHomes::Open(mode, fromResourceCentre);
}

bool vqKeypadTools::OpenClassTestOnChapter(int mode, bool fromResourceCentre, const char* indexId) {
    return CClassTestHomes::Open(mode, fromResourceCentre, indexId ? indexId : "");
}

bool vqKeypadTools::OpenKeypadApp(int kind) {
    return CClassTestHomes::OpenKeypadApp(kind);
}

bool vqKeypadTools::RouteTeachToolEvent(int code, vqJson& message) {
    return CClassTestHomes::RouteTeachToolEvent(code, message);
}

bool vqKeypadTools::SaveLocalAppData(int appId, const char* key, vqJson& request) {
    return CLocalAppData::Save(appId, key ? key : "", request);
}

bool vqKeypadTools::StartRush() {
    return CPCRushScene::StartFromPhone();
}

bool vqKeypadTools::StopRush() {
    return CPCRushScene::StopFromPhone();
}

void vqKeypadTools::ClosePhoneScreen() {
    CSyncMsgHelper::PopPhoneScreen();
}

bool vqKeypadTools::ShowAward(const std::vector<int>& shownIds, const char* text) {
    return CPCFullScreenAnimate::ShowAward(shownIds, text ? text : "");
}

bool vqKeypadTools::ShowCountdown(vqJson& message) {
    return CCountDownThread::GetOrCreate()->LoadState(message);
}

cocos2d::CCScene* vqKeypadTools::CreateCountDownScene() {
    return CCountDownScene::scene();
}

cocos2d::CCSprite* vqKeypadTools::CaptureDesktop(const cocos2d::CCRect* area, bool soften) {
    return ::CaptureDesktop(area, soften);
}

cocos2d::CCScene* vqKeypadTools::CreateNewBookScene() {
    return CNewBookScene::scene();
}

bool vqKeypadTools::ShowRandomPick(const std::vector<int>& userIds) {
    return CShakeScene::ShowFromPhone(userIds);
}

bool vqKeypadTools::DictationMessage(vqJson& message) {
    CDictationScene* screen = CDictationScene::Current();
    if (screen)
        screen->OnPhoneMessage(message);
    return screen != nullptr;
}

bool vqKeypadTools::OpenDictation(vqJson& resource, bool remote) {
    return CDictationScene::Open(resource, remote);
}

bool vqKeypadTools::ShowImageList(vqJson& message) {
    return CCTImageView::ShowImageList(message);
}

bool vqKeypadTools::ApplyPhoneTransform(vqJson& message) {
    return CCTImageView::ApplyPhoneTransform(message);
}

bool vqKeypadTools::RotateImage(vqJson& message) {
    CCTImageView* view = CCTImageView::Current();
    return view && view->RotateImage(message);
}

bool vqKeypadTools::CloseImageView() {
    return CCTImageView::CloseImageView();
}

bool vqKeypadTools::AppendImageBytes(const std::vector<uint8_t>& bytes) {
    return CCTImageView::AppendPhoneDrawing(bytes);
}

bool vqKeypadTools::SelectImage(vqJson& message) {
    CCTImageView* view = CCTImageView::Current();
    return view && view->SelectImage(message);
}
