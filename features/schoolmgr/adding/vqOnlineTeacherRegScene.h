#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCText;
class vqHttpResponse;
class vqSchoolMngData;

// Registers a new teacher account for a number no account has, straight into the school. UI thread only.
class vqOnlineTeacherRegScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/qrtj1.json";

    // The record (not null) is not retained: the search page under this one holds it.
    static vqOnlineTeacherRegScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqOnlineTeacherRegScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool submit(int id, void* p1, void* p2, void* userData);
    void onImportReply(int status, vqHttpResponse* response, void* userData);
    void onSmsVerified(int result, int userValue);
    bool onGender(int id, void* p1, void* p2, void* userData);
    bool onSuccessButton(int id, void* p1, void* p2, void* userData);

    CLCBase* SuccessLayer() const { return successLayer; }

private:
    explicit vqOnlineTeacherRegScene(vqSchoolMngData* record) : mngData(record) {}
    void StopWaiting();

    vqSchoolMngData* mngData;
    CLCEdit* nameField = nullptr;
    CLCText* phoneLabel = nullptr;
    CLCCheckButton* maleBox = nullptr;
    CLCCheckButton* femaleBox = nullptr;
    CLCBase* successLayer = nullptr;  // retained while out of the page
    // A registration on its way, or one made, takes no second tap.
    bool m_pending = false;
    bool m_registered = false;
    int m_nWaiting = 0;
};
