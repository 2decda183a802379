#pragma once

#include "app/public/vqClassroomToolServices.h"

// The classroom tools this feature offers so far: the class test pages and their local data, the phone's
// keypad and class-test commands, the keypad apps (exam reports and items), the quick answer, the flower
// award, the countdown screen and the phone's countdown, the random pick, the dictation, the projected
// photos, the book editor, and closing the phone screen. The other tools answer as the defaults do until
// they are built.
class vqKeypadTools : public vqClassroomToolServices {
public:
    bool OpenClassTest(int mode, bool fromResourceCentre) override;
    bool OpenClassTestOnChapter(int mode, bool fromResourceCentre, const char* indexId) override;
    bool OpenKeypadApp(int kind) override;
    bool KeypadCommand(int code, vqJson& message, int classId) override;
    bool RouteTeachToolEvent(int code, vqJson& message) override;
    bool SaveLocalAppData(int appId, const char* key, vqJson& request) override;
    bool StartRush() override;
    bool StopRush() override;
    void ClosePhoneScreen() override;
    bool ShowAward(const std::vector<int>& shownIds, const char* text) override;
    bool ShowCountdown(vqJson& message) override;
    cocos2d::CCScene* CreateCountDownScene() override;
    cocos2d::CCSprite* CaptureDesktop(const cocos2d::CCRect* area, bool soften) override;
    cocos2d::CCScene* CreateNewBookScene() override;
    bool ShowRandomPick(const std::vector<int>& userIds) override;
    bool DictationMessage(vqJson& message) override;
    bool ShowImageList(vqJson& message) override;
    bool ApplyPhoneTransform(vqJson& message) override;
    bool RotateImage(vqJson& message) override;
    bool CloseImageView() override;
    bool AppendImageBytes(const std::vector<uint8_t>& bytes) override;
    bool SelectImage(vqJson& message) override;
    bool OpenDictation(vqJson& resource, bool remote) override;
};
