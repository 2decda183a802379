#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <vector>

namespace cocos2d {
class CCRect;
class CCScene;
class CCSprite;
}
class vqJson;

// The classroom tools the teaching tools open and the phone steers: countdown, class test, random pick,
// projected image view, answer keypads, quick answer, click-to-read and dictation. Until the classroom
// tools register them, none opens and every call answers false.
class vqClassroomToolServices {
public:
    static constexpr const char* kServiceName = "vqClassroomToolServices";
    virtual ~vqClassroomToolServices() = default;

    // A new countdown scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateCountDownScene() { return nullptr; }
    // The desktop within the area (all of the primary screen without one) as an autoreleased picture;
    // null when it cannot be captured.
    virtual cocos2d::CCSprite* CaptureDesktop(const cocos2d::CCRect* /*area*/, bool /*soften*/) {
        return nullptr;
    }
    // The book editor over the named parameters "BookListScene" and "CurBook" (a textbook record): a new
    // scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateNewBookScene() { return nullptr; }
    // The class test pages: mode 0 the home, from the resource centre or not.
    virtual bool OpenClassTest(int /*mode*/, bool /*fromResourceCentre*/) { return false; }
    // The same, for the textbook's chapter of that index id (the text of the number; empty for none).
    virtual bool OpenClassTestOnChapter(int mode, bool fromResourceCentre, const char* /*indexId*/) {
        return OpenClassTest(mode, fromResourceCentre);
    }
    // The keypad exams' pages: kind 0 the report home, 1 the exam home.
    virtual bool OpenKeypadApp(int /*kind*/) { return false; }
    // Keeps a value in an app's local store, where the app reads what another screen handed it.
    virtual bool SaveLocalAppData(int /*appId*/, const char* /*key*/, vqJson& /*value*/) { return false; }

    // Phone commands, each with the phone's message.
    virtual bool ShowRandomPick(const std::vector<int>& /*userIds*/) { return false; }
    virtual bool ShowCountdown(vqJson& /*message*/) { return false; }
    virtual bool ShowImageList(vqJson& /*message*/) { return false; }
    virtual bool ApplyPhoneTransform(vqJson& /*message*/) { return false; }
    virtual bool RotateImage(vqJson& /*message*/) { return false; }
    virtual bool CloseImageView() { return false; }
    // Drawing-stream bytes for the projected view's picture.
    virtual bool AppendImageBytes(const std::vector<uint8_t>& /*bytes*/) { return false; }
    virtual bool SelectImage(vqJson& /*message*/) { return false; }
    // Codes 13, 14, 15 and 27; code 13 makes a missing keypad controller and asks it to connect.
    virtual bool KeypadCommand(int /*code*/, vqJson& /*message*/, int /*classId*/) { return false; }
    // Codes 16 to 19: the class test pages' events.
    virtual bool RouteTeachToolEvent(int /*code*/, vqJson& /*message*/) { return false; }
    virtual bool StartRush() { return false; }
    virtual bool StopRush() { return false; }
    // A book record of the phone, already checked to be an object.
    virtual bool OpenClickRead(vqJson& /*book*/) { return false; }
    virtual bool ClickReadControl(vqJson& /*message*/) { return false; }
    virtual bool DictationMessage(vqJson& /*message*/) { return false; }
    // The dictation tool over a dictation resource's words ({"list": [{"words", "voice", "d"}]}); remote:
    // the teacher's phone drives it.
    virtual bool OpenDictation(vqJson& /*resource*/, bool /*remote*/) { return false; }
    // A message to the other side of the phone and PC synchronisation while the phone tool runs (type 23
    // carries a book record the other side opens); false while there is no link to send it on.
    virtual bool SendPhoneSync(int /*type*/, vqJson& /*message*/) { return false; }
    // Closes the full-screen phone screen on show (the flowers, the quick answer, the projected view).
    virtual void ClosePhoneScreen() {}
    // The award banner over the full-screen flower animation: the chosen users and the banner's text.
    virtual bool ShowAward(const std::vector<int>& /*shownUserIds*/, const char* /*text*/) { return false; }
};

inline vqClassroomToolServices& GetClassroomToolServices() {
    return vqServiceSlot<vqClassroomToolServices>::get();
}
