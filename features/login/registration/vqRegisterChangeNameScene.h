#pragma once

#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>

class vqHttpResponse;
class vqRegisterSPScene;
class vqTextEntry;

namespace cocos2d {
class CCScene;
}

// Another name for the new pupil when none of the pupils of the taken name is the child; accepted only when
// no pupil of the class has it, then the form registers under it.
class vqRegisterChangeNameScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/fill.json";

    static cocos2d::CCScene* scene(vqRegisterSPScene* form, int classId, const std::string& takenName);
    ~vqRegisterChangeNameScene() override;

    void onEnter() override;
    void onExit() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    vqRegisterChangeNameScene(vqRegisterSPScene* form, int classId, std::string takenName);
    bool initScreen();
    void OnConfirmClicked(cocos2d::CCObject* sender, int type);
    void OnSearchReply(int status, vqHttpResponse* response, void* userData);
    void OnReturnClicked(cocos2d::CCObject* sender, int type);

    vqRegisterSPScene* m_pForm;  // retained
    int m_nClassId;
    std::string m_strTakenName;
    std::string m_strAsked;          // the name the search was sent for
    intptr_t m_nSearch = 0;          // the last search sent
    vqTextEntry* m_pName = nullptr;  // retained
};
