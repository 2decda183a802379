#pragma once

#include "features/login/registration/vqJoinClassStep.h"
#include "features/login/registration/vqRegisterItems.h"
#include "features/login/registration/vqRegisterSelectClassScene.h"

#include <vector>

class vqHttpResponse;
class vqTextEntry;

namespace cocos2d {
class CCScene;
}

// The class found by its head teacher's phone: the teacher's one class is asked about once, several are
// listed to choose from. Mode 1 when opened from the start screen of joining.
class vqRegisterJoinClassByPhoneScene : public vqJoinClassStep, public vqClassChoiceOwner {
public:
    static constexpr const char* kLayout = "ui/Register/srsjh.json";

    static cocos2d::CCScene* scene(int pupilId, int mode);
    ~vqRegisterJoinClassByPhoneScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const std::vector<vqRegisterClassItem>& GetClassList() const override { return m_classes; }
    // The list confirmed a class; its application goes out when this screen shows again.
    void SetChosenClass(size_t index) override;

private:
    vqRegisterJoinClassByPhoneScene(int pupilId, int mode) : vqJoinClassStep(pupilId, mode) {}
    bool initScreen();
    void OnSubmitClicked(cocos2d::CCObject* sender, int type);
    void OnTeacherReply(int status, vqHttpResponse* response, void* userData);
    void OnClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnClassFound(int classId) override;
    void OnJoinAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    vqTextEntry* m_pPhone = nullptr;  // retained; on "TextField_35"
    int m_nTeacherId = 0;
    std::vector<vqRegisterClassItem> m_classes;
    int m_nChosenClassId = 0;  // confirmed in the list, applied for on the next entry
    int m_nAskedClassId = 0;   // the class the open question is about
};
