#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class vqHttpResponse;
class vqSchoolMngData;

// The person a number search found, added to the school from here when the search allows it.
// UI thread only.
class vqOnlineAddTeacherResultScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/qrtj2.json";
    static constexpr const char* kConfirmLayout = "ui/NewSchoolManager/tc.json";
    // Values of `onButton`.
    static constexpr int kBack = 0;
    static constexpr int kSearchAgain = 1;
    static constexpr int kToTeacherList = 2;

    // The record (not null) is retained; its search state and person are read once, here.
    static vqOnlineAddTeacherResultScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqOnlineAddTeacherResultScene() override;

    bool init() override;
    void onExit() override;

    bool addToSchool(int id, void* p1, void* p2, void* userData);
    void onAddToSchoolReply(int status, vqHttpResponse* response, void* userData);
    bool onButton(int id, void* p1, void* p2, void* userData);

    CLCBase* Confirmation() const { return confirmation; }

private:
    explicit vqOnlineAddTeacherResultScene(vqSchoolMngData* record);
    bool BuildConfirmation();
    void ApplyState(CLCBase* root);
    void StopWaiting();

    vqSchoolMngData* mngData;
    // The person the page shows: adding sends this id whatever a later search finds.
    int shownUserId = 0;
    CLCBase* confirmation = nullptr;  // retained while out of the page
    bool m_addPending = false;
    // One person is added once.
    bool m_added = false;
    int m_nWaiting = 0;
};
