#pragma once

#include "features/login/registration/vqRegisterAccountClient.h"
#include "ui/scene/CEasyScene.h"

#include <initializer_list>
#include <string>

class vqHttpResponse;

namespace cocos2d {
class CCScene;
namespace ui {
class Label;
}
}  // namespace cocos2d

// The end of the registration road: the new accounts, the class and its head teacher, and whether the class
// took the pupil at once. "Button_76" pops this screen and the road below it.
class vqRegisterSuccessScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/zcvqzozh.json";

    struct Outcome {
        int kind = 0;  // 0 registered, class refused or unreadable; 1 registered and applied; 2 pupil bound
        int schoolZoneId = 0;
        std::string className;
        int teacherId = 0;
        std::string pupilLoginName;
        std::string parentLoginName;
        int mode = 0;  // road screens below this one
        bool admitted = false;
        std::string sessionValue;  // the new account's, for the head teacher's card
    };

    static vqRegisterSuccessScene* create(const Outcome& outcome);
    static cocos2d::CCScene* scene(const Outcome& outcome);

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const Outcome& GetOutcome() const { return m_outcome; }
    // The widget at the path of names from the layout root; null when one is missing.
    cocos2d::ui::Widget* Find(std::initializer_list<const char*> path);

private:
    explicit vqRegisterSuccessScene(Outcome outcome) : m_outcome(std::move(outcome)) {}
    bool initScreen();
    void ShowClass();
    void RequestTeacher();
    void OnTeacherReply(int status, vqHttpResponse* response, void* userData);
    void SetLabel(std::initializer_list<const char*> path, const std::string& text);
    void OnDoneClicked(cocos2d::CCObject* sender, int type);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    Outcome m_outcome;
    vqRegisterAccountClient m_account;
};
