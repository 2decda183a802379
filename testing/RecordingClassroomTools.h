/*
 * Keeps one ordered list of text lines for all the tools, so a test can check the sequence of
 * calls across them as well as their arguments. Methods that answer bool, and the one that closes
 * the phone screen, go through record(), which joins the call's name with the message's text. The
 * two that answer a scene or a sprite append to the list themselves, because what they return is
 * set by the test through makesScenes and desktop.
 */
#pragma once

#include "app/public/vqClassroomToolServices.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the classroom tools of later issues: records each call as "name" or "name code", with
// the phone message's text when there is one, and answers true; the countdown scene is made only when
// the test asks for one.
class RecordingClassroomTools : public vqClassroomToolServices {
public:
    // The desktop picture the test gives (null: the desktop cannot be captured).
    cocos2d::CCSprite* CaptureDesktop(const cocos2d::CCRect*, bool) override {
        calls.push_back("capture");
        // The same pointer is handed out on each call and is not retained here, so the test must
        // keep the sprite alive.
        return desktop;
    }
    cocos2d::CCScene* CreateCountDownScene() override {
        calls.push_back("countdown scene");
        // The call is recorded even when no scene is made. A scene comes autoreleased, so the
        // caller has to retain it to keep it.
        return makesScenes ? cocos2d::CCScene::create() : nullptr;
    }
    bool OpenKeypadApp(int kind) override { return record("keypad app " + std::to_string(kind)); }
    bool OpenClassTest(int mode, bool fromResourceCentre) override {
        return record("class test " + std::to_string(mode) + (fromResourceCentre ? " from resources" : ""));
    }
    bool OpenClassTestOnChapter(int mode, bool fromResourceCentre, const char* indexId) override {
        // An empty chapter id is recorded as a plain class test: mode 2 from the resource centre
        // gives "class test 2 from resources". With the id "c5" it gives "class test 2 on c5", and
        // the resource centre flag leaves no trace. The id is read at once, so it must not be
        // null.
        if (!*indexId)
            return OpenClassTest(mode, fromResourceCentre);
        return record("class test " + std::to_string(mode) + " on " + indexId);
    }
    bool SaveLocalAppData(int appId, const char* key, vqJson& value) override {
        return record("local data " + std::to_string(appId) + " " + key, &value);
    }
    bool ShowRandomPick(const std::vector<int>& userIds) override {
        // Only the number of users is recorded: ids 4, 8 and 9 give "random pick 3".
        return record("random pick " + std::to_string(userIds.size()));
    }
    bool ShowCountdown(vqJson& message) override { return record("countdown", &message); }
    bool ShowImageList(vqJson& message) override { return record("image list", &message); }
    bool ApplyPhoneTransform(vqJson& message) override { return record("transform", &message); }
    bool RotateImage(vqJson& message) override { return record("rotate", &message); }
    bool CloseImageView() override { return record("close view"); }
    bool AppendImageBytes(const std::vector<uint8_t>& bytes) override {
        // The size stands for the content, so 1024 bytes give "append 1024" and the bytes
        // themselves are not kept.
        return record("append " + std::to_string(bytes.size()));
    }
    bool SelectImage(vqJson& message) override { return record("select", &message); }
    bool KeypadCommand(int code, vqJson&, int classId) override {
        // The message is left out of the line; a test sees just the code and the class, as in
        // "keypad 3 class 12".
        return record("keypad " + std::to_string(code) + " class " + std::to_string(classId));
    }
    bool RouteTeachToolEvent(int code, vqJson&) override {
        return record("class test event " + std::to_string(code));
    }
    bool StartRush() override { return record("rush start"); }
    bool StopRush() override { return record("rush stop"); }
    bool OpenClickRead(vqJson& book) override { return record("click read", &book); }
    bool ClickReadControl(vqJson& message) override { return record("click read control", &message); }
    bool DictationMessage(vqJson& message) override { return record("dictation", &message); }
    bool OpenDictation(vqJson& resource, bool remote) override {
        return record(remote ? "open dictation remote" : "open dictation", &resource);
    }
    void ClosePhoneScreen() override { record("close phone screen"); }
    bool SendPhoneSync(int type, vqJson& message) override {
        return record("phone sync " + std::to_string(type), &message);
    }
    bool ShowAward(const std::vector<int>& shown, const char* text) override {
        // The text is kept apart from the call line, which holds only the count. Both lists grow
        // together, so the nth award line in calls belongs to the nth entry here. The text must
        // not be null, since a std::string is built from it.
        awardTexts.emplace_back(text);
        return record("award " + std::to_string(shown.size()));
    }

    std::vector<std::string> calls;
    std::vector<std::string> awardTexts;
    bool makesScenes = false;
    cocos2d::CCSprite* desktop = nullptr;

private:
    // The message is turned into text during the call, so later changes to it do not alter the
    // record. When there is no message, or its text is empty, the line is the bare name without a
    // trailing space.
    bool record(const std::string& call, vqJson* message = nullptr) {
        std::string text;
        if (message)
            message->toString(&text);
        calls.push_back(text.empty() ? call : call + " " + text);
        return true;
    }
};

}  // namespace vqtest
