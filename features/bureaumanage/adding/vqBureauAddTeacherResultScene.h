#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class vqHttpResponse;
class vqSchoolMngData;

// The person a staff look-up found: shown with the organisation it belongs to, or with the button that adds
// it to the bureau, after which a pop-up leads back to the look-up or to the staff list.
class vqBureauAddTeacherResultScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BureauManager/add_staff.json";
    enum Button { kBack = 0, kLookUpAgain = 1, kToStaffList = 2 };

    static vqBureauAddTeacherResultScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqBureauAddTeacherResultScene() override;

    bool init() override;
    void onExit() override;
    bool addToBureau(int id, void* p1, void* p2, void* userData);
    void onAddReply(int status, vqHttpResponse* response, void* userData);
    bool onButton(int id, void* p1, void* p2, void* userData);
    CLCBase* GetPopup() const { return popup.get(); }

private:
    explicit vqBureauAddTeacherResultScene(vqSchoolMngData* record);
    bool TakePopup(CLCBase* root);
    void ApplyState(CLCBase* root);
    void StopWaiting();

    cocos2d::CCRetained<vqSchoolMngData> mngData;
    cocos2d::CCRetained<CLCBase> popup;
    // The person this page shows, whatever a later look-up writes into the record.
    int shownUserId = 0;
    bool m_addPending = false;
    bool m_added = false;
    int m_nWaiting = 0;
};
