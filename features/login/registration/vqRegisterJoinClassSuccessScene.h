#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class CLCImage;
class vqHttpResponse;

namespace cocos2d {
class CCScene;
}

// The result of a class application: the class, its head teacher, and whether the class took the pupil at
// once or the head teacher still has to accept. "Button_25" pops this screen and the mode screens below it.
class vqRegisterJoinClassSuccessScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/jrcg.json";

    struct Outcome {
        int schoolZoneId = 0;
        int headmasterId = 0;
        std::string className;
        int mode = 0;
        bool admitted = false;
    };

    static cocos2d::CCScene* scene(const Outcome& outcome);

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const Outcome& GetOutcome() const { return m_outcome; }
    // The head teacher's avatar on the card; null without a head teacher.
    CLCImage* GetTeacherAvatar() const { return m_pAvatar; }

private:
    explicit vqRegisterJoinClassSuccessScene(Outcome outcome) : m_outcome(std::move(outcome)) {}
    bool initScreen();
    void SetLabel(const char* panel, const char* name, const std::string& text);
    void ShowSchoolName();
    void OnSchoolNameFetched(int status, cocos2d::CCObject* userData);
    void OnTeacherReply(int status, vqHttpResponse* response, void* userData);
    void OnDoneClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    Outcome m_outcome;
    CLCImage* m_pAvatar = nullptr;  // on the card
};
