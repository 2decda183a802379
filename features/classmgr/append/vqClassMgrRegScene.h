#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CLCBase;
class vqHttpParams;
class vqHttpResponse;

// One pupil (with the phones of its father, mother or another guardian) or one teacher (with a phone)
// typed in and created in a class; the platform answers with the new login name, shown until the user
// starts the next person.
class vqClassMgrRegScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/hand.json";
    static constexpr int kPupilMode = 1;
    static constexpr int kTeacherMode = 3;

    static vqClassMgrRegScene* create();
    // A new scene with the screen of the class (retained) and the mode; null when it cannot be made.
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo, int mode);
    ~vqClassMgrRegScene() override;

    bool init() override;
    void onEnter() override;

private:
    vqClassMgrRegScene() = default;
    CLCBase* Root() const;
    void SetGender(bool male);
    bool OnGenderChecked(int id, void* p1, void* p2, void* userData);
    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    bool OnSubmitClicked(int id, void* p1, void* p2, void* userData);
    bool OnNextClicked(int id, void* p1, void* p2, void* userData);
    void Submit();
    bool CollectName(vqHttpParams& params);
    bool CollectPhones(vqHttpParams& params);
    void Refuse(const char* messageKey, const char* edit);
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);
    void OnSmsVerified(int eventId, int userValue);
    void ShowAccount(const char* name, const std::string& loginName);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nMode = kPupilMode;
    CLCBase* m_pForm = nullptr;  // "xs" or "laos", in the layout
};
