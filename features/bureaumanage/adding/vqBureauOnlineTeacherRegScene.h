#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCText;
class vqHttpResponse;
class vqSchoolMngData;

// A new account for a number that has none, made a member of the bureau in one request: the manager types
// the name and chooses the gender; a pop-up confirms and leads back to the look-up or to the staff list.
class vqBureauOnlineTeacherRegScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BureauManager/registered.json";
    enum Button { kBackTwice = 1, kToStaffList = 2 };

    // The record (its `text` the number) is not retained: the staff list holds it while this page shows.
    static vqBureauOnlineTeacherRegScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqBureauOnlineTeacherRegScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onRegister(int id, void* p1, void* p2, void* userData);
    void onRegisterReply(int status, vqHttpResponse* response, void* userData);
    bool onPopupButton(int id, void* p1, void* p2, void* userData);
    CLCBase* GetPopup() const { return popup.get(); }

private:
    explicit vqBureauOnlineTeacherRegScene(vqSchoolMngData* record) : mngData(record) {}
    void onGenderTouched(cocos2d::CCNode* node, int phase);
    bool TakePopup(CLCBase* root);
    void StopWaiting();

    vqSchoolMngData* mngData;
    cocos2d::CCRetained<CLCBase> popup;
    CLCEdit* nameField = nullptr;
    CLCText* phoneLabel = nullptr;
    CLCCheckButton* firstBox = nullptr;
    CLCCheckButton* secondBox = nullptr;
    std::string m_sentName;
    bool m_pending = false;
    bool m_registered = false;
    int m_nWaiting = 0;
};
