#pragma once

#include "features/login/registration/vqRegisterItems.h"
#include "features/login/registration/vqRegisterSelectClassScene.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
}

// The head teacher's phone: asks the platform for that teacher's classes and, by their number, says the
// number is not a head teacher's, opens the registration form for the one class, or lets the user choose.
// Mode 0 when opened from the settings, 1 from the identity screen; the form gets mode + 1.
class vqRegisterInputPhoneNoScene : public CEasyScene, public vqClassChoiceOwner {
public:
    static constexpr const char* kLayout = "ui/Register/srsjh.json";

    // Null when the layout cannot be loaded.
    static vqRegisterInputPhoneNoScene* create(int mode);
    static cocos2d::CCScene* scene(int mode);
    ~vqRegisterInputPhoneNoScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The class list confirms a class here; the form for it opens when this screen shows again.
    void SetChosenClass(size_t index) override;
    const std::vector<vqRegisterClassItem>& GetClassList() const override { return m_classes; }
    int GetMode() const { return m_nMode; }

private:
    explicit vqRegisterInputPhoneNoScene(int mode) : m_nMode(mode) {}
    bool initScreen();
    void OnSearchClicked(cocos2d::CCObject* sender, int type);
    void OnTeacherClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);
    void OpenForm(const vqRegisterClassItem& item);

    int m_nMode;
    vqTextEntry* m_pPhone = nullptr;  // retained; on "TextField_35"
    std::vector<vqRegisterClassItem> m_classes;
    bool m_bChoicePending = false;
    size_t m_nChosen = 0;
};
