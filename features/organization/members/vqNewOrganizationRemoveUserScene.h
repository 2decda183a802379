#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class vqHttpResponse;

// Removes a teacher from the school once the manager typed the SMS code the platform sent to the
// manager's own phone (the login name). The member's page learns of the removal through its flag.
class vqNewOrganizationRemoveUserScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/ycbx.json";
    static constexpr const char* kCodeOp = "reganization";

    static vqNewOrganizationRemoveUserScene* create();
    // The screen for the member, setting removedFlag once the removal was acknowledged; null when it
    // cannot be made.
    static cocos2d::CCScene* scene(int userId, const vqOrgChangedFlag& removedFlag);
    ~vqNewOrganizationRemoveUserScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    CLCButton* GetCodeButton() const { return codeButton; }
    // "Panel_10_0", "Panel_50" or "Panel_52"; null for another name.
    CLCBase* GetRow(const char* name) const;

    int userId = 0;
    vqOrgChangedFlag removedFlag;

    void OnCodeReply(int status, vqHttpResponse* response, void* userData);
    void OnRemoveReply(int status, vqHttpResponse* response, void* userData);
    void onRemovedAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    vqNewOrganizationRemoveUserScene() = default;
    void showRows();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onAskCode(int id, void* p1, void* p2, void* userData);
    bool onConfirm(int id, void* p1, void* p2, void* userData);

    CLCListView* list = nullptr;
    CLCBase* rows[3] = {};  // retained; in the list from the first entry on
    CLCButton* codeButton = nullptr;
    CLCEdit* codeField = nullptr;
    // Each code request goes on a new client of the login server, let go with its reply.
    vqLoginClientHolder smsClient;
};
