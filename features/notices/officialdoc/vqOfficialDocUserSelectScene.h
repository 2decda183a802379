#pragma once

#include "features/notices/officialdoc/vqPickerUserInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqOfficialDocManagerScene;

// The members of an institution, the administrator checked; a tap on another member makes that member the
// institution's document administrator on the server.
class vqOfficialDocUserSelectScene : public CEasyScene {
public:
    // Leaves as the back button does.
    void keyBackClicked() override;
    static constexpr const char* kLayout = "ui/FriendList/member_0.json";
    static constexpr const char* kSetAdminPath = "/doc/setdocadmin?inst_id=%d&inst_type=%d&user_id=%d";

    // Takes the members and the manager from the global parameters the manager sets while it makes the
    // scene; null when either is missing.
    static vqOfficialDocUserSelectScene* create();
    ~vqOfficialDocUserSelectScene() override;
    void onEnter() override;

    // A tap on the member at that place of the list.
    void Select(int index);
    CLCListView* GetList() const { return list; }
    // The place of the member whose check is on, -1 for none.
    int GetCheckedIndex() const { return checkedIndex; }
    bool IsSending() const { return sending; }

    int instType = 0;
    int instId = 0;
    int adminUserId = 0;

private:
    vqOfficialDocUserSelectScene() = default;
    bool init() override;
    bool MakeList();
    void SetChecked(int index, bool on);
    void OnSetAdminReply(int status, vqHttpResponse* response, void* userData);
    void OnConfirmClosed(int eventId, int buttonId, void* box, void* sender);
    bool OnCellClicked(int id, void* p1, void* p2, void* userData);
    bool OnBackButton(int id, void* p1, void* p2, void* userData);

    const std::vector<vqPickerUserInfo>* members = nullptr;
    vqOfficialDocManagerScene* manager = nullptr;
    CLCBase* cellTemplate = nullptr;  // retained
    std::vector<CLCBase*> cells;
    CLCListView* list = nullptr;
    int checkedIndex = -1;
    int adminIndex = -1;
    bool sending = false;
};
